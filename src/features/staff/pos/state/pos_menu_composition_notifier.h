#pragma once

// The one holder of menu composition and product customisation at the till. A menu being
// composed is a menu line of the cart's draft; its choices are kept here in the draft's menu
// format (the payload) and written into that line when the menu is added. A customisable product
// sold on its own is composed in the same state, then handed to the cart.
//
// Keys: a product chosen in a menu section is filed under "<menu section id>-<product id>"; a
// component under "<product section id>-<component id>". Inside a menu the component quantities,
// section totals, one-choice picks and chosen entries of each product are kept under its
// product-in-menu key (menuLive), so the same product chosen in two sections keeps its own
// components in each; the plain maps (qtyByItem, sectionTotals, monoSelection, bodyListChoices)
// serve the product customised on its own. Rules of product sections (sectionRules) are shared.
//
// Nothing here fails on malformed content: entries of the wrong kind are skipped, unreadable
// numbers count as 0 and absent rules impose nothing. A section rule is satisfied by a count c
// when c >= min and, when max > 0, c <= max.

#include "core/utils/json.h"
#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/notifier.h"

#include <QString>

#include <optional>

namespace tavik::pos {

class PosCartNotifier;

struct PosMenuCompositionState {
    // Index of the menu line being composed in the draft's items; -1 when none.
    qint64 menuDraftItemIndex = -1;
    // [{"id_section", "produits": [{"id_produit", "remarques", "components": [...]}]}]
    Json menuSectionsPayload = Json::array();
    // Product-in-menu key -> list of its component entries.
    Json menuBodies = Json::object();
    // Product-in-menu key -> remark.
    Json menuRemarks = Json::object();
    // Product-in-menu key -> ids of its registered product sections, in order, no repeats.
    Json menuProductSections = Json::object();
    // Product-in-menu key -> whether that chosen product is complete.
    Json menuProductReady = Json::object();
    // Menu section id -> product chosen in a one-choice section.
    Json menuSelBySection = Json::object();
    // Menu section id -> {"min": real, "max": real}.
    Json menuSectionRules = Json::object();
    // Product section id -> {"min": integer, "max": integer}.
    Json sectionRules = Json::object();
    // Component key -> quantity, for the product customised on its own.
    Json qtyByItem = Json::object();
    // Product section id -> total quantity, for the product customised on its own.
    Json sectionTotals = Json::object();
    // Product section id -> component chosen in a one-choice section.
    Json monoSelection = Json::object();
    // Component entries {"inventory_item_id", "section_component_id", "quantite"} chosen for the
    // product customised on its own.
    Json bodyListChoices = Json::array();
    // Whether the composition shown can be confirmed.
    bool isAddableToCart = false;
    // Product-in-menu key -> {"qtyByItem", "sectionTotals", "monoSelection", "bodyListChoices"}
    // of that product inside the menu.
    Json menuLive = Json::object();

    QString toString() const;
    bool operator==(const PosMenuCompositionState&) const = default;
};

class PosMenuCompositionNotifier : public Notifier<PosMenuCompositionState> {
  public:
    PosMenuCompositionState build(Ref& ref) override;

    // ---- start, rules and readiness ----
    void resetForInit();
    // Appends an empty menu line for `menuId` to the draft (whose table becomes `tableId`) and
    // starts a fresh composition for it.
    void orderMenuStart(const QString& menuId, const QString& tableId);
    // Registers a product section of a product chosen in a menu, with its rule, then recomputes
    // that product's readiness.
    void menuInitAll(const QString& menuSectionId, const QString& productId, const QString& productSectionId,
                     qint64 sectionMax, qint64 sectionMin);
    void ensureMenuSectionRule(const QString& menuSectionId, double minimum, double maximum);
    bool existsInPayload(const QString& menuSectionId, const QString& productId) const;
    bool computeReadyFromBodies(bool customisable, const QString& productId,
                                const QString& menuSectionId) const;
    bool computeReadyForMenuKey(const QString& key) const;
    void setReadyForKey(const QString& key, bool ready);
    void removeReadyForKey(const QString& key);
    void refreshReadyFromCurrentData(bool customisable, const QString& productId,
                                     const QString& menuSectionId);
    bool allSelectedProductsReady();
    bool allMenuSectionsRespectRules() const;
    void recomputeAddableToCart();

    // ---- menu editing ----
    // Chooses a product in a menu section (a one-choice section replaces its pick; a multi-choice
    // one refuses a choice beyond its maximum, logged). The entry takes the remark and components
    // kept for that product in that section.
    void menuSelectProduct(const QString& menuSectionId, const QString& productId, bool customisable,
                           const std::optional<QString>& remark, double sectionMax);
    // Removes it; its remark and components are kept for a later choice.
    void menuDeselectProduct(const QString& menuSectionId, const QString& productId, double sectionMax);
    void menuSetQty(const QString& componentId, const QString& menuSectionId, qint64 quantity,
                    const QString& productId, const QString& productSectionId, qint64 sectionMax);
    void menuWriteMonoSelection(const QString& componentId, const QString& menuSectionId,
                                const QString& productId, const QString& productSectionId);
    void setProductRemark(const QString& productId, const QString& remark, const QString& menuSectionId);
    // Writes the payload into the draft's menu line; nothing when the line is not there.
    void orderMenuSyncToDraft();
    // Removes the menu line being composed (when it is one) and resets the composition.
    void orderMenuCancel();
    // After an operator unlock: keeps a menu already written, removes an unfinished one.
    void reprendreApresVerrou();
    // The product sheet to open before a customisable product is chosen from a menu row: none
    // when the product is already chosen in that section or is not customisable.
    std::optional<CatalogItem> menuRowItemToCustomise(const QString& menuSectionId,
                                                      const MenuChoice& choice) const;

    // What the product sheet shows for a product inside the menu.
    qint64 menuQtyFor(const QString& menuSectionId, const QString& productId, const QString& productSectionId,
                      const QString& componentId) const;
    qint64 menuSectionTotalFor(const QString& menuSectionId, const QString& productId,
                               const QString& productSectionId) const;
    QString menuMonoSelectionFor(const QString& menuSectionId, const QString& productId,
                                 const QString& productSectionId) const;
    QString menuRemarkFor(const QString& menuSectionId, const QString& productId) const;

    // ---- a product customised on its own ----
    // Clears the product choices and recomputes isAddableToCart (true while no rule is stored).
    void resetProductComposition();
    void ensureProductSectionRule(qint64 sectionMax, qint64 sectionMin, const QString& productSectionId);
    void productSetQty(const QString& componentId, qint64 quantity, qint64 sectionMax,
                       const QString& productSectionId);
    void productWriteMonoSelection(const QString& componentId, const QString& productSectionId);
    qint64 readSectionTotalFor(const QString& productSectionId) const;
    qint64 readQtyFor(const QString& componentKey) const;

    // True once the menu being composed was written into the draft.
    bool menuSynced() const { return menuSynced_; }

    static QString productInMenuKey(const QString& menuSectionId, const QString& productId);
    static QString componentKey(const QString& productSectionId, const QString& componentId);

  private:
    PosCartNotifier& cart();
    void menuRecomputeIsAddableAndSync(const QString& menuSectionId, const QString& productId);
    void productRecomputeIsAddable();

    bool menuSynced_ = false;
};

extern const NotifierProvider<PosMenuCompositionNotifier> posMenuCompositionProvider;

}  // namespace tavik::pos
