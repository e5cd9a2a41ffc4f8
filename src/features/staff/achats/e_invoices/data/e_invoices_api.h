#pragma once

// The client of the inbox of received e-invoices ("/einvoice-inbox/inbox/"): the short list by
// status, the paged search, the counters, one entry, its PDF, and the five actions on an entry.
// Every action answers the entry as the server left it.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik::achats {

// The file name carried by a Content-Disposition value: the filename*= form first (an optional
// UTF-8'' prefix, quotes removed, percent-decoded; kept undecoded when the decoded bytes are not
// UTF-8 or an escape is malformed), even when empty; else the filename= form, trimmed; else none.
std::optional<QString> filenameFromDisposition(const QString& disposition);

struct EInvoicePdf {
    QByteArray bytes;
    QString filename;
};

class EInvoicesApi {
  public:
    explicit EInvoicesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first 50 entries, of the given statuses when a list is given.
    QCoro::Task<QList<EInvoiceSummary>> list(QString restoId,
                                             std::optional<QStringList> statuts = std::nullopt);
    QCoro::Task<EInvoiceSearchResponse> search(QString restoId, QString q, QStringList statuts,
                                               EInvoiceSort sort, qint64 offset);
    QCoro::Task<EInvoiceCounts> counts(QString restoId);
    QCoro::Task<EInvoiceDetail> getById(QString id);
    // The name comes from the answer's Content-Disposition, else `fallbackName`.
    QCoro::Task<EInvoicePdf> downloadPdf(QString id, QString fallbackName);
    QCoro::Task<EInvoiceDetail> rapprocher(QString id, QString achatId);
    QCoro::Task<EInvoiceDetail> refuse(QString id, QString reason, QString reasonCode);
    QCoro::Task<EInvoiceDetail> ignore(QString id, QString reason);
    QCoro::Task<EInvoiceDetail> litige(QString id, QString commentaire, QString reasonCode);
    QCoro::Task<EInvoiceDetail> unignore(QString id);

  private:
    QCoro::Task<EInvoiceDetail> act(QString path, RequestBody body);

    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<EInvoicesApi>> eInvoicesApiProvider;

}  // namespace tavik::achats
