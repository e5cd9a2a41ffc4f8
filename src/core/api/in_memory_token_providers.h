#pragma once

#include "core/api/token_providers.h"

#include <functional>

namespace tavik {

// Token providers holding their values in memory: the providers in use until a session notifier
// stands behind the client, and the sessions of tests. Renewal runs the handler set with
// onRefresh (it answers false when none is set); forceLogout and clearCustomerSession drop the
// tokens. Each operation counts its calls.
class InMemoryAuthTokenProvider final : public AuthTokenProvider {
  public:
    std::optional<QString> accessToken() const override { return accessToken_; }
    std::optional<QString> deviceAccessToken() const override { return deviceAccessToken_; }
    std::optional<QString> deviceId() const override { return deviceId_; }
    QCoro::Task<bool> refreshToken() override;
    QCoro::Task<> forceLogout() override;
    QCoro::Task<> onPasswordChangeRequired() override;
    std::uint64_t sessionGeneration() const override { return sessionGeneration_; }

    // Another session stands from now on (another operator took the terminal, say).
    void startAnotherSession() { ++sessionGeneration_; }
    void setAccessToken(std::optional<QString> token) { accessToken_ = std::move(token); }
    void setDeviceAccessToken(std::optional<QString> token) { deviceAccessToken_ = std::move(token); }
    void setDeviceId(std::optional<QString> id) { deviceId_ = std::move(id); }
    void onRefresh(std::function<QCoro::Task<bool>()> handler) { refreshHandler_ = std::move(handler); }
    void onPasswordChange(std::function<QCoro::Task<>()> handler) {
        passwordChangeHandler_ = std::move(handler);
    }

    int refreshCount() const { return refreshCount_; }
    int forceLogoutCount() const { return forceLogoutCount_; }
    int passwordChangeCount() const { return passwordChangeCount_; }

  private:
    std::optional<QString> accessToken_;
    std::optional<QString> deviceAccessToken_;
    std::optional<QString> deviceId_;
    std::function<QCoro::Task<bool>()> refreshHandler_;
    std::function<QCoro::Task<>()> passwordChangeHandler_;
    int refreshCount_ = 0;
    int forceLogoutCount_ = 0;
    int passwordChangeCount_ = 0;
    std::uint64_t sessionGeneration_ = 0;
};

class InMemoryCustomerTokenProvider final : public CustomerTokenProvider {
  public:
    std::optional<QString> customerAccessToken() const override { return accessToken_; }
    QCoro::Task<bool> refreshCustomerToken() override;
    QCoro::Task<> clearCustomerSession() override;

    void setCustomerAccessToken(std::optional<QString> token) { accessToken_ = std::move(token); }
    void onRefresh(std::function<QCoro::Task<bool>()> handler) { refreshHandler_ = std::move(handler); }

    int refreshCount() const { return refreshCount_; }
    int clearCount() const { return clearCount_; }

  private:
    std::optional<QString> accessToken_;
    std::function<QCoro::Task<bool>()> refreshHandler_;
    int refreshCount_ = 0;
    int clearCount_ = 0;
};

}  // namespace tavik
