#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Request headers in order: name, value.
using RequestHeaders = QList<QPair<QString, QString>>;

// Empty when the header may be sent: a name that is a plain token and a value without a line
// break or NUL; else why it is refused. The text never repeats the value: it may be a secret.
QString headerProblem(const QString &name, const QString &value);
