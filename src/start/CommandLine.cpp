/*
 * Handles the command line in two steps that share one set of options. answerInformationRequest
 * works on the raw arguments and deals with the requests that print something and end;
 * settingsFileArgument is strict, and yields the settings file or a message saying what is wrong.
 */
#include "CommandLine.h"

#include "service/AdultPin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <sodium.h>

#include <cstdio>
#include <cstring>

namespace {
// The option objects are both what the parser is told about and the keys it is asked with later,
// so the two functions below cannot differ in an option's spelling.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows these options and ends.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version and ends.")};
    QCommandLineOption hashPin{QStringLiteral("hash-pin"),
                               QStringLiteral("Reads a 4-digit adult PIN from standard input, prints the adult_pin "
                                              "line of kolmira.ini that holds its hash instead, and ends.")};
    QCommandLineOption config{QStringLiteral("config"),
                              QStringLiteral("Reads the settings from <file> instead of looking up kolmira.ini."),
                              QStringLiteral("file")};

    explicit Options(QCommandLineParser &parser)
    {
        parser.setApplicationDescription(
            QStringLiteral("Kolmira: live TV, movies and series from the content service."));
        // As the toolkit's own options are written ("-platform"): never a bundle of short ones.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, hashPin, config});
    }
};

// Read from standard input rather than the command line, where other users' `ps` and the
// shell's history would see it; the line is wiped once hashed.
int printPinHash()
{
    // The prompt goes to stderr, so that standard output carries only the settings line and can be
    // redirected into a file.
    std::fputs("4-digit PIN: ", stderr);
    std::fflush(stderr);
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, stdin) != nullptr;
    // fgets keeps the line ending, so the length stops before it: "1234\r\n" gives 4. At the end
    // of input nothing was read, and the length is 0.
    const std::size_t size = read ? std::strcspn(line, "\r\n") : 0;
    const std::optional<QString> hash = hashAdultPin(QByteArrayView(line, qsizetype(size)));
    // Wiped before the result is looked at, so both ways out leave no PIN in this buffer. Unlike a
    // plain memset, this call is not optimised away.
    sodium_memzero(line, sizeof line);
    if (!hash) {
        std::fputs("kolmira: --hash-pin needs 4 digits on standard input\n", stderr);
        return 2;
    }
    std::fputs(("adult_pin=\"" + hash->toLatin1() + "\"\n").constData(), stdout);
    return 0;
}
} // namespace

// Gives the exit code when the request has been answered, or nullopt when the program should go on
// starting. --hash-pin is looked at first, and --help wins over --version.
std::optional<int> answerInformationRequest(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const Options options(parser);
    // The toolkit's own options are still in; mistakes are told once it has taken them out.
    parser.parse(arguments);
    if (parser.isSet(options.hashPin))
        return printPinHash();
    if (!parser.isSet(options.help) && !parser.isSet(options.version))
        return std::nullopt;
    // Needs no display, unlike the application proper; it names the program in the usage line.
    const QCoreApplication core(argc, argv);
    const QString answer = parser.isSet(options.help) ? parser.helpText()
                                                      : QCoreApplication::applicationName() + QLatin1Char(' ')
            + QCoreApplication::applicationVersion() + QLatin1Char('\n');
    std::fputs(answer.toLocal8Bit().constData(), stdout);
    return 0;
}

// Three results: nullopt with the message in problem, which must not be null; an empty string when
// --config was not given; otherwise an absolute path.
std::optional<QString> settingsFileArgument(const QStringList &arguments, QString *problem)
{
    QCommandLineParser parser;
    const Options options(parser);
    const auto refuse = [problem](const QString &message) {
        *problem = message + QStringLiteral(" (kolmira --help lists the options)");
        return std::nullopt;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst()));
    if (!parser.isSet(options.config))
        return QString();
    const QString file = parser.value(options.config);
    if (file.isEmpty())
        return refuse(QStringLiteral("--config needs the name of a settings file"));
    // A relative name is resolved against the working directory of this moment, so a later change
    // of directory does not affect it.
    return QFileInfo(file).absoluteFilePath();
}
