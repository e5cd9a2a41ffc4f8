/*
 * Maps operations on professional customers to HTTP requests, and their JSON answers to model
 * objects. Each method makes one request through the held client and awaits it. Lists are then
 * decoded by answers::list and single records by objectAnswer followed by the model's fromJson,
 * while facturerNow reads its fields itself because it accepts an empty answer. create, update and
 * setStatut discard the answer, so a caller that needs the new state has to read it again.
 */
#include "features/staff/clients_pro/data/clients_pro_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// An answer that must be a JSON object.
JsonView objectAnswer(const ApiResponse& answer) {
    // The check runs before the view is handed out, so the fromJson calls rely on it for the shape
    // of their input. Callers keep the answer in a local while they read from it.
    json::expectObject(answer.data);
    return answer.data;
}

}  // namespace

// Merges the restaurant id with the form's fields at the same level. With idResto "r1" and fields
// {"nom": "X"}, the body is {"id_resto": "r1", "nom": "X"}; without fields, id_resto goes alone.
Json clientProCreationBody(const ClientProCreation& f) {
    Json body = Json::object();
    body.set("id_resto", f.idResto);
    const JsonView fields = f.fields;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        body.set(fields.keyUtf8At(i), fields.valueAt(i).toJson());
    }
    return body;
}

// The customer id and nom are sent even when empty, whereas an empty optional field is left out
// rather than sent as "". With only telephone "06" filled in, the body holds id_client_pro, nom
// and telephone.
Json consommateurBody(const QString& idClientPro, const QString& nom, const QString& prenom,
                      const QString& email, const QString& telephone) {
    Json body = Json::object();
    body.set("id_client_pro", idClientPro);
    body.set("nom", nom);
    // The first entry spells out the pair type because the bare braces after it give the compiler
    // nothing to deduce from. The pairs refer to the parameters without copying them.
    for (const auto& [key, value] : {std::pair<std::string_view, const QString&>{"prenom", prenom},
                                     {"email", email},
                                     {"telephone", telephone}}) {
        if (!value.isEmpty()) {
            body.set(key, value);
        }
    }
    return body;
}

QCoro::Task<QList<ClientPro>> ClientsProApi::listByResto(QString restoId) {
    // A single page is requested, from offset 0 with a limit of 200; no request for a following
    // page is made here.
    auto request = client_->get(Endpoints::clientsProByResto(restoId), {{u"offset"_s, 0}, {u"limit"_s, 200}});
    const ApiResponse answer = co_await request;
    co_return answers::list<ClientPro>(answer);
}

QCoro::Task<ClientProStats> ClientsProApi::statsByResto(QString restoId) {
    auto request = client_->get(Endpoints::clientsProStatsByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return ClientProStats::fromJson(objectAnswer(answer));
}

QCoro::Task<ClientProOverview> ClientsProApi::getOverview(QString clientProId) {
    auto request = client_->get(Endpoints::clientProOverview(clientProId));
    const ApiResponse answer = co_await request;
    co_return ClientProOverview::fromJson(objectAnswer(answer));
}

QCoro::Task<> ClientsProApi::create(ClientProCreation fields) {
    auto request = client_->post(u"/clients-pro/"_s, RequestBody(clientProCreationBody(fields)));
    co_await request;
}

QCoro::Task<> ClientsProApi::update(QString clientProId, ClientProUpdate fields) {
    // The fields go out as they are, without the id_resto that create adds; the customer is
    // identified by the path.
    auto request = client_->patch(Endpoints::clientsProUpdate(clientProId), fields.fields);
    co_await request;
}

QCoro::Task<> ClientsProApi::setStatut(QString clientProId, StatutClientPro statut) {
    auto request = client_->post(Endpoints::clientProSetStatut(clientProId),
                                 RequestBody(Json::object({{"statut", wireCode(statut)}})));
    co_await request;
}

QCoro::Task<QList<LigneEncoursClientPro>> ClientsProApi::listLignesEncours(QString clientProId) {
    auto request = client_->get(Endpoints::clientProLignesEncours(clientProId));
    const ApiResponse answer = co_await request;
    co_return answers::list<LigneEncoursClientPro>(answer);
}

QCoro::Task<FacturerNowResult> ClientsProApi::facturerNow(QString clientProId) {
    auto request = client_->post(Endpoints::clientProFacturerMaintenant(clientProId));
    const ApiResponse answer = co_await request;
    // An empty answer reads as an empty object: nothing sent, no link, no number.
    if (answer.data.isNull()) {
        // Returns before the reader is built, so a null answer counts as a completed call and not
        // as a malformed one.
        co_return FacturerNowResult{};
    }
    // Missing flags fall back to false: {"email_sent": true} alone gives emailEnvoye true and
    // lienCree false.
    const JsonReader r(answer.data);
    co_return FacturerNowResult{
        .emailEnvoye = r.boolOr("email_sent", false),
        .lienCree = r.boolOr("stripe_link_created", false),
        .numeroFacture = r.optString("numero_facture"),
    };
}

QCoro::Task<QList<ClientProConsommateur>> ClientsProApi::listConsommateurs(QString clientProId) {
    auto request = client_->get(Endpoints::clientProConsommateurs(clientProId));
    const ApiResponse answer = co_await request;
    co_return answers::list<ClientProConsommateur>(answer);
}

QCoro::Task<ClientProConsommateur> ClientsProApi::createConsommateur(QString idClientPro, QString nom,
                                                                     QString prenom, QString email,
                                                                     QString telephone) {
    auto request = client_->post(u"/clients-pro/consommateurs"_s,
                                 RequestBody(consommateurBody(idClientPro, nom, prenom, email, telephone)));
    const ApiResponse answer = co_await request;
    // Returns the record as the server answered it, not one rebuilt from the arguments.
    co_return ClientProConsommateur::fromJson(objectAnswer(answer));
}

QCoro::Task<CompteCourantClientPro> ClientsProApi::getCompteCourant(QString clientProId) {
    auto request = client_->get(Endpoints::clientProCompteCourant(clientProId));
    const ApiResponse answer = co_await request;
    co_return CompteCourantClientPro::fromJson(objectAnswer(answer));
}

const Provider<std::shared_ptr<ClientsProApi>> clientsProApiProvider{
    "clientsProApiProvider",
    [](Ref& ref) { return std::make_shared<ClientsProApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::clients_pro
