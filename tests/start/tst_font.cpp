// The bundled Myanmar font answers to "CustomFont" and "Custom Font".
#include "start/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QTest>

// Asks for a font under each alias and checks which family Qt really resolved, then that this font
// covers Burmese text.
Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

class TestFont : public QObject
{
    Q_OBJECT
private slots:
    void bothNamesGiveTheBundledFont_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("CustomFont") << "CustomFont";
        QTest::newRow("Custom Font") << "Custom Font";
    }
    void bothNamesGiveTheBundledFont()
    {
        QFETCH(QString, family);
        // Static, so loadFont() runs for the first row only and the second reuses its result.
        static const bool loaded = loadFont();
        QVERIFY(loaded);
        const QFont font(family, 16);
        // QFontInfo reports the matched family; QFont::family() would merely echo the requested
        // alias, even after a fallback.
        QCOMPARE(QFontInfo(font).family(), QString("Padauk"));
        // Burmese is drawn with the font's own glyphs.
        const QString burmese = QString::fromUtf8("ထွက်မှာသေချာပါသလား");
        QFontMetricsF metrics(font);
        QVERIFY(metrics.inFontUcs4(burmese.toUcs4().first()));
        QVERIFY(metrics.horizontalAdvance(burmese) > 0);
    }
};

QTEST_MAIN(TestFont)
#include "tst_font.moc"
