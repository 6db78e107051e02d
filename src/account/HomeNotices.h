#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

#include "service/ApiReply.h"

class ApiClient;

struct Announcement {
    QString title; // empty when the service sends none
    QString body;  // shown as plain text, markup and all
};

struct UpdateOffer {
    QString link; // empty when the service sends none
    QString text;
};

// The settings document's parts, from its envelope; a value of the wrong type is logged.
// The marquee text, or "error".
QString marqueeTextFrom(const QJsonObject &envelope);
// The announcement when the document asks for one, else nothing.
std::optional<Announcement> announcementFrom(const QJsonObject &envelope);
// The offer when the document's version code is above this build's, else nothing.
std::optional<UpdateOffer> updateOfferFrom(const QJsonObject &envelope);

// What the home screen reads from the service's settings document: the marquee text, the
// announcement to show and the offer of a newer version. Each call fetches the document
// afresh; the dialogs themselves belong to the home screen.
class HomeNotices
{
public:
    static constexpr int kVersionCode = 5; // this build's own version code

    explicit HomeNotices(ApiClient &api);

    // The marquee text, or "error".
    QCoro::Task<QString> getMarqueeData();
    // The announcement when the service asks for one, else nothing.
    QCoro::Task<std::optional<Announcement>> fetchAnnouncement();
    // The offer when the service's version code is above ours, else nothing.
    QCoro::Task<std::optional<UpdateOffer>> fetchUpdateOffer();

private:
    // The settings document when the service answered it with "success"; every other
    // outcome is logged (a failed request after failurePrefix) and gives nothing.
    QCoro::Task<std::optional<ApiReply>> fetchAcceptedSettings(QString failurePrefix);

    ApiClient &m_api;
};
