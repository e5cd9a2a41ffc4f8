#pragma once

// The purchase orders of an establishment. Shapes the requests and reads the answers; failures
// (AppException kinds, reading errors) reach the caller unchanged.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/bc/models/bon_commande_pdf.h"
#include "features/staff/achats/bc/models/ligne_bon_commande_request.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

namespace tavik::achats {

// What a creation or an update sends; `idResto` and `doSendSms` are left out of an update.
struct BonCommandeSaisie {
    QString idFournisseur{};
    PreciseDateTime dateCommande{};  // local, without a zone, as the form gives it
    std::optional<PreciseDateTime> dateLivraisonPrevue{};
    std::optional<QString> notes{};
    QString idResto{};
    QList<LigneBonCommandeRequest> lignes{};
    bool doSendEmail = false;
    bool doSendSms = false;  // the server texts the supplier a link to the order's PDF
    bool isBrouillon = false;
};

class BonsCommandeApi {
  public:
    explicit BonsCommandeApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<BonCommande> getById(QString bonCommandeId);
    // The first 100 orders; none of the lists pages further.
    QCoro::Task<QList<BonCommande>> listByResto(QString restoId);
    // One "statuts" parameter per wire text, in order.
    QCoro::Task<QList<BonCommande>> listByRestoNStatut(QString restoId, QStringList statuts);
    QCoro::Task<QList<BonCommande>> listByFournisseur(QString fournisseurId, int limit);
    QCoro::Task<BonCommande> create(BonCommandeSaisie saisie);
    // Never sends "id_resto" nor "do_send_sms": an update never asks for an SMS.
    QCoro::Task<BonCommande> update(QString bonCommandeId, BonCommandeSaisie saisie);
    QCoro::Task<BonCommande> changeStatut(QString bonCommandeId, QString statutWire);
    QCoro::Task<BonCommande> sendByEmail(QString bonCommandeId);
    QCoro::Task<BonCommandePdf> getPdf(QString bonCommandeId);
    QCoro::Task<> del(QString bonCommandeId);

    // The JSON bodies, in the server's key order.
    static Json creationBody(const BonCommandeSaisie& saisie);
    static Json updateBody(const BonCommandeSaisie& saisie);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<BonsCommandeApi>> bonsCommandeApiProvider;

}  // namespace tavik::achats
