#include "features/staff/catalogue/data/produits_api.h"

#include "core/api/endpoints.h"

#include <optional>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// The answer's "id" as text (a number written in decimal), or none.
std::optional<QString> answerId(const ApiResponse& answer) {
    const JsonView id = answer.data.view()["id"];
    if (id.isString()) {
        return id.toString();
    }
    if (id.isNumber()) {
        return id.isInteger() ? QString::number(id.toInt64()) : QString::fromUtf8(id.toBytes());
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<ProduitDetail> ProduitsApi::getDetail(QString produitId) {
    auto request = client_->get(Endpoints::produitAllInformations(produitId));
    const ApiResponse answer = co_await request;
    co_return ProduitDetail::fromJson(answer.data);
}

QCoro::Task<QString> ProduitsApi::create(ProduitRequest produit, QString idempotencyKey) {
    Json body = produit.toJson();
    body.set("idempotency_key", idempotencyKey);
    auto request = client_->post(u"/produits/"_s, body);
    const ApiResponse answer = co_await request;
    co_return answerId(answer).value_or(QString());
}

QCoro::Task<QString> ProduitsApi::update(QString produitId, ProduitRequest produit,
                                         QString expectedUpdatedAt) {
    Json body = produit.toJson();
    body.set("expected_updated_at", expectedUpdatedAt);
    auto request = client_->put(Endpoints::produitDelete(produitId), body);
    const ApiResponse answer = co_await request;
    co_return answerId(answer).value_or(produitId);
}

QCoro::Task<SuggestionCompteVente> ProduitsApi::suggestCompteVente(TypeProduitVente typeVente) {
    auto request =
        client_->get(u"/produits-comptable/suggest-compte-vente"_s, {{u"type_vente"_s, wireText(typeVente)}});
    const ApiResponse answer = co_await request;
    co_return SuggestionCompteVente::fromJson(answer.data);
}

using namespace Qt::StringLiterals;

const Provider<std::shared_ptr<ProduitsApi>> produitsApiProvider{
    "produitsApiProvider",
    [](Ref& ref) { return std::make_shared<ProduitsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::catalogue
