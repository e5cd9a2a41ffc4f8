#pragma once

// The orders' way through the kitchen and the floor: lines sent to preparation become a run of
// the kitchen display (one unit per dish to make), units marked ready make their lines ready
// for the guest's tracking and a run of the service page, both under the order's own number.

#include "backend/demo_backend.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tavik::demo::kitchen_runs {

// Stores the kitchen's run for the order's lines just sent and pushes it to the preparation
// screens ("new_order_batch"). The lines are `contenir` rows: a product (`qty` units) or a menu
// (one unit per dish chosen). Returns the run as stored.
QJsonObject dispatch(DemoBackend& backend, const QJsonObject& order, const QList<QJsonObject>& sent);

// The kitchen marked these units ready: each order line none of whose units is left in the
// kitchen becomes ready to serve, and the units join a run of the service page, which is pushed
// again. Units of runs the seed made without order lines still reach the service page.
void unitsReady(DemoBackend& backend, const QString& restoId, const QSet<QString>& units,
                const QList<QJsonObject>& runsBefore);

// A line given back to its guest leaves what the kitchen has to prepare: its units leave the
// kitchen's runs (a run left empty goes), a line still in preparation reads as refunded, and the
// kitchen's screens are told. A line already made or served is left as it is.
void dropRefundedLine(DemoBackend& backend, const QString& restoId, const QString& lineId);

// The components chosen for a product ({"inventory_item_id", "section_component_id", "quantite"}
// as the till and the guests send them), as the kitchen, the service page and the table summary
// read a composition: one entry per section of the product, its name and the chosen articles
// ({"section", "ingredients": [{"ingredient", "quantite"}]}), in the product's section order.
QJsonArray componentsOf(DemoBackend& backend, const QString& produitId, const QJsonArray& chosen);

// The order line a kitchen unit stands for: the line's own id, or the line's id and "-<n>".
bool unitOfLine(const QString& unitId, const QString& lineId);

// The order line (a `contenir` row) a unit is of, if any.
std::optional<QJsonObject> lineOfUnit(DemoBackend& backend, const QString& unitId);

// The seed names a run of the kitchen or of the service page by its order and, for each line or
// item, the units it holds (and its own times); the rest is read from the order and its lines as
// for a run the till sends: the order's number and place, each dish's product, station, times,
// remark and components. A run already whole, or whose order or unit is unknown, is left as it
// is (the seed's test then names it).
QJsonObject seededKitchenRun(DemoBackend& backend, QJsonObject run);
QJsonObject seededServiceRun(DemoBackend& backend, QJsonObject run);

}  // namespace tavik::demo::kitchen_runs

namespace tavik::demo {
// The dispatch as the server pushes it with "server_dispatch_and_eta" (the service area).
QJsonObject serviceDispatchDocument(DemoBackend& backend, const QString& restoId);
}  // namespace tavik::demo
