#pragma once

// The three figures above the invoices list (to pay, due within seven days, paid): the server's
// counters while no search is typed, else what the overview of the period holds, marked as a lower
// bound when the overview is only part of the period.

#include "features/staff/achats/factures/models/achat_counts.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tavik::achats {

struct FactureStatFigure {
    double montantHt = 0.0;
    qint64 compte = 0;
    bool montantMinimum = false;
    bool compteMinimum = false;
    bool operator==(const FactureStatFigure&) const = default;
};

struct FacturesStatFigures {
    FactureStatFigure aPayer;
    FactureStatFigure echeance7j;
    FactureStatFigure payees;
    bool operator==(const FacturesStatFigures&) const = default;
};

// Due from today to seven days ahead, both included, counted in whole local days.
bool isEcheanceDansSeptJours(const Facture& facture, const QDate& today);

// `counts` none while they load or after a failure; `overview` none likewise.
FacturesStatFigures facturesStatFigures(const std::optional<AchatCounts>& counts,
                                        const std::optional<AchatSearchResult>& overview,
                                        const QString& searchQuery, const QDate& today);

}  // namespace tavik::achats
