// The service client's reading of a 2xx answer's body: the decoded envelope, its status
// word, message and payload, and a page's numbers.
#include "FuzzInput.h"
#include "catalog/MovieRecords.h"
#include "catalog/Series.h"
#include "service/ApiClient.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ApiReply reply;
    readAnswerBody(reply, inputBytes(data, size));
    // Success needs a decoded answer whose status word is exactly "success".
    if (reply.isSuccess() && (!reply.answered() || reply.statusWord() != QLatin1String("success")))
        std::abort();
    reply.message();
    QString error;
    moviePageFrom(reply.data(), &error);
    seriesPagesFrom(reply.data().toObject());
    return 0;
}
