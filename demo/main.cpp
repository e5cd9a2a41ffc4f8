// tavik-demo-backend: the demo back-end on 127.0.0.1, seeded from demo/data (compiled in) or
// from --data DIR. State lives in memory and is lost at exit.

#include "backend/demo_backend.h"
#include "backend/receipt_printer_stand_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// The demo's accounts as the seed holds them, for whoever starts the demo (scripts/run-app).
QString accountsSummary(const tavik::demo::DemoStore& store) {
    const auto restoName = [&store](const QJsonObject& row) -> QString {
        const QString id = row.value(QStringLiteral("id_resto")).toString();
        return store.find(QStringLiteral("restos"), id)
            .value_or(QJsonObject{})
            .value(QStringLiteral("nom"))
            .toString();
    };
    const auto fullName = [](const QJsonObject& user) -> QString {
        return user.value(QStringLiteral("first_name")).toString() + u' ' +
               user.value(QStringLiteral("last_name")).toString();
    };
    QStringList lines{QStringLiteral("Sign in by e-mail (Personnel):")};
    for (const QJsonObject& user : store.rows(QStringLiteral("users"))) {
        if (user.contains(QStringLiteral("_password"))) {
            // The publisher's team reaches the back office ("/admin") through "Tavik Admin".
            QString publisher;
            if (user.value(QStringLiteral("is_tavik_staff")).toBool()) {
                publisher = user.value(QStringLiteral("is_super_admin")).toBool()
                                ? QStringLiteral(", publisher super-administrator")
                                : QStringLiteral(", publisher staff");
            }
            lines << QStringLiteral("  %1 / %2   (%3, %4, %5%6)")
                         .arg(user.value(QStringLiteral("email")).toString(),
                              user.value(QStringLiteral("_password")).toString(), fullName(user),
                              user.value(QStringLiteral("role")).toString(), restoName(user), publisher);
        }
    }
    lines << QStringLiteral("Shared terminals (Partagée), code / secret:");
    for (const QJsonObject& device : store.rows(QStringLiteral("devices"))) {
        lines << QStringLiteral("  %1 / %2   (%3, %4)")
                     .arg(device.value(QStringLiteral("code")).toString(),
                          device.value(QStringLiteral("_secret")).toString(),
                          device.value(QStringLiteral("name")).toString(), restoName(device));
    }
    lines << QStringLiteral("Operator PINs on a terminal:");
    for (const QJsonObject& user : store.rows(QStringLiteral("users"))) {
        lines << QStringLiteral("  %1  %2 (%3, %4)")
                     .arg(user.value(QStringLiteral("_pin")).toString(), fullName(user),
                          user.value(QStringLiteral("role")).toString(), restoName(user));
    }
    return lines.join(u'\n');
}

}  // namespace

int main(int argc, char** argv) {
    // The seed draws pictures and logos (text needs a font database, so a GUI application); the
    // back-end shows no window, whatever display the shell that starts it has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavik-demo-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavik demo back-end: a seeded restaurant in memory."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"), QStringLiteral("Folder of the seed's *.json files."), QStringLiteral("dir"));
    const QCommandLineOption lifetimeOption(QStringLiteral("access-token-lifetime"),
                                            QStringLiteral("Lifetime of access tokens, in seconds."),
                                            QStringLiteral("seconds"), QStringLiteral("300"));
    const QCommandLineOption receiptsOption(
        QStringLiteral("receipts"),
        QStringLiteral("Folder where the receipt printer writes each job it receives (text and raw bytes)."),
        QStringLiteral("dir"), QDir(QDir::tempPath()).filePath(QStringLiteral("tavik-demo-receipts")));
    const QCommandLineOption printerPortOption(
        QStringLiteral("printer-port"),
        QStringLiteral("Port on 127.0.0.1 of a receipt printer that runs apart (tavik-demo-printer); "
                       "without it the back-end runs its own and --receipts tells it where to write."),
        QStringLiteral("port"));
    parser.addOptions({portOption, dataOption, lifetimeOption, receiptsOption, printerPortOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    bool lifetimeOk = false;
    const int lifetime = parser.value(lifetimeOption).toInt(&lifetimeOk);
    bool printerPortOk = true;
    const uint printerPort =
        parser.isSet(printerPortOption) ? parser.value(printerPortOption).toUInt(&printerPortOk) : 0;
    if (!portOk || port > 65535 || !lifetimeOk || lifetime < 10 || !printerPortOk || printerPort > 65535 ||
        (parser.isSet(printerPortOption) && printerPort == 0)) {
        std::fprintf(stderr,
                     "tavik-demo-backend: --port takes 0 to 65535, --printer-port 1 to 65535, "
                     "--access-token-lifetime 10 or more\n");
        return 2;
    }

    tavik::demo::DemoOptions options;
    options.port = quint16(port);
    options.dataFolder = parser.value(dataOption);
    options.accessTokenLifetime = std::chrono::seconds(lifetime);
    options.receiptsFolder = QDir(parser.value(receiptsOption)).absolutePath();
    if (parser.isSet(printerPortOption)) {
        options.printerPort = quint16(printerPort);
    }
    try {
        tavik::demo::DemoBackend backend(options);
        std::printf("tavik-demo-backend listening on %s\n%s\n", qPrintable(backend.baseUrl().toString()),
                    qPrintable(accountsSummary(backend.store())));
        if (backend.receiptPrinter() != nullptr) {
            std::printf(
                "The registers print to the receipt printer on 127.0.0.1:%u; each receipt is written to %s\n",
                unsigned(backend.printerPort()), qPrintable(options.receiptsFolder));
        } else {
            std::printf("The registers print to the receipt printer on 127.0.0.1:%u\n",
                        unsigned(backend.printerPort()));
        }
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavik-demo-backend: %s\n", error.what());
        return 1;
    }
}
