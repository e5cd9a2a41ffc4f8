#include "core/api/interceptors/customer_auth_interceptor.h"

#include "core/api/interceptors/auth_paths.h"
#include "platform/async/logging.h"

namespace tavik {

CustomerAuthInterceptor::CustomerAuthInterceptor(std::shared_ptr<CustomerTokenProvider> provider,
                                                 HttpClient& client)
    : SessionInterceptor(client, request_extra::kCustomerAuthReplay), provider_(std::move(provider)) {}

void CustomerAuthInterceptor::onRequest(ApiRequest& request) {
    if (!auth_paths::isCustomerPath(request.path)) {
        return;
    }
    if (const auto value = bearer(provider_->customerAccessToken())) {
        request.setHeader("Authorization", *value);
    }
}

QCoro::Task<> CustomerAuthInterceptor::endSession() {
    try {
        co_await provider_->clearCustomerSession();
    } catch (const std::exception& e) {
        qCWarning(lcTavik) << "CustomerAuthInterceptor: clearCustomerSession echoue:" << e.what();
    }
}

QCoro::Task<ErrorOutcome> CustomerAuthInterceptor::onError(const HttpError& failed) {
    const HttpError error = failed;
    const QString& path = error.request().path;
    if (error.statusCode() != 401 || !auth_paths::isCustomerPath(path)) {
        co_return ErrorOutcome::pass(error);
    }
    if (auth_paths::isCustomerNeverRenewed(path)) {
        if (auth_paths::isCustomerRefresh(path)) {
            co_await endSession();
        }
        co_return ErrorOutcome::pass(error);
    }
    co_return co_await renewAndReplay(error);
}

}  // namespace tavik
