#pragma once

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/client_pro_fiche.h"

namespace tavik::clients_pro {

// One professional customer account: a business that consumes on account and is invoiced later.
// Every value is the server's.
struct ClientPro : ClientProFiche {
    QString idLigneCompte411{};

    // Fails with JsonReadError on a missing required key, a wrong type or an unknown status,
    // frequency or payment method.
    static ClientPro fromJson(JsonView json);
    // Every key in the server's order, absent values as null.
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientPro&) const = default;
};

size_t qHash(const ClientPro& client, size_t seed = 0);

}  // namespace tavik::clients_pro
