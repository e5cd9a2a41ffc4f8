#pragma once

// The two answers of the purchase lists: the counters of a period and filters, and one page of
// a search.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "features/staff/achats/factures/models/facture.h"

#include <QList>

#include <optional>

namespace tavik::achats {

struct AchatCounts {
    qint64 aVerifier = 0;
    qint64 aPayer = 0;
    qint64 paiementProgramme = 0;
    qint64 soldeAPayer = 0;
    qint64 payee = 0;
    qint64 total = 0;
    qint64 nouvelles = 0;
    qint64 electroniques = 0;
    // None: the server did not compute it, and the list computes it itself.
    std::optional<double> montantHtAPayer;
    std::optional<double> montantHtEcheance7j;
    std::optional<double> montantHtPayee;
    std::optional<qint64> echeance7j;
    TAVIK_VALUE_RECORD(AchatCounts, aVerifier, aPayer, paiementProgramme, soldeAPayer, payee, total,
                       nouvelles, electroniques, montantHtAPayer, montantHtEcheance7j, montantHtPayee,
                       echeance7j)

    static AchatCounts fromJson(JsonView json);
    Json toJson() const;
};

struct AchatSearchResult {
    QList<Facture> items;
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;
    TAVIK_VALUE_RECORD(AchatSearchResult, items, total, offset, limit)

    static AchatSearchResult fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
