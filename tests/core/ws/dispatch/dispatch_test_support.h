/*
 * Builds dispatch items and runs for tests from a few arguments, and lets GoogleTest print them as
 * JSON when a comparison fails. Items made by one helper are passed to the other, which derives
 * the run's counts from them. The functions are inline so that several test sources can include
 * them.
 */
#pragma once

// Shared by the dispatch tests: frames written as JSON text, and readable failure messages.

#include "core/utils/json.h"
#include "core/ws/dispatch/ws_service_dispatch.h"
#include "support/qt_printers.h"

#include <ostream>

namespace tavik {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must sit in the
// namespace of the types and not in dispatch_test.
inline void PrintTo(const WsServiceDispatch& value, std::ostream* os) {
    *os << value.toJson().toText().toStdString();
}
inline void PrintTo(const WsServiceDispatchTournee& value, std::ostream* os) {
    *os << value.toJson().toText().toStdString();
}
inline void PrintTo(const WsServiceDispatchItem& value, std::ostream* os) {
    *os << value.toJson().toText().toStdString();
}

namespace dispatch_test {

inline Json frame(const char* json) {
    return Json::parse(json);
}

// A dish line with the fields the view builder looks at.
inline WsServiceDispatchItem line(const char* produit, QStringList ids, QStringList clients = {},
                                  std::optional<QString> pickup = std::nullopt) {
    WsServiceDispatchItem item;
    item.produitId = QString::fromUtf8(produit);
    item.nomProduit = QStringLiteral("Produit ") + QString::fromUtf8(produit);
    item.poste = QStringLiteral("CUISINE");
    item.isMenu = false;
    // The size must be read before ids is moved away on the next line; three ids give a quantity
    // of 3.
    item.quantite = ids.size();
    item.contenirIds = std::move(ids);
    item.clients = std::move(clients);
    item.pickupCode = std::move(pickup);
    item.tempsPreparation = 300;
    item.tempsCuisson = 120;
    return item;
}

inline WsServiceDispatchTournee run(const char* tourneeId, const char* commandeId, const char* firstUpdatedAt,
                                    QList<WsServiceDispatchItem> items, const char* lane = kLaneReadyNow) {
    WsServiceDispatchTournee t;
    t.lane = QString::fromLatin1(lane);
    t.tourneeId = QString::fromUtf8(tourneeId);
    // A null pointer leaves the field as constructed instead of assigning a text to it.
    if (commandeId) {
        t.commandeId = QString::fromUtf8(commandeId);
    }
    if (firstUpdatedAt) {
        t.firstUpdatedAt = QString::fromUtf8(firstUpdatedAt);
    }
    t.items = std::move(items);
    // Counted from t.items because items has just been moved from.
    t.counts = countsFromItems(t.items);
    return t;
}

}  // namespace dispatch_test
}  // namespace tavik
