/*
 * Requests one highlights page and passes its data to highlightRecordsFrom; a failure and a page
 * without highlights both reach the caller as an empty list.
 */
#include "Highlights.h"

#include "service/ApiClient.h"

#include <QDebug>

Highlights::Highlights(ApiClient &api) : m_api(api) {}

QCoro::Task<QList<HighlightRecord>> Highlights::fetchHighlights()
{
    const ApiReply reply = co_await m_api.get(QStringLiteral("sub/live/highlight/get?page=1"));
    if (!reply.answered()) {
        qInfo().noquote() << QStringLiteral("Error fetching highlights: ") + reply.errorText;
        co_return {};
    }
    if (reply.httpStatus != 200 || !reply.isSuccess())
        co_return {};
    co_return highlightRecordsFrom(reply.data());
}
