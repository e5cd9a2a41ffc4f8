#pragma once

// Small builders for the kitchen display's tests: frames from JSON text, lines and runs.

#include "core/utils/json.h"
#include "features/staff/kds/models/ws_order_dispatch.h"

#include <QString>
#include <QStringList>

namespace tavik::kds::test {

inline Json frame(const char* json) {
    return Json::parse(json);
}

inline WsOrderItem line(const char* produit, QStringList ids, const char* poste = "CUISINE") {
    WsOrderItem item;
    item.produitId = QString::fromUtf8(produit);
    item.nomProduit = QString::fromUtf8(produit);
    item.poste = QString::fromUtf8(poste);
    item.quantite = ids.size();
    item.contenirIds = std::move(ids);
    return item;
}

inline WsOrderTournee run(const char* tourneeId, const char* commandeId, const char* date,
                          QList<WsOrderItem> items) {
    WsOrderTournee t;
    if (*tourneeId) {
        t.tourneeId = QString::fromUtf8(tourneeId);
    }
    if (*commandeId) {
        t.commandeId = QString::fromUtf8(commandeId);
    }
    if (*date) {
        t.date = QString::fromUtf8(date);
    }
    t.items = std::move(items);
    return withCounts(std::move(t));
}

// The ids of each line of a card, in order: {"a,b", "c"}.
inline QStringList lineIds(const WsOrderTournee& t) {
    QStringList out;
    for (const WsOrderItem& i : t.items) {
        out.append(i.contenirIds.join(QLatin1Char(',')));
    }
    return out;
}

}  // namespace tavik::kds::test
