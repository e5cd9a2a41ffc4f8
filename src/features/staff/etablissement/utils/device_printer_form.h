#pragma once

// The receipt printer settings as the terminal page edits them: the checks before a save, the
// settings record a save sends, and the settings the test ticket and the drawer use as they
// stand on screen.

#include "core/models/device_model.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::etablissement {

struct DevicePrinterForm {
    QString printerName;
    PrinterConnectionMode mode = PrinterConnectionMode::local;
    QString ip;
    QString port;
    qint64 paperWidth = 80;

    // The form as a loaded terminal fills it: a terminal without a printer name starts with an
    // empty name (not a placeholder that a save would send), local mode, port 9100, 80 mm.
    static DevicePrinterForm fromDevice(const DeviceModel& device);
};

// Trimmed: empty is refused in network mode, and anything but four whole numbers 0..255 joined by
// points.
std::optional<QString> validatePrinterIp(const QString& text);
// Trimmed: empty passes (9100), otherwise a whole number 1..65535.
std::optional<QString> validatePrinterPort(const QString& text);
// The trimmed port, 9100 when empty or not a number.
qint64 printerPortOf(const QString& text);

// What a save sends: nothing when the terminal had no settings and the printer is off; otherwise
// the form's values, the stored drawer pulse and, in local mode, the stored IP. An empty name
// goes out as none.
std::optional<DevicePrinterConfig> printerConfigToSave(const DevicePrinterForm& form,
                                                       const DeviceModel& loaded, bool receiptPrinter);

// The settings the test ticket and the drawer use: the form as it stands, the default pulse.
Json currentPrinterConfigMap(const DevicePrinterForm& form);

// The test ticket's payload, dated `now` (local wall-clock time, no zone).
Json testTicketPayload(const DevicePrinterForm& form, const QDateTime& now);

}  // namespace tavik::etablissement
