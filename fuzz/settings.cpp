// The settings document: its advertising part, the announcement, the update offer and the
// marquee text, from one answer.
#include "FuzzInput.h"
#include "account/AdSettings.h"
#include "account/HomeNotices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QJsonValue &part : answerParts(data, size)) {
        const QJsonObject envelope = part.toObject();
        QString error;
        if (const auto ads = parseAdSettings(envelope.value(QLatin1String("setting")), &error))
            for (const auto &[key, value] : ads->values)
                adSettingLabel(key);
        marqueeTextFrom(envelope);
        announcementFrom(envelope);
        updateOfferFrom(envelope);
    }
    return 0;
}
