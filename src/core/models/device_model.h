#pragma once

#include "core/models/enums/printer_connection_mode.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// The receipt-printer settings of a shared terminal.
struct DevicePrinterConfig {
    std::optional<QString> printerName{};
    // Paper width in millimetres.
    std::optional<qint64> paperWidth{};
    // Cash-drawer pulse settings ("m", "t1", "t2"...), a JSON object kept exactly as received.
    std::optional<Json> drawer{};
    PrinterConnectionMode connectionMode = PrinterConnectionMode::local;
    std::optional<QString> printerIp{};
    qint64 printerPort = 9100;

    static DevicePrinterConfig fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const DevicePrinterConfig&) const = default;
};

// A shared terminal of a restaurant (till, kitchen screen, customer display). Its JSON is also
// what keeps the signed-in terminal in the secure store: toJson() reads back unchanged.
struct DeviceModel {
    QString id{};
    QString idResto{};
    // The terminal's sign-in code.
    QString code{};
    QString name{};
    bool isActive = false;
    bool requiresUserPin = false;
    QStringList allowedChannels{};
    bool hasCaisse = false;
    bool hasReceiptPrinter = false;
    bool hasCashDrawer = false;
    bool isMainCashRegister = false;
    std::optional<DevicePrinterConfig> printerConfig{};
    std::optional<QDateTime> lastSeenAt{};
    std::optional<QString> createdByUserId{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};

    static DeviceModel fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const DeviceModel&) const = default;
};

}  // namespace tavik
