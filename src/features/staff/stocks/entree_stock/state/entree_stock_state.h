#pragma once

// The state of one goods-receipt check: its idempotency key, loading and submitting flags, the
// lines and the context the page shows; the counters are derived from the lines on each read.

#include "core/models/value_record.h"
#include "core/state/form_state.h"
#include "features/staff/stocks/entree_stock/models/ligne_pointage.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::stocks {

// Its submission's refusals go back to the page in the result, so the form's messages stay empty
// (and out of the record's fields).
struct EntreeStockState : FormState<> {
    QString idempotencyKey{};
    bool isChargement = true;
    QList<LignePointage> lignes{};
    std::optional<QString> erreurChargement{};
    std::optional<QString> sourceNumero{};
    std::optional<QString> fournisseurNom{};
    std::optional<QString> fournisseurId{};
    std::optional<QDateTime> dateReception{};
    std::optional<QString> bonCommandeId{};
    std::optional<QString> bonCommandeNumero{};
    TAVIK_VALUE_RECORD(EntreeStockState, idempotencyKey, isChargement, isSubmitting, lignes, erreurChargement,
                       sourceNumero, fournisseurNom, fournisseurId, dateReception, bonCommandeId,
                       bonCommandeNumero)

    QList<LignePointage> lignesAvecArticle() const;
    int nbSansArticle() const;
    // Lines with an article not checked yet.
    int nbAPointer() const;
    // Checked lines, with or without an article.
    int nbPointees() const;
    int nbConformes() const;
    // Checked lines whose quantity differs from the expected one.
    int nbEcarts() const;
    double totalEcartHt() const;
    // Checked lines that received more than expected, in order.
    QList<LignePointage> lignesEnSurReception() const;
};

}  // namespace tavik::stocks
