#pragma once

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/ventes/models/paiement_sans_ticket_z.h"
#include "features/staff/ventes/models/remboursement.h"
#include "features/staff/ventes/models/remise.h"
#include "features/staff/ventes/models/ticket_addition.h"
#include "features/staff/ventes/models/ticket_z.h"
#include "platform/state/provider.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tavik::ventes {

// A downloaded document: its bytes and the name to save it under.
struct DownloadedDocument {
    QByteArray bytes;
    QString filename;
};

// An extended file name ("filename*=") whose percent escapes are not UTF-8.
class DispositionNameError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The one client of a restaurant's sales records: refunds, discounts, bill tickets and Z tickets.
// It keeps nothing and catches nothing: a failed request reaches the caller as its AppException,
// an answer of another shape as JsonReadError. Bounds are ISO 8601 texts built by the callers and
// passed through; search texts are trimmed and left out when blank; pages hold 50 rows.
class VentesApi {
  public:
    explicit VentesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<RemboursementListResponse> searchRemboursements(QString restoId, std::optional<QString> start,
                                                                std::optional<QString> end, qint64 offset,
                                                                QString search);
    // `ligneId` none refunds the whole ticket; `caisseDeviceId` is left out when blank.
    QCoro::Task<Remboursement> createRemboursement(QString ticketId, double montant,
                                                   std::optional<QString> ligneId, QString moyen,
                                                   QString motif, QString deviceId, QString caisseDeviceId);
    // "TOUS" or a blank usage filter sends no status.
    QCoro::Task<RemiseListResponse> searchRemises(QString restoId, std::optional<QString> start,
                                                  std::optional<QString> end, qint64 offset, QString search,
                                                  QString usageFilter);
    QCoro::Task<Remise> getRemise(QString remiseId);
    QCoro::Task<> deleteRemise(QString remiseId);
    QCoro::Task<TicketAdditionListResponse> listTicketsAddition(QString restoId, std::optional<QString> start,
                                                                std::optional<QString> end, qint64 offset,
                                                                QString search);
    QCoro::Task<TicketAdditionStats> getTicketsAdditionStats(QString restoId, std::optional<QString> start,
                                                             std::optional<QString> end);
    QCoro::Task<TicketAdditionDetail> getTicketAdditionDetail(QString ticketId);
    // The PDF's bytes and the name from "content-disposition", else `fallbackName` (also when the
    // server's name cannot be read). The name is as the server wrote it: reduce it to a safe base
    // name before writing anything.
    QCoro::Task<DownloadedDocument> downloadTicketAdditionPdf(QString ticketId, QString fallbackName);
    // Every Z ticket of the period (or of the whole history), in the server's order, read by pages
    // of 100.
    // The sales taken on one of the restaurant's terminals that no register's Z holds, oldest
    // first.
    QCoro::Task<QList<PaiementSansTicketZ>> listPaiementsSansTicketZ(QString restoId);
    QCoro::Task<QList<TicketZListItem>> listTicketsZ(QString restoId,
                                                     std::optional<QString> dateFrom = std::nullopt,
                                                     std::optional<QString> dateTo = std::nullopt);
    QCoro::Task<TicketZ> getTicketZ(QString ticketZId);

    // The file name of a "content-disposition" value: the extended form (filename*=, its
    // "UTF-8''" prefix in any case removed, percent escapes decoded) wins over the plain one;
    // none when neither gives a name. Throws DispositionNameError on escapes that are not UTF-8.
    static std::optional<QString> filenameFromDisposition(const QString& header);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<VentesApi>> ventesApiProvider;

}  // namespace tavik::ventes
