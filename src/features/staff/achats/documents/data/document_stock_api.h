#pragma once

// The client of the stored documents of the purchasing side ("/documents-stock/"): upload, the
// documents of a purchase or of a goods receipt, one document's content, deletion.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/documents/models/document_stock.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::achats {

class DocumentStockApi {
  public:
    explicit DocumentStockApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // `type`: "FACTURE_FOURNISSEUR" or "AVOIR"; no "achat_id" part at all without a purchase.
    QCoro::Task<DocumentStock> upload(QByteArray bytes, QString fileName, QString restoId, QString type,
                                      std::optional<QString> achatId = std::nullopt);
    QCoro::Task<DocumentStockDownload> download(QString documentId);
    QCoro::Task<QList<DocumentStock>> listByAchat(QString achatId);
    QCoro::Task<QList<DocumentStock>> listByReception(QString receptionId);
    QCoro::Task<> del(QString documentId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<DocumentStockApi>> documentStockApiProvider;

}  // namespace tavik::achats
