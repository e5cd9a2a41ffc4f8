/*
 * Defines command-line options for the demo programs and checks the text of a port.
 */
#include "backend/command_line_options.h"

#include <QDir>

namespace tavik::demo {

QCommandLineOption listenPortOption() {
    return QCommandLineOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                              QStringLiteral("port"), QStringLiteral("0"));
}

QCommandLineOption receiptsFolderOption(const QString& description) {
    return QCommandLineOption(QStringLiteral("receipts"), description, QStringLiteral("dir"),
                              QDir(QDir::tempPath()).filePath(QStringLiteral("tavik-demo-receipts")));
}

std::optional<quint16> portOf(const QString& text) {
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // The range is checked before narrowing: 65536 would become 0, which means any free port.
    // Empty or negative text already fails in toUInt.
    if (!ok || port > 65535) {
        return std::nullopt;
    }
    return quint16(port);
}

}  // namespace tavik::demo
