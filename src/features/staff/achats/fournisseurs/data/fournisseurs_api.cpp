/*
 * Turns each supplier operation into one HTTP request on the injected client and decodes what the
 * reads bring back into Fournisseur values. Both writes send a body made by buildBody(), so
 * creation and edit lay out their keys alike and differ only in the active flag, the verb and the
 * path.
 */
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The form's fields are written last, so an "id_resto" or "actif" among them would replace the
// value passed as argument. Without a "nom" in them, the empty placeholder is what goes out.
Json FournisseursApi::buildBody(const Json& fields, const QString& restoId, bool actif) {
    // The name's place is held at the front; the form's own value takes it.
    Json body = Json::object({{"nom", Json()}, {"id_resto", restoId}, {"actif", actif}});
    const JsonView written = fields;
    for (qsizetype i = 0; i < written.size(); ++i) {
        body.set(written.keyUtf8At(i), written.valueAt(i).toJson());
    }
    return body;
}

QCoro::Task<Fournisseur> FournisseursApi::getById(QString fournisseurId) {
    auto request = client_->get(Endpoints::fournisseurById(fournisseurId));
    const ApiResponse answer = co_await request;
    co_return Fournisseur::fromJson(answer.data);
}

QCoro::Task<QList<Fournisseur>> FournisseursApi::listByResto(QString restoId) {
    // A single page is requested: nothing asks for offset 100 onwards.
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

// Parameters are taken by value so that they live in the coroutine's frame until the answer,
// whatever the caller does with its own copies.
QCoro::Task<> FournisseursApi::create(Json fields, QString restoId) {
    const RequestBody body(buildBody(fields, restoId, true));
    auto request = client_->post(u"/fournisseurs/"_s, body);
    co_await request;
}

QCoro::Task<> FournisseursApi::update(QString fournisseurId, Json fields, QString restoId, bool actif) {
    const RequestBody body(buildBody(fields, restoId, actif));
    auto request = client_->put(Endpoints::fournisseurById(fournisseurId), body);
    co_await request;
}

const Provider<std::shared_ptr<FournisseursApi>> fournisseursApiProvider{
    "fournisseursApiProvider",
    [](Ref& ref) { return std::make_shared<FournisseursApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
