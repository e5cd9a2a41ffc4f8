#pragma once

#include "core/api/api_client.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace tavik {

// Hands a caught error to crash reporting: (error, logger name, log message).
using CaughtErrorReporter = std::function<void(const std::exception_ptr&, const QString&, const QString&)>;

// Publishes the state of the customer-facing display. Best effort: a failure never reaches the
// caller; it goes to the reporter (crash reporting's, unless another is given) under "tavik.cfd".
class CfdApi {
  public:
    explicit CfdApi(std::shared_ptr<ApiClient> client, CaughtErrorReporter reporter = {});

    QCoro::Task<> postSnapshot(const Json& snapshot);

  private:
    std::shared_ptr<ApiClient> client_;
    CaughtErrorReporter reporter_;
};

}  // namespace tavik
