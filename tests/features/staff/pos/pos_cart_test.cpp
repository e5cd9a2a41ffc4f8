// The till cart: adding and merging lines, the local pricing of the preview, matching a shown
// line back to its draft line, emptying, and what a terminal lock or the end of a session does.

#include "core/observability/log_capture.h"
#include "core/utils/money.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "pos_test_session.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::LogCapture;
using tavik::test::runTask;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;

// The results fit scaling by 100 in double arithmetic before rounding. 1.005 * 100 gives
// 100.49999999999999 and so 1.0, while 2.675 * 100 gives exactly 267.5 and so 2.68. Rounding by
// decimal text would change the 1.005 and 0.285 rows.
TEST(Round2, HalvesAwayFromZeroOnTheDoubleAsHeld) {
    const struct {
        double in;
        double out;
    } cases[] = {{1.005, 1.0},  {0.125, 0.13}, {-0.125, -0.13}, {2.675, 2.68},
                 {0.285, 0.28}, {17.5, 17.5},  {0.0, 0.0},      {10.0049, 10.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(round2HalfAwayFromZero(c.in), c.out) << c.in;
    }
}

// Each test starts with an order for table t1, the sample catalogue loaded and no line in the
// cart. The backend and session are declared before the container that uses them, so they outlive
// it.
struct CartFixture : ::testing::Test {
    StandInBackend backend;
    test::PosTestSession session;
    std::unique_ptr<ProviderContainer> container;

    CartFixture() {
        backend.on("DELETE", "/contenir/items/panier_serveur", StandInResponse::empty(204));
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        cart().orderInit(u"t1"_s);
        cart().setCatalog(test::sampleCatalog());
    }
    PosCartNotifier& cart() { return container->notifier(posCartProvider); }
    // Returns a reference to the live state. Tests that compare before and after therefore store a
    // copy by value first.
    const PosCartEngineState& state() { return cart().state(); }
    test::SettableAuthNotifier& auth() {
        return static_cast<test::SettableAuthNotifier&>(container->notifier(authNotifierProvider));
    }
    Json burgerSauces(const char* quantite) {
        return Json::parse(
            QByteArray(R"([{"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":)") +
            quantite + "}]");
    }
    // Gives a preview line as JSON, the form the by-preview methods take. The index counts in the
    // preview as it stands now, so it shifts once a line has been removed.
    Json previewLine(int index) { return orderPreviewItemToJson(state().orderPreview.items.at(index)); }
    qint64 draftQty(int index) {
        return std::visit(
            [](const auto& line) -> qint64 {
                // Asks at compile time whether this kind of line has a quantity. Menu draft lines
                // have none and count as one unit; reading the field without this test would not
                // compile for them.
                if constexpr (requires { line.qty; }) {
                    return line.qty;
                } else {
                    return 1;
                }
            },
            state().orderDraft.items.at(index));
    }
};

// The add call returns the quantity of the line it touched, not the cart's total. After the remark
// is written it returns 1 again, because the tap opened a second line instead of raising the first
// to 3.
TEST_F(CartFixture, TappingMergesSimpleLinesButNeverIntoOneWithARemark) {
    EXPECT_EQ(cart().orderAddSimpleDelta(u"p-soda"_s), 1);
    EXPECT_EQ(cart().orderAddSimpleDelta(u"p-soda"_s), 2);
    ASSERT_EQ(state().orderDraft.items.size(), 1);

    // The raw draft is edited outside the cart and takes effect when written back, which replaces
    // the draft as a whole.
    Json raw = cart().readDraftRaw();
    Json line = raw["items"].at(0).toJson();
    line.set("remarques", "sans glace");
    raw.set("items", Json::array({line}));
    cart().writeDraftRaw(raw);
    EXPECT_EQ(cart().orderAddSimpleDelta(u"p-soda"_s), 1);
    EXPECT_EQ(state().orderDraft.items.size(), 2);
    EXPECT_FALSE(container->read(cartIsEmptyProvider));
}

// A raw write accepts a negative quantity. The tap then adds one, -1 + 1 = 0, and a line that
// reaches zero is removed instead of being kept empty.
TEST_F(CartFixture, ALineEditedBelowZeroGoesAwayOnTheNextTap) {
    Json raw = cart().readDraftRaw();
    raw.set("items", Json::parse(R"([{"kind":"simple","id_produit":"p-soda","qty":-1}])"));
    cart().writeDraftRaw(raw);
    EXPECT_EQ(cart().orderAddSimpleDelta(u"p-soda"_s), 0);
    EXPECT_TRUE(state().orderDraft.items.isEmpty());
}

// Neither the order of the components nor the way a quantity is written matters to the match: "2"
// as text equals 2.0. The remark is compared with its case, so "Bien cuit" opens a new line and
// returns 1.
TEST_F(CartFixture, CustomisationsMergeBySetOfComponentsAndRemark) {
    const Json twoSauces = Json::parse(R"([
        {"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":1},
        {"inventory_item_id":"inv-moutarde","section_component_id":"sec-sauce","quantite":"2"}])");
    const Json sameReversed = Json::parse(R"([
        {"inventory_item_id":"inv-moutarde","section_component_id":"sec-sauce","quantite":2.0},
        {"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":1}])");
    EXPECT_EQ(cart().orderAddCustomConfirm(u"p-burger"_s, twoSauces, u"bien cuit"_s), 1);
    EXPECT_EQ(cart().orderAddCustomConfirm(u"p-burger"_s, sameReversed, u"bien cuit"_s), 2);
    EXPECT_EQ(cart().orderAddCustomConfirm(u"p-burger"_s, sameReversed, u"Bien cuit"_s), 1);
    ASSERT_EQ(state().orderDraft.items.size(), 2);
    // Stored sorted by section then article, the quantities as the draft holds them.
    const auto& first = std::get<OrderDraftItemCustom>(state().orderDraft.items[0]);
    EXPECT_EQ(first.components[0].inventoryItemId, u"inv-bbq"_s);
    EXPECT_EQ(first.components[1].quantite, 2.0);
}

TEST_F(CartFixture, InvalidComponentsAreDroppedAndAnEmptyChoiceStillAddsALine) {
    // Four ways to be invalid: a zero quantity, a negative one, no article id, and an entry that
    // is not an object. When entries were given and none survives, the call returns 0 and adds
    // nothing, unlike the empty list further down.
    const Json allInvalid = Json::parse(R"([
        {"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":0},
        {"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":-2},
        {"section_component_id":"sec-sauce","quantite":1},
        "x"])");
    const PosCartEngineState before = state();
    EXPECT_EQ(cart().orderAddCustomConfirm(u"p-burger"_s, allInvalid, QString()), 0);
    EXPECT_EQ(state(), before);

    // Every section optional and nothing chosen: a line without components, merged like any other.
    EXPECT_EQ(cart().orderAddCustomConfirm(u"p-burger"_s, Json::array(), QString()), 1);
    EXPECT_EQ(cart().orderAddCustomConfirm(u"p-burger"_s, Json::array(), QString()), 2);
    ASSERT_EQ(state().orderDraft.items.size(), 1);
    EXPECT_TRUE(std::get<OrderDraftItemCustom>(state().orderDraft.items[0]).components.isEmpty());
    // Two plain burgers at 9.0 each. The add refreshed the preview by itself, with no separate
    // rebuild call.
    EXPECT_EQ(state().orderPreview.total, 18.0);
}

// Emptying the copy leaves the cart's one line in place.
TEST_F(CartFixture, RawDraftIsACopyAndARefusedWriteChangesNothing) {
    cart().orderAddSimpleDelta(u"p-soda"_s);
    Json raw = cart().readDraftRaw();
    raw.set("items", Json::array());
    EXPECT_EQ(state().orderDraft.items.size(), 1);

    const PosCartEngineState before = state();
    raw.set("items", Json::parse(R"([{"kind":"combo","id_produit":"x"}])"));
    // A refused draft must leave both the draft and the preview as they were, so the text has to
    // be read in full before any state is replaced.
    EXPECT_THROW(cart().writeDraftRaw(raw), JsonReadError);
    raw.set("items", Json::parse(R"([{"kind":"simple"}])"));
    EXPECT_THROW(cart().writeDraftRaw(raw), JsonReadError);
    EXPECT_EQ(state(), before);
}

// One draft holds every kind of line plus a product missing from the catalogue, so the total also
// shows that an unknown product does not stop the others from being priced.
TEST_F(CartFixture, PricingOfEachKindOfLine) {
    Json raw = cart().readDraftRaw();
    raw.set("items", Json::parse(R"([
        {"kind":"simple","id_produit":"p-soda","qty":3},
        {"kind":"custom","id_produit":"p-burger","components":[
            {"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":2}]},
        {"kind":"menu","id_menu":"m-midi","sections":[{"id_section":"ms-plat","produits":[
            {"id_produit":"p-burger","components":[
                {"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":1}]}]}]},
        {"kind":"simple","id_produit":"p-inconnu","qty":0}])"));
    cart().writeDraftRaw(raw);
    // The raw write is followed by an explicit rebuild, which prices the new draft from the
    // catalogue already held, without a server request.
    cart().orderBuildPreviewFromCache();
    const OrderPreview& p = state().orderPreview;
    ASSERT_EQ(p.items.size(), 4);

    // Priced at "prix", never the happy-hour price.
    const auto& soda = std::get<OrderPreviewItemSimple>(p.items[0]);
    EXPECT_EQ(soda.unitPrice, 2.5);
    // Three sodas at 2.5.
    EXPECT_EQ(soda.subtotal, 7.5);
    EXPECT_EQ(soda.productName, u"Soda"_s);

    const auto& burger = std::get<OrderPreviewItemCustom>(p.items[1]);
    // The extras cover both sauce units together: 9.0 for the burger plus 1.0 gives the unit total
    // of 10.0.
    EXPECT_EQ(burger.unitPriceExtras, 1.0);
    EXPECT_EQ(burger.unitPriceTotal, 10.0);
    EXPECT_EQ(burger.subtotal, 10.0);
    EXPECT_EQ(burger.components[0].sectionName, u"Sauces"_s);
    EXPECT_EQ(burger.components[0].componentName, u"Barbecue"_s);

    const auto& menu = std::get<OrderPreviewItemMenu>(p.items[2]);
    EXPECT_EQ(menu.sections[0].sectionName, u"Plat"_s);
    // Inside a menu the burger counts for 2.5, sauce included, and not for its price of 9.0 when
    // sold alone.
    EXPECT_EQ(menu.sections[0].products[0].lineTotal, 2.5);
    EXPECT_EQ(menu.unitPriceTotal, 17.5);
    EXPECT_EQ(menu.qty, 1);

    // Unknown product: no name, price 0, quantity 0 priced as 1.
    const auto& unknown = std::get<OrderPreviewItemSimple>(p.items[3]);
    EXPECT_EQ(unknown.productName, QString());
    EXPECT_EQ(unknown.qty, 1);
    EXPECT_EQ(unknown.subtotal, 0.0);

    // 7.5 for the sodas, 10.0 for the burger, 17.5 for the menu and 0 for the unknown product.
    EXPECT_EQ(p.total, 35.0);
    EXPECT_EQ(p.idTable, u"t1"_s);
}

// A missing catalogue does not block the sale: the line is still added, without a name and at
// price zero.
TEST_F(CartFixture, WithoutCatalogueEveryLineIsPricedZero) {
    cart().setCatalog({});
    cart().orderAddSimpleDelta(u"p-soda"_s);
    EXPECT_EQ(state().orderPreview.total, 0.0);
    EXPECT_EQ(std::get<OrderPreviewItemSimple>(state().orderPreview.items[0]).productName, QString());
}

TEST_F(CartFixture, RemovingByPreviewTakesOneUnitFromTheFirstMatchingLine) {
    Json raw = cart().readDraftRaw();
    raw.set("items", Json::parse(R"([
        {"kind":"simple","id_produit":"p-soda","qty":3},
        {"kind":"simple","id_produit":"p-soda","qty":2},
        {"kind":"custom","id_produit":"p-burger","qty":1,"components":[
            {"inventory_item_id":"inv-bbq","section_component_id":"sec-sauce","quantite":2}]},
        {"kind":"menu","id_menu":"m-midi","sections":[{"id_section":"ms-plat","produits":[{"id_produit":"p-burger"}]}]}])"));
    cart().writeDraftRaw(raw);
    cart().orderBuildPreviewFromCache();

    // The second soda line is clicked, yet the first goes from 3 to 2. Matching looks at the
    // content and not at the position or quantity, so the first line that fits is taken.
    cart().orderRemoveItemByPreview(previewLine(1));
    EXPECT_EQ(draftQty(0), 2);
    EXPECT_EQ(draftQty(1), 2);
    // The component quantity came back from the round trip as 2.0 and still matches.
    cart().orderRemoveItemByPreview(previewLine(2));
    ASSERT_EQ(state().orderDraft.items.size(), 3);
    // The burger had one unit and disappeared, so index 2 is now the menu. Having no quantity to
    // lower, the menu is removed whole, which leaves two soda lines of 2 units: 4 * 2.5 = 10.0.
    cart().orderRemoveItemByPreview(previewLine(2));
    ASSERT_EQ(state().orderDraft.items.size(), 2);
    EXPECT_EQ(state().orderPreview.items.size(), 2);
    EXPECT_EQ(state().orderPreview.total, 10.0);

    LogCapture logs;
    const PosCartEngineState before = state();
    // The burger is gone and the sodas are another product, so nothing matches. Draft and preview
    // are searched separately and each logs its own miss, while the state stays equal.
    cart().orderRemoveItemByPreview(Json::parse(R"({"kind":"simple","product_id":"p-burger"})"));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(logs.all().contains(u"[orderRemoveItemByPreview] Aucun match trouvé côté DRAFT."_s));
    EXPECT_TRUE(logs.all().contains(u"[orderRemoveItemByPreview] Aucun match trouvé côté PREVIEW."_s));
    // A null line stops the call before any search and leaves its own message.
    cart().orderRemoveItemByPreview(JsonView());
    EXPECT_TRUE(logs.all().contains(u"[orderRemoveItemByPreview] clickedPreviewItem null → abort"_s));
}

// The remark is trimmed first. A single unit takes it in place, while a larger line gives up one
// unit: 3 becomes 2 without remark and 1 with it. A blank remark on 2 units still splits them into
// 1 and 1, which are not merged back.
TEST_F(CartFixture, RemarksReplaceOrSplitOffOneUnit) {
    const struct {
        qint64 qty;
        const char* remark;
        QList<QPair<qint64, QString>> lines;
    } cases[] = {
        {1, "  sans glace ", {{1, u"sans glace"_s}}},
        {3, "sans glace", {{2, QString()}, {1, u"sans glace"_s}}},
        {2, "   ", {{1, QString()}, {1, QString()}}},
    };
    for (const auto& c : cases) {
        cart().orderInit(u"t1"_s);
        Json raw = cart().readDraftRaw();
        Json line = Json::parse(R"({"kind":"simple","id_produit":"p-soda","remarques":""})");
        line.set("qty", c.qty);
        raw.set("items", Json::array({line}));
        cart().writeDraftRaw(raw);
        cart().orderBuildPreviewFromCache();
        cart().orderUpdateRemarkByPreview(previewLine(0), QString::fromUtf8(c.remark));
        ASSERT_EQ(state().orderDraft.items.size(), c.lines.size()) << c.remark;
        for (int i = 0; i < c.lines.size(); ++i) {
            const auto& held = std::get<OrderDraftItemSimple>(state().orderDraft.items[i]);
            EXPECT_EQ(held.qty, c.lines[i].first) << c.remark;
            // An absent remark and an empty one count as the same here, so the check does not
            // settle which of the two the cart stores.
            EXPECT_EQ(held.remarques.value_or(QString()), c.lines[i].second) << c.remark;
        }
        EXPECT_EQ(state().orderPreview.items.size(), c.lines.size());
    }
    // A stored remark with surrounding blanks still matches the preview of it.
    Json raw = cart().readDraftRaw();
    raw.set("items",
            Json::parse(R"([{"kind":"simple","id_produit":"p-soda","qty":1,"remarques":" chaud "}])"));
    cart().writeDraftRaw(raw);
    cart().orderBuildPreviewFromCache();
    Json shown = previewLine(0);
    // The shown remark is set to the trimmed text while the draft still holds the blanks, so the
    // match succeeds only if the comparison ignores them.
    shown.set("remarks", "chaud");
    cart().orderUpdateRemarkByPreview(shown, u"froid"_s);
    EXPECT_EQ(std::get<OrderDraftItemSimple>(state().orderDraft.items[0]).remarques, u"froid"_s);
}

// The request to the server is best effort: its failure is logged, not thrown, and the local cart
// is emptied either way.
TEST_F(CartFixture, ResetCartEmptiesEvenWhenTheServerFails) {
    cart().orderAddSimpleDelta(u"p-soda"_s);
    runTask(cart().resetCart());
    EXPECT_EQ(backend.count("DELETE", "/contenir/items/panier_serveur"), 1);
    EXPECT_EQ(state(), PosCartEngineState::empty());
    EXPECT_TRUE(container->read(cartIsEmptyProvider));

    cart().orderInit(u"t1"_s);
    cart().orderAddSimpleDelta(u"p-soda"_s);
    // Registering the route again replaces the 204 given by the fixture, so the same call now
    // meets a 404.
    backend.on("DELETE", "/contenir/items/panier_serveur", StandInResponse::json(QJsonObject{}, 404));
    LogCapture logs;
    runTask(cart().resetCart());
    // An emptied cart goes back to PREPARE and has no table, whereas orderInit leaves a table and
    // the ENCASH intent.
    EXPECT_EQ(state().orderDraft.intent, AddItemsIntent::prepare);
    EXPECT_EQ(state().orderDraft.idTable, std::nullopt);
    EXPECT_TRUE(state().orderDraft.items.isEmpty());
    EXPECT_TRUE(
        logs.all().contains(u"PosCartNotifier.resetCart: DELETE panier_serveur failed (best-effort)"_s));

    // Called directly, the deletion still meets the 404. Its log text differs from that of
    // resetCart, which tells the two callers apart.
    runTask(cart().deleteServerSidePanier());
    EXPECT_TRUE(
        logs.all().contains(u"PosCartNotifier.deleteServerSidePanier: DELETE failed (best-effort)"_s));
}

// Locking keeps the lines and marks the cart as resumable. The mark survives a different operator
// signing in, and the first attempt to resume uses it up, whether the table matches or not.
TEST_F(CartFixture, ALockedTerminalResumesItsLinesOnceForTheSameTable) {
    auth().set(test::operatorSignedIn(u"op1"_s));
    EXPECT_EQ(cart().ownerOperatorId(), u"op1"_s);
    cart().orderAddSimpleDelta(u"p-soda"_s);
    cart().orderAddSimpleDelta(u"p-burger"_s);
    auth().set(test::terminalLocked());
    EXPECT_TRUE(cart().lockedWithCart());
    EXPECT_EQ(state().orderDraft.items.size(), 2);
    auth().set(test::operatorSignedIn(u"op2"_s));
    EXPECT_EQ(state().orderDraft.items.size(), 2);
    EXPECT_TRUE(cart().reprendreApresVerrou(u"t1"_s));
    // The first call consumed the mark, so a repeat for the same table finds nothing to resume.
    EXPECT_FALSE(cart().reprendreApresVerrou(u"t1"_s));

    auth().set(test::terminalLocked());
    // The wrong table is refused and also clears the mark, so asking for t1 afterwards would not
    // bring the lines back.
    EXPECT_FALSE(cart().reprendreApresVerrou(u"t2"_s));
    EXPECT_FALSE(cart().lockedWithCart());

    // Locked with an empty cart: nothing to resume.
    cart().orderInit(u"t1"_s);
    auth().set(test::operatorSignedIn(u"op2"_s));
    // The lock must find lines in the cart to set the mark. Here the order was restarted just
    // before, so even the right table gets false.
    auth().set(test::terminalLocked());
    EXPECT_FALSE(cart().reprendreApresVerrou(u"t1"_s));
}

// What counts is whether the account stays the same: a new token for u1 keeps the lines, while
// another user, a sign-out or a session being restored drops them.
TEST_F(CartFixture, EndingTheSessionEmptiesTheCartWithoutRequest) {
    const struct {
        AuthState next;
        bool emptied;
        const char* why;
    } cases[] = {
        {test::personalAccount(u"u1"_s, u"token-2"_s), false, "the same account's tokens renewed"},
        {test::personalAccount(u"u2"_s, u"token-1"_s), true, "another account"},
        {AuthStateUnauthenticated{}, true, "signed out"},
        {AuthStateBootstrapping{}, true, "session being restored"},
    };
    for (const auto& c : cases) {
        // Each case signs in as u1 before adding the soda, because the change of account left by
        // the previous case could itself empty the cart.
        auth().set(test::personalAccount(u"u1"_s, u"token-1"_s));
        cart().orderInit(u"t1"_s);
        cart().orderAddSimpleDelta(u"p-soda"_s);
        auth().set(c.next);
        EXPECT_EQ(state().orderDraft.items.isEmpty(), c.emptied) << c.why;
    }
    // These cases empty the cart locally. Unlike resetCart, none of them sends the deletion.
    EXPECT_EQ(backend.count("DELETE", "/contenir/items/panier_serveur"), 0);

    // A started order without line and without operator seen stays as it is.
    auth().set(test::personalAccount(u"u1"_s, u"token-1"_s));
    cart().orderInit(u"t9"_s);
    auth().set(AuthStateUnauthenticated{});
    // Table t9 and the ENCASH intent are still there, where an emptied cart would have no table
    // and PREPARE. With no line and no operator, the end of the session changes nothing.
    EXPECT_EQ(state().orderDraft.idTable, u"t9"_s);
    EXPECT_EQ(state().orderDraft.intent, AddItemsIntent::encash);
}

}  // namespace
}  // namespace tavik::pos
