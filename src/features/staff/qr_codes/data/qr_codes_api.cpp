#include "features/staff/qr_codes/data/qr_codes_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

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

const Provider<std::shared_ptr<QrCodesApi>> qrCodesApiProvider{
    "qrCodesApiProvider",
    [](Ref& ref) { return std::make_shared<QrCodesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::qr_codes
