// The profile record and the device list, from one answer.
#include "FuzzInput.h"
#include "account/AccountProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QJsonValue &part : answerParts(data, size)) {
        profileRecordFrom(part);
        deviceRecordsFrom(part);
    }
    return 0;
}
