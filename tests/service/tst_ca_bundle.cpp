// The one CA file the video player trusts: the system's CAs and the installation's extra
// ones, each once, in a file only its owner may change.
#include "ContentService.h"
#include "platform/TlsBackend.h"
#include "service/CaBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
QList<QSslCertificate> systemCas() { return QSslConfiguration::systemCaCertificates(); }
} // namespace

class TestCaBundle : public QObject
{
    Q_OBJECT

    ContentService service; // not started: its private CA file only
    // Members are initialised in the order they are declared, so service has to stay above this
    // line.
    QList<QSslCertificate> extra = service.caCertificates();

private slots:
    void initTestCase()
    {
        QCOMPARE(extra.size(), 1);
        // The rows below take two certificates from this store; with fewer, the expected lists
        // would no longer fit their names.
        QVERIFY2(systemCas().size() > 10, "this machine's CA store is needed");
    }

    void holdsEachCertificateOnce_data()
    {
        QTest::addColumn<QList<QSslCertificate>>("system");
        QTest::addColumn<QList<QSslCertificate>>("extraCas");
        QTest::addColumn<QList<QSslCertificate>>("bundled");
        const QList<QSslCertificate> two = systemCas().mid(0, 2);
        QTest::newRow("both") << two << extra << two + extra;
        QTest::newRow("no system CA") << QList<QSslCertificate>{} << extra << extra;
        QTest::newRow("extra among the system's") << two + extra << extra << two + extra;
        // Six certificates go in and three come out. The list comparison checks order too: each
        // stays where it was first seen, the system's before the extra one.
        QTest::newRow("repeated") << two + two << extra + extra << two + extra;
        // A default-constructed QSslCertificate is null and has no PEM text to write.
        QTest::newRow("null ignored") << QList<QSslCertificate>{QSslCertificate()} << extra << extra;
    }
    void holdsEachCertificateOnce()
    {
        QFETCH(QList<QSslCertificate>, system);
        QFETCH(QList<QSslCertificate>, extraCas);
        QFETCH(QList<QSslCertificate>, bundled);
        QCOMPARE(QSslCertificate::fromData(caBundle(system, extraCas), QSsl::Pem), bundled);
    }

    void playerFileHoldsTheSystemsAndTheExtraCas()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("kolmira"); // not there yet
        const PlayerCaFile file(folder, extra, service.caFile());
        const QString path = file.path();
        QCOMPARE(QFileInfo(path).absolutePath(), folder);
        const QList<QSslCertificate> trusted = QSslCertificate::fromPath(path, QSsl::Pem);
        const QList<QSslCertificate> expected = systemCas() + extra;
        QCOMPARE(QSet<QSslCertificate>(trusted.begin(), trusted.end()),
                 QSet<QSslCertificate>(expected.begin(), expected.end()));
#ifndef Q_OS_WIN // (there the folder's access list, the user profile's, keeps it the user's)
        struct stat info = {};
        QCOMPARE(stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
#endif
    }

    // Without extra CAs the player needs no file where its TLS finds the system's CAs itself;
    // where it cannot (OpenSSL on Windows) it is given a file of the system's.
    void withoutExtraCas()
    {
        QTemporaryDir dir;
        const QString path = PlayerCaFile(dir.path(), {}, QString()).path();
        if (playerFindsSystemCas()) {
            QCOMPARE(path, QString());
            QVERIFY(QDir(dir.path()).isEmpty());
        } else {
            const QList<QSslCertificate> trusted = QSslCertificate::fromPath(path, QSsl::Pem);
            const QList<QSslCertificate> expected = systemCas();
            QCOMPARE(QSet<QSslCertificate>(trusted.begin(), trusted.end()),
                     QSet<QSslCertificate>(expected.begin(), expected.end()));
        }
    }
};

QTEST_GUILESS_MAIN(TestCaBundle)
#include "tst_ca_bundle.moc"
