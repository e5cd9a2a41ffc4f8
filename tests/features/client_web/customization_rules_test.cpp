/*
 * Runs the customisation notifier through short sequences of operations and checks the state each
 * one leaves. Dish sections are driven by quantities and single choices, menus by selecting
 * products and then composing them, and both feed a body or payload kept beside the counters.
 * Every sequence gets a new container, and a listener counts published states so that a refused
 * step can be shown to publish nothing. Menu addability is refreshed by an explicit recompute at
 * the end of a sequence, since selecting a product doesn't touch it.
 */
#include "features/client_web/state/customization_notifier.h"
#include "platform/state/provider_container.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using Step = std::function<void(CustomizationNotifier&)>;
using Check = std::function<void(const CustomizationState&)>;

// The products chosen in a section of the menu's payload, in order.
QStringList chosenIn(const CustomizationState& s, const QString& section) {
    for (const Json& object : s.menuSectionsPayload) {
        if (object["id_section"].toString() == section) {
            QStringList ids;
            for (qsizetype i = 0; i < object["produits"].size(); ++i) {
                ids << object["produits"].at(i)["id_produit"].toString();
            }
            return ids;
        }
    }
    // A marker instead of an empty list, so that a section missing from the payload can't pass for
    // one that was emptied.
    return {u"(no section)"_s};
}

BodyListChoice choice(const QString& item, const QString& section, qint64 quantite) {
    return BodyListChoice{.inventoryItemId = item, .sectionComponentId = section, .quantite = quantite};
}

// One scenario: the steps run in order on the same notifier, and the check sees only the state
// after the last one.
struct Case {
    const char* name;
    QList<Step> steps;
    Check check;
    // Whether the last step published nothing.
    bool lastStepSilent = false;
};

TEST(CustomizationRulesTest, SequencesOfOperations) {
    const Case cases[] = {
        {"a negative quantity stores 0 and drops the body entry",
         {[](auto& c) { c.setQty(u"ketchup"_s, 2, 3, u"sauces"_s); },
          [](auto& c) { c.setQty(u"ketchup"_s, -1, 3, u"sauces"_s); }},
         [](const CustomizationState& s) {
             // Quantities are keyed by section and item. The fallback of -9 tells a stored 0 from
             // a missing key: the item stays in the map at 0 while its body entry disappears.
             EXPECT_EQ(s.qtyByItem.value(u"sauces-ketchup"_s, -9), 0);
             EXPECT_EQ(s.sectionTotals.value(u"sauces"_s), 0);
             EXPECT_TRUE(s.bodyListChoices.isEmpty());
         }},
        {"a quantity above a positive maximum is lowered to it",
         {[](auto& c) { c.setQty(u"ketchup"_s, 7, 3, u"sauces"_s); }},
         [](const CustomizationState& s) {
             // A single item asking for more than the maximum is lowered, 7 to 3, and the body
             // receives the lowered quantity.
             EXPECT_EQ(s.qtyByItem.value(u"sauces-ketchup"_s), 3);
             EXPECT_EQ(s.bodyListChoices, QList<BodyListChoice>{choice(u"ketchup"_s, u"sauces"_s, 3)});
         }},
        {"a full section refuses an increase silently",
         {[](auto& c) { c.setQty(u"ketchup"_s, 2, 3, u"sauces"_s); },
          [](auto& c) { c.setQty(u"mayo"_s, 1, 3, u"sauces"_s); },
          [](auto& c) { c.setQty(u"mayo"_s, 2, 3, u"sauces"_s); }},
         [](const CustomizationState& s) {
             // Ketchup 2 and mayo 1 already fill the maximum of 3. Raising mayo to 2 would make 4,
             // so the step is dropped whole and mayo stays at 1.
             EXPECT_EQ(s.sectionTotals.value(u"sauces"_s), 3);
             EXPECT_EQ(s.qtyByItem.value(u"sauces-mayo"_s), 1);
         },
         true},
        {"a full section accepts a decrease, entries in order of their last change",
         {[](auto& c) { c.setQty(u"ketchup"_s, 2, 3, u"sauces"_s); },
          [](auto& c) { c.setQty(u"mayo"_s, 1, 3, u"sauces"_s); },
          [](auto& c) { c.setQty(u"ketchup"_s, 1, 3, u"sauces"_s); }},
         [](const CustomizationState& s) {
             // Lowering ketchup from 2 to 1 brings the total from 3 to 2. Its body entry moves
             // behind mayo, because a changed entry goes to the end instead of being updated in
             // place.
             EXPECT_EQ(s.sectionTotals.value(u"sauces"_s), 2);
             EXPECT_EQ(s.bodyListChoices, (QList<BodyListChoice>{choice(u"mayo"_s, u"sauces"_s, 1),
                                                                 choice(u"ketchup"_s, u"sauces"_s, 1)}));
         }},
        {"a maximum of 0 sets no bound; a 0/0 rule is never stored and never blocks",
         {[](auto& c) { c.ensureSectionRule(0, 0, u"extras"_s); },
          [](auto& c) { c.setQty(u"oeuf"_s, 9, 0, u"extras"_s); }},
         [](const CustomizationState& s) {
             // No rule is kept for 0/0, so nothing is left to block the cart, and the quantity of
             // 9 passes because a maximum of 0 is not a limit.
             EXPECT_TRUE(s.sectionRules.isEmpty());
             EXPECT_EQ(s.qtyByItem.value(u"extras-oeuf"_s), 9);
             EXPECT_TRUE(s.isAddableToCart);
         }},
        {"a required section blocks until satisfied",
         {[](auto& c) { c.ensureSectionRule(1, 1, u"cuisson"_s); }, [](auto& c) { c.recomputeIsAddable(); }},
         [](const CustomizationState& s) { EXPECT_FALSE(s.isAddableToCart); }},
        {"switching a single choice from A to B",
         {[](auto& c) { c.ensureSectionRule(1, 1, u"cuisson"_s); },
          [](auto& c) { c.writeMonoSelection(u"saignant"_s, u"cuisson"_s); },
          [](auto& c) { c.writeMonoSelection(u"apoint"_s, u"cuisson"_s); }},
         [](const CustomizationState& s) {
             // The previous choice is reset to 0, not removed, and the total stays at 1 instead of
             // growing to 2. Just the new choice remains in the body.
             EXPECT_EQ(s.qtyByItem.value(u"cuisson-saignant"_s, -9), 0);
             EXPECT_EQ(s.qtyByItem.value(u"cuisson-apoint"_s), 1);
             EXPECT_EQ(s.sectionTotals.value(u"cuisson"_s), 1);
             EXPECT_EQ(s.bodyListChoices, QList<BodyListChoice>{choice(u"apoint"_s, u"cuisson"_s, 1)});
             EXPECT_TRUE(s.isAddableToCart);
         }},
        {"an unchanged menu quantity publishes nothing",
         {[](auto& c) { c.setMenuQty(u"ketchup"_s, u"plat"_s, 1, u"burger"_s, u"sauces"_s, 2); },
          [](auto& c) { c.setMenuQty(u"ketchup"_s, u"plat"_s, 1, u"burger"_s, u"sauces"_s, 2); }},
         [](const CustomizationState& s) { EXPECT_EQ(s.qtyByItem.value(u"sauces-ketchup"_s), 1); },
         true},
        {"a menu product with a required single choice is ready with exactly one",
         {[](auto& c) { c.menuSelectProduct(true, u"plat"_s, u"burger"_s, 1); },
          [](auto& c) { c.initMenuSection(u"plat"_s, u"burger"_s, u"cuisson"_s, 1, 1); }},
         [](const CustomizationState& s) {
             // Registering a section that requires one choice takes readiness away from the
             // selected product until that choice is made; without a section it would be ready, as
             // a later case shows.
             EXPECT_FALSE(s.menuProductReady.value(u"plat-burger"_s));
             EXPECT_FALSE(s.isAddableToCart);
         }},
        {"choosing its cuisson makes it ready and copies the components into the payload",
         {[](auto& c) { c.menuSelectProduct(true, u"plat"_s, u"burger"_s, 1); },
          [](auto& c) { c.initMenuSection(u"plat"_s, u"burger"_s, u"cuisson"_s, 1, 1); },
          [](auto& c) { c.writeMenuMonoSelection(u"apoint"_s, u"plat"_s, u"burger"_s, u"cuisson"_s); }},
         [](const CustomizationState& s) {
             EXPECT_TRUE(s.menuProductReady.value(u"plat-burger"_s));
             // The same choice is held twice: in the product's components inside the payload, and
             // in menuBodies under its section-product key.
             const JsonView components = s.menuSectionsPayload.at(0)["produits"].at(0)["components"];
             ASSERT_EQ(components.size(), 1);
             EXPECT_EQ(components.at(0)["inventory_item_id"].toString(), u"apoint"_s);
             EXPECT_EQ(s.menuBodies.value(u"plat-burger"_s),
                       QList<BodyListChoice>{choice(u"apoint"_s, u"cuisson"_s, 1)});
         }},
        {"a customisable product selected before any section is ready",
         {[](auto& c) { c.menuSelectProduct(true, u"plat"_s, u"burger"_s, 1); }},
         [](const CustomizationState& s) {
             // With no section registered yet, nothing is required of the product. Readiness holds
             // per product, and the menu as a whole is still not addable.
             EXPECT_TRUE(s.menuProductReady.value(u"plat-burger"_s));
             EXPECT_FALSE(s.isAddableToCart) << "selecting touches no addability";
         }},
        {"a third product in a section of two is refused",
         {[](auto& c) { c.menuSelectProduct(false, u"boissons"_s, u"eau"_s, 2); },
          [](auto& c) { c.menuSelectProduct(false, u"boissons"_s, u"cafe"_s, 2); },
          [](auto& c) { c.menuSelectProduct(false, u"boissons"_s, u"the"_s, 2); }},
         [](const CustomizationState& s) {
             // With a maximum of 2 the third product is turned away and the first two keep their
             // order. A maximum of 1 behaves differently and replaces the product already there.
             EXPECT_EQ(chosenIn(s, u"boissons"_s), (QStringList{u"eau"_s, u"cafe"_s}));
         },
         true},
        {"selecting again a product already present neither duplicates nor rewrites it",
         {[](auto& c) { c.menuSelectProduct(false, u"boissons"_s, u"eau"_s, 0); },
          [](auto& c) { c.setMenuProductRemark(u"boissons"_s, u"eau"_s, u"sans glace"_s); },
          [](auto& c) { c.menuSelectProduct(false, u"boissons"_s, u"eau"_s, 0); }},
         [](const CustomizationState& s) {
             // The maximum of 0 rules out a full section as the reason for the silence: the
             // product is recognised as present, and its remark survives.
             EXPECT_EQ(chosenIn(s, u"boissons"_s), QStringList{u"eau"_s});
             EXPECT_EQ(s.menuSectionsPayload.at(0)["produits"].at(0)["remarques"].toString(),
                       u"sans glace"_s);
         },
         true},
        {"B after A in a single-choice section keeps A's composition aside",
         {[](auto& c) { c.menuSelectProduct(true, u"plat"_s, u"burger"_s, 1); },
          [](auto& c) { c.initMenuSection(u"plat"_s, u"burger"_s, u"cuisson"_s, 1, 1); },
          [](auto& c) { c.writeMenuMonoSelection(u"apoint"_s, u"plat"_s, u"burger"_s, u"cuisson"_s); },
          [](auto& c) { c.setMenuProductRemark(u"plat"_s, u"burger"_s, u"sans oignon"_s); },
          [](auto& c) { c.menuSelectProduct(false, u"plat"_s, u"salade"_s, 1); }},
         [](const CustomizationState& s) {
             // The replaced product leaves the payload and the readiness map, but its remark and
             // body stay stored under plat-burger, ready for a later return.
             EXPECT_EQ(chosenIn(s, u"plat"_s), QStringList{u"salade"_s});
             EXPECT_FALSE(s.menuProductReady.contains(u"plat-burger"_s));
             EXPECT_EQ(s.menuRemarks.value(u"plat-burger"_s), u"sans oignon"_s);
             EXPECT_FALSE(s.menuBodies.value(u"plat-burger"_s).isEmpty());
             EXPECT_EQ(s.menuSelBySection.value(u"plat"_s), u"salade"_s);
         }},
        {"deselected then selected again, a product gets back its composition and remark",
         {[](auto& c) { c.menuSelectProduct(true, u"plat"_s, u"burger"_s, 1); },
          [](auto& c) { c.initMenuSection(u"plat"_s, u"burger"_s, u"cuisson"_s, 1, 1); },
          [](auto& c) { c.writeMenuMonoSelection(u"apoint"_s, u"plat"_s, u"burger"_s, u"cuisson"_s); },
          [](auto& c) { c.setMenuProductRemark(u"plat"_s, u"burger"_s, u"sans oignon"_s); },
          [](auto& c) { c.menuDeselectProduct(u"plat"_s, u"burger"_s, 1); },
          [](auto& c) { c.menuSelectProduct(true, u"plat"_s, u"burger"_s, 1); }},
         [](const CustomizationState& s) {
             // Reads the payload, not the side maps, to show that the stored remark and component
             // were copied back into the newly created product entry, and that the product is
             // ready without choosing again.
             const JsonView product = s.menuSectionsPayload.at(0)["produits"].at(0);
             EXPECT_EQ(product["remarques"].toString(), u"sans oignon"_s);
             EXPECT_EQ(product["components"].size(), 1);
             EXPECT_TRUE(s.menuProductReady.value(u"plat-burger"_s));
         }},
        {"a section emptied is still sent; one never touched is not",
         {[](auto& c) { c.registerMenuSectionRule(1, u"dessert"_s, 0); },
          [](auto& c) { c.menuSelectProduct(false, u"entree"_s, u"soupe"_s, 1); },
          [](auto& c) { c.menuDeselectProduct(u"entree"_s, u"soupe"_s, 1); },
          [](auto& c) { c.recomputeAddableMenuLevel(); }},
         [](const CustomizationState& s) {
             // Dessert has only a registered rule, which creates no payload entry. Entree keeps
             // its entry with an empty product list, and dessert's minimum of 0 leaves the menu
             // addable.
             ASSERT_EQ(s.menuSectionsPayload.size(), 1);
             EXPECT_EQ(chosenIn(s, u"entree"_s), QStringList{});
             EXPECT_FALSE(s.menuSelBySection.contains(u"entree"_s));
             EXPECT_TRUE(s.isAddableToCart);
         }},
        {"a required menu section without any product makes the menu not addable",
         {[](auto& c) { c.registerMenuSectionRule(1, u"plat"_s, 1); },
          [](auto& c) { c.menuSelectProduct(false, u"entree"_s, u"soupe"_s, 1); },
          [](auto& c) { c.recomputeAddableMenuLevel(); }},
         [](const CustomizationState& s) { EXPECT_FALSE(s.isAddableToCart); }},
        {"a whole menu within its bounds and ready is addable",
         {[](auto& c) { c.registerMenuSectionRule(1, u"plat"_s, 1); },
          [](auto& c) { c.menuSelectProduct(true, u"plat"_s, u"burger"_s, 1); },
          [](auto& c) { c.initMenuSection(u"plat"_s, u"burger"_s, u"cuisson"_s, 1, 1); },
          [](auto& c) { c.writeMenuMonoSelection(u"apoint"_s, u"plat"_s, u"burger"_s, u"cuisson"_s); },
          [](auto& c) { c.recomputeAddableMenuLevel(); }},
         [](const CustomizationState& s) { EXPECT_TRUE(s.isAddableToCart); }},
        {"right after clearing nothing is addable, even an all-optional menu",
         {[](auto& c) { c.registerMenuSectionRule(2, u"boissons"_s, 0); }, [](auto& c) { c.clear(); }},
         [](const CustomizationState& s) { EXPECT_EQ(s, CustomizationState{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new container for each case, so no selection or rule passes from one sequence to the
        // next.
        ProviderContainer container;
        auto& notifier = container.notifier(customizationStateProvider);
        int published = 0;
        auto listening =
            container.listen(customizationStateProvider, [&](const CustomizationState&) { ++published; });
        for (qsizetype i = 0; i < c.steps.size(); ++i) {
            // Taken before each step, so the comparison covers that step alone and ignores what
            // earlier ones published.
            const int before = published;
            c.steps[i](notifier);
            // Only the last step can be declared silent; the steps before it set the scene and are
            // expected to publish.
            if (i == c.steps.size() - 1 && c.lastStepSilent) {
                EXPECT_EQ(published, before) << "the refused step published a state";
            }
        }
        c.check(container.read(customizationStateProvider));
    }
}

// States are compared by content, not by the path that led there: going to 3 and back to 1 must
// leave the same quantities, totals and body as setting 1 directly.
TEST(CustomizationRulesTest, EqualCollectionsMakeEqualStates) {
    ProviderContainer one;
    ProviderContainer two;
    one.notifier(customizationStateProvider).setQty(u"a"_s, 1, 0, u"s"_s);
    two.notifier(customizationStateProvider).setQty(u"a"_s, 3, 0, u"s"_s);
    two.notifier(customizationStateProvider).setQty(u"a"_s, 1, 0, u"s"_s);
    EXPECT_EQ(one.read(customizationStateProvider), two.read(customizationStateProvider));
}

}  // namespace
}  // namespace tavik::client_web
