// The floor of the idle figure (floor.qml) with the application's scene-graph settings
// (OpenGL, the default render loop): prints "cpu P", P being the % of one core the process
// used over the measured seconds once the window has settled.
//
// usage: kolmira-bench-idle-floor --text TEXT [--seconds 20]
#include "../BenchApplication.h"
#include "../CpuTime.h"

#include <QQmlApplicationEngine>

#include <cstdio>

int main(int argc, char **argv)
{
    BenchApplication application(argc, argv);
    const int seconds = application.number(QStringLiteral("--seconds"), 20);
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("text"), application.option(QStringLiteral("--text"))}});
    engine.load(QUrl(QStringLiteral("qrc:/floor.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    std::printf("cpu %.1f\n", cpuPercentOver(3000, seconds));
    return 0;
}
