#pragma once

// A place of preparation (a grill, a fryer, an oven) that products are assigned to, so that each
// can have its own preparation screen. The dates are kept as the server wrote them.

#include "core/utils/json.h"

#include <QString>

namespace tavik::etablissement {

struct PrepStation {
    QString id{};
    QString idResto{};
    QString nom{};
    // Any JSON number, truncated; 0 when absent.
    qint64 sortOrder = 0;
    // An inactive station stays listed but leaves the kitchen display's filter; true when absent.
    bool isActive = true;
    QString createdAt{};
    QString updatedAt{};

    // A required key missing, null or of another type fails (JsonReadError).
    static PrepStation fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PrepStation&) const = default;
};

size_t qHash(const PrepStation& station, size_t seed = 0);

}  // namespace tavik::etablissement
