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

#include <memory>
#include <optional>

namespace tavik::clients_pro {

// A new account: the establishment and the fields' body as the wizard's form wrote it (its keys
// in the fields' order).
struct ClientProCreation {
    QString idResto;
    Json fields = Json::object();
};

// What an update changes: the fields' body as the profile's form wrote it.
struct ClientProUpdate {
    Json fields = Json::object();
};

// What invoicing an account's consumption at once did.
struct FacturerNowResult {
    bool emailEnvoye = false;  // the invoice went to the customer by e-mail
    bool lienCree = false;     // a card payment link was made for it
    std::optional<QString> numeroFacture;
    bool operator==(const FacturerNowResult&) const = default;
};

// The creation's body: the establishment first, then the fields. Kept apart so that its keys can
// be checked without a server.
Json clientProCreationBody(const ClientProCreation& fields);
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
