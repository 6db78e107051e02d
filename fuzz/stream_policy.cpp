// The stream policy over any address: what it lets the player open is an http or https
// address with a host, handed to libmpv as such; from an https one libavformat may not use
// plain http; and a redirect it lets a source take leads to an http or https host, never
// from https to http, and for a source with headers only on the source's host. The
// input's first line is the source, the rest a redirect's target.
#include "FuzzInput.h"
#include "player/StreamPolicy.h"

#include <QUrl>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = inputText(data, size);
    const QString source = text.section(u'\n', 0, 0);
    const QString target = text.section(u'\n', 1);
    if (StreamPolicy::sourceProblem(source, {}).isEmpty()) {
        const QString address = StreamPolicy::playerAddress(source);
        const bool secure = address.startsWith(QLatin1String("https://"));
        if ((!secure && !address.startsWith(QLatin1String("http://"))) || QUrl(address).host().isEmpty())
            std::abort();
        if (secure && StreamPolicy::allowedProtocols(address).split(',').contains("http"))
            std::abort();
    }
    const QUrl from(source);
    const QUrl to(target);
    for (const bool withHeaders : {false, true}) {
        if (!StreamPolicy::redirectProblem(from, withHeaders, to).isEmpty())
            continue;
        if (to.host().isEmpty() || (to.scheme() != QLatin1String("http") && to.scheme() != QLatin1String("https"))
            || (from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https"))
            || (withHeaders && to.host() != from.host()))
            std::abort();
    }
    return 0;
}
