#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

Json FournisseursApi::buildBody(const FournisseurSaisie& s, const QString& restoId, bool actif) {
    Json body = Json::object({{"nom", s.nom}, {"id_resto", restoId}, {"actif", actif}});
    const std::pair<std::string_view, const std::optional<QString>*> optional[] = {
        {"siret", &s.siret},
        {"iban", &s.iban},
        {"bic", &s.bic},
        {"description", &s.description},
        {"telephone", &s.telephone},
        {"email", &s.email},
        {"tva_intra_communautaire", &s.tvaIntraCommunautaire},
        {"rcs", &s.rcs},
        {"adresse", &s.adresse},
    };
    for (const auto& [key, value] : optional) {
        if (value->has_value()) {
            body.set(key, **value);
        }
    }
    return body;
}

QCoro::Task<Fournisseur> FournisseursApi::getById(QString fournisseurId) {
    auto request = client_->get(Endpoints::fournisseurById(fournisseurId));
    const ApiResponse answer = co_await request;
    co_return Fournisseur::fromJson(answer.data);
}

QCoro::Task<QList<Fournisseur>> FournisseursApi::listByResto(QString restoId) {
    auto request =
        client_->get(Endpoints::fournisseursByResto(restoId), {{u"offset"_s, 0}, {u"limit"_s, 100}});
    const ApiResponse answer = co_await request;
    co_return answers::list<Fournisseur>(answer);
}

QCoro::Task<QList<Fournisseur>> FournisseursApi::listByRestoWithStats(QString restoId) {
    auto request =
        client_->get(Endpoints::fournisseursByRestoWithStats(restoId), {{u"offset"_s, 0}, {u"limit"_s, 100}});
    const ApiResponse answer = co_await request;
    co_return answers::list<Fournisseur>(answer);
}

QCoro::Task<> FournisseursApi::create(FournisseurSaisie saisie, QString restoId) {
    const RequestBody body(buildBody(saisie, restoId, true));
    auto request = client_->post(u"/fournisseurs/"_s, body);
    co_await request;
}

QCoro::Task<> FournisseursApi::update(QString fournisseurId, FournisseurSaisie saisie, QString restoId,
                                      bool actif) {
    const RequestBody body(buildBody(saisie, restoId, actif));
    auto request = client_->put(Endpoints::fournisseurById(fournisseurId), body);
    co_await request;
}

const Provider<std::shared_ptr<FournisseursApi>> fournisseursApiProvider{
    "fournisseursApiProvider",
    [](Ref& ref) { return std::make_shared<FournisseursApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
