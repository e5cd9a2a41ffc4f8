/*
 * Sends the requests about the avoirs of an invoice and reads the answers into records. The two
 * body builders are free functions without network access, which the creating calls use before
 * posting. No result is kept here, so a caller holding a list has to load it again or update it
 * after a change.
 */
#include "features/staff/clients_pro/avoirs/data/avoirs_b2b_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/money.h"

namespace tavik::clients_pro {

Json avoirMontantLibreBody(const QString& factureId, double montantTtc, const QString& motif) {
    Json body = Json::object();
    body.set("facture_id", factureId);
    // Halves are rounded away from zero: 12.125 becomes 12.13, where rounding to even would give
    // 12.12.
    body.set("montant_ttc", toFixedHalfAwayFromZero(montantTtc, 2));
    body.set("motif", motif);
    return body;
}

Json avoirSelectionBody(const QString& factureId, const QList<int>& indices, const QString& motif) {
    Json list = Json::array();
    // Indices are passed on in their order, repeats included: 2, 0, 2 gives [2, 0, 2]. An empty
    // selection gives an empty array, not a missing key.
    for (const int index : indices) {
        list.append(Json(qint64(index)));
    }
    Json body = Json::object();
    body.set("facture_id", factureId);
    body.set("ligne_indices", list);
    body.set("motif", motif);
    return body;
}

// Like the other calls here, it takes its arguments by value, since a reference could dangle while
// the coroutine waits.
QCoro::Task<QList<AvoirB2B>> AvoirsB2BApi::listerParFacture(QString factureId) {
    auto request = client_->get(Endpoints::avoirsB2BByFacture(factureId));
    const ApiResponse answer = co_await request;
    co_return answers::list<AvoirB2B>(answer);
}

// The amount comes last here but second in avoirMontantLibreBody, so the two argument lists do not
// line up.
QCoro::Task<AvoirB2B> AvoirsB2BApi::creerMontantLibre(QString factureId, QString motif, double montantTtc) {
    auto request = client_->post(Endpoints::avoirsB2BMontantLibre(),
                                 RequestBody(avoirMontantLibreBody(factureId, montantTtc, motif)));
    const ApiResponse answer = co_await request;
    co_return answers::record<AvoirB2B>(answer);
}

QCoro::Task<AvoirB2B> AvoirsB2BApi::creerParSelection(QString factureId, QList<int> indices, QString motif) {
    auto request = client_->post(Endpoints::avoirsB2BSelection(),
                                 RequestBody(avoirSelectionBody(factureId, indices, motif)));
    const ApiResponse answer = co_await request;
    co_return answers::record<AvoirB2B>(answer);
}

QCoro::Task<AvoirB2B> AvoirsB2BApi::emettre(QString avoirId) {
    auto request = client_->post(Endpoints::avoirsB2BEmit(avoirId));
    const ApiResponse answer = co_await request;
    co_return answers::record<AvoirB2B>(answer);
}

QCoro::Task<> AvoirsB2BApi::abandonnerBrouillon(QString avoirId) {
    auto request = client_->del(Endpoints::avoirB2BById(avoirId));
    // The answer's content is not read: completing without an exception is all the caller learns.
    co_await request;
}

const Provider<std::shared_ptr<AvoirsB2BApi>> avoirsB2BApiProvider{
    "avoirsB2BApiProvider",
    [](Ref& ref) { return std::make_shared<AvoirsB2BApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::clients_pro
