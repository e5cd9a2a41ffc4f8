#pragma once

// The accounting statements the server computes from validated entries: the trial balance of a
// period and one page of an account's general ledger. Failed requests raise the client's
// AppException unchanged; an answer that does not fit raises JsonReadError.

#include "features/staff/comptabilite/models/balance_comptable.h"
#include "features/staff/comptabilite/models/comptabilisation_en_suspens.h"
#include "features/staff/comptabilite/models/grand_livre.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::comptabilite {

class BalanceGrandLivreApi {
  public:
    // Lines of the ledger per page.
    static constexpr int kLimiteGrandLivre = 100;

    explicit BalanceGrandLivreApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The dates are day keys ("2024-03-01"); accounts without movement are left out.
    // `avecSoldesNuls`: also the accounts moved in the period whose balance came back to zero (a
    // VAT account cleared by the month's return).
    QCoro::Task<BalanceComptable> balance(QString dateDebut, QString dateFin, QString restoId,
                                          bool avecSoldesNuls = false);
    // `tiers`: one supplier's or customer's lines of a collective account (its auxiliary account).
    QCoro::Task<GrandLivre> grandLivre(QString compteNum, QString dateDebut, QString dateFin, int offset,
                                       QString restoId, std::optional<QString> tiers = std::nullopt);

    // The period's postings not in the books yet (given up or waiting), oldest first.
    QCoro::Task<QList<ComptabilisationEnSuspens>> comptabilisationsEnSuspens(QString dateDebut,
                                                                             QString dateFin,
                                                                             QString restoId);

    // Runs one of them again; true when it is in the books now (a piece already there is only
    // marked so, never booked twice).
    QCoro::Task<bool> relancerComptabilisation(QString id);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::comptabilite
