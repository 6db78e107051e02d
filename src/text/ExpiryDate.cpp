#include "ExpiryDate.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>

QString formatExpireDate(const std::optional<QString> &expireDate)
{
    if (!expireDate || expireDate->isEmpty())
        return QStringLiteral("Not Available");
    QDateTime when = QDateTime::fromString(*expireDate, Qt::ISODateWithMs);
    if (!when.isValid()) {
        qInfo().noquote() << QStringLiteral("Error parsing date: Invalid date format ") + *expireDate;
        return *expireDate;
    }
    // A date-time with a zone is shown in UTC, one without as written; never in the
    // machine's zone.
    if (when.timeSpec() != Qt::LocalTime)
        when = when.toUTC();
    return QLocale::c().toString(when, QStringLiteral("dd-MM-yyyy hh:mm AP"));
}
