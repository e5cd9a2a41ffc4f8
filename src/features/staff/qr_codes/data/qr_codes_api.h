#pragma once

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/qr_codes/models/qr_code.h"
#include "features/staff/qr_codes/models/qr_codes_pdf.h"
#include "features/staff/qr_codes/models/qr_stats.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {
struct TableEntity;
}

namespace tavik::qr_codes {

// The options of a printed sheet of codes. "with_logo", "marketing_texts" and "qr_size" only
// travel with a preset; the other keys are sent when given.
struct PrintPdfOptions {
    bool showLabel = true;
    bool showTableInfo = true;
    bool showTokenTail = true;
    // "affichette" or "compacte".
    std::optional<QString> preset{};
    bool withLogo = false;
    bool marketingTexts = false;
    // "grand", "moyen" or "petit".
    std::optional<QString> qrSize{};
    std::optional<qint64> cols{};
    std::optional<qint64> rows{};
    std::optional<double> marginMm{};
    std::optional<double> gutterMm{};
    std::optional<QString> ecLevel{};
    std::optional<qint64> borderModules{};
};

// The body of a print request, keys in the order the server documents them.
Json printPdfBody(const QStringList& qrIds, const PrintPdfOptions& options);

// The QR code resource. Failed requests reach the caller as their AppException; an answer of
// another shape than expected (no body, an object for a list, an unreadable code) fails with
// JsonReadError.
class QrCodesApi {
  public:
    explicit QrCodesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    struct ListFilter {
        // A wire string of QrState.
        std::optional<QString> state{};
        std::optional<bool> assigned{};
        qint64 limit = 200;
    };
    // The restaurant's codes from offset 0 (one page of `limit`), in the server's order.
    QCoro::Task<QList<QrCode>> listByResto(QString restoId, ListFilter filter);
    QCoro::Task<QList<QrCode>> listByResto(QString restoId) { return listByResto(std::move(restoId), {}); }
    QCoro::Task<QrStats> statsByResto(QString restoId);
    // The codes on one table, in the server's order.
    QCoro::Task<QList<QrCode>> getByTable(QString tableId);
    // A batch of blank codes; the server composes the labels from the prefix (sent as it is, even
    // empty) and the first number (left out when none).
    QCoro::Task<> generate(QString restoId, qint64 count, QString labelPrefix,
                           std::optional<qint64> labelStart);
    // Never moves a code that is already on another table.
    QCoro::Task<> assignToTable(QStringList qrIds, QString tableId);
    QCoro::Task<> unassignFromTable(QStringList qrIds);

    // The lifecycle of one code: each answer is ignored, but the new token, empty when the
    // server gives none.
    QCoro::Task<> archive(QString qrId);
    QCoro::Task<QString> rotateToken(QString qrId);
    QCoro::Task<> markLost(QString qrId);
    QCoro::Task<> replace(QString oldQrId, QString newQrId);
    QCoro::Task<QrCodesPdf> printPdf(QStringList qrIds, PrintPdfOptions options);
    // Links the label whose printed text was scanned to a table; `allowReassign` moves it off
    // another table.
    QCoro::Task<> scanAndAssign(QString token, QString tableId, bool allowReassign);
    // The restaurant's tables and counters, for the pickers.
    QCoro::Task<QList<TableEntity>> tablesByResto(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<QrCodesApi>> qrCodesApiProvider;

}  // namespace tavik::qr_codes
