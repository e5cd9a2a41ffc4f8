// tavik-demo-backend: the demo back-end on 127.0.0.1. The restaurant is kept in one SQLite file
// (--database, by default in the user's data folder), first filled from the seed of demo/data
// (compiled in) or of --data DIR; --reset starts again from the seed.

#include "backend/accounts_summary.h"
#include "backend/command_line_options.h"
#include "backend/demo_backend.h"
#include "backend/receipt_printer_stand_in.h"
#include "platform/time/local_time_zone.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>
#include <exception>

// Reads and checks the options, copies them into DemoOptions, then builds the back-end and runs
// the event loop. Returns 2 when an option's value is out of range, 1 when an exception stops the
// start, else the event loop's own code.
int main(int argc, char** argv) {
    // The seed draws pictures and logos (text needs a font database, so a GUI application); the
    // back-end shows no window, whatever display the shell that starts it has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Its rows are dated in local time thousands of times a request: the zone is read once.
    tavik::readLocalTimeZoneOnce();
    QGuiApplication app(argc, argv);
    // Must come before the --database default is worked out below: AppDataLocation ends in the
    // application's name, so another name, or setting it later, would look for the restaurant in
    // another folder.
    QCoreApplication::setApplicationName(QStringLiteral("tavik-demo-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tavik demo back-end: a seeded restaurant, kept from one start to the next."));
    parser.addHelpOption();
    const QCommandLineOption portOption = tavik::demo::listenPortOption();
    const QCommandLineOption dataOption(
        QStringLiteral("data"),
        QStringLiteral("Folder of the seed's *.json files, loaded into an empty database only."),
        QStringLiteral("dir"));
    const QCommandLineOption databaseOption(
        QStringLiteral("database"), QStringLiteral("The SQLite file the restaurant is kept in."),
        QStringLiteral("file"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("demo.sqlite")));
    const QCommandLineOption resetOption(
        QStringLiteral("reset"),
        QStringLiteral("Forget what the database holds and start again from the seed."));
    // The default goes through the same parsing and check as a typed value, so it has to stay a
    // whole number of at least 10.
    const QCommandLineOption lifetimeOption(QStringLiteral("access-token-lifetime"),
                                            QStringLiteral("Lifetime of access tokens, in seconds."),
                                            QStringLiteral("seconds"), QStringLiteral("300"));
    const QCommandLineOption receiptsOption = tavik::demo::receiptsFolderOption(
        QStringLiteral("Folder where the receipt printer writes each job it receives (text and raw bytes)."));
    const QCommandLineOption printerPortOption(
        QStringLiteral("printer-port"),
        QStringLiteral("Port on 127.0.0.1 of a receipt printer that runs apart (tavik-demo-printer); "
                       "without it the back-end runs its own and --receipts tells it where to write."),
        QStringLiteral("port"));
    const QCommandLineOption webRootOption(
        QStringLiteral("web-root"),
        QStringLiteral("Folder of the guests' web program, served at their links (/client/...)."),
        QStringLiteral("dir"), QStringLiteral(TAVIK_DEFAULT_WEB_ROOT));
    const QCommandLineOption iterationsOption(
        QStringLiteral("secret-iterations"),
        QStringLiteral("PBKDF2 rounds of the passwords it seals (OWASP's 600000 unless a test or a benchmark "
                       "sets fewer for its own database)."),
        QStringLiteral("rounds"));
    parser.addOptions({portOption, dataOption, databaseOption, resetOption, lifetimeOption, receiptsOption,
                       printerPortOption, webRootOption, iterationsOption});
    // Prints the help or an unknown option's error and ends the process itself, so the code below
    // only runs with options that are known.
    parser.process(app);

    const std::optional<quint16> port = tavik::demo::portOf(parser.value(portOption));
    bool lifetimeOk = false;
    const int lifetime = parser.value(lifetimeOption).toInt(&lifetimeOk);
    // An empty optional means a port that could not be read, and 0 that the option was not given.
    // The check below therefore refuses 0 only when --printer-port was typed.
    const std::optional<quint16> printerPort = parser.isSet(printerPortOption)
                                                   ? tavik::demo::portOf(parser.value(printerPortOption))
                                                   : std::optional<quint16>(0);
    if (!port || !lifetimeOk || lifetime < 10 || !printerPort ||
        (parser.isSet(printerPortOption) && *printerPort == 0)) {
        std::fprintf(stderr,
                     "tavik-demo-backend: --port takes 0 to 65535, --printer-port 1 to 65535, "
                     "--access-token-lifetime 10 or more\n");
        return 2;
    }

    tavik::demo::DemoOptions options;
    options.port = *port;
    options.dataFolder = parser.value(dataOption);
    options.databaseFile = parser.value(databaseOption);
    options.reset = parser.isSet(resetOption);
    options.accessTokenLifetime = std::chrono::seconds(lifetime);
    // Made absolute here, against the folder the program was started from, so that the path
    // printed below can be found from anywhere.
    options.receiptsFolder = QDir(parser.value(receiptsOption)).absolutePath();
    options.webRoot = QDir(parser.value(webRootOption)).absolutePath();
    // Set only when asked for, so that DemoOptions' own default stands otherwise; the same goes
    // for secretIterations below.
    if (parser.isSet(printerPortOption)) {
        options.printerPort = *printerPort;
    }
    if (parser.isSet(iterationsOption)) {
        bool read = false;
        const int rounds = parser.value(iterationsOption).toInt(&read);
        // Both ends are accepted: 1000 passes and 999 does not. Text that is no number, or one too
        // large for an int, leaves read false.
        if (!read || rounds < 1000 || rounds > 10'000'000) {
            std::fprintf(stderr, "tavik-demo-backend: --secret-iterations takes 1000 to 10000000\n");
            return 2;
        }
        options.secretIterations = rounds;
    }
    try {
        // Lives inside the try block, so that an exception from its constructor is reported below,
        // and so that it is destroyed before app, which was created first.
        tavik::demo::DemoBackend backend(options);
        // The address comes from the back-end, not from options.port, which may be 0 and would
        // then tell the reader nothing.
        std::printf("tavik-demo-backend listening on %s\n%s\n", qPrintable(backend.baseUrl().toString()),
                    qPrintable(tavik::demo::accountsSummary(backend.store(), backend.pinPepper())));
        std::printf("%s\n", qPrintable(tavik::demo::guestLinksSummary(backend)));
        std::printf("The restaurant is kept in %s (%s); --reset starts again from the seed.\n",
                    qPrintable(backend.store().file()),
                    backend.loadedSeed() ? "filled from the seed now" : "as the last run left it");
        // Without this message a --data folder would be passed over in silence, as the seed goes
        // into an empty database only. A start without --data has nothing to warn of.
        if (parser.isSet(dataOption) && !backend.loadedSeed()) {
            std::fprintf(stderr,
                         "tavik-demo-backend: the database already holds a restaurant, so the seed of %s "
                         "was not read (add --reset to start again from it)\n",
                         qPrintable(options.dataFolder));
        }
        // Null when the back-end runs no printer of its own. The receipts folder is then left out
        // of the message, since the printer that runs apart chooses where it writes.
        if (backend.receiptPrinter() != nullptr) {
            std::printf(
                "The registers print to the receipt printer on 127.0.0.1:%u; each receipt is written to %s\n",
                unsigned(backend.printerPort()), qPrintable(options.receiptsFolder));
        } else {
            std::printf("The registers print to the receipt printer on 127.0.0.1:%u\n",
                        unsigned(backend.printerPort()));
        }
        // Standard output is usually buffered in blocks when it goes to a pipe or a file. exec()
        // does not return while the server runs, so without the flush a script waiting for the
        // address might not see it.
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavik-demo-backend: %s\n", error.what());
        return 1;
    }
}
