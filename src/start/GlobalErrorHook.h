#pragma once

#include <QGuiApplication>

class QQmlEngine;

// The one line every error the toolkit catches ends in:
// "[GlobalError] exception: <error>, stack: <stack>".
void logGlobalError(const QString &error, const QString &stack);

// Errors of QML (building, bindings, handlers) reach the console first in the engine's own
// detailed form, then as the line above; the program keeps running.
void installGlobalErrorHook(QQmlEngine &engine);

// The application object: an exception escaping an event handler or slot is logged as
// above instead of ending the program.
class GuardedApplication : public QGuiApplication
{
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
