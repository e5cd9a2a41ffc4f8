#pragma once

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// A credit note on a sales invoice, as the server created, issued or abandoned it.
struct AvoirB2B {
    QString id{};
    QString numeroFacture{};
    StatutFactureB2B statut = StatutFactureB2B::brouillon;
    double montantHt = 0;
    double montantTva = 0;
    double montantTtc = 0;
    QDateTime createdAt{};
    TypeFactureB2B type = TypeFactureB2B::avoir;
    std::optional<QString> idFactureReferencee{};
    std::optional<QString> motifAvoir{};
    std::optional<QDateTime> dateEmission{};
    QList<Json> lignesSnapshot{};
    QList<Json> tvaSummary{};

    // Amounts must be JSON numbers; a missing or unknown status fails; no type reads as a credit note.
    static AvoirB2B fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AvoirB2B&) const = default;
};

size_t qHash(const AvoirB2B& avoir, size_t seed = 0);

// How a credit note is made: by cancelling chosen lines, or by a free amount including VAT.
enum class ModeAvoir { lignes, montantLibre };

}  // namespace tavik::clients_pro
