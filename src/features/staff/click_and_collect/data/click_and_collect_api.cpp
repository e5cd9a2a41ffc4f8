/*
 * Fetches a day's orders page by page, and reads or changes the settings, through the shared
 * client. Each method awaits the answer, has clickAndCollectAnswer check that it holds a JSON
 * object, then parses it into a record.
 */
#include "features/staff/click_and_collect/data/click_and_collect_api.h"

#include "core/api/api_client.h"

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;

namespace {

// The returned reference points into the answer, so callers keep that answer in a local while they
// parse.
const Json& clickAndCollectAnswer(const ApiResponse& answer) {
    if (!answer.hasBody() || !answer.data.isObject()) {
        throw JsonReadError({}, "expected an object in the answer");
    }
    return answer.data;
}

}  // namespace

QCoro::Task<ClickAndCollectOrders> ClickAndCollectApi::getOrders(QString dateKey) {
    ClickAndCollectOrders day;
    qint64 offset = 0;
    while (true) {
        auto request = client_->get(u"/click-and-collect/orders"_s,
                                    {{u"date"_s, dateKey}, {u"offset"_s, offset}, {u"limit"_s, kPageSize}});
        const ApiResponse answer = co_await request;
        ClickAndCollectOrders page = ClickAndCollectOrders::fromJson(clickAndCollectAnswer(answer));
        // The first page supplies the count, date and limit; its rows are appended below like
        // those of later pages.
        if (offset == 0) {
            day = page;
            day.items.clear();
        }
        // Counted before the rows are moved out. For a count of 450, the reads are 200, 200 and
        // 50, at offsets 0, 200 and 400.
        const qsizetype read = page.items.size();
        day.items.append(std::move(page.items));
        offset += read;
        if (read == 0 || day.items.size() >= day.total) {
            break;
        }
    }
    co_return day;
}

QCoro::Task<ClickAndCollectConfig> ClickAndCollectApi::getConfig() {
    auto request = client_->get(u"/click-and-collect/config"_s);
    const ApiResponse answer = co_await request;
    co_return ClickAndCollectConfig::fromJson(clickAndCollectAnswer(answer));
}

QCoro::Task<ClickAndCollectConfig> ClickAndCollectApi::updateConfig(Json changes) {
    auto request = client_->put(u"/click-and-collect/config"_s, RequestBody(changes));
    const ApiResponse answer = co_await request;
    co_return ClickAndCollectConfig::fromJson(clickAndCollectAnswer(answer));
}

}  // namespace tavik::click_and_collect
