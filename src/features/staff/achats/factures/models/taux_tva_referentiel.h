/*
 * Declares the value records of two server answers, each with a fromJson and a toJson. A
 * TauxTvaReferentiel holds its territories by value, and an AchatExists may hold one
 * FactureOrigineSuggeree.
 */
#pragma once

// The reference of purchase VAT rates the server offers, and the answer of the document-number
// check of the entry form.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::achats {

struct TauxTvaTerritoire {
    QString nom;
    // Rates are text, like tauxDefaut, so the default can be looked up in this list without
    // conversion. The comparison is then one of text: "20" and "20.0" are two different entries.
    QStringList taux;
    TAVIK_VALUE_RECORD(TauxTvaTerritoire, nom, taux)

    static TauxTvaTerritoire fromJson(JsonView json);
    Json toJson() const;
};

struct TauxTvaReferentiel {
    QString tauxDefaut;
    QList<TauxTvaTerritoire> territoires;
    QStringList regimes;
    QStringList natures;
    TAVIK_VALUE_RECORD(TauxTvaReferentiel, tauxDefaut, territoires, regimes, natures)

    static TauxTvaReferentiel fromJson(JsonView json);
    Json toJson() const;
};

struct FactureOrigineSuggeree {
    QString achatId;
    std::optional<QString> numeroFacture;
    std::optional<PreciseDateTime> dateHeure;
    // Empty means that no amount is known, which is not the same as 0.0.
    std::optional<double> montantTtc;
    TAVIK_VALUE_RECORD(FactureOrigineSuggeree, achatId, numeroFacture, dateHeure, montantTtc)

    static FactureOrigineSuggeree fromJson(JsonView json);
    Json toJson() const;
};

struct AchatExists {
    bool exists = false;
    std::optional<QString> achatId;
    std::optional<QString> numeroFacture;
    std::optional<QString> type;
    std::optional<FactureOrigineSuggeree> factureOrigineSuggeree;
    TAVIK_VALUE_RECORD(AchatExists, exists, achatId, numeroFacture, type, factureOrigineSuggeree)

    static AchatExists fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
