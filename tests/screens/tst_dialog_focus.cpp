// Every dialog of the program, opened as a user would in the real window against the stand-in
// service and walked by keys: what looks focused is what has the focus (at most one control
// drawn with the focus look, and it holds the focus), a sources dialog opens with its first
// row the account may play focused so that Enter plays at once, and the movie genre dialog
// opens with nothing focused and nothing drawn focused.
#include "ServiceTest.h"
#include "FocusLook.h"
#include "LiveTvScreens.h"

using namespace LiveTv;

namespace {

enum class Dialog {
    ChannelSources,
    MatchSources,
    MovieSources,
    EpisodeSources,
    MovieGenres,
    SerieGenres,
    Premium,
    Pin,
    MovieDescription,
    SerieDescription,
    Announcement,
    Logout,
};

// A channel whose first source the gate cannot open (a type it does not know), the second
// it can, and a third only for premium accounts like the rest.
QByteArray mixedChannelSources(const ContentService &service)
{
    const QString hls = service.mediaUrl("vod/index.m3u8").toString();
    return QJsonDocument(
               QJsonObject{{"status", "success"},
                           {"data",
                            QJsonArray{QJsonObject{{"name", "Old Link"}, {"type", "rtmp"}, {"url", "rtmp://x/y"}},
                                       QJsonObject{{"name", "Good Link"}, {"type", "m3u8"}, {"url", hls}},
                                       QJsonObject{{"name", "No Address"}, {"type", "m3u8"}, {"url", ""}}}}})
        .toJson();
}

} // namespace

class TestDialogFocus : public ServiceTest
{
    Q_OBJECT

    // Gives a control the focus the way the arrows do and activates it with Enter.
    static bool enter(ScreenHarness &screen, const QString &name)
    {
        QQuickItem *target = nullptr;
        if (!QTest::qWaitFor([&] { return (target = screen.item(name)) != nullptr && target->isVisible(); }, 15000))
            return false;
        target->forceActiveFocus(Qt::TabFocusReason);
        screen.press(Qt::Key_Return);
        return true;
    }
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 15000); }
    static bool section(ScreenHarness &screen, const QString &route, const QString &firstItem)
    {
        return openSection(screen, route) && waitFor([&] {
                   QQuickItem *first = screen.item(firstItem);
                   return first && first->isVisible() && first->width() > 0;
               });
    }

    // Opens `dialog` and returns the objectName of the popup that must then be open.
    [[nodiscard]] static QString open(ScreenHarness &screen, Dialog dialog)
    {
        switch (dialog) {
        case Dialog::ChannelSources:
            return section(screen, "/channel", "channel0") && enter(screen, "channel0") ? "channelSourcesDialog" : "";
        case Dialog::MatchSources:
            return section(screen, "/live", "match0") && enter(screen, "match0") ? "matchSourcesDialog" : "";
        case Dialog::Premium:
            return section(screen, "/channel", "channel0") && enter(screen, "channel0")
                    && waitFor([&] { return sourcesShown(screen) && screen.focusedName() == "source0"; })
                    && (screen.press(Qt::Key_Return), true)
                ? "premiumDialog"
                : "";
        case Dialog::MovieSources:
        case Dialog::MovieDescription:
            if (!screen.load() || !screen.open(&App::openMovieInfo, qint64(1))
                || !waitFor([&] { return shown(screen, "details"); }))
                return {};
            return dialog == Dialog::MovieSources ? (enter(screen, "playButton") ? "movieSourcesDialog" : "")
                                                  : (enter(screen, "detailsButton") ? "detailsDialog" : "");
        case Dialog::EpisodeSources:
        case Dialog::SerieDescription:
            if (!screen.load() || !screen.open(&App::openSerieInfo, 1)
                || !waitFor([&] { return shown(screen, "season0"); }))
                return {};
            if (dialog == Dialog::SerieDescription)
                return enter(screen, "descriptionButton") ? "descriptionDialog" : "";
            return enter(screen, "season0") && waitFor([&] { return shown(screen, "episode0"); })
                    && enter(screen, "episode0")
                ? "episodeSourcesDialog"
                : "";
        case Dialog::MovieGenres:
            return section(screen, "/movie", "GridItem 0") && enter(screen, "genreButton") ? "genreDialog" : "";
        case Dialog::SerieGenres:
            return section(screen, "/serie", "GridItem 0") && enter(screen, "genreButton") ? "genreDialog" : "";
        case Dialog::Pin:
            return section(screen, "/movie", "GridItem 0") && enter(screen, "adultButton") ? "pinDialog" : "";
        case Dialog::Announcement: return screen.open("/home") ? "announcementDialog" : "";
        case Dialog::Logout:
            if (!screen.open("/home") || !waitFor([&] { return screen.dialogOpen("announcementDialog"); }))
                return {};
            screen.press(Qt::Key_Return);
            return waitFor([&] { return screen.item("button6")->property("text").toString() == "Logout"; })
                    && enter(screen, "button6")
                ? "logoutDialog"
                : "";
        }
        return {};
    }

private slots:
    // Each dialog: what has the focus when it is ready, and after each arrow key the rule
    // holds, also on the last row and on the dialog's buttons. "" for none: then nothing
    // may look focused either.
    void whatLooksFocusedIsFocused_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<bool>("premium");
        QTest::addColumn<QString>("focusedFirst");
        QTest::addColumn<QList<int>>("keys");
        const QList<int> down{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up};
        const QList<int> across{Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up};
        QTest::newRow("channel sources") << int(Dialog::ChannelSources) << true << "source0" << down;
        QTest::newRow("match sources") << int(Dialog::MatchSources) << true << "source0" << down;
        QTest::newRow("movie sources") << int(Dialog::MovieSources) << true << "source0" << down;
        QTest::newRow("episode sources") << int(Dialog::EpisodeSources) << true << "source0" << down;
        QTest::newRow("movie genres") << int(Dialog::MovieGenres) << true << "" << down;
        // The chosen genre ("Select Genre", the first row) has the focus.
        QTest::newRow("series genres") << int(Dialog::SerieGenres) << true << "genre0" << down;
        QTest::newRow("premium offer") << int(Dialog::Premium) << false << "okButton" << across;
        QTest::newRow("18+ PIN") << int(Dialog::Pin) << true << "pinField" << QList<int>{Qt::Key_Down, Qt::Key_Up};
        QTest::newRow("movie description") << int(Dialog::MovieDescription) << true << "closeButton" << across;
        QTest::newRow("series description") << int(Dialog::SerieDescription) << true << "closeButton" << across;
        QTest::newRow("announcement") << int(Dialog::Announcement) << true << "okButton" << across;
        QTest::newRow("logout") << int(Dialog::Logout) << true << "cancelButton" << across;
    }
    void whatLooksFocusedIsFocused()
    {
        QFETCH(int, dialog);
        QFETCH(bool, premium);
        QFETCH(QString, focusedFirst);
        QFETCH(QList<int>, keys);
        LiveTvHarness screen(service);
        signIn(screen, premium);
        const QString name = open(screen, Dialog(dialog));
        QVERIFY(!name.isEmpty());
        QTRY_VERIFY(screen.dialogOpen(name));
        QQuickWindow *window = screen.window();
        if (focusedFirst.isEmpty()) {
            // Given the time a list takes to show and a row to take the focus.
            QTest::qWait(600);
            QVERIFY2(!screen.focusedName().startsWith("genre"), qPrintable(screen.focusedName()));
            QCOMPARE(FocusLook::describe(FocusLook::lookingFocused(window)), QString("nothing"));
        } else {
            QTRY_COMPARE(screen.focusedName(), focusedFirst);
            QTRY_COMPARE(FocusLook::fault(window), QString());
        }
        for (int key : keys) {
            screen.press(Qt::Key(key));
            QTest::qWait(60);
            QVERIFY2(FocusLook::fault(window).isEmpty(),
                     qPrintable(QString("after key %1: ").arg(key) + FocusLook::fault(window)));
        }
        settlePictures(screen);
    }

    // Enter on a sources dialog as it opens plays its first row that the account may play;
    // where none may be played, its first row has the focus and Enter does what the gate
    // does with it.
    void enterOnOpenPlays_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<bool>("premium");
        QTest::addColumn<bool>("mixedSources"); // the channel's sources replaced by mixedChannelSources
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("opens");   // a screen, "premiumDialog", or "toast:" and its text
        QTest::addColumn<QString>("address"); // how the player's address ends
        QTest::newRow("channel") << int(Dialog::ChannelSources) << true << false << "source0"
                                 << "LivePlayerScreen"
                                 << "/media/protected/index.m3u8";
        QTest::newRow("match") << int(Dialog::MatchSources) << true << false << "source0"
                               << "LivePlayerScreen"
                               << "/media/protected/index.m3u8";
        QTest::newRow("movie") << int(Dialog::MovieSources) << true << false << "source0"
                               << "MediaPlayerScreen"
                               << "/media/vod/index.m3u8";
        QTest::newRow("episode") << int(Dialog::EpisodeSources) << true << false << "source0"
                                 << "MediaPlayerScreen"
                                 << "/media/vod/index.m3u8";
        QTest::newRow("unknown type first") << int(Dialog::ChannelSources) << true << true << "source1"
                                            << "LivePlayerScreen"
                                            << "/media/vod/index.m3u8";
        QTest::newRow("free account") << int(Dialog::ChannelSources) << false << true << "source0"
                                      << "premiumDialog"
                                      << "";
        QTest::newRow("free account, movie") << int(Dialog::MovieSources) << false << false << "source0"
                                             << "premiumDialog"
                                             << "";
    }
    void enterOnOpenPlays()
    {
        QFETCH(int, dialog);
        QFETCH(bool, premium);
        QFETCH(bool, mixedSources);
        QFETCH(QString, focused);
        QFETCH(QString, opens);
        QFETCH(QString, address);
        LiveTvHarness screen(service);
        signIn(screen, premium);
        if (mixedSources)
            service.setFault(answered("/api/sub/channel/source/get/1001", 200, mixedChannelSources(service)));
        const QString name = open(screen, Dialog(dialog));
        QVERIFY(!name.isEmpty());
        QTRY_VERIFY(sourcesShown(screen));
        QTRY_COMPARE(screen.focusedName(), focused);
        QCOMPARE(FocusLook::lookingFocused(screen.window()), screen.window()->activeFocusItem());
        screen.press(Qt::Key_Return);
        if (opens == "premiumDialog") {
            QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
        } else {
            QVERIFY(screen.waitForScreen(opens));
            QVERIFY2(screen.currentScreen()->property("url").toString().endsWith(address),
                     qPrintable(screen.currentScreen()->property("url").toString()));
        }
    }
};

QTEST_MAIN(TestDialogFocus)
#include "tst_dialog_focus.moc"
