#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::etablissement {

QCoro::Task<QList<HappyHour>> HappyHourApi::list(QString restoId) {
    auto request = client_->get(Endpoints::happyHoursByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return HappyHourList::fromJson(answer.data).reglesHH;
}

QCoro::Task<> HappyHourApi::create(WeekDay day, QString startTime, QString endTime, QString restoId) {
    auto request = client_->post(
        Endpoints::happyHoursByResto(restoId),
        Json::object(
            {{"day", enumWireText(kWeekDayWire, day)}, {"start_time", startTime}, {"end_time", endTime}}));
    co_await request;
}

QCoro::Task<> HappyHourApi::remove(QString happyHourId, QString restoId) {
    auto request = client_->del(Endpoints::happyHourById(restoId, happyHourId));
    co_await request;
}

QCoro::Task<> HappyHourApi::linkTables(QString restoId, QStringList tableIds) {
    auto request =
        client_->post(Endpoints::happyHoursLinkTables(restoId), Json::object({{"table_ids", tableIds}}));
    co_await request;
}

QCoro::Task<> HappyHourApi::unlinkTables(QString restoId, QStringList tableIds) {
    auto request =
        client_->post(Endpoints::happyHoursUnlinkTables(restoId), Json::object({{"table_ids", tableIds}}));
    co_await request;
}

QCoro::Task<QList<TableEntity>> HappyHourApi::listTables(QString restoId) {
    auto request = client_->get(Endpoints::tablesByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::list<TableEntity>(answer);
}

const Provider<std::shared_ptr<HappyHourApi>> happyHourApiProvider{
    "happyHourApiProvider",
    [](Ref& ref) { return std::make_shared<HappyHourApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::etablissement
