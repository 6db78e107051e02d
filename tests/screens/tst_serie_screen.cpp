// The series catalogue in the real window against the stand-in service: the grid's tiers
// at the width boundaries, the requests behind paging, genres and search, the keys of the
// top row and opening a series.
#include "SerieScreens.h"

using namespace SerieScreens;

class TestSerieScreen : public QObject
{
    Q_OBJECT
    ContentService service;

    static QObject *serieModel(const ScreenHarness &screen) { return model(screen, "serieModel"); }
    static QObject *paging(const ScreenHarness &screen)
    {
        return serieModel(screen)->property("paging").value<QObject *>();
    }
    static int tileCount(const ScreenHarness &screen)
    {
        return serieModel(screen)->property("items").value<QObject *>()->property("count").toInt();
    }
    static QString genreLabel(const ScreenHarness &screen)
    {
        return screen.item("genreLabel")->property("text").toString();
    }
    // Page 1 is shown and tile 0 has the focus.
    static bool firstPageShown(const ScreenHarness &screen)
    {
        return serieModel(screen) && !paging(screen)->property("loading").toBool() && tileCount(screen) > 0
               && screen.focusedName() == "GridItem 0";
    }
    static qint64 recordId(const ScreenHarness &screen, int index)
    {
        QVariantMap record;
        QMetaObject::invokeMethod(serieModel(screen)->property("items").value<QObject *>(), "at",
                                  Q_RETURN_ARG(QVariantMap, record), Q_ARG(int, index));
        return record.value("id").toLongLong();
    }
    static bool hasMethod(const QObject &object, const char *name)
    {
        const QMetaObject *meta = object.metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).name() == name)
                return true;
        return false;
    }
    static int count(const QStringList &paths, const QString &path) { return int(paths.count(path)); }
    // Keeps pressing Down until the grid stops moving (its last row), letting pages arrive.
    static void downToTheEnd(ScreenHarness &screen)
    {
        QString before;
        for (int i = 0; i < 40 && screen.focusedName() != before; ++i) {
            before = screen.focusedName();
            press(screen, Qt::Key_Down);
            QTest::qWait(350); // the scroll animation, and a page that may come
        }
    }
    static void focusSearchField(ScreenHarness &screen)
    {
        screen.click(screen.item("searchBox"));
        QTRY_COMPARE(screen.focusedName(), QString("searchField"));
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
    }
    void init() { service.reset(); }

    // The tiers change at their boundaries (a width equal to the boundary takes the lower
    // tier): the tiles laid out, their gaps, and the split of the top row.
    void layoutFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("aspect");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("genreShare"); // of the genre and search boxes together
        QTest::addColumn<qreal>("boxGap");
        QTest::newRow("700") << 700 << 3 << 0.55 << 2.0 << 3.0 / 7 << 6.0;
        QTest::newRow("701") << 701 << 4 << 0.55 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("900") << 900 << 4 << 0.55 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("901") << 901 << 5 << 0.6 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("1200") << 1200 << 5 << 0.6 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("1201") << 1201 << 6 << 0.6 << 8.0 << 2.0 / 5 << 12.0;
    }
    void layoutFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(qreal, aspect);
        QFETCH(qreal, spacing);
        QFETCH(qreal, genreShare);
        QFETCH(qreal, boxGap);
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie", {width, 700}));
        QTRY_VERIFY(firstPageShown(screen));

        // The tiles of the first row side by side with the gap between them, then the next row.
        QQuickItem *first = screen.item("GridItem 0");
        QQuickItem *last = screen.item(QString("GridItem %1").arg(columns - 1));
        QQuickItem *below = screen.item(QString("GridItem %1").arg(columns));
        QVERIFY(first && last && below);
        const qreal tileWidth = (width - (columns - 1) * spacing - 16) / columns;
        QCOMPARE(first->width(), tileWidth);
        QCOMPARE(first->height(), tileWidth / aspect);
        QCOMPARE(last->y(), first->y());
        QCOMPARE(last->x() - first->x(), (columns - 1) * (tileWidth + spacing));
        QCOMPARE(below->x(), first->x());
        QCOMPARE(below->y() - first->y(), tileWidth / aspect + spacing);

        QQuickItem *genreBox = screen.item("genreBox");
        QQuickItem *searchBox = screen.item("searchBox");
        const qreal both = genreBox->width() + searchBox->width();
        QCOMPARE(genreBox->width() / both, genreShare);
        QCOMPARE(searchBox->x() - (genreBox->x() + genreBox->width()), boxGap);
    }

    // Scrolling asks for page 2 once; a genre is asked for by its encoded name and pages on;
    // a submitted search stops the paging, also for the whole catalogue brought back by
    // emptying the field, until a genre is chosen again.
    void pagingGenresAndSearch()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));
        QCOMPARE(screen.requestedPaths().filter("sub/serie/").size(), 2);
        QVERIFY(screen.requestedPaths().contains("sub/serie/genre/get"));
        QVERIFY(screen.requestedPaths().contains("sub/serie/get?page=1"));

        downToTheEnd(screen); // rows of 6: near the end of page 1 the next page comes
        QTRY_COMPARE(tileCount(screen), 40);
        QCOMPARE(count(screen.requestedPaths(), "sub/serie/get?page=2"), 1);

        // "Action & Adventure", the fourth genre.
        screen.item("genreButton")->forceActiveFocus(Qt::TabFocusReason);
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("genreDialog"));
        QTRY_COMPARE(screen.focusedName(), QString("genre0"));
        press(screen, Qt::Key_Down, 4);
        QCOMPARE(screen.focusedName(), QString("genre4"));
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(firstPageShown(screen) && screen.requestedPaths().size() >= 1);
        QCOMPARE(screen.requestedPaths().filter("sub/serie/").first(),
                 QString("sub/serie/get/genre/Action%20%26%20Adventure?page=1"));
        QCOMPARE(genreLabel(screen), QString("Action & Adventure"));
        const int genreTiles = tileCount(screen);
        if (paging(screen)->property("lastPage").toInt() > 1) {
            downToTheEnd(screen);
            QTRY_VERIFY(tileCount(screen) > genreTiles);
            QCOMPARE(count(screen.requestedPaths(), "sub/serie/get/genre/Action%20%26%20Adventure?page=2"), 1);
        }

        // A search: its results only, no pages while scrolling through them.
        focusSearchField(screen);
        screen.type("an");
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(!paging(screen)->property("loading").toBool() && screen.requestedPaths().contains("sub/serie/search"));
        QCOMPARE(screen.requestBody("sub/serie/search"), QJsonObject({{"title", "an"}}));
        QTRY_COMPARE(tileCount(screen), 41);
        QCOMPARE(screen.focusedName(), QString("searchField")); // the first tile waits for the user
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        downToTheEnd(screen);
        QCOMPARE(screen.requestedPaths().filter("page=").size(), 0);

        // Emptying the field: page 1 of everything, whatever the genre; still no paging.
        focusSearchField(screen);
        service.clearRequests();
        press(screen, Qt::Key_Backspace, 2);
        QTRY_COMPARE(screen.requestedPaths().filter("sub/serie/"), QStringList{"sub/serie/get?page=1"});
        QTRY_COMPARE(tileCount(screen), 20);
        QCOMPARE(genreLabel(screen), QString("Action & Adventure"));
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        downToTheEnd(screen);
        QCOMPARE(screen.requestedPaths().filter("page=2").size(), 0);

        // "Select Genre": everything again, with paging.
        screen.item("genreButton")->forceActiveFocus(Qt::TabFocusReason);
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("genreDialog"));
        QTRY_COMPARE(screen.focusedName(), QString("genre4"));
        press(screen, Qt::Key_Up, 4);
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("genreDialog"));
        QCOMPARE(screen.focusedName(), QString("genreButton"));
        QCOMPARE(genreLabel(screen), QString("All Genres"));
        QTRY_VERIFY(firstPageShown(screen));
        QCOMPARE(screen.requestedPaths().filter("sub/serie/"), QStringList{"sub/serie/get?page=1"});
        downToTheEnd(screen);
        QTRY_COMPARE(count(screen.requestedPaths(), "sub/serie/get?page=2"), 1);
    }

    // The top row's own keys: Down from the search box enters the grid, Left goes to the
    // Favourites button, Back in the field only leaves it; a dismissed genre dialog gives
    // the focus back to the genre button.
    void topRowKeys()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));

        press(screen, Qt::Key_Up);
        QVERIFY(screen.focusedName() != "GridItem 0"); // the first row's Up leaves the grid
        focusSearchField(screen);
        screen.type("ab");
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        focusSearchField(screen);
        press(screen, Qt::Key_Left);
        QCOMPARE(screen.focusedName(), QString("favouriteButton"));
        QCOMPARE(screen.item("searchField")->property("text").toString(), QString("ab"));

        screen.item("genreButton")->forceActiveFocus(Qt::TabFocusReason);
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("genreDialog"));
        press(screen, Qt::Key_Escape);
        QTRY_VERIFY(!screen.dialogOpen("genreDialog"));
        QCOMPARE(screen.focusedName(), QString("genreButton"));

        focusSearchField(screen);
        press(screen, Qt::Key_Escape);
        QCOMPARE(screen.focusedName(), QString("genreButton"));
        QCOMPARE(screen.currentScreenName(), QString("SerieScreen"));
        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("SplashScreen"));
    }

    // A click opens the series' details at once; Enter goes through the advertisement rule
    // first, which lets a premium account straight through.
    void openingASeries()
    {
        ScreenHarness screen(service);
        screen.signIn();
        screen.store().setValue("isPremium", QString("1"));
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));
        PushLog pushes(screen.app());
        const qint64 secondId = recordId(screen, 1);
        QVERIFY(secondId > 0);

        screen.click(screen.item("GridItem 1"));
        QTRY_COMPARE(pushes.spy.size(), 1);
        QCOMPARE(pushes.lastFile(), QString("SerieInfoScreen.qml"));
        QCOMPARE(pushes.lastProperties().value("serieId").toLongLong(), secondId);
        QCOMPARE(screen.focusedName(), QString("GridItem 1"));

        if (!hasMethod(screen.app(), "openAfterAd"))
            QSKIP("App.openAfterAd is not in this build yet");
        press(screen, Qt::Key_Left);
        press(screen, Qt::Key_Return);
        QTRY_COMPARE(pushes.spy.size(), 2);
        QCOMPARE(pushes.lastProperties().value("serieId").toLongLong(), recordId(screen, 0));
    }
};

QTEST_MAIN(TestSerieScreen)
#include "tst_serie_screen.moc"
