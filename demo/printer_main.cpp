// tavik-demo-printer: the demo's receipt printer on its own, a network printer on 127.0.0.1 that
// writes each receipt it receives to a folder. It runs apart from the back-end, as a restaurant's
// printer does, so that a till whose server is down still prints its provisional receipts.

#include "backend/command_line_options.h"
#include "backend/receipt_printer_stand_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavik-demo-printer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavik demo receipt printer (ESC/POS over TCP)."));
    parser.addHelpOption();
    const QCommandLineOption portOption = tavik::demo::listenPortOption();
    const QCommandLineOption receiptsOption = tavik::demo::receiptsFolderOption(
        QStringLiteral("Folder where each job received is written (text and raw bytes)."));
    parser.addOptions({portOption, receiptsOption});
    parser.process(app);

    const std::optional<quint16> port = tavik::demo::portOf(parser.value(portOption));
    if (!port) {
        std::fprintf(stderr, "tavik-demo-printer: --port takes 0 to 65535\n");
        return 2;
    }
    try {
        const QString folder = QDir(parser.value(receiptsOption)).absolutePath();
        tavik::demo::ReceiptPrinterStandIn printer(folder, *port);
        std::printf("tavik-demo-printer listening on 127.0.0.1:%u; each receipt is written to %s\n",
                    unsigned(printer.port()), qPrintable(folder));
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavik-demo-printer: %s\n", error.what());
        return 1;
    }
}
