#include "features/staff/etablissement/data/tables_api.h"

#include "core/utils/json_reader.h"

namespace tavik::etablissement {

namespace {

Json optional(const std::optional<qint64>& value) {
    return value ? Json(*value) : Json();
}

}  // namespace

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

const Provider<std::shared_ptr<TablesApi>> tablesApiProvider{
    "tablesApiProvider", [](Ref& ref) { return std::make_shared<TablesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::etablissement
