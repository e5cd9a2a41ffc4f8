#pragma once

// A barcode entered but not sent yet.

#include <QString>

#include <optional>

namespace tavik::stocks {

struct BarcodeDraft {
    QString code{};       // as typed, trimmed, not normalised
    bool manual = false;  // a GTIN's shape with a wrong check digit, vouched for as an internal code
    std::optional<QString> containerTypeId{};  // none: the article's base unit
    std::optional<QString> containerLabel{};
};

}  // namespace tavik::stocks
