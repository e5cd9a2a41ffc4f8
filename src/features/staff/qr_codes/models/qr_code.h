#pragma once

// A table QR code as the server keeps it, and its lifecycle state.

#include "core/utils/json_reader.h"

#include <QString>

#include <optional>

namespace tavik::qr_codes {

// VIRGIN, ASSIGNED and TEMP_REDIRECT are the live states.
enum class QrState { virgin, assigned, lost, replaced, archived, tempRedirect };

inline constexpr WireName<QrState> kQrStateWire[] = {
    {QrState::virgin, "VIRGIN"},     {QrState::assigned, "ASSIGNED"},
    {QrState::lost, "LOST"},         {QrState::replaced, "REPLACED"},
    {QrState::archived, "ARCHIVED"}, {QrState::tempRedirect, "TEMP_REDIRECT"},
};

// "VIRGIN", "TEMP_REDIRECT"...
QString wireCode(QrState state);

// One printed code: generated blank (VIRGIN) for a restaurant, then put on one table. Reading
// fails (JsonReadError) on a missing required key or a state outside the six.
struct QrCode {
    QString id{};
    // What the printed code carries; the customer pages resolve it to the restaurant and table.
    QString token{};
    QrState state = QrState::virgin;
    QString idResto{};
    // "Table-0001" for a generated code.
    std::optional<QString> label{};
    std::optional<QString> currentTableId{};
    // 0 when the server gives none.
    qint64 currentTableNum = 0;

    static QrCode fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields; the token is masked like every other token.
    QString toString() const;
    bool operator==(const QrCode&) const = default;
};

size_t qHash(const QrCode& code, size_t seed = 0);

}  // namespace tavik::qr_codes
