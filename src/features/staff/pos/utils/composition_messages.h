#pragma once

// The texts the till's composition sheets show: a section's rule line, and what keeps a
// customised product or a menu from going to the cart.

#include "core/utils/json.h"
#include "features/staff/pos/models/till_catalog.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavik::pos {

// "Choisissez entre 1 et 3", "Choisissez-en 2", or the maximum alone when min > max.
QString compositionRuleLine(qint64 minimum, qint64 maximum);

// The first product section whose total breaks its rule (sections without components skipped);
// `sectionTotal` gives a section's chosen total.
std::optional<QString> firstInvalidSectionMessage(const QList<ProductSection>& sections,
                                                  const std::function<qint64(const QString&)>& sectionTotal);

// The first menu section holding too few or too many products, then the first chosen product
// still incomplete; none when nothing is missing. `payload` is the menu being composed
// ([{"id_section", "produits": [...]}]) and `ready` the readiness by "<section>-<product>".
std::optional<QString> premierManqueMessage(const QList<MenuSection>& sections, JsonView payload,
                                            JsonView ready);

// The readiness recorded for a chosen menu product: true, false, or none when not chosen.
std::optional<bool> menuProductReadiness(JsonView ready, const QString& menuSectionId,
                                         const QString& productId);

}  // namespace tavik::pos
