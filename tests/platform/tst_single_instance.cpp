// One running copy per data folder: a later start hands over to the live copy, and a lock that
// no live copy holds blocks nothing, whether its copy crashed or its process id has since been
// given to another process of the program's own name (Wine gives ids again at once). The
// copies are children: this program started with "hold <folder>", which claims the folder,
// says "held", and says "front" each time a later start asks for its window.
#include "start/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

int holdChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    if (instance.claim() != SingleInstance::Claim::Held)
        return 3;
    QObject::connect(&instance, &SingleInstance::frontRequested, [] {
        std::printf("front\n");
        std::fflush(stdout);
    });
    std::printf("held\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// A copy of this program holding `dir`, kept running until destroyed.
struct Copy {
    QProcess process;
    explicit Copy(const QString &dir)
    {
        process.start(QCoreApplication::applicationFilePath(), {"hold", dir});
        process.waitForStarted();
    }
    ~Copy()
    {
        process.kill();
        process.waitForFinished();
    }
    bool said(const QByteArray &line)
    {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(30000))
                return false;
        return process.readLine().trimmed() == line;
    }
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void lockBlocksOnlyALiveCopy_data()
    {
        QTest::addColumn<QString>("leftBy");
        QTest::addColumn<int>("claim");
        QTest::newRow("nobody") << "nobody" << int(SingleInstance::Claim::Held);
        QTest::newRow("a live copy") << "a live copy" << int(SingleInstance::Claim::HandedOver);
        QTest::newRow("a crashed copy") << "a crashed copy" << int(SingleInstance::Claim::Held);
        QTest::newRow("a dead copy whose id is now a live one's")
            << "a dead copy whose id is now a live one's" << int(SingleInstance::Claim::Held);
    }
    void lockBlocksOnlyALiveCopy()
    {
        QFETCH(QString, leftBy);
        QFETCH(int, claim);
        QTemporaryDir dir;
        std::unique_ptr<Copy> copy;
        if (leftBy == "a live copy" || leftBy == "a crashed copy") {
            copy = std::make_unique<Copy>(dir.path());
            QVERIFY(copy->said("held"));
            if (leftBy == "a crashed copy") {
                copy->process.kill();
                QVERIFY(copy->process.waitForFinished());
            }
        } else if (leftBy != "nobody") {
            // What a copy of this program with this very process id leaves when it dies: the
            // lock file's text as QLockFile writes it, in a file nobody has open.
            QLockFile elsewhere(dir.filePath("elsewhere.lock"));
            QVERIFY(elsewhere.tryLock(0));
            QFile written(dir.filePath("elsewhere.lock"));
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QByteArray text = written.readAll();
            written.close();
            elsewhere.unlock();
            QFile left(dir.filePath("running.lock"));
            QVERIFY(left.open(QIODevice::WriteOnly) && left.write(text) == text.size());
        }

        SingleInstance instance(dir.path());
        QCOMPARE(int(instance.claim()), claim);
        if (claim == int(SingleInstance::Claim::HandedOver))
            QVERIFY(copy->said("front"));
        // The claim taken holds: a later start finds this copy, not the lock's old one.
        if (claim == int(SingleInstance::Claim::Held)) {
            QSignalSpy asked(&instance, &SingleInstance::frontRequested);
            Copy later(dir.path());
            QTRY_COMPARE_WITH_TIMEOUT(later.process.state(), QProcess::NotRunning, 30000);
            QCOMPARE(later.process.exitCode(), 3);
            QCOMPARE(asked.count(), 1);
        }
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "hold") == 0)
        return holdChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
