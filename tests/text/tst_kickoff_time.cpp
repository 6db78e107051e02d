// Kick-off times: written in the service's zone (UTC+06:30), shown in the machine's. The
// same table runs in three processes, with TZ set to Asia/Yangon (the service's own
// offset), Asia/Bangkok (UTC+07:00) and UTC; each row says what each zone shows.
#include "LogCapture.h"
#include "text/KickOffTime.h"

#include <QDateTime>
#include <QTest>

class TestKickOffTime : public QObject
{
    Q_OBJECT
    QString zone;
    int column = -1;

private slots:
    void initTestCase()
    {
        zone = qEnvironmentVariable("TZ");
        const QStringList zones{"Asia/Yangon", "Asia/Bangkok", "UTC"};
        column = static_cast<int>(zones.indexOf(zone));
        QVERIFY2(column >= 0, "run with TZ set to Asia/Yangon, Asia/Bangkok or UTC");
        // The zone really is in force (a missing zone file would silently mean UTC).
        const int offsets[] = {23400, 25200, 0};
        QCOMPARE(QDateTime(QDate(2025, 3, 1), QTime(12, 0)).offsetFromUtc(), offsets[column]);
    }

    void formatTime_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("twoDigitHour");
        QTest::addColumn<QStringList>("shown"); // Yangon, Bangkok, UTC
        QTest::addColumn<bool>("logged");
        auto row = [](const char *name, const QString &sent, bool twoDigit, QStringList shown, bool logged = false) {
            QTest::newRow(name) << sent << twoDigit << shown << logged;
        };
        row("date and time", "2025-03-01 20:30:00", false, {"8:30 PM", "9:00 PM", "2:00 PM"});
        row("date, no seconds", "2025-03-01 20:30", false, {"8:30 PM", "9:00 PM", "2:00 PM"});
        row("two-digit hour", "2025-03-01 20:30:00", true, {"08:30 PM", "09:00 PM", "02:00 PM"});
        row("morning, two digits", "2025-03-02 07:05:00", true, {"07:05 AM", "07:35 AM", "12:35 AM"});
        row("into the previous day", "2025-03-01 03:15:00", false, {"3:15 AM", "3:45 AM", "8:45 PM"});
        row("midnight", "2025-03-01 06:30:00", false, {"6:30 AM", "7:00 AM", "12:00 AM"});
        row("three parts", "20:30:00", false, {"8:30 PM", "9:00 PM", "2:00 PM"});
        row("three parts, short", "7:5:0", false, {"7:05 AM", "7:35 AM", "12:35 AM"});
        row("three parts roll over", "24:30:00", false, {"12:30 AM", "1:00 AM", "6:00 PM"});
        row("two parts unchanged", "20:30", false, {"20:30", "20:30", "20:30"});
        row("four parts unchanged", "20:30:00:00", false, {"20:30:00:00", "20:30:00:00", "20:30:00:00"});
        row("no separator unchanged", "TBD", false, {"TBD", "TBD", "TBD"});
        row("empty", "", false, {"N/A", "N/A", "N/A"});
        row("three parts, not numbers", "ab:30:00", false, {"ab:30:00", "ab:30:00", "ab:30:00"}, true);
        row("blank, no pattern", "Kick-off soon", false, {"Kick-off soon", "Kick-off soon", "Kick-off soon"}, true);
        row("date without time", "2025-03-01 evening", false,
            {"2025-03-01 evening", "2025-03-01 evening", "2025-03-01 evening"}, true);
    }
    void formatTime()
    {
        QFETCH(QString, sent);
        QFETCH(bool, twoDigitHour);
        QFETCH(QStringList, shown);
        QFETCH(bool, logged);
        LogCapture log;
        QCOMPARE(formatKickOffTime(sent, twoDigitHour), shown.at(column));
        QCOMPARE(log.anyStartsWith("Error parsing time: "), logged);
    }
};

QTEST_GUILESS_MAIN(TestKickOffTime)
#include "tst_kickoff_time.moc"
