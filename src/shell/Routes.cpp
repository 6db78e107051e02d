/*
 * Maps route names and Screen values to addresses of QML files in the program's resources. Both
 * lookups get their addresses from moduleFile, so the module's prefix stands in one place.
 */
#include "Routes.h"

// Plain joining: the prefix already ends with "/", so the relative path must not begin with one.
QUrl moduleFile(const QString &relativePath) { return QUrl(QStringLiteral("qrc:/qt/qml/Kolmira/") + relativePath); }

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers.
const QList<Route> &routeTable()
{
    static const QList<Route> table = {
        {QStringLiteral("/login"), moduleFile(QStringLiteral("screens/LoginPage.qml"))},
        {QStringLiteral("/home"), moduleFile(QStringLiteral("screens/HomeScreenC.qml"))},
        {QStringLiteral("/live"), moduleFile(QStringLiteral("screens/LiveScreen.qml"))},
        {QStringLiteral("/highlight"), moduleFile(QStringLiteral("screens/HighlightScreen.qml"))},
        {QStringLiteral("/channel"), moduleFile(QStringLiteral("screens/ChannelScreen.qml"))},
        {QStringLiteral("/movie"), moduleFile(QStringLiteral("screens/MovieScreen.qml"))},
        {QStringLiteral("/serie"), moduleFile(QStringLiteral("screens/SerieScreen.qml"))},
        {QStringLiteral("/profile"), moduleFile(QStringLiteral("screens/ProfileScreen.qml"))},
    };
    return table;
}

QUrl screenFile(Screen screen)
{
    // With no default case, a compiler can warn when a new Screen value has no file here. The
    // empty address below is reached only by a value outside those listed.
    switch (screen) {
    case Screen::MovieInfo: return moduleFile(QStringLiteral("screens/MovieInfoScreen.qml"));
    case Screen::SerieInfo: return moduleFile(QStringLiteral("screens/SerieInfoScreen.qml"));
    case Screen::MovieFavourite: return moduleFile(QStringLiteral("screens/MovieFavourite.qml"));
    case Screen::SerieFavourite: return moduleFile(QStringLiteral("screens/SerieFavourite.qml"));
    case Screen::AdultView: return moduleFile(QStringLiteral("screens/AdultView.qml"));
    case Screen::MediaPlayer: return moduleFile(QStringLiteral("player/MediaPlayerScreen.qml"));
    case Screen::LivePlayer: return moduleFile(QStringLiteral("player/LivePlayerScreen.qml"));
    }
    return {};
}

QUrl routeFor(const QString &name)
{
    for (const Route &route : routeTable())
        if (route.name == name)
            return route.screen;
    return {};
}
