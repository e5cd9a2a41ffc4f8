#include "features/staff/qr_codes/data/qr_codes_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/models/table_entity.h"

namespace tavik::qr_codes {

QCoro::Task<QList<QrCode>> QrCodesApi::listByResto(QString restoId, ListFilter filter) {
    QueryParams query{{QStringLiteral("offset"), 0},
                      {QStringLiteral("limit"), QVariant::fromValue(filter.limit)}};
    if (filter.state) {
        query.append({QStringLiteral("state"), *filter.state});
    }
    if (filter.assigned) {
        query.append({QStringLiteral("assigned"), *filter.assigned});
    }
    auto request = client_->get(Endpoints::qrCodesByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return answers::list<QrCode>(answer);
}

QCoro::Task<QrStats> QrCodesApi::statsByResto(QString restoId) {
    auto request = client_->get(Endpoints::qrCodesStats(restoId));
    const ApiResponse answer = co_await request;
    co_return QrStats::fromJson(answer.data);
}

QCoro::Task<QList<QrCode>> QrCodesApi::getByTable(QString tableId) {
    auto request = client_->get(Endpoints::qrCodesByTable(tableId));
    const ApiResponse answer = co_await request;
    co_return answers::list<QrCode>(answer);
}

QCoro::Task<> QrCodesApi::generate(QString restoId, qint64 count, QString labelPrefix,
                                   std::optional<qint64> labelStart) {
    Json body = Json::object({
        {"id_resto", restoId},
        {"count", count},
        {"label_prefix", labelPrefix},
    });
    if (labelStart) {
        body.set("label_start", *labelStart);
    }
    const RequestBody data(body);
    auto request = client_->post(QStringLiteral("/qr-codes/generate"), data);
    co_await request;
}

QCoro::Task<> QrCodesApi::assignToTable(QStringList qrIds, QString tableId) {
    const RequestBody data(Json::object({
        {"table_id", tableId},
        {"qr_ids", qrIds},
        {"allow_reassign", false},
    }));
    auto request = client_->post(QStringLiteral("/qr-codes/assign"), data);
    co_await request;
}

QCoro::Task<> QrCodesApi::unassignFromTable(QStringList qrIds) {
    const RequestBody data(Json::object({{"qr_ids", qrIds}}));
    auto request = client_->post(QStringLiteral("/qr-codes/unassign"), data);
    co_await request;
}

QCoro::Task<> QrCodesApi::archive(QString qrId) {
    auto request = client_->post(Endpoints::qrCodesArchive(qrId));
    co_await request;
}

QCoro::Task<QString> QrCodesApi::rotateToken(QString qrId) {
    auto request = client_->post(Endpoints::qrCodesRotateToken(qrId));
    const ApiResponse answer = co_await request;
    if (answer.data.type() != JsonType::Object) {
        co_return QString();
    }
    const JsonView token = answer.data["new_token"];
    if (token.isAbsent()) {
        co_return QString();
    }
    co_return token.isString() ? token.toString() : token.toJson().toText();
}

QCoro::Task<> QrCodesApi::markLost(QString qrId) {
    auto request = client_->post(Endpoints::qrCodesLost(qrId));
    co_await request;
}

QCoro::Task<> QrCodesApi::replace(QString oldQrId, QString newQrId) {
    const RequestBody data(Json::object({{"old_qr_id", oldQrId}, {"new_qr_id", newQrId}}));
    auto request = client_->post(QStringLiteral("/qr-codes/replace"), data);
    co_await request;
}

Json printPdfBody(const QStringList& qrIds, const PrintPdfOptions& options) {
    Json body = Json::object({
        {"qr_ids", qrIds},
        {"page_size", "A4"},
        {"show_label", options.showLabel},
        {"show_table_info", options.showTableInfo},
        {"show_token_tail", options.showTokenTail},
    });
    if (options.preset) {
        body.set("preset", *options.preset);
        body.set("with_logo", options.withLogo);
        body.set("marketing_texts", options.marketingTexts);
        if (options.qrSize) {
            body.set("qr_size", *options.qrSize);
        }
    }
    if (options.cols) {
        body.set("cols", *options.cols);
    }
    if (options.rows) {
        body.set("rows", *options.rows);
    }
    if (options.marginMm) {
        body.set("margin_mm", *options.marginMm);
    }
    if (options.gutterMm) {
        body.set("gutter_mm", *options.gutterMm);
    }
    if (options.ecLevel) {
        body.set("ec_level", *options.ecLevel);
    }
    if (options.borderModules) {
        body.set("border_modules", *options.borderModules);
    }
    return body;
}

QCoro::Task<QrCodesPdf> QrCodesApi::printPdf(QStringList qrIds, PrintPdfOptions options) {
    const RequestBody data(printPdfBody(qrIds, options));
    auto request = client_->post(QStringLiteral("/qr-codes/print/pdf"), data);
    const ApiResponse answer = co_await request;
    co_return answers::record<QrCodesPdf>(answer);
}

QCoro::Task<> QrCodesApi::scanAndAssign(QString token, QString tableId, bool allowReassign) {
    const RequestBody data(Json::object({
        {"token", token},
        {"table_id", tableId},
        {"allow_reassign", allowReassign},
    }));
    auto request = client_->post(QStringLiteral("/qr-codes/scan-and-assign"), data);
    co_await request;
}

QCoro::Task<QList<TableEntity>> QrCodesApi::tablesByResto(QString restoId) {
    auto request = client_->get(Endpoints::tablesByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::list<TableEntity>(answer);
}

const Provider<std::shared_ptr<QrCodesApi>> qrCodesApiProvider{
    "qrCodesApiProvider",
    [](Ref& ref) { return std::make_shared<QrCodesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::qr_codes
