#pragma once

// A non-blocking warning the server returns beside a saved piece, supplier, sale, regularisation
// or correction: its code, its French message (ready to show) and its severity.

#include "core/utils/json.h"

#include <QString>

namespace tavik::editeur {

struct EditeurAvertissement {
    QString code;
    QString message;
    // "CRITIQUE", "AVERTISSEMENT" (when missing or null) or "INFO".
    QString severite = QStringLiteral("AVERTISSEMENT");

    bool estCritique() const { return severite == u"CRITIQUE"; }
    bool estInfo() const { return severite == u"INFO"; }

    static EditeurAvertissement fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAvertissement&) const = default;
};

}  // namespace tavik::editeur
