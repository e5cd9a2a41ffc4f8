#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// One consumer of a professional customer: the person whose consumption is charged to the
// customer's account. The till receives it from the customer picker and sends its two ids with a
// payment on account.
struct ClientProConsommateur {
    QString id{};
    QString idClientPro{};
    QString nom{};
    std::optional<QString> prenom{};
    std::optional<QString> email{};
    std::optional<QString> telephone{};
    bool actif = true;
    QDateTime createdAt{};
    QDateTime updatedAt{};

    // Fails with JsonReadError on a missing required key, a value of another type or a bad date.
    static ClientProConsommateur fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProConsommateur&) const = default;
};

size_t qHash(const ClientProConsommateur& consommateur, size_t seed = 0);

}  // namespace tavik::clients_pro
