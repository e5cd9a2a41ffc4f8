/*
 * Reads JSON values of uncertain kind into the text, numbers and flags a ticket needs. Each reader
 * branches on the value's actual type and ends in a default when none fits. The pre-bill amounts
 * go through ticketNumber, while fmtNum hands whatever is not a number to ticketText.
 */
#include "core/printing/ticket_values.h"

#include "core/printing/receipt_text.h"
#include "core/utils/json_reader.h"

namespace tavik {

namespace {

// Zero counts as absent here: a first key holding 0, "0" or unreadable text gives way to the
// second, and the result is 0 when neither yields an amount.
double numberOr(JsonView item, std::string_view key, std::string_view fallbackKey) {
    const double v = ticketNumber(item[key]);
    return v != 0 ? v : ticketNumber(item[fallbackKey]);
}

}  // namespace

QString ticketText(JsonView value) {
    switch (value.type()) {
        case JsonType::Missing:
        case JsonType::Null:
            return {};
        case JsonType::String:
            return value.toString();
        default:
            // Taking the value's own bytes, not a double, keeps 2 and 2.0 distinct in print.
            return QString::fromUtf8(value.toBytes());
    }
}

double ticketNumber(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    if (value.isString()) {
        return json::parseDecimal(value.toUtf8(), true).value_or(0.0);
    }
    return 0.0;
}

qint64 ticketInteger(JsonView value, qint64 fallback) {
    if (value.isNumber()) {
        try {
            return value.toInt64();
        } catch (const JsonReadError&) {
            return fallback;  // beyond 64 bits
        }
    }
    if (value.isString()) {
        return json::parseInteger(value.toUtf8()).value_or(fallback);
    }
    return fallback;
}

bool ticketFlag(JsonView value) {
    return value.isBool() && value.toBool();
}

bool ticketTruthy(JsonView value) {
    switch (value.type()) {
        case JsonType::Missing:
        case JsonType::Null:
            return false;
        case JsonType::Number:
            return value.toDouble() != 0;
        case JsonType::String:
            // The text "0" is therefore present, although the number 0 is not.
            return !value.toUtf8().empty();
        case JsonType::Bool:
            return value.toBool();
        default:
            return true;
    }
}

QString fmtNum(JsonView value) {
    if (value.isNumber()) {
        return fmtNum(value.toDouble());
    }
    // Picks the QString overload, so this does not recurse; an absent value arrives there as empty
    // text.
    return fmtNum(ticketText(value));
}

double preBillPriceBeforeRemise(JsonView item) {
    return numberOr(item, "price_before_remise", "__price_before_remise");
}
double preBillRemiseLigne(JsonView item) {
    return numberOr(item, "remise_ligne_ttc", "__remise_ligne_total");
}
double preBillRemiseCommande(JsonView item) {
    return numberOr(item, "remise_commande_ttc", "__remise_commande_total");
}

}  // namespace tavik
