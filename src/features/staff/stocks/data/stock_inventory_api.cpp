/*
 * Carries stock-takes between the page code and the server. Each call builds its path, awaits the
 * client and parses the answer; the calls that create or change a count return the count as the
 * server answered it, so a caller can replace its own copy. Two helpers shape what is sent: one
 * writes the date, the other the counted lines.
 */
#include "features/staff/stocks/data/stock_inventory_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// ISO 8601 with milliseconds; a "Z" only for a UTC value, nothing for local time.
QString inventoryDateText(const QDateTime& moment) {
    // Five past nine in the morning ends in "T09:05:00.000". The value is written in its own time
    // spec, with no conversion to UTC first.
    const QString text = moment.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    return moment.timeSpec() == Qt::UTC ? text + u"Z"_s : text;
}

}  // namespace

Json inventoryLinesBody(const QList<InventoryLineUpdate>& lines) {
    Json list = Json::array();
    for (const InventoryLineUpdate& line : lines) {
        Json row = Json::object({{"id", line.id}});
        // Tests presence, not value, so a counted 0 is sent as 0. Lines a with 12.5 and b with
        // none give [{"id": "a", "quantite_reelle": 12.5}, {"id": "b"}]; an empty list still gives
        // an empty "lignes" array.
        if (line.quantiteReelle) {
            row.set("quantite_reelle", *line.quantiteReelle);
        }
        list.append(std::move(row));
    }
    return Json::object({{"lignes", std::move(list)}});
}

QCoro::Task<QList<StockInventoryCount>> StockInventoryApi::listByResto(QString restoId) {
    auto request =
        client_->get(Endpoints::stockInventoryCountsByResto(restoId), {{u"limit"_s, 20}, {u"offset"_s, 0}});
    const ApiResponse answer = co_await request;
    co_return answers::list<StockInventoryCount>(answer);
}

QCoro::Task<StockInventoryCount> StockInventoryApi::getById(QString countId) {
    auto request = client_->get(Endpoints::stockInventoryCountById(countId));
    const ApiResponse answer = co_await request;
    co_return StockInventoryCount::fromJson(answer.data);
}

QCoro::Task<StockInventoryCount> StockInventoryApi::create(QDateTime dateInventaire, QString restoId) {
    // Kept as a local of the coroutine, so the body lives until the request has been answered.
    const RequestBody body(
        Json::object({{"id_resto", restoId}, {"date_inventaire", inventoryDateText(dateInventaire)}}));
    auto sending = client_->post(u"/stock-inventory-counts/"_s, body);
    const ApiResponse answer = co_await sending;
    co_return StockInventoryCount::fromJson(answer.data);
}

QCoro::Task<StockInventoryCount> StockInventoryApi::updateLines(QString countId,
                                                                QList<InventoryLineUpdate> lines) {
    auto sending = client_->patch(Endpoints::stockInventoryCountLines(countId), inventoryLinesBody(lines));
    const ApiResponse answer = co_await sending;
    co_return StockInventoryCount::fromJson(answer.data);
}

// The id in the path is all that is sent: quantities must have gone through updateLines() before.
QCoro::Task<StockInventoryCount> StockInventoryApi::validate(QString countId) {
    auto sending = client_->post(Endpoints::stockInventoryCountValidate(countId));
    const ApiResponse answer = co_await sending;
    co_return StockInventoryCount::fromJson(answer.data);
}

QCoro::Task<> StockInventoryApi::remove(QString countId) {
    auto sending = client_->del(Endpoints::stockInventoryCountById(countId));
    // Awaited although nothing is returned, so that a failed deletion reaches the caller.
    co_await sending;
}

const Provider<std::shared_ptr<StockInventoryApi>> stockInventoryApiProvider{
    "stockInventoryApiProvider",
    [](Ref& ref) { return std::make_shared<StockInventoryApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::stocks
