#pragma once

#include "core/api/api_request.h"
#include "core/api/app_exception.h"

#include <memory>
#include <string>

namespace tavik {

// A failed request as it travels through the interceptors: the request as it was last sent (with
// its extra values), how it failed, and, once the error interceptor has mapped it, its
// AppException. ApiClient turns it into that AppException; the external client throws it as is.
class HttpError : public std::exception {
  public:
    HttpError(ApiRequest request, HttpFailure failure);

    const ApiRequest& request() const { return request_; }
    const HttpFailure& failure() const { return failure_; }
    // Set by the error interceptor.
    const std::shared_ptr<const AppException>& appException() const { return appException_; }
    void setAppException(std::shared_ptr<const AppException> exception) {
        appException_ = std::move(exception);
    }

    // The status of the answer, when one came.
    std::optional<int> statusCode() const { return failure_.statusCode; }
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    ApiRequest request_;
    HttpFailure failure_;
    std::shared_ptr<const AppException> appException_;
    std::string what_;
};

// The name of a failure kind for logs ("receiveTimeout").
const char* httpFailureKindName(HttpFailureKind kind);

}  // namespace tavik
