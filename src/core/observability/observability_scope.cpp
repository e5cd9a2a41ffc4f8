/*
 * Holds the current staff identity and the customer web restaurant, and derives from them the tags
 * and user id that crash reports carry. staffIdentityFrom() translates an authentication state
 * into an identity; the two setters store a changed value and call apply(), which writes the
 * derived values to the crash client's scope. The values are stored even when no client exists.
 * Since a setter returns early on an equal value, a client started later gets the stored values
 * through a direct apply() call or the next change.
 */
#include "core/observability/observability_scope.h"

#include "core/models/enums/user_role.h"
#include "platform/crash/crash_client.h"

namespace tavik {

namespace {

// Empty text becomes nullopt, so the fallbacks below have to test for absence alone.
std::optional<QString> present(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

std::optional<QString> present(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

std::optional<StaffIdentity> staffIdentityFrom(const AuthState& state) {
    if (const auto* signedIn = std::get_if<AuthStateAuthenticatedUser>(&state)) {
        const UserModel& user = signedIn->user;
        return StaffIdentity{QStringLiteral("user"), present(user.idResto), wireCode(user.role), std::nullopt,
                             present(user.id)};
    }
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
        return StaffIdentity{QStringLiteral("device"), present(pending->device.idResto), std::nullopt,
                             present(pending->device.id), std::nullopt};
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        // The operator's restaurant wins over the terminal's, which serves as fallback when the
        // user has none.
        const std::optional<QString> restoId = present(op->user.idResto);
        return StaffIdentity{QStringLiteral("device_operator"),
                             restoId ? restoId : present(op->device.idResto), wireCode(op->user.role),
                             present(op->device.id), present(op->user.id)};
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
    // Normalised before the comparison, so going from no restaurant to an empty id counts as no
    // change and pushes nothing.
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
    // The terminal comes before the person: with device "T1" and user "U7" the result is
    // "device:T1", so reports from a shared terminal group under one user whoever operates it.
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
    // A staff identity without a restaurant falls back to the customer web restaurant for
    // "resto_id", while "parcours" stays "staff".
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
                    // Removing is what clears the previous identity's values after a sign-out;
                    // skipping absent tags would leave them on later reports.
                    scope.removeTag(key);
                }
            }
            // Only the id is filled in; without one the scope's user is cleared.
            scope.setUser(userId ? std::optional<CrashUser>(CrashUser{userId, {}, {}, {}, {}})
                                 : std::nullopt);
        });
    } catch (...) {
    }
}

// The client's scope keeps the tags pushed earlier, since apply() is not called.
void ObservabilityScope::reset() {
    staffIdentity_.reset();
    clientWebRestoId_.reset();
}

}  // namespace tavik
