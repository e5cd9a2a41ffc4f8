#pragma once

// The publisher's team: its members and the account requests waiting for the confirmation code
// e-mailed to the super-administrator.

#include "core/models/user_model.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

enum class AdminAccountRequestStatus { pending, confirmed, cancelled, expired, unknown };

// "PENDING"...; `unknown` writes "unknown".
QString wireText(AdminAccountRequestStatus status);

struct AdminAccountRequest {
    static constexpr int kMaxAttempts = 5;

    QString id{};
    QString email{};
    QString firstName{};
    QString lastName{};
    std::optional<QString> phone{};
    std::optional<QString> notes{};
    QString requestedByUserId{};
    QDateTime confirmationSentAt{};
    qint64 attemptsCount = 0;
    AdminAccountRequestStatus status = AdminAccountRequestStatus::unknown;
    std::optional<QString> createdUserId{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    static AdminAccountRequest fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    // 5 less the attempts made, within 0…5.
    int remainingAttempts() const;
    bool operator==(const AdminAccountRequest&) const = default;
};

struct AdminTeamList {
    QList<UserModel> members{};
    QList<AdminAccountRequest> pendingRequests{};

    static AdminTeamList fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminTeamList&) const = default;
};

// "5 tentatives restantes", "1 tentative restante", "0 tentative restante".
QString remainingAttemptsText(int remaining);

// The create-account form's messages by field ("firstName", "lastName", "email", "phone").
struct AdminAccountForm {
    QString firstName{};
    QString lastName{};
    QString email{};
    QString phone{};
};
QMap<QString, QString> validateAdminAccountForm(const AdminAccountForm& form);

size_t qHash(const AdminAccountRequest& value, size_t seed = 0);
size_t qHash(const AdminTeamList& value, size_t seed = 0);

}  // namespace tavik::admin
