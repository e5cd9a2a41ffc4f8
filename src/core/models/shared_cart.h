#pragma once

// The lines of a table's order as the customer pages and the bill screens show them: the shared
// cart split by customer, each line with the components of a customised product or the sections
// and choices of a menu. Every key may be missing or null (empty text, false, 0, empty list); a
// present key of another type fails the read. Amounts in decimal text stay the server's text.

#include "core/models/order_line.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

namespace tavik {

// One component of a customised product.
struct ComponentsSharedResp {
    QString sectionComponentId{};
    QString inventoryItemId{};
    QString nom{};
    qint64 quantite = 0;
    double prixUnitaire = 0;
    double total = 0;

    static ComponentsSharedResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const ComponentsSharedResp&) const = default;
};

// Supplements of a menu choice.
struct Extras {
    double menuPrixExtra = 0;
    double componentsExtra = 0;
    double totalExtra = 0;

    static Extras fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const Extras&) const = default;
};

// One product chosen in a menu section.
struct Choix {
    QString contenirId{};
    QString produitId{};
    QString nom{};
    QString description{};
    QString remarques{};
    double tauxTva = 0;
    double prixCatalogueTtc = 0;
    double prixMenuPartTtc = 0;
    Extras extras{};
    double totalTtc = 0;
    QList<ComponentsSharedResp> components{};

    static Choix fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const Choix&) const = default;
};

// One section of a menu line.
struct SectionsSharedResp {
    QString sectionId{};
    QString nom{};
    qint64 minChoix = 0;
    qint64 maxChoix = 0;
    QList<Choix> choix{};

    static SectionsSharedResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const SectionsSharedResp&) const = default;
};

// One ordered line, and one customer's part of the cart.
using Items = OrderLine<ComponentsSharedResp, SectionsSharedResp>;
using SharedCartSection = PayerSection<Items>;

extern template struct OrderLine<ComponentsSharedResp, SectionsSharedResp>;
extern template struct PayerSection<Items>;

// The shared cart of a table.
struct SharedCartResp {
    QString total{};
    QList<SharedCartSection> sections{};
    double depositCreditRemaining = 0;

    static SharedCartResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const SharedCartResp&) const = default;
};

}  // namespace tavik
