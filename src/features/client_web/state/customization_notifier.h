#pragma once

// Holds the one composition in progress and decides whether it may be added. Refusals are silent:
// the state stays as it was and nothing is published; the controls disable what may not be done.
// Every operation publishes a new state built from copies.
//
//   auto& c = scope.notifier(customizationStateProvider);
//   c.ensureSectionRule(3, 1, sauces);  c.recomputeIsAddable();
//   c.setQty(ketchup, 2, 3, sauces);    // recomputes by itself

#include "features/client_web/models/customization_state.h"
#include "platform/state/notifier.h"

#include <QString>

namespace tavik::client_web {

class CustomizationNotifier : public Notifier<CustomizationState> {
  public:
    CustomizationState build(Ref& ref) override;

    void clear();

    // A customisable product outside a menu.
    void ensureSectionRule(int max, int min, const QString& sectionId);
    void setQty(const QString& inventoryItemId, int requested, int max, const QString& sectionId);
    void writeMonoSelection(const QString& inventoryItemId, const QString& sectionId);
    void recomputeIsAddable();

    // A product chosen in a menu.
    void initMenuSection(const QString& menuSectionId, const QString& produitId, const QString& sectionId,
                         int max, int min);
    void setMenuQty(const QString& inventoryItemId, const QString& menuSectionId, int requested,
                    const QString& produitId, const QString& sectionId, int max);
    void writeMenuMonoSelection(const QString& inventoryItemId, const QString& menuSectionId,
                                const QString& produitId, const QString& sectionId);
    void recomputeIsAddableMenu(const QString& menuSectionId, const QString& produitId);
    void setMenuProductRemark(const QString& menuSectionId, const QString& produitId, const QString& remark);

    // The menu's sections.
    void registerMenuSectionRule(int max, const QString& menuSectionId, int min);
    void menuSelectProduct(bool estPersonnalisable, const QString& menuSectionId, const QString& produitId,
                           int max);
    void menuDeselectProduct(const QString& menuSectionId, const QString& produitId, int max);
    void recomputeAddableMenuLevel();

  private:
    // Applies a quantity change; false when refused (or, in a menu, unchanged).
    bool applyQty(const QString& inventoryItemId, int requested, int max, const QString& sectionId,
                  bool skipUnchanged);
    void applyMonoSelection(const QString& inventoryItemId, const QString& sectionId);
    void syncMenuBodiesFromLocal(const QString& menuSectionId, const QString& produitId);
    bool isProductReadyForMenuKey(const CustomizationState& s, const QString& key) const;
    bool allMenuSectionsRespectRules(const CustomizationState& s) const;
};

extern const NotifierProvider<CustomizationNotifier> customizationStateProvider;

// The body list without the entry of (section, item), then with a new one at the end when the
// quantity is 1 or more.
QList<BodyListChoice> upsertBody(QList<BodyListChoice> body, const QString& sectionId,
                                 const QString& inventoryItemId, int quantite);

}  // namespace tavik::client_web
