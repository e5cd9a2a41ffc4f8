#pragma once

// The client of the server's supplier payments ("/paiements-fournisseur/"). The SEPA exports ask
// for the answer's bytes, so a refusal's server code is read back from its byte body.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/utils/precise_date_time.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik::achats {

// A payment made outside the application, or a transfer planned for a day.
struct NouveauPaiement {
    QString achatId;
    QString restoId;
    double montant = 0.0;
    PreciseDateTime date;  // the payment's day, or the planned one
    QString moyenPaiement = QStringLiteral("VIREMENT");
    std::optional<QString> reference;
    std::optional<QString> notes;
    QString idempotencyKey;
};

// The server code inside a failed answer's bytes: "detail"'s "code" when "detail" is an object,
// else the top-level "code", in text form; none when the bytes are not UTF-8 JSON or hold none.
std::optional<QString> codeServeurDesOctets(const QByteArray& body);
// The exception again with the code read from its byte body, when it carried none and is a kind
// the server words (validation, conflict, not found, forbidden, server, unknown); else unchanged.
std::unique_ptr<AppException> avecCodeServeur(const AppException& error);

class PaiementsFournisseurApi {
  public:
    explicit PaiementsFournisseurApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first 200 payments, only those of the given statuses when some are given.
    QCoro::Task<QList<PaiementFournisseur>> listByResto(QString restoId, QStringList statuts = {});
    QCoro::Task<PaiementFournisseur> getById(QString id);
    QCoro::Task<> create(NouveauPaiement paiement);
    QCoro::Task<PaiementFournisseur> planifier(NouveauPaiement paiement);
    QCoro::Task<> confirmer(QString id);
    QCoro::Task<> annuler(QString id);
    QCoro::Task<> contrePasser(QString id, QString motif);
    QCoro::Task<> replanifier(QString id, PreciseDateTime datePrevue);
    // The pain.001 XML of one transfer, and of several.
    QCoro::Task<QByteArray> exportPain001Unitaire(QString id);
    QCoro::Task<QByteArray> exportPain001Groupe(QString restoId, QStringList paiementIds);
    QCoro::Task<PspInitiation> payerMaintenant(QString id);
    QCoro::Task<PspInitiation> pspInitier(QString id);
    QCoro::Task<PspInitiation> pspReouvrir(QString id);
    QCoro::Task<> pspAbandonner(QString id);
    QCoro::Task<VirementCapabilities> getCapabilities(QString restoId);
    QCoro::Task<> pspUpdateSettings(QString restoId, bool enabled, double plafond);

  private:
    QCoro::Task<QByteArray> exportBytes(QString path, RequestBody body);

    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<PaiementsFournisseurApi>> paiementsFournisseurApiProvider;

}  // namespace tavik::achats
