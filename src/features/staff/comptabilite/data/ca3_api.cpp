#include "features/staff/comptabilite/data/ca3_api.h"

#include "core/api/api_client.h"
#include "core/api/services/answer_reading.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QCoro::Task<Ca3Preview> Ca3Api::preview(QString periode, QString restoId) {
    const QueryParams params{{u"id_resto"_s, restoId}, {u"periode"_s, periode}};
    auto request = client_->get(u"/ca3/preview"_s, params);
    const ApiResponse answer = co_await request;
    co_return answers::record<Ca3Preview>(answer);
}

}  // namespace tavik::comptabilite
