#pragma once

// One account with its figures, as the detail page reads it.

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/client_pro_fiche.h"

namespace tavik::clients_pro {

// The account's figures, computed by the server.
struct ClientProOverviewStats {
    double encoursTotalEur = 0;
    double encoursRetardEur = 0;
    qint64 nbFacturesImpayees = 0;
    qint64 nbFacturesEnRetard = 0;
    double caEmis12MoisEur = 0;

    static ClientProOverviewStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProOverviewStats&) const = default;
};

// The account as ClientPro carries it, without the ledger account, with its figures.
struct ClientProOverview : ClientProFiche {
    ClientProOverviewStats stats{};

    // Fails on an unknown status or without `stats`.
    static ClientProOverview fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProOverview&) const = default;
};

size_t qHash(const ClientProOverviewStats& stats, size_t seed = 0);
size_t qHash(const ClientProOverview& overview, size_t seed = 0);

}  // namespace tavik::clients_pro
