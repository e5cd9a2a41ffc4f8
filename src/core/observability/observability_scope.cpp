#include "core/observability/observability_scope.h"

#include "platform/crash/crash_client.h"

namespace tavik {

std::optional<StaffIdentity> staffIdentityFrom(const AuthIdentityInput& state) {
    switch (state.kind) {
        case AuthIdentityInput::Kind::none:
            return std::nullopt;
        case AuthIdentityInput::Kind::user:
            return StaffIdentity{QStringLiteral("user"), state.userRestoId, state.role, std::nullopt,
                                 state.userId};
        case AuthIdentityInput::Kind::devicePending:
            return StaffIdentity{QStringLiteral("device"), state.deviceRestoId, std::nullopt, state.deviceId,
                                 std::nullopt};
        case AuthIdentityInput::Kind::deviceOperator:
            return StaffIdentity{QStringLiteral("device_operator"),
                                 state.userRestoId ? state.userRestoId : state.deviceRestoId, state.role,
                                 state.deviceId, state.userId};
    }
    return std::nullopt;
}

ObservabilityScope& ObservabilityScope::instance() {
    static ObservabilityScope scope;
    return scope;
}

void ObservabilityScope::setStaffIdentity(const std::optional<StaffIdentity>& identity) {
    if (identity == staffIdentity_) {
        return;
    }
    staffIdentity_ = identity;
    apply();
}

void ObservabilityScope::setClientWebResto(const std::optional<QString>& restoId) {
    const std::optional<QString> next = restoId && !restoId->isEmpty() ? restoId : std::nullopt;
    if (next == clientWebRestoId_) {
        return;
    }
    clientWebRestoId_ = next;
    apply();
}

std::optional<QString> ObservabilityScope::effectiveUserId() const {
    if (!staffIdentity_) {
        return std::nullopt;
    }
    if (staffIdentity_->deviceId && !staffIdentity_->deviceId->isEmpty()) {
        return u"device:" + *staffIdentity_->deviceId;
    }
    return staffIdentity_->userId;
}

QList<QPair<QString, std::optional<QString>>> ObservabilityScope::effectiveTags() const {
    const std::optional<StaffIdentity>& id = staffIdentity_;
    std::optional<QString> parcours;
    if (id) {
        parcours = QStringLiteral("staff");
    } else if (clientWebRestoId_) {
        parcours = QStringLiteral("client_web");
    }
    return {
        {QStringLiteral("auth_type"), id ? id->authType : QStringLiteral("anonymous")},
        {QStringLiteral("resto_id"), id && id->restoId ? id->restoId : clientWebRestoId_},
        {QStringLiteral("role"), id ? id->role : std::nullopt},
        {QStringLiteral("device_id"), id ? id->deviceId : std::nullopt},
        {QStringLiteral("parcours"), parcours},
    };
}

void ObservabilityScope::apply() const noexcept {
    CrashClient* client = CrashClient::current();
    if (client == nullptr) {
        return;
    }
    try {
        const auto tags = effectiveTags();
        const std::optional<QString> userId = effectiveUserId();
        client->configureScope([&](CrashScope& scope) {
            for (const auto& [key, value] : tags) {
                if (value && !value->isEmpty()) {
                    scope.setTag(key, *value);
                } else {
                    scope.removeTag(key);
                }
            }
            scope.setUser(userId ? std::optional<CrashUser>(CrashUser{userId, {}, {}, {}, {}})
                                 : std::nullopt);
        });
    } catch (...) {
    }
}

void ObservabilityScope::reset() {
    staffIdentity_.reset();
    clientWebRestoId_.reset();
}

}  // namespace tavik
