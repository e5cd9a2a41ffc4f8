#include "core/api/interceptors/error_interceptor.h"

#include "core/api/error_body.h"

namespace tavik {

QCoro::Task<ErrorOutcome> ErrorInterceptor::onError(const HttpError& failed) {
    HttpError error = failed;
    error.setAppException(std::shared_ptr<const AppException>(mapToAppException(error.failure())));
    co_return ErrorOutcome::reject(std::move(error));
}

}  // namespace tavik
