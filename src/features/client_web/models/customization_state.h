#pragma once

// The one composition in progress on the customer pages: a customisable product (components with
// a quantity, within each component section's bounds) or a menu (products chosen per section, each
// customisable one composed the same way, each with a remark). Never stored.

#include "core/utils/json.h"
#include "features/client_web/models/composition_records.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tavik::client_web {

// The bounds of a section: the least total that satisfies it, and the greatest allowed (0 or less:
// no upper bound).
struct SectionRule {
    int min = 0;
    int max = 0;

    bool operator==(const SectionRule&) const = default;
};

// Item keys are "<component section id>-<inventory item id>", menu product keys
// "<menu section id>-<product id>".
struct CustomizationState {
    // What it answers depends on the last recomputation (product, one menu product, whole menu).
    bool isAddableToCart = false;
    QMap<QString, int> qtyByItem{};
    QMap<QString, int> sectionTotals{};
    QMap<QString, QString> monoSelection{};
    QMap<QString, SectionRule> sectionRules{};
    // One entry per item key with a quantity of 1 or more, in the order of their last change.
    QList<BodyListChoice> bodyListChoices{};
    QMap<QString, QStringList> menuProductSections{};
    QMap<QString, bool> menuProductReady{};
    QMap<QString, QList<BodyListChoice>> menuBodies{};
    // The menu's request body: {"id_section", "produits": [{"id_produit", "remarques",
    // "components"}]} per section touched, in the order first touched.
    QList<Json> menuSectionsPayload{};
    QMap<QString, QString> menuRemarks{};
    QMap<QString, QString> menuSelBySection{};
    QMap<QString, SectionRule> menuSectionRules{};

    bool operator==(const CustomizationState&) const = default;
};

// "<first>-<second>".
QString compositionKey(const QString& first, const QString& second);

}  // namespace tavik::client_web
