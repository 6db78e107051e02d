// The path-component encoder: its output holds only unreserved characters and escapes, and
// decodes back to the text it was given.
#include "FuzzInput.h"
#include "catalog/FootballRecords.h"
#include "catalog/RecordFields.h"

#include <QUrl>

#include <algorithm>

#include <cstdlib>

namespace {
bool isSegmentChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || QStringView(u"-_.!~*'()%").contains(c);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = inputText(data, size);
    const QString encoded = uriComponent(text);
    if (!std::all_of(encoded.begin(), encoded.end(), isSegmentChar)
        || QUrl::fromPercentEncoding(encoded.toLatin1()) != text)
        std::abort();
    const auto segment = pathSegment(text);
    if (segment.has_value() == (text == QLatin1String(".") || text == QLatin1String("..")))
        std::abort();
    leaguePathSegment(text);
    return 0;
}
