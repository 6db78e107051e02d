#pragma once

#include "ContentService.h"
#include "player/MpvPlayer.h"

#include <QSet>
#include <QSslConfiguration>
#include <QTest>

#include <memory>

// The player screens' view-models without their QML: real libmpv playing real media from
// the stand-in service, with neither picture nor sound.
template<typename Model>
std::unique_ptr<Model> makeSilentModel()
{
    auto model = std::make_unique<Model>();
    model->player()->setVideoOutput(false);
    model->player()->setAudioOutput(false);
    return model;
}

// Waits until the player is at `seconds` or beyond (playback runs in real time).
inline bool reaches(const MpvPlayer &player, double seconds, int timeoutMs = 15000)
{
    return QTest::qWaitFor([&] { return player.position() >= seconds; }, timeoutMs);
}

// The player trusts what the service client trusts: the system's CAs and the installation's
// (the service's private CA in the test harness), and nothing else.
inline bool trustsWhatTheServiceClientTrusts(const MpvPlayer &player, const ContentService &service)
{
    const QList<QSslCertificate> trusted = QSslCertificate::fromPath(player.caFile());
    const QList<QSslCertificate> expected = QSslConfiguration::systemCaCertificates() + service.caCertificates();
    return QSet<QSslCertificate>(trusted.begin(), trusted.end())
        == QSet<QSslCertificate>(expected.begin(), expected.end());
}
