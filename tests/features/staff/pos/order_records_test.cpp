// The order draft, preview and add-items records: strict reading, writing in key order and
// reading back equal after a JSON round trip.

#include "core/models/order_preview.h"
#include "features/staff/pos/models/add_items_result.h"
#include "features/staff/pos/models/order_draft.h"
#include "features/staff/pos/models/order_format_error.h"
#include "shared/widgets/kit_drop_down.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;

Json parsed(const char* text) {
    return Json::parse(text);
}

// Goes through bytes and a fresh parse rather than handing the tree straight back, so the written
// form of numbers and text is tested too.
template <class T>
T roundTrip(const T& record) {
    return T::fromJson(Json::parse(record.toJson().toBytes()));
}

// A draft that gives just its table reads as atomic, with intent PREPARE and no lines, and still
// writes all four keys. Comparing bytes checks the key order along with the values.
TEST(OrderDraftRecord, ReadsDefaultsAndWritesKeysInOrder) {
    const OrderDraft bare = OrderDraft::fromJson(parsed(R"({"id_table":"t1"})"));
    EXPECT_EQ(bare.idTable, u"t1"_s);
    EXPECT_TRUE(bare.atomic);
    EXPECT_EQ(bare.intent, AddItemsIntent::prepare);
    EXPECT_TRUE(bare.items.isEmpty());
    EXPECT_EQ(bare.toJson().toBytes(), R"({"id_table":"t1","atomic":true,"intent":"PREPARE","items":[]})");

    // A null table is accepted and held as no value, which is distinct from an empty id.
    const OrderDraft noTable = OrderDraft::fromJson(parsed(R"({"id_table":null,"intent":"ENCASH"})"));
    EXPECT_EQ(noTable.idTable, std::nullopt);
    EXPECT_EQ(noTable.intent, AddItemsIntent::encash);
    EXPECT_TRUE(noTable.toJson()["id_table"].isNull());
}

// The input leaves out or distorts a different field in each kind of line, so one draft covers the
// defaults, the number conversions and the nested menu products.
TEST(OrderDraftRecord, LinesOfEachKindReadAndRoundTrip) {
    const Json draft = parsed(R"({"id_table":"t1","atomic":false,"intent":"ENCASH","items":[
        {"kind":"simple","id_produit":"p1","qty":2.9},
        {"kind":"custom","id_produit":"p2","remarques":"sans sel","components":[
            {"inventory_item_id":"i1","section_component_id":"s1","quantite":2}]},
        {"kind":"menu","id_menu":"m1","qty":4,"sections":[{"id_section":"ms1","produits":[
            {"id_produit":"p3"},
            {"id_produit":"p4","remarques":"bleu","components":[]}]}]}]})");
    const OrderDraft d = OrderDraft::fromJson(draft);
    ASSERT_EQ(d.items.size(), 3);

    const auto& simple = std::get<OrderDraftItemSimple>(d.items[0]);
    // The quantity 2.9 is cut to 2; rounding would have given 3.
    EXPECT_EQ(simple.qty, 2);
    EXPECT_EQ(simple.remarques, std::nullopt);
    EXPECT_FALSE(simple.isMenu);
    EXPECT_EQ(orderDraftItemToJson(simple).toBytes(),
              R"({"id_produit":"p1","qty":2,"remarques":null,"is_menu":false,"kind":"simple"})");

    const auto& custom = std::get<OrderDraftItemCustom>(d.items[1]);
    // This line came without a quantity and counts as one unit.
    EXPECT_EQ(custom.qty, 1);
    ASSERT_EQ(custom.components.size(), 1);
    EXPECT_EQ(custom.components[0].quantite, 2.0);
    // An integer component quantity is written back as a floating number.
    EXPECT_EQ(custom.components[0].toJson().toBytes(),
              R"({"inventory_item_id":"i1","section_component_id":"s1","quantite":2.0})");

    // A menu line carries no quantity; a product without components writes none, an empty list
    // is kept as an empty list.
    const Json menu = orderDraftItemToJson(d.items[2]);
    // The input gave this menu a quantity of 4, which is dropped on reading rather than refused.
    EXPECT_FALSE(menu.contains("qty"));
    EXPECT_EQ(menu.toBytes(),
              R"({"id_menu":"m1","id_table":null,"sections":[{"id_section":"ms1","produits":[)"
              R"({"id_produit":"p3","remarques":null},)"
              R"({"id_produit":"p4","remarques":"bleu","components":[]}]}],"kind":"menu"})");

    // Holds for a draft mixing the three kinds, nested components included. Equal drafts must also
    // hash alike, or a hashed container would miss them.
    EXPECT_EQ(roundTrip(d), d);
    EXPECT_EQ(qHash(roundTrip(d)), qHash(d));
}

// Each row carries one fault, from a missing kind to a wrongly typed top-level field. Nothing is
// repaired or skipped: one bad line or component makes the whole draft unreadable.
TEST(OrderDraftRecord, RefusesBrokenDrafts) {
    const struct {
        const char* json;
        const char* why;
    } broken[] = {
        {R"({"items":[{"id_produit":"p"}]})", "no kind"},
        {R"({"items":[{"kind":"combo","id_produit":"p"}]})", "unknown kind"},
        {R"({"items":[{"kind":"simple"}]})", "simple without product"},
        {R"({"items":[{"kind":"simple","id_produit":12}]})", "product id as a number"},
        {R"({"items":[{"kind":"custom","id_produit":"p","components":[{"inventory_item_id":"i",)"
         R"("section_component_id":"s"}]}]})",
         "component without quantity"},
        {R"({"items":[{"kind":"menu","id_menu":"m","sections":[3]}]})", "section that is not an object"},
        {R"({"items":{}})", "items that are not a list"},
        {R"({"atomic":"yes"})", "atomic as text"},
    };
    for (const auto& c : broken) {
        // The kind faults must be catchable as JsonReadError here, although the next test catches
        // them as OrderFormatError when a single line is read.
        EXPECT_THROW(OrderDraft::fromJson(parsed(c.json)), JsonReadError) << c.why;
    }
}

// Checks what the errors say, beyond their type. A missing kind is reported with the word "null"
// in the place of the value, so both rows share one message form.
TEST(OrderDraftRecord, UnknownKindAndIntentMessages) {
    const struct {
        const char* json;
        const char* message;
    } kinds[] = {
        {R"({"kind":"combo","id_produit":"p"})", "Invalid union type \"combo\"!"},
        {R"({"id_produit":"p"})", "Invalid union type \"null\"!"},
    };
    for (const auto& c : kinds) {
        try {
            orderDraftItemFromJson(parsed(c.json));
            // Reached when nothing was thrown. Without it, a reader that accepted the bad line
            // would pass the test unnoticed.
            ADD_FAILURE() << c.json;
        } catch (const OrderFormatError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.key(), u"kind"_s);
            EXPECT_EQ(e.record(), u"OrderDraftItem"_s);
        }
    }
    try {
        OrderDraft::fromJson(parsed(R"({"intent":"SELL"})"));
        ADD_FAILURE() << "intent SELL was read";
    } catch (const OrderArgumentError& e) {
        // An unknown intent has its own error type, and its message lists the accepted values, so
        // adding an intent changes this text.
        EXPECT_EQ(e.message(), u"`SELL` is not one of the supported values: ENCASH, PREPARE"_s);
    }
}

// The same two lines swapped make a different draft. The second check reads the text twice, so
// equality has to come from the content and not from sharing an object.
TEST(OrderDraftRecord, EqualityFollowsLineOrder) {
    const Json a =
        parsed(R"({"items":[{"kind":"simple","id_produit":"a"},{"kind":"simple","id_produit":"b"}]})");
    const Json b =
        parsed(R"({"items":[{"kind":"simple","id_produit":"b"},{"kind":"simple","id_produit":"a"}]})");
    EXPECT_NE(OrderDraft::fromJson(a), OrderDraft::fromJson(b));
    EXPECT_EQ(OrderDraft::fromJson(a), OrderDraft::fromJson(a));
}

// Unlike the draft, a preview tolerates absent fields and unfamiliar kinds. A known field holding
// the wrong type is still refused, as the last check shows.
TEST(OrderPreviewRecord, DefaultsAndKindsNeverFail) {
    const OrderPreview empty = OrderPreview::fromJson(Json::object());
    EXPECT_EQ(empty.idTable, QString());
    EXPECT_EQ(empty.total, 0.0);
    EXPECT_TRUE(empty.items.isEmpty());

    const OrderPreview p = OrderPreview::fromJson(parsed(R"({"id_table":"t","total":3.5,"items":[
        {"kind":"promo"},
        {"note":"Offert"},
        {"kind":"menu","menu_id":"m"},
        {"kind":"simple","product_id":"p"},
        {"kind":"custom","product_id":"c","components":[{"component_id":"i"}]},
        {"kind":7}]})"));
    ASSERT_EQ(p.items.size(), 6);
    const auto& promo = std::get<OrderPreviewItemUnknown>(p.items[0]);
    EXPECT_EQ(promo.note, u"Type non géré"_s);
    // Compared as bytes because equality of unknown items ignores the kind, so an equality check
    // could not show that "promo" is kept.
    EXPECT_EQ(orderPreviewItemToJson(promo).toBytes(),
              QString(u"{\"note\":\"Type non géré\",\"kind\":\"promo\"}"_s).toUtf8());
    EXPECT_EQ(std::get<OrderPreviewItemUnknown>(p.items[1]).kind, u"unknown"_s);
    EXPECT_EQ(std::get<OrderPreviewItemUnknown>(p.items[5]).kind, u"unknown"_s);
    // Same note, another kind: equal.
    EXPECT_EQ(p.items[0], OrderPreviewItem(OrderPreviewItemUnknown{}));

    // A menu line without remark writes none; simple and custom always write theirs.
    EXPECT_FALSE(orderPreviewItemToJson(p.items[2]).contains("remarks"));
    EXPECT_EQ(orderPreviewItemToJson(p.items[3])["remarks"].toString(), QString());
    // A component without quantity has 0 units, a line without quantity 1.
    const auto& custom = std::get<OrderPreviewItemCustom>(p.items[4]);
    EXPECT_EQ(custom.qty, 1);
    EXPECT_EQ(custom.components[0].qty, 0);

    EXPECT_EQ(roundTrip(p), p);
    // The text "2" is not converted to a number, even though an absent quantity would have been
    // filled in.
    EXPECT_THROW(OrderPreview::fromJson(parsed(R"({"items":[{"kind":"simple","qty":"2"}]})")), JsonReadError);
}

// The order id is the one key that must be present here. Absent lists read as empty and an absent
// payer as no value, yet all of them are written back.
TEST(AddItemsResultRecord, ReadsWritesAndRefuses) {
    const AddItemsResult r = AddItemsResult::fromJson(parsed(R"({"commande_id":"c1"})"));
    EXPECT_TRUE(r.createdContenirIds.isEmpty());
    EXPECT_EQ(r.idClientPayeur, std::nullopt);
    EXPECT_EQ(
        r.toJson().toBytes(),
        R"({"commande_id":"c1","created_contenir_ids":[],"created_contenir_menu_ids":[],"id_client_payeur":null})");
    EXPECT_EQ(roundTrip(r), r);
    // List elements are checked one by one: the number 3 is refused rather than turned into the
    // text "3".
    EXPECT_THROW(AddItemsResult::fromJson(parsed(R"({"commande_id":"c1","created_contenir_ids":[3]})")),
                 JsonReadError);
    EXPECT_THROW(AddItemsResult::fromJson(parsed(R"({"created_contenir_ids":[]})")), JsonReadError);
}

}  // namespace
}  // namespace tavik::pos
