/*
 * Wraps the invoice endpoints as coroutines that send one request through the shared client, await
 * it and turn the answer into a result. The list, the payments and the recorded payment are read
 * through the answers helpers, while the payment link and the e-mail resend look at the raw JSON
 * and settle for none or false when the expected value is missing. marquerPaye builds its body
 * with marquerPayeBody, a plain function that needs no client. Arguments are taken by value, so a
 * coroutine keeps its own copies while it is suspended.
 */
#include "features/staff/clients_pro/data/factures_b2b_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

Json marquerPayeBody(MoyenPaiementB2BRecu moyen, double montant, const QDateTime& datePaiement,
                     const QString& reference, const QString& notes) {
    Json body = Json::object();
    body.set("moyen_paiement_recu", wireCode(moyen));
    // Halves round away from zero: 0.125 is sent as 0.13, and 12.5 as 12.50.
    body.set("montant_paye", toFixedHalfAwayFromZero(montant, 2));
    body.set("date_paiement", formatDateKey(datePaiement));
    // The trimmed text is what is tested, so a reference made of blanks leaves the key out instead
    // of sending an empty value.
    if (const QString r = reference.trimmed(); !r.isEmpty()) {
        body.set("reference", r);
    }
    if (const QString n = notes.trimmed(); !n.isEmpty()) {
        body.set("notes", n);
    }
    return body;
}

QCoro::Task<QList<FactureB2B>> FacturesB2BApi::listByResto(QString restoId, QString clientProId) {
    auto request = client_->get(Endpoints::facturesB2BByResto(restoId), {{u"client_pro_id"_s, clientProId}});
    const ApiResponse answer = co_await request;
    co_return answers::list<FactureB2B>(answer);
}

QCoro::Task<FactureAvecPaiements> FacturesB2BApi::listPaiements(QString factureId) {
    auto request = client_->get(Endpoints::facturesB2BPaiements(factureId));
    const ApiResponse answer = co_await request;
    co_return answers::record<FactureAvecPaiements>(answer);
}

QCoro::Task<PaiementFactureB2B> FacturesB2BApi::marquerPaye(QString factureId, MoyenPaiementB2BRecu moyen,
                                                            double montant, QDateTime datePaiement,
                                                            QString reference, QString notes) {
    auto request =
        client_->post(Endpoints::facturesB2BMarquerPaye(factureId),
                      RequestBody(marquerPayeBody(moyen, montant, datePaiement, reference, notes)));
    const ApiResponse answer = co_await request;
    co_return answers::record<PaiementFactureB2B>(answer);
}

QCoro::Task<std::optional<QString>> FacturesB2BApi::regeneratePaymentLink(QString factureId) {
    auto request = client_->post(Endpoints::facturesB2BRegeneratePaymentLink(factureId));
    const ApiResponse answer = co_await request;
    // A null or non-text link counts as none, but an empty text would be returned as a link.
    if (!answer.data.isObject() || !answer.data["stripe_payment_link_url"].isString()) {
        co_return std::nullopt;
    }
    co_return answer.data["stripe_payment_link_url"].toString();
}

QCoro::Task<bool> FacturesB2BApi::resendEmail(QString factureId) {
    auto request = client_->post(Endpoints::facturesB2BResendEmail(factureId), RequestBody(Json::object()));
    const ApiResponse answer = co_await request;
    // The type is checked before the value, so a text "true" or a missing key gives false; a
    // failed request still raises.
    co_return answer.data.isObject() && answer.data["email_sent"].isBool() &&
        answer.data["email_sent"].toBool();
}

const Provider<std::shared_ptr<FacturesB2BApi>> facturesB2BApiProvider{
    "facturesB2BApiProvider",
    [](Ref& ref) { return std::make_shared<FacturesB2BApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::clients_pro
