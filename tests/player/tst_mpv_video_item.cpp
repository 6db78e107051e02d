// The video item in a real OpenGL window (xcb under a virtual X server): it shows the
// player's picture, keeps black around it, and survives either side going away first.
#include "ServiceTest.h"
#include "player/MpvPlayer.h"
#include "player/MpvVideoItem.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

bool isBlack(QRgb pixel) { return qRed(pixel) < 24 && qGreen(pixel) < 24 && qBlue(pixel) < 24; }

// Share of the pixels in an area that are not black.
double colouredShare(const QImage &image, const QRect &area)
{
    qint64 coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            coloured += !isBlack(image.pixel(x, y));
    return double(coloured) / (double(area.width()) * area.height());
}

// The same for the rows [top, bottom).
double colouredShare(const QImage &image, int top, int bottom)
{
    return colouredShare(image, QRect(0, top, image.width(), bottom - top));
}

} // namespace

class TestMpvVideoItem : public ServiceTest
{
    Q_OBJECT

    QQmlEngine engine;

    // A 4:3 window around a 16:9 picture: 60 px bands above and below. The window's own
    // colour is magenta, so any band the item fails to paint black shows.
    struct Scene {
        QQuickWindow window;
        std::unique_ptr<MpvVideoItem> item;
    };

    std::unique_ptr<Scene> makeScene(MpvPlayer *player)
    {
        auto scene = std::make_unique<Scene>();
        scene->window.setColor(Qt::magenta);
        scene->window.resize(640, 480);
        QQmlComponent component(&engine);
        component.setData("import Kolmira.Player\nMpvVideoItem { width: 640; height: 480 }", QUrl());
        scene->item.reset(qobject_cast<MpvVideoItem *>(component.create()));
        if (!scene->item) {
            qWarning() << component.errorString();
            return nullptr;
        }
        scene->item->setParentItem(scene->window.contentItem());
        scene->item->setPlayer(player);
        scene->window.show();
        return scene;
    }

    std::unique_ptr<MpvPlayer> makePlayer()
    {
        auto player = std::make_unique<MpvPlayer>();
        player->setAudioOutput(false);
        player->setCaFile(service.caFile());
        return player;
    }

    // Opens the movie in a shown scene and waits for its first frame.
    void playInto(Scene &scene, MpvPlayer &player, const QString &path)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        QSignalSpy first(&player, &MpvPlayer::firstFrameRendered);
        QSignalSpy errors(&player, &MpvPlayer::errorOccurred);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(player.open(media(path)));
        QTRY_VERIFY_WITH_TIMEOUT(first.size() == 1 || !errors.isEmpty(), 15000);
        QCOMPARE(errors.size(), 0);
        qInfo().noquote() << path << "first frame drawn" << clock.elapsed() << "ms after open";
    }

public:
    TestMpvVideoItem() : ServiceTest(QStringLiteral(KOLMIRA_MEDIA_DIR)) {}
    // The item draws through OpenGL; the window must use it.
    static void initMain() { QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL); }

private slots:
    void drawsThePictureCentredWithBlackAround_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("mp4") << "movie.mp4";
        QTest::newRow("hls") << "vod/index.m3u8";
    }

    void drawsThePictureCentredWithBlackAround()
    {
        QFETCH(QString, path);
        auto player = makePlayer();
        auto scene = makeScene(player.get());
        QVERIFY(scene);
        playInto(*scene, *player, path);

        // It keeps drawing while the video plays.
        const int frames = player->framesRendered();
        QTRY_VERIFY(player->framesRendered() >= frames + 10);

        // The subtitle shows from 1 s; it belongs inside the picture too.
        QTRY_VERIFY(player->position() > 1.5);
        // On a loaded machine a frame drawn before the video's size was known may still be
        // on screen for a moment: judge the picture the item settles on.
        QImage shot;
        auto settled = [&] {
            shot = scene->window.grabWindow().convertToFormat(QImage::Format_RGB32);
            return colouredShare(shot, 0, 56) == 0.0 && colouredShare(shot, 424, 480) == 0.0
                && colouredShare(shot, 70, 410) > 0.5;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(settled(), "the picture is missing, or not between black bands", 5000);
        QCOMPARE(shot.size(), QSize(640, 480));
    }

    // The picture goes where the item is shown, also when the item and its parent move:
    // a 320x240 item at (160, 60) in its parent, moved to (0, 20), so the 16:9 picture
    // covers (160, 110) to (480, 290) and the rest of the window stays black.
    void drawsThePictureWhereTheItemIs()
    {
        auto player = makePlayer();
        auto scene = makeScene(player.get());
        QVERIFY(scene);
        QQuickItem parent(scene->window.contentItem());
        scene->item->setParentItem(&parent);
        scene->item->setPosition({160, 60});
        scene->item->setSize({320, 240});
        playInto(*scene, *player, "movie.mp4");
        parent.setPosition({0, 20});

        const QRect picture(160, 110, 320, 180);
        QImage shot;
        auto settled = [&] {
            shot = scene->window.grabWindow().convertToFormat(QImage::Format_RGB32);
            return colouredShare(shot, 0, picture.top() - 2) == 0.0
                && colouredShare(shot, picture.bottom() + 3, 480) == 0.0
                && colouredShare(shot, QRect(0, 0, picture.left() - 2, 480)) == 0.0
                && colouredShare(shot, QRect(picture.right() + 3, 0, 640 - picture.right() - 3, 480)) == 0.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 5000);
        QVERIFY2(colouredShare(shot, picture.adjusted(4, 4, -4, -4)) > 0.5, "the picture is missing");
        scene->item->setParentItem(scene->window.contentItem());
    }

    void playerReleasedBeforeTheItem()
    {
        auto player = makePlayer();
        auto scene = makeScene(player.get());
        QVERIFY(scene);
        playInto(*scene, *player, "movie.mp4");

        player->release();
        // The item lets go of the picture and shows black.
        QTRY_COMPARE(colouredShare(scene->window.grabWindow().convertToFormat(QImage::Format_RGB32), 0, 480), 0.0);
        player.reset();
        QTest::qWait(100);
        scene.reset();
    }

    void itemGoesBeforeThePlayer()
    {
        auto player = makePlayer();
        auto scene = makeScene(player.get());
        QVERIFY(scene);
        playInto(*scene, *player, "movie.mp4");

        scene.reset();
        // Without its picture the player keeps playing until it is destroyed.
        const double position = player->position();
        QTRY_VERIFY(player->position() > position + 0.3);
        player.reset();
    }
};

QTEST_MAIN(TestMpvVideoItem)
#include "tst_mpv_video_item.moc"
