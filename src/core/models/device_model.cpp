/*
 * Converts a shared terminal and its printer settings between fields and JSON. DeviceModel decodes
 * its optional printer_config through DevicePrinterConfig::fromJson, and both write back the keys
 * they read. That symmetry matters because the stored terminal is rebuilt from this same JSON.
 */
#include "core/models/device_model.h"

#include "core/models/record_text.h"

namespace tavik {

// The fallbacks, local and 9100, repeat the defaults of the struct's fields, so change them
// together. With both keys missing, toJson writes "LOCAL" and 9100 out, and reading that back
// gives an equal record.
DevicePrinterConfig DevicePrinterConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .printerName = r.optString("printer_name"),
        .paperWidth = r.optInteger("paper_width"),
        .drawer = r.optJsonObject("drawer"),
        .connectionMode =
            r.optEnum("connection_mode", kPrinterConnectionModeWire).value_or(PrinterConnectionMode::local),
        .printerIp = r.optString("printer_ip"),
        .printerPort = r.integerOr("printer_port", 9100),
    };
}

// The mode is written through wireCode, which uses the same table that fromJson reads it with.
Json DevicePrinterConfig::toJson() const {
    return Json::object({
        {"printer_name", printerName},
        {"paper_width", paperWidth},
        {"drawer", drawer},
        {"connection_mode", wireCode(connectionMode)},
        {"printer_ip", printerIp},
        {"printer_port", printerPort},
    });
}

// The has_ flags and is_main_cash_register fall back to false when missing, so a terminal gets no
// till, printer or drawer it did not declare. is_active and requires_user_pin are read without a
// fallback, as are the four identifying texts.
DeviceModel DeviceModel::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .code = r.string("code"),
        .name = r.string("name"),
        .isActive = r.boolean("is_active"),
        .requiresUserPin = r.boolean("requires_user_pin"),
        .allowedChannels = r.stringListOrEmpty("allowed_channels"),
        .hasCaisse = r.boolOr("has_caisse", false),
        .hasReceiptPrinter = r.boolOr("has_receipt_printer", false),
        .hasCashDrawer = r.boolOr("has_cash_drawer", false),
        .isMainCashRegister = r.boolOr("is_main_cash_register", false),
        .printerConfig = r.optRecord("printer_config", &DevicePrinterConfig::fromJson),
        .lastSeenAt = r.optDateTime("last_seen_at"),
        .createdByUserId = r.optString("created_by_user_id"),
        .createdAt = r.optDateTime("created_at"),
        .updatedAt = r.optDateTime("updated_at"),
    };
}

// A field added to fromJson must be added here too, or it is lost when the terminal is stored and
// read again.
Json DeviceModel::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"code", code},
        {"name", name},
        {"is_active", isActive},
        {"requires_user_pin", requiresUserPin},
        {"allowed_channels", allowedChannels},
        {"has_caisse", hasCaisse},
        {"has_receipt_printer", hasReceiptPrinter},
        {"has_cash_drawer", hasCashDrawer},
        {"is_main_cash_register", isMainCashRegister},
        {"printer_config", printerConfig},
        {"last_seen_at", lastSeenAt},
        {"created_by_user_id", createdByUserId},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString DevicePrinterConfig::toString() const {
    return recordText(u"DevicePrinterConfig", toJson());
}

QString DeviceModel::toString() const {
    return recordText(u"DeviceModel", toJson());
}

}  // namespace tavik
