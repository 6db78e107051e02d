#pragma once

#include <QGuiApplication>

class QQmlEngine;

// The one line every error the toolkit catches ends in:
// "[GlobalError] exception: <error>, stack: <stack>".
void logGlobalError(const QString &error, const QString &stack);

// Every warning of QML reaches the console in the engine's own detailed form; an error
// raised while running the program's JavaScript (building, bindings, handlers) is then
// logged as the line above too. The program keeps running.
void installGlobalErrorHook(QQmlEngine &engine);

// The application object: an exception escaping an event handler or slot is logged as
// above instead of ending the program.
class GuardedApplication : public QGuiApplication
{
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
