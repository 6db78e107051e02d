// What the platform layer asks of Windows: the machine identifier (the registry value
// "MachineId" of the SQM client, the empty text without it), the product and computer names,
// the folders under the user's roaming %APPDATA%, the display wake lock, and the secure store's
// key in the Credential Manager under a name of the program's own. Under Wine these are the
// registry and the Credential Manager of the test's prefix; what is set there is undone. The
// DPI awareness the toolkit gives the process. And
// the TLS backend the program picks, which trusts the stand-in service's private CA from the
// settings' ca_file and nothing else unasked (OpenSSL's own checks, which Wine does not change).
#include "ContentService.h"
#include "platform/DeviceIdentity.h"
#include "platform/Folders.h"
#include "platform/Keychain.h"
#include "platform/TlsBackend.h"
#include "platform/WakeLock.h"

#include <QGuiApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <QCoroTask>

#include <windows.h>

#include <wincred.h>

#include <optional>

namespace {

const wchar_t *const sqmClientKey = L"SOFTWARE\\Microsoft\\SQMClient";

// The machine identifier's value, or nothing when it is missing.
std::optional<QString> machineIdValue()
{
    wchar_t text[256];
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, sqmClientKey, L"MachineId", RRF_RT_REG_SZ, nullptr, text, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return QString::fromWCharArray(text);
}

// Sets the value, or deletes it for nothing.
bool setMachineIdValue(const std::optional<QString> &value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, sqmClientKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    LSTATUS done = ERROR_SUCCESS;
    if (value) {
        const std::wstring text = value->toStdWString();
        done = RegSetValueExW(key, L"MachineId", 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                              DWORD((text.size() + 1) * sizeof(wchar_t)));
    } else if (const LSTATUS deleted = RegDeleteValueW(key, L"MachineId"); deleted != ERROR_FILE_NOT_FOUND) {
        done = deleted;
    }
    RegCloseKey(key);
    return done == ERROR_SUCCESS;
}

// The secret the Credential Manager holds under `name`, or nothing.
std::optional<QByteArray> credential(const QString &name)
{
    PCREDENTIALW found = nullptr;
    if (!CredReadW(reinterpret_cast<LPCWSTR>(name.utf16()), CRED_TYPE_GENERIC, 0, &found))
        return std::nullopt;
    const QByteArray secret(reinterpret_cast<const char *>(found->CredentialBlob),
                            qsizetype(found->CredentialBlobSize));
    CredFree(found);
    return secret;
}

} // namespace

class TestWindowsPlatform : public QObject
{
    Q_OBJECT
    std::optional<QString> m_machineId; // the prefix's own, put back at the end
    QString m_services[2];

private slots:
    void initTestCase()
    {
        m_machineId = machineIdValue();
        const QString run = QString::number(QCoreApplication::applicationPid());
        m_services[0] = QStringLiteral("kolmira-test-%1-a").arg(run);
        m_services[1] = QStringLiteral("kolmira-test-%1-b").arg(run);
    }
    void cleanupTestCase()
    {
        QVERIFY(setMachineIdValue(m_machineId));
        for (const QString &service : m_services)
            CredDeleteW(reinterpret_cast<LPCWSTR>((service + "/secure-store-key").utf16()), CRED_TYPE_GENERIC, 0);
    }

    void machineIdIsTheRegistryValue_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QString>("machineId");
        const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        QTest::newRow("set") << std::optional(guid) << guid;
        QTest::newRow("missing") << std::optional<QString>() << QString();
        QTest::newRow("another") << std::optional<QString>(QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"))
                                 << QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    }
    void machineIdIsTheRegistryValue()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(QString, machineId);
        QVERIFY(setMachineIdValue(value));
        QCOMPARE(platformMachineId(), machineId);
        QCOMPARE(currentDeviceIdentity().machineId, machineId);
    }

    void productAndComputerNamesAreTheSystems()
    {
        const DeviceIdentity identity = currentDeviceIdentity();
        QVERIFY2(identity.productName.contains(QLatin1String("Windows")), qPrintable(identity.productName));
        QVERIFY(!qEnvironmentVariable("COMPUTERNAME").isEmpty());
        QCOMPARE(identity.computerName, qEnvironmentVariable("COMPUTERNAME"));
    }

    // The roaming profile's folder, also for a process started without the variable.
    void foldersAreInTheRoamingAppData()
    {
        const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
        QVERIFY(QDir::isAbsolutePath(appData));
        const QString ours = appData + QStringLiteral("/kolmira");
        QCOMPARE(userDataDir(), ours);
        QCOMPARE(userLogDir(), ours);
        QCOMPARE(settingsDirs(), QStringList(ours));
        const QList<SettingsSource> installation = installationWideSettings();
        QCOMPARE(installation.size(), 2);
        QCOMPARE(installation[0].path, QCoreApplication::applicationDirPath() + QStringLiteral("/kolmira.ini"));
        QCOMPARE(installation[0].format, QSettings::IniFormat);
        QCOMPARE(installation[1].path, QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kolmira"));
        QCOMPARE(installation[1].format, QSettings::NativeFormat);

        const QByteArray variable = qgetenv("APPDATA");
        qunsetenv("APPDATA");
        const QString withoutVariable = userDataDir();
        qputenv("APPDATA", variable);
        QCOMPARE(withoutVariable, ours);
    }

    // The state the wake lock asked for is the thread's until changed: asking for it again
    // answers with it.
    void wakeLockKeepsDisplayAndSystemOn()
    {
        constexpr EXECUTION_STATE awake = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;
        keepDisplayAwake();
        QCOMPARE(SetThreadExecutionState(awake), awake);
    }

    // Two programs' secrets of one entry name stay apart; the program's is in the Credential
    // Manager under "<service>/<entry>", as it was given.
    void keychainSecretIsTheProgramsOwnCredential()
    {
        using namespace std::chrono_literals;
        const QByteArray secrets[2] = {QByteArray("\x01\x02 first key\xff", 13), QByteArray("second key")};
        for (int i = 0; i < 2; ++i)
            QCOMPARE(QCoro::waitFor(writeKeychainSecret(m_services[i], "secure-store-key", secrets[i], 5s)).status,
                     KeychainReply::Ok);
        for (int i = 0; i < 2; ++i) {
            const KeychainReply read = QCoro::waitFor(readKeychainSecret(m_services[i], "secure-store-key", 5s));
            QCOMPARE(read.status, KeychainReply::Ok);
            QCOMPARE(read.secret, secrets[i]);
            QCOMPARE(credential(m_services[i] + "/secure-store-key"), std::optional(secrets[i]));
        }
        QCOMPARE(QCoro::waitFor(readKeychainSecret(m_services[0], "another-entry", 5s)).status,
                 KeychainReply::NotFound);
    }

    // The program has no manifest of its own that says otherwise: Qt makes the process aware of
    // each monitor's DPI (per-monitor, version 2) as the application object is made, and
    // scales the windows for each screen.
    void processIsPerMonitorDpiAware()
    {
        QVERIFY(
            AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
    }

    void tlsBackendIsOpenSslTrustingTheCaFile_data()
    {
        QTest::addColumn<bool>("withCaFile");
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::newRow("the CA of ca_file") << true << QNetworkReply::NoError;
        QTest::newRow("the system's CAs alone") << false << QNetworkReply::SslHandshakeFailedError;
    }
    void tlsBackendIsOpenSslTrustingTheCaFile()
    {
        QFETCH(bool, withCaFile);
        QFETCH(QNetworkReply::NetworkError, error);
        QVERIFY(chooseTlsBackend());
        QCOMPARE(QSslSocket::activeBackend(), QStringLiteral("openssl"));
        ContentService service;
        QString problem;
        QVERIFY2(service.start(&problem), qPrintable(problem));
        QNetworkRequest request(service.baseUrl().resolved(QUrl("/admin/requests")));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (withCaFile)
            tls.addCaCertificates(service.caFile());
        request.setSslConfiguration(tls);
        QNetworkAccessManager network;
        const std::unique_ptr<QNetworkReply> reply(network.get(request));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        QCOMPARE(reply->error(), error);
    }
};

QTEST_MAIN(TestWindowsPlatform)
#include "tst_windows_platform.moc"
