#pragma once

// The floor service's list of what is to be served: runs of dishes (tournées) ready now or soon.
// The same records hold the raw snapshot the server pushes ("server_dispatch_and_eta", only
// `readyNow` and `readySoon` filled) and the view the service page shows (all four lists filled,
// lines carrying their run's details). Dates are UTC ISO 8601 texts, ordered by wsDateTextLess.
//
// There is no JSON reading here: a snapshot is read only by readServiceDispatchSnapshot.

#include "core/models/component.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

inline constexpr char kLaneReadyNow[] = "READY_NOW";
inline constexpr char kLaneReadySoon[] = "READY_SOON";

// Units of a run per preparation station.
struct WsServiceDispatchCounts {
    std::optional<qint64> bar{};
    std::optional<qint64> cuisine{};

    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const WsServiceDispatchCounts&) const = default;
};

// One dish line of a run.
struct WsServiceDispatchItem {
    std::optional<QString> produitId{};
    std::optional<QString> nomProduit{};
    // "BAR" and "CUISINE" are counted, compared without regard to case.
    std::optional<QString> poste{};
    std::optional<bool> isMenu{};
    std::optional<QString> nomMenu{};
    std::optional<QString> photoUrl{};
    // One order-line unit id per unit.
    QStringList contenirIds{};
    std::optional<qint64> quantite{};
    // In a gathered line, the customers joined by " & ".
    std::optional<QString> nomClient{};
    QStringList clients{};
    std::optional<QString> remarques{};
    QList<Component> component{};
    // View only: the run the line belongs to.
    std::optional<QString> tourneeId{};
    std::optional<QString> tourneeFirstUpdatedAt{};
    std::optional<qint64> etaSeconds{};
    // Carried as the server gives them, never computed with.
    std::optional<qint64> tempsPreparation{};
    std::optional<qint64> tempsCuisson{};
    std::optional<QString> pickupCode{};

    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const WsServiceDispatchItem&) const = default;
};

// One run of dishes of one order (in the view by order, all runs of one order merged).
struct WsServiceDispatchTournee {
    // kLaneReadyNow or kLaneReadySoon: the list the run came from.
    QString lane{};
    // In a merged run, the merged runs' ids joined by ",".
    std::optional<QString> tourneeId{};
    std::optional<QString> commandeId{};
    std::optional<QString> numeroCommande{};
    std::optional<QString> tableId{};
    std::optional<qint64> numeroTicket{};
    std::optional<qint64> numeroTable{};
    std::optional<QString> firstUpdatedAt{};
    std::optional<qint64> etaSeconds{};
    std::optional<QString> etaHuman{};
    std::optional<qint64> sumPrepSeconds{};
    std::optional<bool> isEmporter{};
    // A table number, or the label of a group of linked tables.
    std::optional<QString> tableLabel{};
    QStringList tableIds{};
    WsServiceDispatchCounts counts{};
    QList<WsServiceDispatchItem> items{};

    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const WsServiceDispatchTournee&) const = default;
};

using WsServiceDispatchTournees = QList<WsServiceDispatchTournee>;

// Units per station of some lines: quantities of the lines whose `poste` is "BAR" or "CUISINE",
// in any case.
WsServiceDispatchCounts countsFromItems(const QList<WsServiceDispatchItem>& items);

// The snapshot or the view.
struct WsServiceDispatch {
    std::optional<QString> generatedAt{};
    // Runs to take to the tables now (in the view: neither at the counter nor click-and-collect).
    std::optional<WsServiceDispatchTournees> readyNow{};
    // View only: ready runs with a pickup code, served at the counter.
    std::optional<WsServiceDispatchTournees> servedCounter{};
    // View only: ready take-away runs with a pickup code.
    std::optional<WsServiceDispatchTournees> clickAndCollect{};
    std::optional<WsServiceDispatchTournees> readySoon{};

    // Keys as the service page's other readers know them ("ServedCounter" with a capital S).
    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const WsServiceDispatch&) const = default;
};

}  // namespace tavik
