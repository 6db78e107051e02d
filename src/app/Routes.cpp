#include "Routes.h"

QUrl moduleFile(const QString &relativePath)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Kolmira/") + relativePath);
}

const QList<Route> &routeTable()
{
    // Built once, on the first call, and kept until the program exits, so the returned reference
    // stays valid.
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

QUrl routeFor(const QString &name)
{
    // The first match wins: a second entry with the same name would never be reached.
    for (const Route &route : routeTable())
        if (route.name == name)
            return route.screen;
    return {};
}
