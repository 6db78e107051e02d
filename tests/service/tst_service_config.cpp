// Reading the installation's kolmira.ini: where it is looked up, which base URLs are
// accepted, and the extra CA.
#include "service/AdultPin.h"
#include "service/ServiceConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The places looked in, set here as the XDG folders: Windows has its own (the program's folder,
// %APPDATA%, the registry), which tests/platform checks.
#ifdef Q_OS_WIN
#define XDG_PLACES_ONLY() QSKIP("the settings' places are Windows' own here")
#else
// Expands to nothing here, so the test runs on. On Windows QSKIP returns from the function it
// stands in, so the macro belongs directly in a test function, before anything is set up.
#define XDG_PLACES_ONLY()
#endif

// Runs the settings loader and the adult PIN functions against small ini files written into
// temporary folders. Qt Test calls each _data function first and then the slot of the same name
// once per row, so a new case is usually just a new row. The tests of the lookup point
// XDG_CONFIG_HOME and XDG_CONFIG_DIRS at folders below a fresh root before they ask for places or
// load anything. Those variables belong to the whole process and are not put back, so a test that
// depends on them has to set both itself.
class TestServiceConfig : public QObject
{
    Q_OBJECT

    static QString writeIni(const QTemporaryDir &dir, const QByteArray &text)
    {
        // The path lies inside the caller's temporary folder, which is deleted with its
        // QTemporaryDir, so that object has to outlive every use of the path.
        const QString path = dir.filePath("kolmira.ini");
        // Closed, and so flushed, when the function returns; the loader then finds the complete
        // text on disk.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }

private slots:
    void baseUrlRules_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://tv.example.com/api/" << true;
        QTest::newRow("https with port and prefix") << "https://tv.example.com:8443/v1/api/" << true;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8080/api/" << true;
        QTest::newRow("http localhost") << "http://localhost:8080/api/" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8080/api/" << true;
        QTest::newRow("http remote") << "http://tv.example.com/api/" << false;
        QTest::newRow("http private address") << "http://192.168.1.10/api/" << false;
        // The path has to end in "/api/", slash included: "/v1/api/" passes above, while "/api"
        // and "/" do not.
        QTest::newRow("no trailing slash") << "https://tv.example.com/api" << false;
        QTest::newRow("other path") << "https://tv.example.com/" << false;
        QTest::newRow("ftp") << "ftp://tv.example.com/api/" << false;
        QTest::newRow("no host") << "https:///api/" << false;
        QTest::newRow("credentials") << "https://user:pw@tv.example.com/api/" << false;
        QTest::newRow("garbage") << "::::" << false;
    }
    void baseUrlRules()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        // baseUrlProblem() gives back a problem or nothing, so an accepted address is one without
        // a value. For the ftp row has_value() is true, its negation false, and that equals the
        // expected false.
        QCOMPARE(!baseUrlProblem(QUrl(url)).has_value(), accepted);
    }

    void missingOrInvalidSettingsAreClearErrors_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("no base_url") << QByteArray("[parental]\nadult_pin=1234\n") << "base_url is missing";
        QTest::newRow("plain http") << QByteArray("[service]\nbase_url=http://tv.example.com/api/\n") << "https";
        // The address is a valid one, so that the CA file is the only thing wrong; nope.pem is
        // never created in the temporary folder.
        QTest::newRow("missing CA file") << QByteArray("[service]\nbase_url=https://a.example/api/\nca_file=nope.pem\n")
                                         << "no PEM certificate";
    }
    void missingOrInvalidSettingsAreClearErrors()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, errorPart);
        QTemporaryDir dir;
        QString error;
        QVERIFY(!loadServiceConfig(writeIni(dir, ini), &error));
        QVERIFY2(error.contains(errorPart), qPrintable(error));

        // Nothing writes absent.ini, so this checks the missing file itself, in the same folder
        // and with the same error string, which has to be replaced by the new text.
        QVERIFY(!loadServiceConfig(dir.filePath("absent.ini"), &error));
        QCOMPARE(error, dir.filePath("absent.ini") + " does not exist");
    }

    // What a person is shown when the program cannot start: the problem with the file and
    // key it is in, and every place the settings file is looked for.
    void startupProblemNamesThePlacesAndTheKey_data()
    {
        QTest::addColumn<QByteArray>("ini"); // null: no file; "/": a folder in its place
        QTest::addColumn<QString>("problem");
        // A null array, unlike an empty one, means that no file is written. This message has no
        // %1, since there is no file to name.
        QTest::newRow("no file") << QByteArray() << "No kolmira.ini found.";
        // In the problems from here on, %1 stands for the path of the user's settings file, known
        // only once the test has its temporary root.
        QTest::newRow("a folder in its place") << QByteArray("/") << "%1 cannot be read as a settings file";
        QTest::newRow("no base URL") << QByteArray("[service]\n") << "%1: [service] base_url is missing";
        QTest::newRow("plain http") << QByteArray("[service]\nbase_url=http://tv.example.com/api/\n")
                                    << "%1: [service] base_url must use https";
        QTest::newRow("not an address") << QByteArray("[service]\nbase_url=::::\n")
                                        << "%1: [service] base_url is not a valid address";
        QTest::newRow("CA file without a certificate")
            << QByteArray("[service]\nbase_url=https://a.example/api/\nca_file=nope.pem\n") << "%1: [service] ca_file";
    }
    void startupProblemNamesThePlacesAndTheKey()
    {
        XDG_PLACES_ONLY();
        QFETCH(QByteArray, ini);
        QFETCH(QString, problem);
        QTemporaryDir root;
        const QString config = root.filePath("config");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        // The installation-wide folders are joined with ':' as XDG_CONFIG_DIRS expects. Both
        // variables must be set before the places are asked for, as every row has a new root.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath("site") + ':' + root.filePath("xdg")));
        const QStringList places = installationSettingsPlaces();
        // Besides checking the order, this fixes the list at four entries: a mismatch ends the
        // test here, so the indexing below stays in range.
        QCOMPARE(places,
                 QStringList({QCoreApplication::applicationDirPath() + "/kolmira.ini", config + "/kolmira/kolmira.ini",
                              root.filePath("site/kolmira/kolmira.ini"), root.filePath("xdg/kolmira/kolmira.ini")}));
        // The program's own folder comes first in the lookup, so a file there would hide whatever
        // the row sets up.
        if (QFileInfo::exists(places.first()))
            QSKIP("a kolmira.ini lies next to this test program; it would be read first");
        const QString user = places.at(1);
        if (ini == "/") {
            // Makes a folder that is itself called kolmira.ini: the place exists, but cannot be
            // opened as a file.
            QVERIFY(QDir().mkpath(user));
        } else if (!ini.isNull()) {
            QVERIFY(QDir().mkpath(config + "/kolmira"));
            // Goes out of scope at the end of this branch, which writes the text out before the
            // loader runs.
            QFile file(user);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        QString error;
        QVERIFY(!loadInstallationSettings(&error));
        // Only a row with something at the user's place has a %1 to fill; QString::arg() would
        // print a warning for a text without one.
        QVERIFY2(error.startsWith(ini.isNull() ? problem : problem.arg(user)), qPrintable(error));
        // The places are listed even when a file was found and is at fault, not just when there is
        // none.
        for (const QString &place : places)
            QVERIFY2(error.contains(place), qPrintable(error));
    }

    // After the executable's own folder: the user's config folder, then each installation-wide
    // one of $XDG_CONFIG_DIRS in its order, every folder once.
    void placesInOrder_data()
    {
        QTest::addColumn<QString>("configDirs"); // $XDG_CONFIG_DIRS below the test's root; null: unset
        QTest::addColumn<QStringList>("systemPlaces");
        // With the variable unset the XDG default, /etc/xdg, is expected. It is an absolute path,
        // so the test does not put it below its root.
        QTest::newRow("unset") << QString() << QStringList{"/etc/xdg/kolmira/kolmira.ini"};
        QTest::newRow("one") << "site" << QStringList{"site/kolmira/kolmira.ini"};
        QTest::newRow("two, in their order")
            << "xdg:site" << QStringList{"xdg/kolmira/kolmira.ini", "site/kolmira/kolmira.ini"};
        // The user's folder is already second in the list, so its repetition in XDG_CONFIG_DIRS
        // adds nothing: "config:site" leaves only the site entry to follow it.
        QTest::newRow("the user's own folder among them") << "config:site" << QStringList{"site/kolmira/kolmira.ini"};
    }
    void placesInOrder()
    {
        XDG_PLACES_ONLY();
        QFETCH(QString, configDirs);
        QFETCH(QStringList, systemPlaces);
        QTemporaryDir root;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
        // A null string asks for an unset variable. It has to be removed explicitly, because an
        // earlier row or test may have set it in this same process.
        if (configDirs.isNull()) {
            qunsetenv("XDG_CONFIG_DIRS");
        } else {
            // Each name is made absolute before joining: "xdg:site" becomes the root's xdg folder,
            // a colon, then the root's site folder, in the same order.
            QStringList dirs = configDirs.split(':');
            for (QString &dir : dirs)
                dir = root.filePath(dir);
            qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dirs.join(':')));
        }
        // These two places come first in every row, whatever XDG_CONFIG_DIRS holds.
        QStringList expected{QCoreApplication::applicationDirPath() + "/kolmira.ini",
                             root.filePath("config/kolmira/kolmira.ini")};
        for (const QString &place : systemPlaces)
            expected << (QDir::isAbsolutePath(place) ? place : root.filePath(place));
        QCOMPARE(installationSettingsPlaces(), expected);
    }

    // The first settings file found is the one read, a broken one included: a person's own
    // file is never passed over in silence for the installation's.
    void firstFoundIsRead_data()
    {
        QTest::addColumn<QStringList>("present"); // config folders holding a kolmira.ini
        QTest::addColumn<QString>("read");        // whose base_url is read; empty: refused
        QTest::newRow("the user's only") << QStringList{"config"} << "config";
        QTest::newRow("the installation's only") << QStringList{"site"} << "site";
        QTest::newRow("the second installation folder's only") << QStringList{"xdg"} << "xdg";
        QTest::newRow("both installation folders") << QStringList{"site", "xdg"} << "site";
        QTest::newRow("the user's and the installation's") << QStringList{"xdg", "config"} << "config";
        // "broken" is no folder of its own: the test writes it to the user's folder, without a
        // base_url. The good file in "site" must not be used in its stead, so the expected host is
        // empty.
        QTest::newRow("the user's broken one first") << QStringList{"broken", "site"} << QString();
    }
    void firstFoundIsRead()
    {
        XDG_PLACES_ONLY();
        QFETCH(QStringList, present);
        QFETCH(QString, read);
        QTemporaryDir root;
        // Can be asked before the variables are set, since the first place is the program's folder
        // and does not depend on them.
        if (QFileInfo::exists(installationSettingsPlaces().first()))
            QSKIP("a kolmira.ini lies next to this test program; it would be read first");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath("site") + ':' + root.filePath("xdg")));
        for (const QString &dir : present) {
            // A broken file goes into "config", the user's folder; every other name is used as the
            // folder directly.
            const bool broken = dir == "broken";
            QVERIFY(QDir().mkpath(root.filePath((broken ? "config" : dir) + "/kolmira")));
            QFile file(root.filePath((broken ? "config" : dir) + "/kolmira/kolmira.ini"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(broken ? QByteArray("[service]\n")
                              : "[service]\nbase_url=https://" + dir.toUtf8() + ".example/api/\n");
        }
        QString error;
        const auto config = loadInstallationSettings(&error);
        if (read.isEmpty()) {
            QVERIFY(!config);
            // The error starts with the user's file, which shows that the search stopped there and
            // did not go on to the next place.
            QVERIFY2(error.startsWith(root.filePath("config/kolmira/kolmira.ini")), qPrintable(error));
        } else {
            QVERIFY2(config, qPrintable(error));
            QCOMPARE(config->baseUrl.host(), read + ".example");
        }
    }

    // The adult PIN gates what the user may see: it comes from the installation-wide settings
    // (the first that exists, with or without a PIN), never from the user's own file or one
    // given with --config, unless the installation has none; then the log says so.
    void adultPinOnlyFromTheInstallation_data()
    {
        QTest::addColumn<QString>("serviceFrom");           // "user" (looked up) or "given" (--config)
        QTest::addColumn<QByteArray>("installation");       // its [parental] lines; null: no file
        QTest::addColumn<QByteArray>("secondInstallation"); // the second installation folder's
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("setByUser"); // the log line
        const QByteArray pin("[parental]\nadult_pin=9876\n");
        const QByteArray hash("[parental]\nadult_pin=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\n");
        QTest::newRow("user's file and installation's") << "user" << pin << QByteArray() << "9876" << false;
        QTest::newRow("given file and installation's") << "given" << pin << QByteArray() << "9876" << false;
        // The installation's file exists but sets no PIN. The result is an empty PIN, not the
        // user's 1111: the file's existence decides, not its contents.
        QTest::newRow("installation's without a PIN")
            << "user" << QByteArray("[service]\nbase_url=https://site.example/api/\n") << QByteArray() << "" << false;
        // No file in the first installation folder, so the second one's is the first that exists
        // and its PIN counts.
        QTest::newRow("second installation folder's") << "given" << QByteArray{} << pin << "9876" << false;
        QTest::newRow("no installation file: user's") << "user" << QByteArray{} << QByteArray{} << "1111" << true;
        QTest::newRow("no installation file: given") << "given" << QByteArray{} << QByteArray{} << "1111" << true;
        // mid(21) drops "[parental]" with its line break (11 characters) and "adult_pin=" (10);
        // chopped(1) drops the last line break. What is left has commas, which an ini reader such
        // as QSettings takes for list separators when unquoted, yet the whole text has to come
        // back. It is only compared as text here, not checked against a PIN.
        QTest::newRow("a hash, unquoted")
            << "given" << hash << QByteArray() << QString::fromLatin1(hash.mid(21).chopped(1)) << false;
    }
    void adultPinOnlyFromTheInstallation()
    {
        XDG_PLACES_ONLY();
        QFETCH(QString, serviceFrom);
        QFETCH(QByteArray, installation);
        QFETCH(QByteArray, secondInstallation);
        QFETCH(QString, pin);
        QFETCH(bool, setByUser);
        QTemporaryDir root;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath("site") + ':' + root.filePath("xdg")));
        const QByteArray service("[service]\nbase_url=https://tv.example/api/\n");
        // QVERIFY returns from the lambda only: a failure in here is recorded against the test,
        // but the test function carries on.
        const auto write = [&](const QString &dir, const QByteArray &content) {
            QVERIFY(QDir().mkpath(root.filePath(dir)));
            QFile file(root.filePath(dir + "/kolmira.ini"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        // The user's own file sets a PIN of its own, and so does the one given.
        const QString userDir = serviceFrom == "user" ? "config/kolmira" : "given";
        // The PIN 1111 is in no other file, so getting it back means that the user's or the given
        // file supplied it.
        write(userDir, service + "[parental]\nadult_pin=1111\n");
        if (!installation.isNull())
            write("site/kolmira", installation);
        if (!secondInstallation.isNull())
            write("xdg/kolmira", secondInstallation);

        // The expected line must be announced before loading. Qt Test also fails the test if it
        // never arrives, and the pattern requires the settings file's path and both installation
        // places, in their order.
        if (setByUser)
            QTest::ignoreMessage(
                QtInfoMsg,
                QRegularExpression("^kolmira: the adult PIN is set by the user, in "
                                   + QRegularExpression::escape(root.filePath(userDir + "/kolmira.ini"))
                                   + ": no installation-wide settings exist \\(.*site/kolmira/kolmira.ini, "
                                     ".*xdg/kolmira/kolmira.ini\\)$"));
        QTest::failOnWarning(QRegularExpression("adult PIN")); // no such line otherwise
        QString error;
        // "user" lets the loader find the file by its places; "given" names the path as --config
        // would. The PIN rule has to hold on both ways in.
        const auto config = serviceFrom == "user" ? loadInstallationSettings(&error)
                                                  : loadServiceConfig(root.filePath("given/kolmira.ini"), &error);
        QVERIFY2(config, qPrintable(error));
        QCOMPARE(config->baseUrl, QUrl("https://tv.example/api/"));
        QCOMPARE(config->adultPin, pin);
    }

    // The PIN as its digits or as the hash --hash-pin prints; an installation without one
    // opens nothing.
    void adultPinMatches_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // If hashing fails this is an empty string, which matches nothing, so the "hash" row then
        // fails instead of the program stopping on an empty optional.
        const QString hash = hashAdultPin("0420").value_or(QString());
        QTest::newRow("digits") << "0420"
                                << "0420" << true;
        QTest::newRow("other digits") << "0420"
                                      << "0421" << false;
        QTest::newRow("hash") << hash << "0420" << true;
        QTest::newRow("hash, other digits") << hash << "0421" << false;
        // Knowing the stored text must not be enough: a hash is compared by hashing what was
        // typed, not as a string.
        QTest::newRow("hash typed as the PIN") << hash << hash << false;
        // A hash that cannot be parsed counts as no match, and is not treated as a PIN in digits
        // either.
        QTest::newRow("broken hash") << "$argon2id$v=19$m=65536,t=2,p=1$broken"
                                     << "0420" << false;
        // A plain comparison would find these two empty strings equal, so having no PIN configured
        // needs a refusal of its own.
        QTest::newRow("no PIN") << ""
                                << "" << false;
        QTest::newRow("no PIN, digits typed") << ""
                                              << "0000" << false;
    }
    void adultPinMatches()
    {
        QFETCH(QString, configured);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(isAdultPin(configured, typed), matches);
    }

    // --hash-pin takes 4 digits and nothing else.
    void onlyFourDigitsAreHashed_data()
    {
        QTest::addColumn<QByteArray>("pin");
        QTest::addColumn<bool>("hashed");
        // The PIN is text, not a number: the leading zero counts as one of the four digits.
        QTest::newRow("4 digits") << QByteArray("0420") << true;
        QTest::newRow("3 digits") << QByteArray("042") << false;
        QTest::newRow("5 digits") << QByteArray("04200") << false;
        QTest::newRow("a letter") << QByteArray("04a0") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void onlyFourDigitsAreHashed()
    {
        QFETCH(QByteArray, pin);
        QFETCH(bool, hashed);
        const auto hash = hashAdultPin(pin);
        // Checked before the optional is used, so the salt check below runs only for a PIN that
        // was meant to be hashed.
        QCOMPARE(hash.has_value(), hashed);
        if (hash) // salted: the same PIN never gives the same text twice
            QVERIFY(*hash != hashAdultPin(pin));
    }

    void readsAllKeys()
    {
        QTemporaryDir dir;
        // The certificate is copied next to the settings file so that ca_file can name it without
        // a folder. The macro has to expand to a string literal, as it is joined to "/ca.pem".
        QFile::copy(KOLMIRA_SERVICE_CERT_DIR "/ca.pem", dir.filePath("ca.pem"));
        const QString ini = writeIni(dir,
                                     "[service]\nbase_url=https://127.0.0.1:4443/api/\nca_file=ca.pem\n"
                                     "[parental]\nadult_pin=0420\n");
        QString error;
        const auto config = loadServiceConfig(ini, &error);
        QVERIFY2(config, qPrintable(error));
        QCOMPARE(config->baseUrl, QUrl("https://127.0.0.1:4443/api/"));
        QCOMPARE(config->caFile, dir.filePath("ca.pem")); // relative to the settings file
        QCOMPARE(config->extraCaCertificates.size(), 1);
        // The leading zero has to survive the reading. This file's own PIN counts only while no
        // installation-wide settings exist, and this test does not set the XDG variables itself.
        QCOMPARE(config->adultPin, QString("0420"));
    }
};

// No window is needed, but applicationDirPath() needs a QCoreApplication, which this main function
// creates.
QTEST_GUILESS_MAIN(TestServiceConfig)
#include "tst_service_config.moc"
