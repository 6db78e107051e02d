// The player against real libmpv and real media from the stand-in service over HTTPS,
// without picture or sound. Playback runs in real time, so the end is reached by seeking.
// Further stand-ins (plain http, certificates of other CAs) show what the player trusts
// and where it lets a source send it.
#include "ContentService.h"
#include "player/MpvPlayer.h"
#include "service/CaBundle.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

namespace {

// The protected stream's rule in the service's media fixture.
const MpvPlayer::Headers streamHeader = {{"Referer", "https://stream.kolmira.test/"}};

} // namespace

// The stand-in services of these tests, by the role they play.
enum Host {
    Service,   // the service, its certificate signed by the installation's CA
    Plain,     // the same media over plain http
    PublicCdn, // a certificate signed by another CA, trusted as the system's CAs are
    Untrusted, // a certificate signed by a CA nobody trusts
    Misnamed,  // a certificate of a trusted CA for another host than 127.0.0.1
};

class TestMpvPlayer : public QObject
{
    Q_OBJECT

    ContentService service;
    ContentService plainService;
    ContentService publicCdn;
    ContentService untrustedHost;
    ContentService misnamedHost;
    QTemporaryDir bundleDir;

    ContentService &host(int role)
    {
        switch (role) {
        case Plain: return plainService;
        case PublicCdn: return publicCdn;
        case Untrusted: return untrustedHost;
        case Misnamed: return misnamedHost;
        default: return service;
        }
    }
    std::array<ContentService *, 5> allHosts()
    {
        return {&service, &plainService, &publicCdn, &untrustedHost, &misnamedHost};
    }
    // How many requests the host received for this path.
    qsizetype requestsFor(int role, const QString &path)
    {
        qsizetype count = 0;
        for (const QJsonValue &request : host(role).requests())
            count += request[QStringLiteral("path")].toString() == path;
        return count;
    }

    std::unique_ptr<MpvPlayer> makePlayer(bool trustService = true)
    {
        auto player = std::make_unique<MpvPlayer>();
        player->setVideoOutput(false);
        player->setAudioOutput(false);
        if (trustService)
            player->setCaFile(service.caFile());
        return player;
    }

    QString media(const QString &relative) const { return service.mediaUrl(relative).toString(); }

    // Opens url and waits until it plays past `seconds`.
    static void playUntil(MpvPlayer &player, const QString &url, double seconds, const MpvPlayer::Headers &headers = {})
    {
        QSignalSpy errors(&player, &MpvPlayer::errorOccurred);
        QVERIFY(player.open(url, headers));
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > seconds || !errors.isEmpty(), 15000);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
    }

private slots:
    void initTestCase()
    {
        plainService.setPlainHttp();
        publicCdn.setCertificateDir(QStringLiteral(KOLMIRA_OTHER_CA_DIR));
        untrustedHost.setCertificateDir(QStringLiteral(KOLMIRA_UNTRUSTED_CA_DIR));
        misnamedHost.setCertificateDir(QStringLiteral(KOLMIRA_MISNAMED_CA_DIR));
        for (ContentService *each : allHosts()) {
            each->setMediaDir(QStringLiteral(KOLMIRA_MEDIA_DIR));
            QString error;
            QVERIFY2(each->start(&error), qPrintable(error));
        }
    }
    void init()
    {
        for (ContentService *each : allHosts())
            QVERIFY(each->reset());
    }

    void reportsDurationPositionAndBuffering_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("mp4") << "movie.mp4";
        QTest::newRow("hls") << "vod/index.m3u8";
    }

    void reportsDurationPositionAndBuffering()
    {
        QFETCH(QString, path);
        auto player = makePlayer();
        QSignalSpy buffering(player.get(), &MpvPlayer::bufferingChanged);
        QSignalSpy loaded(player.get(), &MpvPlayer::loaded);

        playUntil(*player, media(path), 1.0);
        QCOMPARE(loaded.size(), 1);
        QVERIFY2(qAbs(player->duration() - 40.0) < 0.5, qPrintable(QString::number(player->duration())));
        // Busy from the open until playback ran, then idle.
        QVERIFY(buffering.size() >= 2);
        QCOMPARE(buffering.first().first().toBool(), true);
        QCOMPARE(player->buffering(), false);
        // The stream is fetched ahead of what plays.
        QTRY_VERIFY(player->bufferedPosition() > player->position() + 2);
        QVERIFY(player->bufferedPosition() <= player->duration() + 0.5);
        QCOMPARE(player->paused(), false);
    }

    void pausesSeeksAndMutes()
    {
        auto player = makePlayer();
        playUntil(*player, media("movie.mp4"), 0.5);

        player->pause();
        QTRY_VERIFY(player->paused());
        const double held = player->position();
        QTest::qWait(600);
        QVERIFY(qAbs(player->position() - held) < 0.05);

        player->seek(20);
        QTRY_VERIFY(player->position() >= 20 && player->position() < 20.5);
        QVERIFY(player->paused());

        player->togglePause();
        QTRY_VERIFY(!player->paused());
        QTRY_VERIFY(player->position() > 20.3);

        player->seekRelative(-10);
        QTRY_VERIFY(player->position() >= 10 && player->position() < 11.5);
        player->seekRelative(10);
        QTRY_VERIFY(player->position() >= 20 && player->position() < 21.5);

        player->setMuted(true);
        QTRY_VERIFY(player->muted());
        player->toggleMute();
        QTRY_VERIFY(!player->muted());
    }

    // Near the end, or past it (where mpv would hold the last frame and never report the
    // end, were the target handed on as it is): one seek or quick relative ones that add up.
    void completesAtTheEnd_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<double>>("relativeSeeks"); // none: to 38 s
        for (const char *path : {"movie.mp4", "vod/index.m3u8"}) {
            QTest::addRow("%s, near", path) << path << QList<double>{};
            QTest::addRow("%s, past", path) << path << QList<double>{100};
            QTest::addRow("%s, past by steps", path) << path << QList<double>{10, 10, 10, 10, 10};
        }
    }

    void completesAtTheEnd()
    {
        QFETCH(QString, path);
        QFETCH(QList<double>, relativeSeeks);
        auto player = makePlayer();
        QSignalSpy completed(player.get(), &MpvPlayer::completed);
        QSignalSpy ends(player.get(), &MpvPlayer::endReachedChanged);
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        playUntil(*player, media(path), 0.2);
        QCOMPARE(completed.size(), 0);

        if (relativeSeeks.isEmpty())
            player->seek(38);
        for (double step : relativeSeeks)
            player->seekRelative(step);
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
        QVERIFY(player->position() > 39);
        QCOMPARE(errors.size(), 0);
        QVERIFY(player->endReached());
        QCOMPARE(ends.size(), 1);

        // Seeking back and playing to the end again completes again.
        player->seek(38.5);
        player->play();
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, 10000);
    }

    void cyclesTracksWithLabels()
    {
        auto player = makePlayer();
        playUntil(*player, media("movie.mp4"), 0.2);
        QCOMPARE(player->cycleAudio(), "Audio: Burmese");
        QCOMPARE(player->cycleAudio(), "Audio: Off");
        QCOMPARE(player->cycleAudio(), "Audio: English");
#ifdef Q_OS_WIN
        QSKIP("under Wine the Windows libmpv does not take the movie's text subtitle track (its subtitle "
              "renderer, libass with DirectWrite, not yet looked into): a real Windows is to show it");
#endif
        QCOMPARE(player->cycleSubtitle(), "Subtitles: Off");
        QCOMPARE(player->cycleSubtitle(), "Subtitles: English");
    }

    void protectedStreamNeedsItsHeader()
    {
        auto player = makePlayer();
        // Past the first segment: the segments need the header as much as the playlist.
        playUntil(*player, media("protected/index.m3u8"), 2.5, streamHeader);
        // Alone, so that libavformat's reason for the refusal reaches it.
        player.reset();

        auto bare = makePlayer();
        QSignalSpy errors(bare.get(), &MpvPlayer::errorOccurred);
        QVERIFY(bare->open(media("protected/index.m3u8")));
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
        QVERIFY2(errors.first().first().toString().contains("403"), qPrintable(errors.first().first().toString()));
        QCOMPARE(bare->buffering(), false);
    }

    void reportsLoadFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("trustService");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "nothing-here.mp4" << true << "404";
        // TLS is verified: the service's certificate means nothing without its CA.
        QTest::newRow("untrusted certificate") << "movie.mp4" << false << "certificate";
        // A playlist from the network whose segments are local files reads nothing local.
        QTest::newRow("local segments") << "local-segments.m3u8" << true << "loading failed";
    }

    void reportsLoadFailures()
    {
        QFETCH(QString, path);
        QFETCH(bool, trustService);
        QFETCH(QString, reason);
        auto player = makePlayer(trustService);
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        QSignalSpy loaded(player.get(), &MpvPlayer::loaded);
        QVERIFY(player->open(media(path)));
        // A playlist's entries may each fail on their own.
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
        QVERIFY2(errors.first().first().toString().contains(reason), qPrintable(errors.first().first().toString()));
        QTest::qWait(300);
        QCOMPARE(loaded.size(), 0);
        QCOMPARE(player->duration(), 0.0);
        QCOMPARE(player->buffering(), false);
    }

    // Each row would play if it got through: nothing may load.
    void refusesUnsafeRequests_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<MpvPlayer::Headers>("headers");
        const QString movie = media("movie.mp4");
        const QString localMovie = QStringLiteral("file://" KOLMIRA_MEDIA_DIR "/movie.mp4");
        QTest::newRow("local file") << localMovie << MpvPlayer::Headers{};
        QTest::newRow("plain path") << QStringLiteral(KOLMIRA_MEDIA_DIR "/movie.mp4") << MpvPlayer::Headers{};
        QTest::newRow("mpv's own protocol") << "av://lavfi:testsrc" << MpvPlayer::Headers{};
        QTest::newRow("another network protocol") << "ftp://127.0.0.1/movie.mp4" << MpvPlayer::Headers{};
        QTest::newRow("no host") << "https:///movie.mp4" << MpvPlayer::Headers{};
        QTest::newRow("line break in address") << movie + "\r\nX-Injected: 1" << MpvPlayer::Headers{};
        QTest::newRow("CR LF in value") << movie << MpvPlayer::Headers{{"X-Key", "secret\r\nX-Injected: 1"}};
        QTest::newRow("LF in value") << movie << MpvPlayer::Headers{{"X-Key", "secret\nmore"}};
        QTest::newRow("CR in value") << movie << MpvPlayer::Headers{{"X-Key", "secret\r"}};
        QTest::newRow("LF in name") << movie << MpvPlayer::Headers{{"X-Key\nX-Injected", "secret"}};
        QTest::newRow("colon in name") << movie << MpvPlayer::Headers{{"X-Key: a", "secret"}};
        QTest::newRow("empty name") << movie << MpvPlayer::Headers{{"", "secret"}};
        QTest::newRow("bad header after good one")
            << movie << MpvPlayer::Headers{{"Referer", "https://a.test/"}, {"X-Key", "secret\r\n"}};
    }

    void refusesUnsafeRequests()
    {
        QFETCH(QString, url);
        QFETCH(MpvPlayer::Headers, headers);
        auto player = makePlayer();
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        QSignalSpy loaded(player.get(), &MpvPlayer::loaded);
        QVERIFY(!player->open(url, headers));
        QCOMPARE(errors.size(), 1);
        const QString text = errors.first().first().toString();
        QVERIFY2(text.startsWith("Refused"), qPrintable(text));
        QVERIFY2(!text.contains("secret"), "a header value must not show up in the error");
        QTest::qWait(1000);
        QCOMPARE(loaded.size(), 0);
        QCOMPARE(player->duration(), 0.0);
        QCOMPARE(player->buffering(), false);
    }

    void acceptsWhatIsFine()
    {
        auto player = makePlayer();
        // An upper-case scheme, and a further header whose value has commas and spaces.
        QString url = media("protected/index.m3u8");
        url.replace(0, 5, "HTTPS");
        playUntil(*player, url, 0.5, streamHeader + MpvPlayer::Headers{{"X-Forwarded-For", "10.0.0.1, 10.0.0.2"}});
    }

    void buffersWhileASegmentIsLate()
    {
        auto player = makePlayer();
        QSignalSpy buffering(player.get(), &MpvPlayer::bufferingChanged);
        ContentService::Fault late;
        late.path = "/media/vod/seg_002.ts";
        late.delayMs = 4000;
        QVERIFY(service.setFault(late));
        playUntil(*player, media("vod/index.m3u8"), 0.2);
        QCOMPARE(player->buffering(), false);
        const qsizetype afterStart = buffering.size();

        // Playback runs dry before the late segment (at 4 s) and waits for it. (libavformat
        // asks for the next segment early, so it stalls a segment ahead.)
        QTRY_VERIFY_WITH_TIMEOUT(player->buffering(), 8000);
        QVERIFY2(player->position() >= 1 && player->position() < 4.5, qPrintable(QString::number(player->position())));
        QTRY_VERIFY_WITH_TIMEOUT(!player->buffering(), 8000);
        QTRY_VERIFY(player->position() > 4.5);
        QCOMPARE(buffering.size(), afterStart + 2);
        QVERIFY(service.clearFaults());
    }

    // The player is given one file with the system's CAs and the installation's: it trusts
    // streams signed by either, as the service client and the pictures do, and no other; and
    // only for the host their certificate names.
    void trustsTheBundledCas_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("plays");
        QTest::newRow("the installation's CA") << int(Service) << true;
        QTest::newRow("a system CA") << int(PublicCdn) << true;
        QTest::newRow("an untrusted CA") << int(Untrusted) << false;
        QTest::newRow("a trusted CA, another host") << int(Misnamed) << false;
    }
    void trustsTheBundledCas()
    {
        QFETCH(int, from);
        QFETCH(bool, plays);
        const QString bundle = bundleDir.filePath("bundle.pem");
        QFile file(bundle);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(caBundle(publicCdn.caCertificates() + misnamedHost.caCertificates(), service.caCertificates()));
        file.close();

        auto player = makePlayer(false);
        player->setCaFile(bundle);
        const QString url = host(from).mediaUrl("movie.mp4").toString();
        if (plays) {
            playUntil(*player, url, 0.5);
            return;
        }
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        QVERIFY(player->open(url));
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
        QVERIFY2(errors.first().first().toString().contains("certificate"),
                 qPrintable(errors.first().first().toString()));
        QCOMPARE(requestsFor(from, "/media/movie.mp4"), 0);
    }

    // Where a source may be redirected: an https source without headers to any https host
    // whose certificate is trusted, a source with headers only on its own host (its headers
    // reach no other), and never from https on over http; a plain http source without
    // headers anywhere.
    void redirects_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("source");   // a path of `from` that redirects, or the stream itself
        QTest::addColumn<QString>("location"); // where it redirects; empty: no redirect
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("target"); // the path asked at `to`
        QTest::addColumn<MpvPlayer::Headers>("headers");
        QTest::addColumn<bool>("plays");
        const QUrl plain = plainService.mediaUrl("movie.mp4");
        // The same service by another name: another host to the player, with a certificate for it.
        const auto otherName = [](QUrl url) {
            url.setHost("localhost");
            return url.toString();
        };
        const QString secure = service.mediaUrl("movie.mp4").toString();
        const QString secureProtected = service.mediaUrl("protected/index.m3u8").toString();
        const QString protectedSegment = "/media/protected/seg_001.ts";

        QTest::newRow("https to http") << int(Service) << "moved.mp4" << plain.toString() << int(Plain)
                                       << "/media/movie.mp4" << MpvPlayer::Headers{} << false;
        QTest::newRow("https to https, same host") << int(Service) << "moved.mp4" << secure << int(Service)
                                                   << "/media/movie.mp4" << MpvPlayer::Headers{} << true;
        QTest::newRow("https to https, another host, no headers")
            << int(Service) << "moved.mp4" << otherName(service.mediaUrl("movie.mp4")) << int(Service)
            << "/media/movie.mp4" << MpvPlayer::Headers{} << true;
        QTest::newRow("https to https, another host not trusted")
            << int(Service) << "moved.mp4" << untrustedHost.mediaUrl("movie.mp4").toString() << int(Untrusted)
            << "/media/movie.mp4" << MpvPlayer::Headers{} << false;
        QTest::newRow("https with headers to https, same host")
            << int(Service) << "moved.m3u8" << secureProtected << int(Service) << protectedSegment << streamHeader
            << true;
        QTest::newRow("https with headers to https, another host")
            << int(Service) << "moved.m3u8" << otherName(service.mediaUrl("protected/index.m3u8")) << int(Service)
            << "/media/protected/index.m3u8" << streamHeader << false;
        QTest::newRow("https with headers to http")
            << int(Service) << "moved.m3u8" << plainService.mediaUrl("protected/index.m3u8").toString() << int(Plain)
            << "/media/protected/index.m3u8" << streamHeader << false;
        QTest::newRow("http with headers to another host")
            << int(Plain) << "moved.m3u8" << otherName(plainService.mediaUrl("protected/index.m3u8")) << int(Plain)
            << "/media/protected/index.m3u8" << streamHeader << false;
        QTest::newRow("http with headers, same host")
            << int(Plain) << "moved.m3u8" << plainService.mediaUrl("protected/index.m3u8").toString() << int(Plain)
            << protectedSegment << streamHeader << true;
        QTest::newRow("http without headers to https") << int(Plain) << "moved.mp4" << secure << int(Service)
                                                       << "/media/movie.mp4" << MpvPlayer::Headers{} << true;
        QTest::newRow("http without redirect") << int(Plain) << "movie.mp4" << QString() << int(Plain)
                                               << "/media/movie.mp4" << MpvPlayer::Headers{} << true;
        QTest::newRow("http with headers, no redirect") << int(Plain) << "protected/index.m3u8" << QString()
                                                        << int(Plain) << protectedSegment << streamHeader << true;
    }
    void redirects()
    {
        QFETCH(int, from);
        QFETCH(QString, source);
        QFETCH(QString, location);
        QFETCH(int, to);
        QFETCH(QString, target);
        QFETCH(MpvPlayer::Headers, headers);
        QFETCH(bool, plays);
        if (!location.isEmpty())
            QVERIFY(
                host(from).setFault({.path = "/media/" + source, .status = 302, .headers = {{"Location", location}}}));
        auto player = makePlayer();
        const QString url = host(from).mediaUrl(source).toString();
        if (plays) {
            playUntil(*player, url, 1.5, headers);
            QVERIFY(requestsFor(to, target) > 0);
            return;
        }
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        QSignalSpy loaded(player.get(), &MpvPlayer::loaded);
        QVERIFY(player->open(url, headers));
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
        QVERIFY(requestsFor(from, "/media/" + source) > 0);
        QTest::qWait(500);
        QCOMPARE(requestsFor(to, target), 0);
        QCOMPARE(loaded.size(), 0);
    }

    // A playlist fetched over https may not send the player on to http for its segments.
    void httpsPlaylistNeverFetchesOverHttp()
    {
        QFile original(QStringLiteral(KOLMIRA_MEDIA_DIR "/vod/index.m3u8"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray segments = plainService.mediaUrl("vod/").toString().toUtf8();
        QByteArray playlist;
        for (const QByteArray &line : original.readAll().split('\n'))
            playlist += (line.startsWith('#') || line.isEmpty() ? line : segments + line) + '\n';
        QVERIFY(playlist.contains("http://"));
        QVERIFY(service.setFault({.path = "/media/mixed.m3u8",
                                  .status = 200,
                                  .body = playlist,
                                  .contentType = "application/vnd.apple.mpegurl"}));

        auto player = makePlayer();
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        QVERIFY(player->open(service.mediaUrl("mixed.m3u8").toString()));
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
        QVERIFY(requestsFor(Service, "/media/mixed.m3u8") > 0);
        QTest::qWait(500);
        QCOMPARE(plainService.requests().size(), 0);
        QVERIFY(player->position() < 0.1);
    }

    void releaseStopsEverything()
    {
        auto player = makePlayer();
        playUntil(*player, media("movie.mp4"), 0.2);
        QSignalSpy positions(player.get(), &MpvPlayer::positionChanged);
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        player->release();
        positions.clear();
        QTest::qWait(500);
        QCOMPARE(positions.size(), 0);
        QCOMPARE(player->position(), 0.0);

        // Calls after release do nothing but say so.
        QVERIFY(!player->open(media("movie.mp4")));
        QCOMPARE(errors.size(), 1);
        player->play();
        player->seek(10);
        QCOMPARE(player->cycleAudio(), QString());
    }
};

QTEST_GUILESS_MAIN(TestMpvPlayer)
#include "tst_mpv_player.moc"
