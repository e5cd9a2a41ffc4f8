#pragma once

#include "core/utils/json_reader.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavik {

// The restaurant's VAT regime.
enum class RegimeTva { franchiseBase, reelSimplifie, reelNormalMensuel, reelNormalTrimestriel };

inline constexpr WireName<RegimeTva> kRegimeTvaWire[] = {
    {RegimeTva::franchiseBase, "FRANCHISE_BASE"},
    {RegimeTva::reelSimplifie, "REEL_SIMPLIFIE"},
    {RegimeTva::reelNormalMensuel, "REEL_NORMAL_MENSUEL"},
    {RegimeTva::reelNormalTrimestriel, "REEL_NORMAL_TRIMESTRIEL"},
};

inline QString wireCode(RegimeTva regime) {
    return enumWireText(kRegimeTvaWire, regime);
}

// When VAT on sales becomes due: when the customer pays, or when the sale is invoiced.
enum class ExigibiliteTva { encaissements, debits };

inline constexpr WireName<ExigibiliteTva> kExigibiliteTvaWire[] = {
    {ExigibiliteTva::encaissements, "ENCAISSEMENTS"},
    {ExigibiliteTva::debits, "DEBITS"},
};

inline QString wireCode(ExigibiliteTva exigibilite) {
    return enumWireText(kExigibiliteTvaWire, exigibilite);
}
// Nothing for any other text.
inline std::optional<ExigibiliteTva> exigibiliteTvaFromWire(QStringView wire) {
    return enumFromWire(kExigibiliteTvaWire, wire);
}

}  // namespace tavik
