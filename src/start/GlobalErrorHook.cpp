#include "GlobalErrorHook.h"

#include "platform/StackTrace.h"

#include <QDebug>
#include <QQmlEngine>
#include <QQmlError>

#include <exception>

void logGlobalError(const QString &error, const QString &stack)
{
    qWarning().noquote() << QStringLiteral("[GlobalError] exception: ") + error + QStringLiteral(", stack: ") + stack;
}

void installGlobalErrorHook(QQmlEngine &engine)
{
    // The engine would print on its own; printing here keeps the detailed form first.
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            qWarning().noquote() << error.toString();
            const QString where = error.url().isEmpty()
                ? QStringLiteral("(unknown location)")
                : QStringLiteral("%1:%2:%3").arg(error.url().toString()).arg(error.line()).arg(error.column());
            logGlobalError(error.description(), where);
        }
    });
}

GuardedApplication::GuardedApplication(int &argc, char **argv) : QGuiApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        logGlobalError(QString::fromLocal8Bit(e.what()), currentStackTrace());
    } catch (...) {
        logGlobalError(QStringLiteral("unknown exception"), currentStackTrace());
    }
    return false;
}
