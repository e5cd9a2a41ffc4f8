#include "features/staff/etablissement/data/tables_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/json_reader.h"

namespace tavik::etablissement {

namespace {

Json optional(const std::optional<qint64>& value) {
    return value ? Json(*value) : Json();
}

Json tableOptionalNumber(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}

}  // namespace

Json TableUpdate::toJson() const {
    return Json::object({
        {"numero", optional(numero)},
        {"nb_places", optional(nbPlaces)},
        {"xx", tableOptionalNumber(xx)},
        {"yy", tableOptionalNumber(yy)},
        {"rotation", tableOptionalNumber(rotation)},
        {"photo_url", photoUrl ? Json(*photoUrl) : Json()},
        {"payment_mode", Json(wireCode(paymentMode))},
        {"is_table_service", Json(isTableService)},
        {"is_comptoir", Json(isComptoir)},
        {"numero_comptoir", optional(numeroComptoir)},
        {"etage", Json(etage)},
        {"id_resto", Json(idResto)},
    });
}

QCoro::Task<QString> TablesApi::create(NewTable table) {
    const Json body = Json::object({
        {"numero", optional(table.numero)},
        {"nb_places", optional(table.nbPlaces)},
        {"photo_url", table.photoUrl ? Json(*table.photoUrl) : Json()},
        {"payment_mode", Json(wireCode(table.paymentMode))},
        {"is_table_service", Json(table.isTableService)},
        {"etage", Json(table.etage)},
        {"id_resto", Json(table.idResto)},
        {"is_comptoir", Json(table.isComptoir)},
        {"numero_comptoir", optional(table.numeroComptoir)},
    });
    const RequestBody data(body);
    auto request = client_->post(QStringLiteral("/tables/"), data);
    const ApiResponse answer = co_await request;
    if (!answer.data.isObject()) {
        co_return QString();
    }
    co_return JsonReader(answer.data).optString("id").value_or(QString());
}

QCoro::Task<QList<RestoTable>> TablesApi::listByResto(QString restoId) {
    auto request = client_->get(Endpoints::tablesByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::list<RestoTable>(answer);
}

QCoro::Task<TableStats> TablesApi::statsByResto(QString restoId) {
    auto request = client_->get(Endpoints::tablesStatsByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return TableStats::fromJson(answer.data);
}

QCoro::Task<RestoTable> TablesApi::getById(QString tableId) {
    auto request = client_->get(Endpoints::tablesById(tableId));
    const ApiResponse answer = co_await request;
    co_return RestoTable::fromJson(answer.data);
}

QCoro::Task<> TablesApi::update(QString tableId, TableUpdate values) {
    const RequestBody data(values.toJson());
    auto request = client_->put(Endpoints::tablesUpdate(tableId), data);
    co_await request;
}

QCoro::Task<> TablesApi::deleteTable(QString tableId) {
    auto request = client_->del(Endpoints::tablesById(tableId));
    co_await request;
}

QCoro::Task<> TablesApi::patchOrderingEnabled(QString tableId, bool enabled) {
    auto request = client_->patch(QStringLiteral("/tables/ordering-enabled"),
                                  Json::object({{"table_id", tableId}, {"ordering_enabled", enabled}}));
    co_await request;
}

QCoro::Task<> TablesApi::bulkPatchOrderingEnabled(QStringList tableIds, bool enabled) {
    auto request = client_->patch(QStringLiteral("/tables/bulk-ordering-enabled"),
                                  Json::object({{"table_ids", tableIds}, {"ordering_enabled", enabled}}));
    co_await request;
}

const Provider<std::shared_ptr<TablesApi>> tablesApiProvider{
    "tablesApiProvider", [](Ref& ref) { return std::make_shared<TablesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::etablissement
