#pragma once

// Whether the establishment has accepted the vault's terms of use, and the terms themselves (the
// client holds no wording of its own for them).

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct LegacyDisclaimerStatus {
    bool accepted = false;
    std::optional<QDateTime> acceptedAt;
    QString disclaimerText;

    static LegacyDisclaimerStatus fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const LegacyDisclaimerStatus&) const = default;
};

}  // namespace tavik::comptabilite
