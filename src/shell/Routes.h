#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The named routes of the home sections, the login page and the profile, in their order.
// Each names the QML screen built afresh whenever the route opens.
struct Route {
    QString name; // begins with "/"
    QUrl screen;
};
const QList<Route> &routeTable();

// The screen of a route name, or an empty address for any other name: the lookup is exact
// (letter case counts; "/" alone and "/home/" are not routes).
QUrl routeFor(const QString &name);

// The screens opened with what they show, beside the named routes: App opens each through
// a function of its own (openMovieInfo(), ...).
enum class Screen { MovieInfo, SerieInfo, MovieFavourite, SerieFavourite, AdultView, MediaPlayer, LivePlayer };
QUrl screenFile(Screen screen);

// The address of a screen or component of the QML module, e.g. "screens/LoginPage.qml".
QUrl moduleFile(const QString &relativePath);
