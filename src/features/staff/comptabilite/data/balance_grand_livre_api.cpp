/*
 * Reads the trial balance, ledger pages and pending postings of an establishment, and can run one
 * pending posting again. Each method is a coroutine that builds its query, awaits the shared
 * client and turns the answer into a model. Nothing is cached between calls, so a relaunched
 * posting shows up only when the caller reads the lists again.
 */
#include "features/staff/comptabilite/data/balance_grand_livre_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/json_reader.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QCoro::Task<BalanceComptable> BalanceGrandLivreApi::balance(QString dateDebut, QString dateFin,
                                                            QString restoId, bool avecSoldesNuls) {
    const QueryParams params{
        {u"id_resto"_s, restoId},
        {u"date_debut"_s, dateDebut},
        {u"date_fin"_s, dateFin},
        {u"vue"_s, u"GENERALE"_s},
        {u"inclure_comptes_solde_zero"_s, avecSoldesNuls},
    };
    auto request = client_->get(u"/etats-comptables/balance"_s, params);
    const ApiResponse answer = co_await request;
    co_return answers::record<BalanceComptable>(answer);
}

QCoro::Task<GrandLivre> BalanceGrandLivreApi::grandLivre(QString compteNum, QString dateDebut,
                                                         QString dateFin, int offset, QString restoId,
                                                         std::optional<QString> tiers) {
    // The page size is fixed here while the offset comes from the caller, who moves it by
    // kLimiteGrandLivre: 0, then 100, then 200.
    QueryParams params{
        {u"id_resto"_s, restoId}, {u"date_debut"_s, dateDebut},    {u"date_fin"_s, dateFin},
        {u"offset"_s, offset},    {u"limit"_s, kLimiteGrandLivre},
    };
    // An empty auxiliary account counts as none, so the whole account is asked for rather than
    // lines filtered on an empty key.
    if (tiers && !tiers->isEmpty()) {
        params.append({u"compte_aux_num"_s, *tiers});
    }
    auto request = client_->get(Endpoints::etatsComptablesGrandLivre(compteNum), params);
    const ApiResponse answer = co_await request;
    co_return answers::record<GrandLivre>(answer);
}

QCoro::Task<QList<ComptabilisationEnSuspens>> BalanceGrandLivreApi::comptabilisationsEnSuspens(
    QString dateDebut, QString dateFin, QString restoId) {
    const QueryParams params{
        {u"id_resto"_s, restoId}, {u"date_debut"_s, dateDebut}, {u"date_fin"_s, dateFin}};
    auto request = client_->get(u"/etats-comptables/comptabilisations-en-suspens"_s, params);
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<ComptabilisationEnSuspens>(answer);
}

QCoro::Task<bool> BalanceGrandLivreApi::relancerComptabilisation(QString id) {
    auto request = client_->post(Endpoints::comptabilisationARelancer(id), {});
    const ApiResponse answer = co_await request;
    // A request that succeeds does not prove the posting went through: only the exact status DONE
    // gives true, and any other status text gives false without raising.
    co_return JsonReader(answer.data).string("status") == QLatin1StringView("DONE");
}

}  // namespace tavik::comptabilite
