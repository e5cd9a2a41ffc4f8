#include "features/admin/data/admin_outbox_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

QCoro::Task<QList<AdminOutboxEntry>> AdminOutboxApi::list(int offset, std::optional<QString> status) {
    QueryParams query;
    if (status) {
        query.append({QStringLiteral("status"), *status});
    }
    query.append({QStringLiteral("offset"), offset});
    query.append({QStringLiteral("limit"), AdminOutboxFilter::kPageSize});
    auto reading = client_->get(QStringLiteral("/admin/outbox/"), query);
    const ApiResponse answer = co_await reading;
    co_return json::readList(answer.data, AdminOutboxEntry::fromJson);
}

QCoro::Task<AdminOutboxStats> AdminOutboxApi::stats() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/admin/outbox/stats"));
    co_return AdminOutboxStats::fromJson(answer.data);
}

QCoro::Task<AdminOutboxBatchResult> AdminOutboxApi::processBatch() {
    QueryParams query;
    query.append({QStringLiteral("batch_size"), kBatchSize});
    auto sending =
        client_->post(QStringLiteral("/admin/outbox/process-batch"), RequestBody{}, RequestOptions{}, query);
    const ApiResponse answer = co_await sending;
    co_return AdminOutboxBatchResult::fromJson(answer.data);
}

QCoro::Task<AdminOutboxEntry> AdminOutboxApi::retry(QString id) {
    auto sending = client_->post(Endpoints::adminOutboxRetry(id));
    const ApiResponse answer = co_await sending;
    co_return AdminOutboxEntry::fromJson(answer.data);
}

const Provider<std::shared_ptr<AdminOutboxApi>> adminOutboxApiProvider{
    "adminOutboxApiProvider",
    [](Ref& ref) { return std::make_shared<AdminOutboxApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::admin
