#include "features/staff/achats/bc/data/bons_commande_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

Json lignesJson(const QList<LigneBonCommandeRequest>& lignes) {
    Json array = Json::array();
    for (const LigneBonCommandeRequest& ligne : lignes) {
        array.append(ligne.toJson());
    }
    return array;
}

}  // namespace

Json BonsCommandeApi::creationBody(const BonCommandeSaisie& s) {
    return Json::object({
        {"id_fournisseur", s.idFournisseur},
        {"date_commande", toJson(s.dateCommande)},
        {"date_livraison_prevue", toJson(s.dateLivraisonPrevue)},
        {"notes", s.notes},
        {"id_resto", s.idResto},
        {"lignes", lignesJson(s.lignes)},
        {"do_send_email", s.doSendEmail},
        {"do_send_sms", s.doSendSms},
        {"is_brouillon", s.isBrouillon},
    });
}

Json BonsCommandeApi::updateBody(const BonCommandeSaisie& s) {
    return Json::object({
        {"id_fournisseur", s.idFournisseur},
        {"date_commande", toJson(s.dateCommande)},
        {"date_livraison_prevue", toJson(s.dateLivraisonPrevue)},
        {"notes", s.notes},
        {"lignes", lignesJson(s.lignes)},
        {"do_send_email", s.doSendEmail},
        {"is_brouillon", s.isBrouillon},
    });
}

QCoro::Task<BonCommande> BonsCommandeApi::getById(QString bonCommandeId) {
    auto request = client_->get(Endpoints::bonCommandeById(bonCommandeId));
    const ApiResponse answer = co_await request;
    co_return BonCommande::fromJson(answer.data);
}

QCoro::Task<QList<BonCommande>> BonsCommandeApi::listByResto(QString restoId) {
    auto request =
        client_->get(Endpoints::bonsCommandeByResto(restoId), {{u"limit"_s, 100}, {u"offset"_s, 0}});
    const ApiResponse answer = co_await request;
    co_return answers::list<BonCommande>(answer);
}

QCoro::Task<QList<BonCommande>> BonsCommandeApi::listByRestoNStatut(QString restoId, QStringList statuts) {
    QueryParams query;
    for (const QString& statut : statuts) {
        query.append({u"statuts"_s, statut});
    }
    query.append({u"limit"_s, 100});
    query.append({u"offset"_s, 0});
    auto request = client_->get(Endpoints::bonsCommandeByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return answers::list<BonCommande>(answer);
}

QCoro::Task<QList<BonCommande>> BonsCommandeApi::listByFournisseur(QString fournisseurId, int limit) {
    auto request = client_->get(Endpoints::bonsCommandeByFournisseur(fournisseurId),
                                {{u"limit"_s, limit}, {u"offset"_s, 0}});
    const ApiResponse answer = co_await request;
    co_return answers::list<BonCommande>(answer);
}

QCoro::Task<BonCommande> BonsCommandeApi::create(BonCommandeSaisie saisie) {
    const RequestBody body(creationBody(saisie));
    auto request = client_->post(u"/bons-commande-fournisseur/"_s, body);
    const ApiResponse answer = co_await request;
    co_return BonCommande::fromJson(answer.data);
}

QCoro::Task<BonCommande> BonsCommandeApi::update(QString bonCommandeId, BonCommandeSaisie saisie) {
    const RequestBody body(updateBody(saisie));
    auto request = client_->put(Endpoints::bonCommandeById(bonCommandeId), body);
    const ApiResponse answer = co_await request;
    co_return BonCommande::fromJson(answer.data);
}

QCoro::Task<BonCommande> BonsCommandeApi::changeStatut(QString bonCommandeId, QString statutWire) {
    const std::optional<Json> body = Json::object({{"statut", statutWire}});
    auto request = client_->patch(Endpoints::bonCommandeStatut(bonCommandeId), body);
    const ApiResponse answer = co_await request;
    co_return BonCommande::fromJson(answer.data);
}

QCoro::Task<BonCommande> BonsCommandeApi::sendByEmail(QString bonCommandeId) {
    auto request = client_->post(Endpoints::bonCommandeSendEmail(bonCommandeId));
    const ApiResponse answer = co_await request;
    co_return BonCommande::fromJson(answer.data);
}

QCoro::Task<BonCommandePdf> BonsCommandeApi::getPdf(QString bonCommandeId) {
    auto request = client_->get(Endpoints::bonCommandePdf(bonCommandeId));
    const ApiResponse answer = co_await request;
    co_return BonCommandePdf::fromJson(answer.data);
}

QCoro::Task<> BonsCommandeApi::del(QString bonCommandeId) {
    auto request = client_->del(Endpoints::bonCommandeById(bonCommandeId));
    co_await request;
}

const Provider<std::shared_ptr<BonsCommandeApi>> bonsCommandeApiProvider{
    "bonsCommandeApiProvider",
    [](Ref& ref) { return std::make_shared<BonsCommandeApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
