#pragma once

#include "start/MemoryUse.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStringList>

#include <clocale>

// The application of a bench program that opens the application's window: its memory
// settings, its scene graph on OpenGL (the player draws through it), C number formatting
// (libmpv refuses to start otherwise) and bare log lines, as in the application itself.
class BenchApplication : public QGuiApplication
{
public:
    BenchApplication(int &argc, char **argv) : QGuiApplication(argc, argv)
    {
        limitMemoryUse();
        returnLargeBlocks();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        std::setlocale(LC_NUMERIC, "C");
        qSetMessagePattern(QStringLiteral("%{message}"));
    }

    // The word after `name` on the command line; empty when there is none.
    QString option(const QString &name) const
    {
        const QStringList words = arguments();
        const qsizetype at = words.indexOf(name);
        return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
    }
    // The word after `name`, or `fallback` when the option is not given.
    QString option(const QString &name, const QString &fallback) const
    {
        const QString value = option(name);
        return value.isEmpty() ? fallback : value;
    }
    // The number after `name`, of the fallback's type, or `fallback` when it is not given.
    template<typename Number>
    Number number(const QString &name, Number fallback) const
    {
        const QString value = option(name);
        return value.isEmpty() ? fallback : Number(value.toDouble());
    }
};
