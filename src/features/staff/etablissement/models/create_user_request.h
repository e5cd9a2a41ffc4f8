#pragma once

// The creation of an employee account and the one-time credentials the server answers with.

#include "core/models/enums/user_role.h"
#include "core/models/user_model.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::etablissement {

struct CreateUserRequest {
    QString firstName{};
    QString lastName{};
    QString role{};
    std::optional<QString> email{};
    bool isActive = true;
    std::optional<QString> idResto{};
    bool generatePin = true;
    QList<WsChannel> allowedChannels{};
    std::optional<QString> phone{};
    // "yyyy-MM-dd".
    std::optional<QString> hireDate{};
    std::optional<QString> notes{};

    // Optional fields left out when absent, never sent as null.
    Json toJson() const;
    bool operator==(const CreateUserRequest&) const = default;
};

// The temporary password and PIN exist only here and in the dialog that shows them once.
struct CreatedUserCredentials {
    UserModel user{};
    std::optional<QString> temporaryPassword{};
    std::optional<QString> temporaryPin{};

    static CreatedUserCredentials fromJson(JsonView json);
    Json toJson() const;
    // Names the user; never the temporary values.
    QString toString() const;
    bool operator==(const CreatedUserCredentials&) const = default;
};

}  // namespace tavik::etablissement
