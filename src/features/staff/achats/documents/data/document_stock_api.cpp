/*
 * Sends the document requests through the shared ApiClient and turns the JSON of the answers into
 * models. Nothing is caught here, so an exception raised by a request reaches whoever awaits the
 * method.
 */
#include "features/staff/achats/documents/data/document_stock_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The arguments are taken by value because the coroutine outlives the call expression while it is
// suspended; references to a caller's temporaries could dangle.
QCoro::Task<DocumentStock> DocumentStockApi::upload(QByteArray bytes, QString fileName, QString restoId,
                                                    QString type, std::optional<QString> achatId) {
    MultipartForm form{{MultipartPart::file(u"file"_s, bytes, fileName),
                        MultipartPart::field(u"type"_s, type), MultipartPart::field(u"id_resto"_s, restoId)}};
    if (achatId) {
        form.parts.append(MultipartPart::field(u"achat_id"_s, *achatId));
    }
    // Kept as a local of the coroutine, so the body lives until the answer has arrived.
    const RequestBody body(std::move(form));
    auto request = client_->post(u"/documents-stock/upload"_s, body);
    const ApiResponse answer = co_await request;
    co_return DocumentStock::fromJson(answer.data);
}

QCoro::Task<DocumentStockDownload> DocumentStockApi::download(QString documentId) {
    auto request = client_->get(Endpoints::documentStockDownload(documentId));
    const ApiResponse answer = co_await request;
    co_return DocumentStockDownload::fromJson(answer.data);
}

QCoro::Task<QList<DocumentStock>> DocumentStockApi::listByAchat(QString achatId) {
    auto request = client_->get(Endpoints::documentsStockByAchat(achatId));
    const ApiResponse answer = co_await request;
    co_return answers::list<DocumentStock>(answer);
}

QCoro::Task<QList<DocumentStock>> DocumentStockApi::listByReception(QString receptionId) {
    auto request = client_->get(Endpoints::documentStockByReception(receptionId));
    const ApiResponse answer = co_await request;
    co_return answers::list<DocumentStock>(answer);
}

// The answer is not read: finishing without an exception is the only sign of success.
QCoro::Task<> DocumentStockApi::del(QString documentId) {
    auto request = client_->del(Endpoints::documentStockById(documentId));
    co_await request;
}

// Watching the client's provider ties this object to the current client, while a caller holding
// the shared pointer keeps its instance alive.
const Provider<std::shared_ptr<DocumentStockApi>> documentStockApiProvider{
    "documentStockApiProvider",
    [](Ref& ref) { return std::make_shared<DocumentStockApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
