#include "features/staff/clients_pro/data/clients_pro_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/decimal_text.h"
#include "core/utils/json_reader.h"
#include "features/staff/clients_pro/utils/client_pro_form_fields.h"
#include "features/staff/clients_pro/utils/client_pro_profile_fields.h"

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Trimmed; nothing when no text is left.
std::optional<QString> cleaned(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

void setWhenPresent(Json& body, std::string_view key, const std::optional<QString>& text) {
    if (const std::optional<QString> value = cleaned(text)) {
        body.set(key, *value);
    }
}

// Sent as null when empty, so that the server empties the field.
void setOrNull(Json& body, std::string_view key, const std::optional<QString>& text) {
    body.set(key, Json(cleaned(text)));
}

template <typename T>
void setWhenGiven(Json& body, std::string_view key, const std::optional<T>& value) {
    if (value) {
        body.set(key, Json(*value));
    }
}

template <typename E>
void setWireWhenGiven(Json& body, std::string_view key, const std::optional<E>& value) {
    if (value) {
        body.set(key, wireCode(*value));
    }
}

// A whole number written in digits; none for a blank or another text.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// An answer that must be a JSON object.
JsonView objectAnswer(const ApiResponse& answer) {
    json::expectObject(answer.data);
    return answer.data;
}

}  // namespace

Json clientProCreationBody(const ClientProCreation& f) {
    Json body = Json::object();
    body.set("id_resto", f.idResto);
    for (const ClientProFormField& field : clientProFormFields()) {
        const std::string key = field.key.toStdString();
        const QString text = f.values.value(field.key);
        switch (field.sending) {
            case ClientProFieldSending::asTyped:
                body.set(key, text);
                break;
            case ClientProFieldSending::whenPresent:
                setWhenPresent(body, key, text);
                break;
            case ClientProFieldSending::countryOrFr:
                body.set(key, cleaned(text).value_or(u"FR"_s));
                break;
            case ClientProFieldSending::amount:
                if (!text.trimmed().isEmpty()) {
                    setWhenGiven(body, key, parseTypedDecimal(text));
                }
                break;
            case ClientProFieldSending::days: {
                const std::optional<double> days = parseTypedDecimal(text);
                body.set(key, days && *days == std::floor(*days) ? qint64(*days) : qint64(30));
                break;
            }
            case ClientProFieldSending::number:
                if (const std::optional<qint64> number = wholeNumber(text)) {
                    body.set(key, *number);
                }
                break;
        }
    }
    return body;
}

Json clientProUpdateBody(const ClientProUpdate& f) {
    Json body = Json::object();
    for (const ClientProProfileField& field : clientProProfileFields()) {
        const std::string key = field.key.toStdString();
        const std::optional<QString> text =
            f.texts.contains(field.key) ? std::optional<QString>(f.texts.value(field.key)) : std::nullopt;
        switch (field.sending) {
            case ClientProProfileSending::whenPresent:
                setWhenPresent(body, key, text);
                break;
            case ClientProProfileSending::orNull:
                setOrNull(body, key, text);
                break;
            case ClientProProfileSending::amount:
                if (text && !text->trimmed().isEmpty()) {
                    setWhenGiven(body, key, parseTypedDecimal(text->trimmed()));
                }
                break;
            case ClientProProfileSending::wholeDays:
                if (text) {
                    if (const std::optional<double> days = parseTypedDecimal(text->trimmed());
                        days && *days == std::floor(*days)) {
                        body.set(key, qint64(*days));
                    }
                }
                break;
        }
    }
    setWireWhenGiven(body, "frequence_facturation", f.frequenceFacturation);
    setWhenGiven(body, "jour_facturation", f.jourFacturation);
    setWireWhenGiven(body, "moyen_paiement_prefere", f.moyenPaiementPrefere);
    return body;
}

Json consommateurBody(const QString& idClientPro, const QString& nom, const QString& prenom,
                      const QString& email, const QString& telephone) {
    Json body = Json::object();
    body.set("id_client_pro", idClientPro);
    body.set("nom", nom);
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
    auto request = client_->patch(Endpoints::clientsProUpdate(clientProId), clientProUpdateBody(fields));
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
        co_return FacturerNowResult{};
    }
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
