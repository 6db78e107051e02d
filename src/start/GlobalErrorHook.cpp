#include "GlobalErrorHook.h"

#include "platform/StackTrace.h"

#include <QDebug>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>

#include <exception>

void logGlobalError(const QString &error, const QString &stack)
{
    qWarning().noquote() << QStringLiteral("[GlobalError] exception: ") + error + QStringLiteral(", stack: ") + stack;
}

namespace {
// Whether the engine's message is an exception the program's JavaScript raised (a throw, a
// call of undefined, a name not found): the engine words those as the error's own text,
// "<Kind>Error: <message>". Everything else it reports (a picture that did not load, a
// binding that could not be assigned) is a warning of the toolkit's.
bool isScriptError(const QQmlError &error)
{
    static const QRegularExpression errorText(
        QStringLiteral("^(Error|EvalError|RangeError|ReferenceError|SyntaxError|TypeError|URIError): "));
    return errorText.match(error.description()).hasMatch();
}
} // namespace

void installGlobalErrorHook(QQmlEngine &engine)
{
    // The engine would print on its own; printing here keeps the detailed form first.
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            qWarning().noquote() << error.toString();
            if (!isScriptError(error))
                continue;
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
