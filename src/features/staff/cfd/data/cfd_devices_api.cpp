/*
 * Fetches a restaurant's devices with a single GET and hands the caller the decoded list; the
 * provider at the end builds the API object around the application's shared client.
 */
#include "features/staff/cfd/data/cfd_devices_api.h"

#include "core/api/api_providers.h"
#include "core/api/services/answer_reading.h"

namespace tavik::cfd {

QCoro::Task<QList<DeviceModel>> CfdDevicesApi::listByResto(QString restoId) {
    // One request at offset 0, with no loop over further pages: of 130 devices, 30 stay out of the
    // list.
    auto request = client_->get(QStringLiteral("/devices/"), {{QStringLiteral("id_resto"), restoId},
                                                              {QStringLiteral("offset"), 0},
                                                              {QStringLiteral("limit"), kLimit}});
    const ApiResponse answer = co_await request;
    co_return answers::list<DeviceModel>(answer);
}

const Provider<std::shared_ptr<CfdDevicesApi>> cfdDevicesApiProvider{
    "cfdDevicesApiProvider",
    [](Ref& ref) { return std::make_shared<CfdDevicesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::cfd
