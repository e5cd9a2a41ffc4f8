#pragma once

#include "core/auth/auth_state.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavik {

// Who is using the application, as crash reports carry it.
struct StaffIdentity {
    QString authType;  // "user", "device" or "device_operator"
    std::optional<QString> restoId;
    std::optional<QString> role;  // the role's wire value
    std::optional<QString> deviceId;
    std::optional<QString> userId;

    friend bool operator==(const StaffIdentity&, const StaffIdentity&) = default;
};

// The identity of an authentication state; none while restoring the session or signed out.
std::optional<StaffIdentity> staffIdentityFrom(const AuthState& state);

// The one holder of the identity that crash reports carry: tags "auth_type", "resto_id", "role",
// "device_id", "parcours" and, as user, only an id. Every change is pushed to the crash-reporting
// client's scope (when crash reporting is on).
class ObservabilityScope {
  public:
    static ObservabilityScope& instance();

    // Stores and pushes when it differs from the stored one.
    void setStaffIdentity(const std::optional<StaffIdentity>& identity);
    // The restaurant of the customer web session; an empty id counts as none.
    void setClientWebResto(const std::optional<QString>& restoId);

    const std::optional<StaffIdentity>& staffIdentity() const { return staffIdentity_; }
    const std::optional<QString>& clientWebRestoId() const { return clientWebRestoId_; }

    // "device:<terminal id>" on a shared terminal, else the user's id; none without identity.
    std::optional<QString> effectiveUserId() const;
    // The five tags in order; an absent value means the tag is removed.
    QList<QPair<QString, std::optional<QString>>> effectiveTags() const;

    // Pushes the tags and the user onto the client's scope. Never throws.
    void apply() const noexcept;

    // Back to empty, pushing nothing (tests).
    void reset();

  private:
    ObservabilityScope() = default;

    std::optional<StaffIdentity> staffIdentity_;
    std::optional<QString> clientWebRestoId_;
};

}  // namespace tavik
