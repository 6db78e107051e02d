#include "KickOffTime.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace {
// Calendar fields as written, read the lenient way: values beyond their range roll over
// (minute 75 is the next hour's 15), as the service's own tools write and read them.
QDateTime wallClock(int year, int month, int day, int hour, int minute, int second)
{
    const QDate first(year, 1, 1);
    if (!first.isValid())
        return {};
    const QDate date = first.addMonths(month - 1).addDays(day - 1);
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).addSecs(qint64(hour) * 3600 + qint64(minute) * 60 + second);
}

// "yyyy-MM-dd HH:mm:ss", else "yyyy-MM-dd HH:mm"; text after the pattern is ignored.
std::optional<QDateTime> parseDateTime(const QString &text)
{
    static const QRegularExpression withSeconds(
        QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2}) (\\d{1,2}):(\\d{1,2}):(\\d{1,2})"));
    static const QRegularExpression withoutSeconds(
        QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2}) (\\d{1,2}):(\\d{1,2})"));
    for (const QRegularExpression *pattern : {&withSeconds, &withoutSeconds}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (!match.hasMatch())
            continue;
        auto field = [&match](int n) { return n <= match.lastCapturedIndex() ? match.captured(n).toInt() : 0; };
        const QDateTime value = wallClock(field(1), field(2), field(3), field(4), field(5), field(6));
        if (value.isValid())
            return value;
    }
    return std::nullopt;
}

// "H:m:s" as that time of day on 1 January 2000.
std::optional<QDateTime> parseTimeOfDay(const QStringList &parts)
{
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return wallClock(2000, 1, 1, numbers[0], numbers[1], numbers[2]);
}
} // namespace

QString formatKickOffTime(const QString &matchTime, bool twoDigitHour)
{
    if (matchTime.isEmpty())
        return QStringLiteral("N/A");
    std::optional<QDateTime> wall;
    if (matchTime.contains(QLatin1Char(' '))) {
        wall = parseDateTime(matchTime);
    } else {
        const QStringList parts = matchTime.split(QLatin1Char(':'));
        if (parts.size() != 3)
            return matchTime;
        wall = parseTimeOfDay(parts);
    }
    if (!wall) {
        qInfo().noquote() << (QStringLiteral(
                                  "Error parsing time: FormatException: Trying to read a date and time from ")
                              + matchTime);
        return matchTime;
    }
    // The fields are a wall-clock time at UTC+06:30; on a machine in that zone they are shown
    // as written, elsewhere as the same instant in the machine's zone.
    QDateTime shown = *wall;
    if (QDateTime::currentDateTime().offsetFromUtc() != kServiceOffsetSeconds)
        shown = wall->addSecs(-kServiceOffsetSeconds).toLocalTime();
    return QLocale::c().toString(shown, twoDigitHour ? QStringLiteral("hh:mm AP") : QStringLiteral("h:mm AP"));
}
