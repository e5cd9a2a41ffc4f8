// Menu composition and product customisation: section rules and readings, choosing products in
// menu sections, component quantities, writing the menu into the cart's draft, and resuming
// after an operator unlock.

#include "core/observability/log_capture.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/utils/composition_readings.h"
#include "pos_test_session.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::LogCapture;
using tavik::test::StandInBackend;

// Exercises the composition state in layers: first the pure functions that read JSON numbers and
// judge a count against its bounds, then the notifier that builds a menu or a single customised
// product. Choosing a product puts it in the sections payload, its components are kept under a
// section-product key, and both decide readiness. Nothing chosen reaches the cart until
// orderMenuSyncToDraft copies the payload into the line that orderMenuStart appended. The fixture
// shares one container between cart and menu, so the tests can check both ends.
TEST(CompositionReadings, FourReadingsOfOneValue) {
    const struct {
        const char* value;
        qint64 bound, strictOrText, text, count;
    } cases[] = {
        {"2", 2, 2, 2, 2},         {R"("2")", 2, 2, 2, 2}, {R"("2.7")", 2, 0, 0, 0},
        {R"("deux")", 0, 0, 0, 0}, {"3.9", 3, 0, 0, 0},    {"2.0", 2, 0, 0, 0},
        {"true", 0, 0, 0, 0},      {"null", 0, 0, 0, 0},   {R"("-1")", -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        const Json v = Json::parse(c.value);
        EXPECT_EQ(boundReading(v), c.bound) << c.value;
        EXPECT_EQ(strictOrTextReading(v), c.strictOrText) << c.value;
        EXPECT_EQ(textReading(v), c.text) << c.value;
        EXPECT_EQ(countReading(v), c.count) << c.value;
    }
    // A default view stands for an absent value and reads as 0, so a missing bound behaves like a
    // bound of 0.
    EXPECT_EQ(boundReading(JsonView()), 0);
    EXPECT_EQ(textReading(JsonView()), 0);
}

// Both bounds are inclusive, and a maximum of 0 means no upper limit: 9 passes with minimum 1 and
// maximum 0. The minimum still applies in that case, so 0 chosen with the same bounds fails.
TEST(CompositionReadings, SectionRule) {
    const struct {
        qint64 count, min, max;
        bool satisfied;
    } cases[] = {{0, 1, 2, false}, {1, 1, 2, true},  {2, 1, 2, true}, {3, 1, 2, false},
                 {9, 1, 0, true},  {0, 1, 0, false}, {0, 0, 0, true}, {1, 1, 1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(satisfiesSectionRule(c.count, c.min, c.max), c.satisfied)
            << c.count << " in [" << c.min << ", " << c.max << "]";
    }
}

struct CompositionFixture : ::testing::Test {
    StandInBackend backend;
    test::PosTestSession session;
    ProviderContainer container{session.overrides(backend, u"r1"_s)};

    CompositionFixture() { cart().orderInit(u"t1"_s); }
    PosCartNotifier& cart() { return container.notifier(posCartProvider); }
    PosMenuCompositionNotifier& menu() { return container.notifier(posMenuCompositionProvider); }
    // Returns a reference to the notifier's state. A test that compares before and after has to
    // take a copy, as the refusal tests do.
    const PosMenuCompositionState& state() { return menu().state(); }
    // The key is the section id and the product id joined by a hyphen, as in plat-burger. A key
    // that was never set, or was removed, gives a missing view and not false.
    JsonView readyOf(const char* key) { return state().menuProductReady[key]; }
    // Lists the product ids of a section in payload order, which is the order in which they were
    // chosen. A section absent from the payload gives an empty list.
    QStringList chosenIn(const char* section) {
        QStringList out;
        const JsonView payload = state().menuSectionsPayload;
        for (qsizetype i = 0; i < payload.size(); ++i) {
            if (payload.at(i)["id_section"].toString() == QLatin1StringView(section)) {
                const JsonView products = payload.at(i)["produits"];
                for (qsizetype j = 0; j < products.size(); ++j) {
                    out << products.at(j)["id_produit"].toString();
                }
            }
        }
        return out;
    }
    // A burger chosen in menu section `s`, whose sauce section takes 0 to 3 units.
    void chooseBurgerWithSauces(const QString& s) {
        menu().menuSelectProduct(s, u"burger"_s, true, std::nullopt, 0);
        // The bounds come as maximum then minimum here, whereas ensureMenuSectionRule takes the
        // minimum first. Swapping 3 and 0 would require three sauces with no limit above.
        menu().menuInitAll(s, u"burger"_s, u"sauces"_s, 3, 0);
    }
};

// The index kept for the menu is the position of its new line: three simple lines occupy 0 to 2,
// so the menu gets 3. The draft also moves from t1 to the table given, and the line stays without
// sections until the menu is written.
TEST_F(CompositionFixture, StartingAMenuAppendsItsLineToTheDraft) {
    for (int i = 0; i < 3; ++i) {
        cart().orderAddSimpleDelta(u"p"_s + QString::number(i));
    }
    menu().orderMenuStart(u"m-midi"_s, u"t7"_s);
    EXPECT_EQ(state().menuDraftItemIndex, 3);
    EXPECT_FALSE(menu().menuSynced());
    const OrderDraft& draft = cart().state().orderDraft;
    EXPECT_EQ(draft.idTable, u"t7"_s);
    ASSERT_EQ(draft.items.size(), 4);
    const auto& line = std::get<OrderDraftItemMenu>(draft.items[3]);
    EXPECT_EQ(line.idMenu, u"m-midi"_s);
    EXPECT_TRUE(line.sections.isEmpty());
}

// A section with minimum 0 is satisfied with nothing chosen, so the menu can go at once. Adding
// one with bounds 1 to 2 blocks it until a first product is chosen, and the second, which reaches
// the maximum, is still accepted.
TEST_F(CompositionFixture, MenuSectionRulesDecideWhetherTheMenuCanGoToTheCart) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    menu().ensureMenuSectionRule(u"entree"_s, 0, 1);
    menu().recomputeAddableToCart();
    EXPECT_TRUE(state().isAddableToCart);

    menu().ensureMenuSectionRule(u"plat"_s, 1, 2);
    menu().recomputeAddableToCart();
    EXPECT_FALSE(state().isAddableToCart);
    for (const QString& p : {u"a"_s, u"b"_s}) {
        menu().menuSelectProduct(u"plat"_s, p, false, std::nullopt, 2);
        menu().recomputeAddableToCart();
        EXPECT_TRUE(state().isAddableToCart) << p.toStdString();
    }
}

// With a maximum of 1 a new choice takes the place of the former one instead of being refused. The
// burger leaves the payload and loses its readiness entry, but its component entries stay in
// menuBodies for a later return.
TEST_F(CompositionFixture, OneChoiceSectionReplacesItsPickAndKeepsTheFormerComponents) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    chooseBurgerWithSauces(u"plat"_s);
    menu().menuSelectProduct(u"plat"_s, u"burger"_s, true, std::nullopt, 1);
    menu().menuSetQty(u"bbq"_s, u"plat"_s, 1, u"burger"_s, u"sauces"_s, 3);
    menu().menuSelectProduct(u"plat"_s, u"salade"_s, false, std::nullopt, 1);
    EXPECT_EQ(chosenIn("plat"), QStringList{u"salade"_s});
    EXPECT_EQ(state().menuSelBySection["plat"].toString(), u"salade"_s);
    EXPECT_TRUE(readyOf("plat-burger").isMissing());
    EXPECT_EQ(state().menuBodies["plat-burger"].size(), 1);

    // Chosen again, the burger comes back with its sauce and its remark.
    menu().setProductRemark(u"burger"_s, u"saignant"_s, u"plat"_s);
    menu().menuSelectProduct(u"plat"_s, u"burger"_s, true, std::nullopt, 1);
    const JsonView entry = state().menuSectionsPayload.at(0)["produits"].at(0);
    EXPECT_EQ(entry["remarques"].toString(), u"saignant"_s);
    EXPECT_EQ(entry["components"].size(), 1);
}

// Above a maximum of 1 nothing is replaced: a full section ignores the choice and logs it.
TEST_F(CompositionFixture, MultiChoiceSectionRefusesBeyondItsMaximum) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    menu().menuSelectProduct(u"desserts"_s, u"a"_s, false, std::nullopt, 2);
    menu().menuSelectProduct(u"desserts"_s, u"b"_s, false, std::nullopt, 2);
    // Removing this entry makes the second attempt below telling. Choosing a product stores its
    // readiness, so if choosing a again went through, the entry would return and the states would
    // differ.
    menu().removeReadyForKey(u"desserts-a"_s);
    const PosMenuCompositionState before = state();
    LogCapture logs;
    menu().menuSelectProduct(u"desserts"_s, u"c"_s, false, std::nullopt, 2);
    // Product a is already among the two chosen, yet the full section refuses it like a new one,
    // hence two log lines.
    menu().menuSelectProduct(u"desserts"_s, u"a"_s, false, std::nullopt, 2);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(logs.all().count(u"Max de choix atteint pour la section desserts"_s), 2);

    // Without a maximum any number may be chosen.
    for (const QString& p : {u"a"_s, u"b"_s, u"c"_s, u"d"_s}) {
        menu().menuSelectProduct(u"boissons"_s, p, false, std::nullopt, 0);
    }
    EXPECT_EQ(chosenIn("boissons").size(), 4);
    // Deselecting takes out the one product and keeps the order of the others.
    menu().menuDeselectProduct(u"boissons"_s, u"b"_s, 0);
    EXPECT_EQ(chosenIn("boissons"), (QStringList{u"a"_s, u"c"_s, u"d"_s}));
}

// The maximum bears on the sum over the section. With x at 2 and y at 1 the section is full at 3;
// raising either would make 4 and is refused whole, leaving the former quantity.
TEST_F(CompositionFixture, ComponentQuantitiesStayWithinTheSectionMaximum) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    chooseBurgerWithSauces(u"plat"_s);
    menu().menuSetQty(u"x"_s, u"plat"_s, 2, u"burger"_s, u"sauces"_s, 3);
    menu().menuSetQty(u"y"_s, u"plat"_s, 1, u"burger"_s, u"sauces"_s, 3);
    menu().menuSetQty(u"x"_s, u"plat"_s, 3, u"burger"_s, u"sauces"_s, 3);
    menu().menuSetQty(u"y"_s, u"plat"_s, 2, u"burger"_s, u"sauces"_s, 3);
    // Asking for 5 of a new component in a full section adds nothing, so z reads 0 and the total
    // stays 3.
    menu().menuSetQty(u"z"_s, u"plat"_s, 5, u"burger"_s, u"sauces"_s, 3);
    EXPECT_EQ(menu().menuQtyFor(u"plat"_s, u"burger"_s, u"sauces"_s, u"x"_s), 2);
    EXPECT_EQ(menu().menuQtyFor(u"plat"_s, u"burger"_s, u"sauces"_s, u"z"_s), 0);
    EXPECT_EQ(menu().menuSectionTotalFor(u"plat"_s, u"burger"_s, u"sauces"_s), 3);
    // Setting 0 deletes the entry instead of keeping one with quantity 0, which is why a single
    // component remains in the payload.
    menu().menuSetQty(u"y"_s, u"plat"_s, 0, u"burger"_s, u"sauces"_s, 3);
    EXPECT_EQ(menu().menuSectionTotalFor(u"plat"_s, u"burger"_s, u"sauces"_s), 2);
    const JsonView components = state().menuSectionsPayload.at(0)["produits"].at(0)["components"];
    ASSERT_EQ(components.size(), 1);
    EXPECT_EQ(components.at(0)["inventory_item_id"].toString(), u"x"_s);
}

// Components belong to the pair of section and product. If they were kept by product alone, the
// mayo chosen in plat2 would replace or join the two bbq of plat1.
TEST_F(CompositionFixture, TheSameProductInTwoSectionsKeepsItsOwnComponents) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    chooseBurgerWithSauces(u"plat1"_s);
    chooseBurgerWithSauces(u"plat2"_s);
    menu().menuSetQty(u"bbq"_s, u"plat1"_s, 2, u"burger"_s, u"sauces"_s, 3);
    menu().menuWriteMonoSelection(u"mayo"_s, u"plat2"_s, u"burger"_s, u"sauces"_s);
    EXPECT_EQ(menu().menuQtyFor(u"plat1"_s, u"burger"_s, u"sauces"_s, u"bbq"_s), 2);
    EXPECT_EQ(menu().menuQtyFor(u"plat2"_s, u"burger"_s, u"sauces"_s, u"bbq"_s), 0);
    EXPECT_EQ(menu().menuMonoSelectionFor(u"plat2"_s, u"burger"_s, u"sauces"_s), u"mayo"_s);
    menu().orderMenuSyncToDraft();
    // Index 0 is right because the draft was empty when the menu started. The sections follow the
    // order in which products were first chosen, plat1 then plat2.
    const auto& line = std::get<OrderDraftItemMenu>(cart().state().orderDraft.items[0]);
    ASSERT_EQ(line.sections.size(), 2);
    EXPECT_EQ(line.sections[0].produits[0].components->at(0).inventoryItemId, u"bbq"_s);
    EXPECT_EQ(line.sections[0].produits[0].components->at(0).quantite, 2.0);
    EXPECT_EQ(line.sections[1].produits[0].components->size(), 1);
    EXPECT_EQ(line.sections[1].produits[0].components->at(0).inventoryItemId, u"mayo"_s);
}

// A required single choice has no way back to empty through this method: cuit takes the place of
// rose, so the total stays 1 and the product remains ready.
TEST_F(CompositionFixture, OneChoiceComponentIsReplacedNeverCleared) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    menu().menuSelectProduct(u"plat"_s, u"burger"_s, true, std::nullopt, 1);
    menu().menuInitAll(u"plat"_s, u"burger"_s, u"cuisson"_s, 1, 1);
    EXPECT_FALSE(readyOf("plat-burger").toBool());
    menu().menuWriteMonoSelection(u"rose"_s, u"plat"_s, u"burger"_s, u"cuisson"_s);
    EXPECT_TRUE(readyOf("plat-burger").toBool());
    menu().menuWriteMonoSelection(u"cuit"_s, u"plat"_s, u"burger"_s, u"cuisson"_s);
    EXPECT_EQ(menu().menuQtyFor(u"plat"_s, u"burger"_s, u"cuisson"_s, u"rose"_s), 0);
    EXPECT_EQ(menu().menuSectionTotalFor(u"plat"_s, u"burger"_s, u"cuisson"_s), 1);
    EXPECT_EQ(state().menuBodies["plat-burger"].size(), 1);
    EXPECT_TRUE(state().isAddableToCart);
}

// Readiness is worked out from the component quantities and then stored under the product's key.
// Without registered sections there is nothing left to satisfy, so a product starts out ready.
TEST_F(CompositionFixture, ReadinessFromBodiesAndStoredForEveryChosenProduct) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    // Chosen before any of its sections was registered: ready.
    menu().menuSelectProduct(u"plat"_s, u"burger"_s, true, std::nullopt, 1);
    EXPECT_TRUE(readyOf("plat-burger").toBool());
    // The maximum of 0 sets no limit and the minimum is 2, so the burger stops being ready until
    // two units are in.
    menu().menuInitAll(u"plat"_s, u"burger"_s, u"sauces"_s, 0, 2);
    menu().setReadyForKey(u"autre-cle"_s, true);
    // The check goes over the chosen products: plat-burger is stored as false, while autre-cle,
    // which matches no chosen product, keeps the value set by hand.
    EXPECT_FALSE(menu().allSelectedProductsReady());
    EXPECT_FALSE(readyOf("plat-burger").toBool());
    EXPECT_TRUE(readyOf("autre-cle").toBool());
    EXPECT_FALSE(menu().computeReadyFromBodies(true, u"burger"_s, u"plat"_s));
    // With false as first argument the product's sections are not considered, so the answer is
    // true although the minimum of 2 is not reached.
    EXPECT_TRUE(menu().computeReadyFromBodies(false, u"burger"_s, u"plat"_s));
    // Two units of one component are enough, since the rule counts units and not distinct
    // components.
    menu().menuSetQty(u"bbq"_s, u"plat"_s, 2, u"burger"_s, u"sauces"_s, 0);
    EXPECT_TRUE(menu().allSelectedProductsReady());
}

// Compares the raw bytes, so the order of keys and the number format count as well. The soup has
// no components key at all, the empty remark is still written, and the mayo set to 1 then 0 leaves
// no trace.
TEST_F(CompositionFixture, WritingTheMenuIntoTheDraft) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    menu().menuSelectProduct(u"entree"_s, u"soupe"_s, false, std::nullopt, 1);
    chooseBurgerWithSauces(u"plat"_s);
    menu().menuSetQty(u"bbq"_s, u"plat"_s, 1, u"burger"_s, u"sauces"_s, 3);
    menu().menuSetQty(u"mayo"_s, u"plat"_s, 1, u"burger"_s, u"sauces"_s, 3);
    menu().menuSetQty(u"mayo"_s, u"plat"_s, 0, u"burger"_s, u"sauces"_s, 3);
    menu().orderMenuSyncToDraft();
    EXPECT_TRUE(menu().menuSynced());
    const Json line = cart().readDraftRaw()["items"].at(0).toJson();
    EXPECT_EQ(line["sections"].toBytes(),
              R"([{"id_section":"entree","produits":[{"id_produit":"soupe","remarques":""}]},)"
              R"({"id_section":"plat","produits":[{"id_produit":"burger","remarques":"","components":[)"
              R"({"inventory_item_id":"bbq","section_component_id":"sauces","quantite":1.0}]}]}])");
    EXPECT_EQ(line["id_table"].toString(), u"t1"_s);
}

// Starting a menu puts its line in the draft at once, so an unwritten menu leaves a hollow line
// that must be removed on resuming. Starting from one soda, a written menu leaves 2 lines and an
// unwritten one leaves 1. With no menu started, the soda must survive.
TEST_F(CompositionFixture, ResumingAfterAnUnlockKeepsAWrittenMenuAndDropsAnUnfinishedOne) {
    const struct {
        bool start;
        bool written;
        qsizetype linesLeft;
    } cases[] = {{true, true, 2}, {true, false, 1}, {false, false, 1}};
    for (const auto& c : cases) {
        cart().orderInit(u"t1"_s);
        cart().orderAddSimpleDelta(u"soda"_s);
        if (c.start) {
            menu().orderMenuStart(u"m"_s, u"t1"_s);
            menu().menuSelectProduct(u"plat"_s, u"salade"_s, false, std::nullopt, 1);
        }
        if (c.written) {
            menu().orderMenuSyncToDraft();
        }
        menu().reprendreApresVerrou();
        EXPECT_EQ(cart().state().orderDraft.items.size(), c.linesLeft) << c.start << c.written;
        // The composition is back to its default in the three cases, even when the menu's line is
        // kept, so the next round starts from a clean state.
        EXPECT_EQ(state(), PosMenuCompositionState{});
    }
}

// The callback returns an item when the sheet has to open and nullopt otherwise. Its price is the
// extra charged within the menu, 2.0 here. Once the burger is chosen the same tap no longer asks
// for the sheet.
TEST_F(CompositionFixture, RowCallbackOpensTheSheetOnlyForAnUnchosenCustomisableProduct) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    MenuChoice choice;
    choice.id = u"burger"_s;
    choice.nom = u"Burger"_s;
    choice.prixExtra = 2.0;
    EXPECT_EQ(menu().menuRowItemToCustomise(u"plat"_s, choice), std::nullopt);
    choice.estPersonnalisable = true;
    const auto item = menu().menuRowItemToCustomise(u"plat"_s, choice);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->prix, 2.0);
    menu().menuSelectProduct(u"plat"_s, u"burger"_s, true, std::nullopt, 1);
    EXPECT_EQ(menu().menuRowItemToCustomise(u"plat"_s, choice), std::nullopt);
}

// A product customised outside a menu uses its own rules and list, bodyListChoices, beside the
// menu fields. Those must survive the reset, since the menu under way still needs its payload and
// line index.
TEST_F(CompositionFixture, ProductOnItsOwnFollowsItsSectionRules) {
    menu().orderMenuStart(u"m"_s, u"t1"_s);
    menu().menuSelectProduct(u"plat"_s, u"salade"_s, false, std::nullopt, 1);
    const Json payloadBefore = state().menuSectionsPayload;
    menu().resetProductComposition();
    // No rule yet: addable at once; the menu fields are untouched.
    EXPECT_TRUE(state().isAddableToCart);
    EXPECT_EQ(state().menuSectionsPayload, payloadBefore);
    EXPECT_EQ(state().menuDraftItemIndex, 0);

    // The maximum comes first here too: cuisson takes exactly one, sauces at least two with no
    // limit. All the registered sections must be satisfied together, so nothing can be added yet.
    menu().ensureProductSectionRule(1, 1, u"cuisson"_s);
    menu().ensureProductSectionRule(0, 2, u"sauces"_s);
    EXPECT_FALSE(state().isAddableToCart);
    menu().productWriteMonoSelection(u"rose"_s, u"cuisson"_s);
    menu().productWriteMonoSelection(u"cuit"_s, u"cuisson"_s);
    // Quantities are looked up by section and component joined by a hyphen. Writing cuit removed
    // rose, so the section total is 1 and not 2.
    EXPECT_EQ(menu().readQtyFor(u"cuisson-rose"_s), 0);
    EXPECT_EQ(menu().readSectionTotalFor(u"cuisson"_s), 1);
    EXPECT_FALSE(state().isAddableToCart);
    // One sauce is still below the minimum of 2; the mayo that follows brings the total to 2 and
    // makes the product addable.
    menu().productSetQty(u"bbq"_s, 1, 0, u"sauces"_s);
    EXPECT_FALSE(state().isAddableToCart);
    menu().productSetQty(u"mayo"_s, 1, 0, u"sauces"_s);
    EXPECT_TRUE(state().isAddableToCart);

    // Setting the quantity a component already has moves its entry to the end.
    menu().productSetQty(u"bbq"_s, 1, 0, u"sauces"_s);
    const JsonView list = state().bodyListChoices;
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0)["inventory_item_id"].toString(), u"cuit"_s);
    EXPECT_EQ(list.at(2)["inventory_item_id"].toString(), u"bbq"_s);
    menu().productSetQty(u"mayo"_s, 0, 0, u"sauces"_s);
    EXPECT_EQ(menu().readSectionTotalFor(u"sauces"_s), 1);
    EXPECT_EQ(state().bodyListChoices.size(), 2);
    EXPECT_FALSE(state().isAddableToCart);

    // A control rebuilt with another minimum replaces the rule.
    menu().ensureProductSectionRule(0, 1, u"sauces"_s);
    EXPECT_EQ(state().sectionRules["sauces"]["min"].toInt64(), 1);
    EXPECT_TRUE(state().isAddableToCart);
}

// The section is full at 3 with x at 2 and y at 1. Going over is refused without any change, even
// to the order of entries, as the comparison of whole states shows.
TEST_F(CompositionFixture, ProductQuantitiesClampAndRefuse) {
    menu().resetProductComposition();
    menu().ensureProductSectionRule(3, 0, u"sauces"_s);
    menu().productSetQty(u"x"_s, 2, 3, u"sauces"_s);
    menu().productSetQty(u"y"_s, 1, 3, u"sauces"_s);
    const PosMenuCompositionState full = state();
    menu().productSetQty(u"x"_s, 3, 3, u"sauces"_s);
    menu().productSetQty(u"z"_s, 5, 3, u"sauces"_s);
    EXPECT_EQ(state(), full);
    menu().productSetQty(u"x"_s, 1, 3, u"sauces"_s);
    EXPECT_EQ(menu().readSectionTotalFor(u"sauces"_s), 2);
    // A negative quantity counts as 0 and removes the component, so y leaves and the total drops
    // from 2 to the single x.
    menu().productSetQty(u"y"_s, -4, 3, u"sauces"_s);
    EXPECT_EQ(menu().readQtyFor(u"sauces-y"_s), 0);
    EXPECT_EQ(menu().readSectionTotalFor(u"sauces"_s), 1);
}

}  // namespace
}  // namespace tavik::pos
