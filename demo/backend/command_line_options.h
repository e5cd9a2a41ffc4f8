#pragma once

#include <QCommandLineOption>
#include <QString>

#include <optional>

namespace tavik::demo {

// The --port option of a demo program: where on 127.0.0.1 it listens (0: any free port).
QCommandLineOption listenPortOption();

// The --receipts option: the folder the receipt printer writes each job it receives to. The
// back-end's own printer and the one that runs apart default to the same folder, so the receipts
// are found in one place however the demo was started.
QCommandLineOption receiptsFolderOption(const QString& description);

// A port as given on the command line, if it is a whole number from 0 to 65535.
std::optional<quint16> portOf(const QString& text);

}  // namespace tavik::demo
