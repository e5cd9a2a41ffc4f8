#pragma once

// The publisher information as the back office reads and saves it: GET and PATCH "/tavik-infos",
// the whole document each time. Failures pass as AppException.

#include <QCoro/QCoroTask>

#include "features/admin/models/admin_tavik_infos.h"
#include "platform/state/state.h"

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::admin {

class AdminTavikInfosApi {
  public:
    explicit AdminTavikInfosApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<AdminTavikInfos> getInfos();
    // The saved document.
    QCoro::Task<AdminTavikInfos> updateInfos(AdminTavikInfos infos);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<AdminTavikInfosApi>> adminTavikInfosApiProvider;

}  // namespace tavik::admin
