#pragma once

// The server's professional customers ("/clients-pro/"): the accounts of an establishment and
// their figures, one account's overview, status, uninvoiced lines, consumers and current account.
// Each call is one request; failures reach the caller as the ApiClient raised them.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/clients_pro/models/client_pro.h"
#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "features/staff/clients_pro/models/client_pro_overview.h"
#include "features/staff/clients_pro/models/client_pro_stats.h"
#include "features/staff/clients_pro/models/compte_courant_client_pro.h"
#include "features/staff/clients_pro/models/ligne_encours_client_pro.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <memory>
#include <optional>

namespace tavik::clients_pro {

// A new account: the establishment and, by request key, the text of each field of the form
// (`clientProFormFields`) as typed, a list's choice by its wire code. The body is written from the
// fields' rows, in their order: a key missing or left blank is not sent, except the country ("FR")
// and the payment term (30 days).
struct ClientProCreation {
    QString idResto;
    QHash<QString, QString> values;
};

// What an update changes: by key, the text of each field of the profile form
// (`clientProProfileFields`) as typed, and the lists' choices. The body is written from the
// fields' rows, in their order: a key missing or left blank is not sent, except the activity code
// and the two second address lines, always sent (null empties them); a list left unchosen is not
// sent.
struct ClientProUpdate {
    QHash<QString, QString> texts;
    std::optional<FrequenceFacturation> frequenceFacturation;
    std::optional<qint64> jourFacturation;
    std::optional<MoyenPaiementB2BPref> moyenPaiementPrefere;
};

// What invoicing an account's consumption at once did.
struct FacturerNowResult {
    bool emailEnvoye = false;  // the invoice went to the customer by e-mail
    bool lienCree = false;     // a card payment link was made for it
    std::optional<QString> numeroFacture;
    bool operator==(const FacturerNowResult&) const = default;
};

// Request bodies, kept apart so that their keys can be checked without a server.
Json clientProCreationBody(const ClientProCreation& fields);
Json clientProUpdateBody(const ClientProUpdate& fields);
// `prenom`, `email` and `telephone` are sent only when not empty; the caller trims them.
Json consommateurBody(const QString& idClientPro, const QString& nom, const QString& prenom,
                      const QString& email, const QString& telephone);

class ClientsProApi {
  public:
    explicit ClientsProApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // At most the first 200 accounts, in the server's order.
    QCoro::Task<QList<ClientPro>> listByResto(QString restoId);
    QCoro::Task<ClientProStats> statsByResto(QString restoId);
    QCoro::Task<ClientProOverview> getOverview(QString clientProId);
    QCoro::Task<> create(ClientProCreation fields);
    QCoro::Task<> update(QString clientProId, ClientProUpdate fields);
    QCoro::Task<> setStatut(QString clientProId, StatutClientPro statut);
    QCoro::Task<QList<LigneEncoursClientPro>> listLignesEncours(QString clientProId);
    QCoro::Task<FacturerNowResult> facturerNow(QString clientProId);
    QCoro::Task<QList<ClientProConsommateur>> listConsommateurs(QString clientProId);
    QCoro::Task<ClientProConsommateur> createConsommateur(QString idClientPro, QString nom, QString prenom,
                                                          QString email, QString telephone);
    QCoro::Task<CompteCourantClientPro> getCompteCourant(QString clientProId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ClientsProApi>> clientsProApiProvider;

}  // namespace tavik::clients_pro
