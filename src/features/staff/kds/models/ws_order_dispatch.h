#pragma once

// The kitchen display's records: the open preparation runs as the pushed events built them, the
// pending cancellation requests on single units, and the cards made from them. Every record is a
// value: changes build new ones, and two records are equal when all their fields are.
//
// A line (WsOrderItem) stands for one or more units of one ordered product, each unit with its own
// order-line id in `contenirIds`, so that units can leave a line one by one.

#include "core/models/component.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::kds {

// A pending request to cancel one unit.
struct WsOrderCancelRequest {
    QString cancelRequestId{};
    QString contenirId{};
    QString commandeId{};
    QString produitNom{};
    QString targetChannel{};
    QString status{};
    QString reason{};
    QString requestedByType{};
    QString requestedByUserName{};
    QString createdAt{};

    bool operator==(const WsOrderCancelRequest&) const = default;
    // "WsOrderCancelRequest(cancelRequestId: ..., ...)", fields in declaration order.
    QString toString() const;
};

struct WsOrderItem {
    QStringList contenirIds{};
    QString produitId{};
    QString nomProduit{};
    QString categorie{};
    // The channel, upper-cased ("BAR" or "CUISINE").
    QString poste{};
    // Stations preparing the product; empty on the lines of the view.
    QStringList prepStations{};
    QString remarques{};
    bool isMenu = false;
    QString nomMenu{};
    QString date{};
    QString statutNom{};
    qint64 quantite = 0;
    QList<Component> component{};
    // Empty in the source; on the view's lines, the run the line comes from.
    QString tourneeId{};
    QString tourneeDate{};
    // View only: the line is one unit under a pending cancellation request.
    bool isCancelRequested = false;
    QString cancelRequestId{};
    QString cancelStatus{};
    QString cancelReason{};
    // Seconds.
    qint64 tempsPreparation = 0;
    qint64 tempsCuisson = 0;
    // ISO 8601; empty while cooking was not launched.
    QString launchedAt{};
    // View only: seconds of preparation of the waiting lines placed before this one in its run.
    qint64 startOffset = 0;
    bool remarqueCorrigee = false;
    QString remarqueCorrigeeAt{};

    bool operator==(const WsOrderItem&) const = default;
    QString toString() const;
};

// A preparation run (in the view: a card).
struct WsOrderTournee {
    // On an order card of the view: the merged runs' ids joined by ",".
    std::optional<QString> tourneeId{};
    std::optional<QString> commandeId{};
    std::optional<qint64> numeroTable{};
    std::optional<QString> numeroCommande{};
    std::optional<qint64> numeroTicket{};
    // ISO 8601 as sent; cards are ordered by comparing these texts.
    std::optional<QString> date{};
    bool isEmporter = false;
    QList<WsOrderItem> items{};
    qint64 countBar = 0;
    qint64 countCuisine = 0;
    qint64 countTotal = 0;
    std::optional<QString> tableLabel{};
    QStringList tableIds{};

    bool operator==(const WsOrderTournee&) const = default;
    QString toString() const;
};

struct WsOrderDispatch {
    QList<WsOrderTournee> tournees{};

    bool operator==(const WsOrderDispatch&) const = default;
    QString toString() const;
};

inline const QString kViewModeTournee = QStringLiteral("TOURNEE");
inline const QString kViewModeCommande = QStringLiteral("COMMANDE");
inline const QString kFilterAll = QStringLiteral("ALL");
inline const QString kPosteBar = QStringLiteral("BAR");
inline const QString kPosteCuisine = QStringLiteral("CUISINE");

struct WsOrderDispatchState {
    // The open runs, in order of arrival; only the event handlers change it.
    WsOrderDispatch source{};
    // In order of arrival.
    QList<WsOrderCancelRequest> cancelRequests{};
    // The cards shown: always buildOrderDispatchView over the other fields.
    WsOrderDispatch view{};
    // "TOURNEE": a card per run; exactly "COMMANDE": a card per order.
    QString viewMode = kViewModeTournee;
    // "ALL", "BAR" or "CUISINE", compared upper-cased.
    QString channelFilter = kFilterAll;
    // "ALL" or a preparation station's id.
    QString prepStationFilter = kFilterAll;

    bool operator==(const WsOrderDispatchState&) const = default;
    QString toString() const;
};

// Counts of a run's lines per channel: BAR, CUISINE and their sum (other channels not counted).
struct KdsChannelCounts {
    qint64 bar = 0;
    qint64 cuisine = 0;
    qint64 total() const { return bar + cuisine; }
};
KdsChannelCounts countByChannel(const QList<WsOrderItem>& items);
// The run with its three counts recomputed from its lines.
WsOrderTournee withCounts(WsOrderTournee tournee);

size_t qHash(const WsOrderCancelRequest& value, size_t seed = 0);
size_t qHash(const WsOrderItem& value, size_t seed = 0);
size_t qHash(const WsOrderTournee& value, size_t seed = 0);
size_t qHash(const WsOrderDispatch& value, size_t seed = 0);

}  // namespace tavik::kds
