#pragma once

#include <QQuickWindow>
#include <QString>

#include <memory>

class QQmlEngine;

// Opens the window that tells why the program cannot start (StartupErrorWindow.qml), with
// `message` as its text. The window takes the keyboard like every screen (Enter or Space
// on Close, Back); it closes by those or by the window manager, and the program's last
// window closing ends the event loop. Returns nothing when the window could not be built.
std::unique_ptr<QQuickWindow> openStartupErrorWindow(QQmlEngine &engine, const QString &message);
