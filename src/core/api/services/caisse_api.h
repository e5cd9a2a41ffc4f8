#pragma once

#include "core/api/api_client.h"
#include "core/models/session_caisse.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {

// Cash sessions (opening, closing, Z ticket), manual cash movements, cash waiting to be put in a
// drawer, and the session history. Neither retries nor catches: failures are the AppException
// kinds, unchanged; an answer that does not read fails with JsonReadError.
class CaisseApi {
  public:
    explicit CaisseApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The device's open session; none when the answer has no body.
    QCoro::Task<std::optional<SessionCaisse>> getOpenSessionForDevice(const QString& deviceId,
                                                                      const QString& restoId);
    QCoro::Task<SessionCaisse> openSession(const QString& deviceId, const QString& restoId, double comptage,
                                           double fondOuverture);
    QCoro::Task<CloseSessionCaisseResponse> closeSession(const QString& sessionId, double comptage,
                                                         const std::optional<QString>& commentaire);
    QCoro::Task<TicketZRef> createTicketZFromSession(const QString& sessionId);
    // No body reads as an empty list.
    QCoro::Task<QList<CashPendingPayment>> getCashPendingPayments(const QString& restoId);
    // Manual types: "APPORT", "SORTIE", "DEPOT_COFFRE", "RETRAIT_COFFRE".
    QCoro::Task<MouvementCaisse> enregistrerMouvementManuel(const QString& deviceId, const QString& restoId,
                                                            const QString& motif, const QString& type,
                                                            double montant);
    // The answer is ignored.
    QCoro::Task<> dropCash(const QStringList& paiementIds, const QString& sessionId);
    // No body reads as an empty list.
    QCoro::Task<QList<SessionCaisse>> listSessionsSansTicketZ(const QString& restoId);
    QCoro::Task<SessionCaisse> getSession(const QString& sessionId);
    // Status and dates are sent only when given and not empty; pages of 50.
    QCoro::Task<SessionCaisseListResponse> listHistoriqueSessions(const QString& restoId,
                                                                  const std::optional<QString>& statut,
                                                                  const std::optional<QString>& dateDebut,
                                                                  const std::optional<QString>& dateFin,
                                                                  int offset);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik
