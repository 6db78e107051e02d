// StillGlow, the shared picture of a glow that does not change, must look like the SoftGlow
// it stands for: both drawn side by side around the same box under OpenGL, over a light
// backdrop that shows the shadow, pixel for pixel within a few levels.
#include "start/EngineSetup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

namespace {
// Two boxes of 120x160, 100 px apart, each with its glow; the box itself is left undrawn
// so that what lies under it (where a translucent card lets the glow show) is compared too.
const QByteArray kFixture = R"(
import QtQuick
import Kolmira
Window {
    id: screen
    width: 560; height: 280; visible: true
    color: "#d0d0d0"
    property color colour
    property real spread
    property real strength
    SoftGlow {
        x: 60; y: 60; width: 120; height: 160
        cornerRadius: 12; colour: screen.colour; spread: screen.spread; strength: screen.strength
    }
    StillGlow {
        x: 340; y: 60; width: 120; height: 160
        cornerRadius: 12; colour: screen.colour; spread: screen.spread; strength: screen.strength
    }
}
)";
} // namespace

class TestGlow : public QObject
{
    Q_OBJECT

private slots:
    void stillGlowLooksLikeSoftGlow_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<double>("spread");
        QTest::addColumn<double>("strength");
        QTest::newRow("a tile's shadow") << "black" << 6.0 << 0.3;
        QTest::newRow("the current tile's glow") << "#ff1744" << 14.0 << 0.45;
        QTest::newRow("wide and strong") << "#2196f3" << 24.0 << 0.8;
    }
    void stillGlowLooksLikeSoftGlow()
    {
        QFETCH(QString, colour);
        QFETCH(double, spread);
        QFETCH(double, strength);
        QQmlEngine engine;
        prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(kFixture, QUrl());
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({{"colour", colour}, {"spread", spread}, {"strength", strength}}));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QImage shot;
        // The picture comes from the provider once the first frame asked for it.
        QTRY_VERIFY((shot = window->grabWindow()).pixel(340 - 1, 140) != window->color().rgb());

        int worst = 0;
        QPoint where;
        for (int y = 0; y < 280; ++y) {
            for (int x = 0; x < 280; ++x) {
                const QRgb soft = shot.pixel(x, y);
                const QRgb still = shot.pixel(x + 280, y);
                const int diff = std::max({std::abs(qRed(soft) - qRed(still)), std::abs(qGreen(soft) - qGreen(still)),
                                           std::abs(qBlue(soft) - qBlue(still))});
                if (diff > worst) {
                    worst = diff;
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 7,
                 qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(worst).arg(where.x()).arg(where.y())));
    }
};

QTEST_MAIN(TestGlow)
#include "tst_glow.moc"
