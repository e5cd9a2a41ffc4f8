/*
 * Feeds JSON literals to the client_web records and checks what comes out of fromJson, what toJson
 * writes, and which payloads throw JsonReadError. Payloads go through parsed(), and several tests
 * send a record through toJson and fromJson again and expect an equal value. Together they
 * separate three outcomes for a field that is absent, null or malformed: a default, an empty
 * optional, or a failed read. List order counts in comparisons, and equal records must give equal
 * hashes.
 */
#include "core/utils/json.h"
#include "features/client_web/data/menu_api.h"
#include "features/client_web/models/cart_records.h"
#include "features/client_web/models/client_infos_state.h"
#include "features/client_web/models/composition_records.h"
#include "features/client_web/models/menu_records.h"
#include "features/client_web/models/public_records.h"

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;

Json parsed(const char* text) {
    return Json::parse(QByteArray(text));
}

// Mixes snake_case and camelCase keys in one object, for example blocked_commande beside
// numeroCommande. The spellings are part of the stored format, so renaming one in the reader alone
// would lose that field from sessions already saved.
const char* kStoredSession = R"({
  "id_commande": "cmd-1", "id_client": "cl-1", "client_name": "Léa",
  "table": {"id": "t4", "etage": 0, "payment_mode": "PAY_AT_END", "is_comptoir": false,
            "is_table_service": true, "id_resto": "r1", "happyHour": false, "qrCodeLinked": true,
            "created_at": "1970-01-01T00:00:00.000Z", "updated_at": "1970-01-01T00:00:00.000Z", "numero": 4},
  "resto": {"id": "r1", "nom": "Bistrot", "adresse": "12 rue", "is_open": true,
            "client_cancel_requires_validation": false, "wifi_name": "Invites"},
  "qrCodeResolved": {"id_resto": "r1", "id_table": "t4", "table_numero": 4, "payment_mode": "PAY_AT_END"},
  "blocked_commande": true, "numeroCommande": "42", "is_click_and_collect": false})";

TEST(ClientInfosStateTest, ReadsWhatWasStoredAndWritesEveryKeyBack) {
    const ClientInfosState state = ClientInfosState::fromJson(parsed(kStoredSession));
    EXPECT_EQ(state.idClient, u"cl-1"_s);
    EXPECT_EQ(state.numeroCommande, u"42"_s);
    EXPECT_TRUE(state.blockedCommande);
    // The three nested records are optional and are dereferenced just below, so this has to stop
    // the test when one is empty.
    ASSERT_TRUE(state.table && state.resto && state.qrCodeResolved);
    EXPECT_EQ(state.table->numero, 4);
    EXPECT_EQ(state.resto->wifiName, u"Invites"_s);
    EXPECT_EQ(state.qrCodeResolved->paymentMode, PaymentMode::payAtEnd);
    EXPECT_EQ(ClientInfosState::fromJson(state.toJson()), state);

    const Json empty = ClientInfosState{}.toJson();
    // QStringList equality compares position as well as content, so this pins the order of the
    // nine keys too. An empty state still writes each of them.
    EXPECT_EQ(JsonView(empty).keys(),
              (QStringList{u"id_commande"_s, u"id_client"_s, u"client_name"_s, u"table"_s, u"resto"_s,
                           u"qrCodeResolved"_s, u"blocked_commande"_s, u"numeroCommande"_s,
                           u"is_click_and_collect"_s}));
    // Empty optionals are written as explicit nulls, not left out of the object.
    EXPECT_TRUE(empty["table"].isNull());
    EXPECT_TRUE(empty["numeroCommande"].isNull());
}

TEST(ClientInfosStateTest, MissingOrNullFlagsReadAsFalse) {
    for (const char* text : {R"({})", R"({"blocked_commande": null, "is_click_and_collect": null})"}) {
        SCOPED_TRACE(text);
        const ClientInfosState state = ClientInfosState::fromJson(parsed(text));
        EXPECT_FALSE(state.blockedCommande);
        EXPECT_FALSE(state.isClickAndCollect);
        // Comparing with a default state also catches any other field that absent or null keys
        // might have changed.
        EXPECT_EQ(state, ClientInfosState{});
    }
}

// Tells apart a payment mode that is present but not recognised from one that was not given.
// "WHENEVER" reads as PaymentMode::unknown, while null and a missing key both leave the optional
// empty.
TEST(PublicRecordsTest, PaymentModesAndDefaults) {
    struct Case {
        const char* json;
        std::optional<PaymentMode> mode;
    };
    const Case cases[] = {
        {R"({"id_resto": "r", "id_table": "t", "payment_mode": "PAY_BEFORE_ORDER"})",
         PaymentMode::payBeforeOrder},
        {R"({"id_resto": "r", "id_table": "t", "payment_mode": "WHENEVER"})", PaymentMode::unknown},
        {R"({"id_resto": "r", "id_table": "t", "payment_mode": null})", std::nullopt},
        {R"({"id_resto": "r", "id_table": "t"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const QrCodePublicResp scan = QrCodePublicResp::fromJson(parsed(c.json));
        EXPECT_EQ(scan.paymentMode, c.mode);
        // None of the payloads has ordering_enabled, and the field stays empty instead of becoming
        // false, so callers can tell "not said" from "refused".
        EXPECT_FALSE(scan.orderingEnabled.has_value());
        // Covers the unknown mode as well: whatever toJson writes for it must read back as
        // unknown, not as an empty optional.
        EXPECT_EQ(QrCodePublicResp::fromJson(scan.toJson()), scan);
    }
    // id_table has no default, so a scan without it is refused.
    EXPECT_THROW(QrCodePublicResp::fromJson(parsed(R"({"id_resto": "r"})")), JsonReadError);
}

TEST(PublicRecordsTest, ClickAndCollectConfig) {
    // The fraction in 20.7 is cut off, giving 20 where rounding would give 21. The windows list
    // mixes an object with a plain string, and both entries are kept, so its elements are not
    // checked while reading.
    const char* full = R"({"resto_id": "r", "resto_nom": "Bistrot", "enabled": true, "table_id": "t7",
        "ordering_enabled": true, "prep_time_minutes": 20.7, "is_open": true,
        "service_windows": [{"weekday": 1}, "odd"]})";
    const ClickAndCollectPublicConfig config = ClickAndCollectPublicConfig::fromJson(parsed(full));
    // is_table_service is absent from the payload and reads as false here.
    EXPECT_FALSE(config.isTableService);
    EXPECT_EQ(config.prepTimeMinutes, 20);
    ASSERT_TRUE(config.serviceWindows);
    EXPECT_EQ(config.serviceWindows->size(), 2);
    EXPECT_EQ(ClickAndCollectPublicConfig::fromJson(config.toJson()), config);
    // Unlike the full payload, this one has neither prep_time_minutes nor service_windows, and the
    // read throws instead of filling in a preparation time.
    EXPECT_THROW(ClickAndCollectPublicConfig::fromJson(parsed(R"({"resto_id": "r", "resto_nom": "B",
        "enabled": true, "table_id": "t", "ordering_enabled": true, "is_open": true})")),
                 JsonReadError);
}

TEST(CartRecordsTest, OrderAnswersAndOpenRequests) {
    const CommandeOpenRequestStatusResp pending =
        CommandeOpenRequestStatusResp::fromJson(parsed(R"({"id": "rq", "status": "PENDING"})"));
    EXPECT_EQ(pending.status, CommandeOpenRequestStatus::pending);
    EXPECT_FALSE(pending.handledAt.has_value());
    EXPECT_TRUE(JsonView(pending.toJson())["handled_at"].isNull());
    // An unrecognised status is an error, unlike an unrecognised payment mode, which has its own
    // unknown value. A missing status throws as well.
    EXPECT_THROW(CommandeOpenRequestStatusResp::fromJson(parsed(R"({"id": "rq", "status": "LOST"})")),
                 JsonReadError);
    EXPECT_THROW(CommandeOpenRequestStatusResp::fromJson(parsed(R"({"id": "rq"})")), JsonReadError);

    // The order number has two types: a JSON number, compared as 12, in the creation answer, and
    // text, compared as "12", in the open order. Code that passes it from one to the other has to
    // convert it.
    const CommandeCreateResponse created =
        CommandeCreateResponse::fromJson(parsed(R"({"is_request": false, "numero_commande": 12})"));
    EXPECT_FALSE(created.alreadyOpen);
    EXPECT_EQ(created.numeroCommande, 12);
    const OpenCommandeResp open =
        OpenCommandeResp::fromJson(parsed(R"({"id_commande": "c", "numero_commande": "12"})"));
    EXPECT_EQ(open.numeroCommande, u"12"_s);
    // Quantities lose their fraction too: 2.9 becomes 2, not 3.
    EXPECT_EQ(CartItemQty::fromJson(parsed(R"({"id_produit": "p", "quantite": 2.9})")).quantite, 2);
}

TEST(CompositionRecordsTest, ListsDefaultToEmptyAndCompareInOrder) {
    // The first product has null lists and the second has no remarques key at all. Both forms are
    // accepted, and a null section_component_id does not stop the read either.
    const SectionChoixWithProducts section = SectionChoixWithProducts::fromJson(
        parsed(R"({"id_section": "s", "produits": [{"id_produit": "p", "components": null,
                   "remarques": null}, {"id_produit": "q", "components": [{"inventory_item_id": "i",
                   "section_component_id": null, "quantite": 1.5}]}]})"));
    ASSERT_EQ(section.produits.size(), 2);
    EXPECT_TRUE(section.produits[0].components.isEmpty());
    // 1.5 is cut down to 1.
    EXPECT_EQ(section.produits[1].components[0].quantite, 1);
    // Swapping the two products changes nothing but their order, so the inequality below shows
    // that position is part of equality.
    SectionChoixWithProducts reversed = section;
    std::swap(reversed.produits[0], reversed.produits[1]);
    EXPECT_NE(reversed, section);
    EXPECT_EQ(SectionChoixWithProducts::fromJson(section.toJson()), section);
    // Hashes two separately built but equal objects, which a QHash or QSet lookup depends on.
    EXPECT_EQ(qHash(SectionChoixWithProducts::fromJson(section.toJson())), qHash(section));
}

// Carries the awkward cases in one item: a whole-number price, a null cooking time, a quantity
// written as 2.0, a null component list, and a product with path_image but no image field. The
// item itself has no cuisine or est_personnalisable key, though its product has both.
const char* kMenuItem = R"({"id": "m1", "nom": "Formule", "prix": 12, "disponible": true, "id_resto": "r",
    "created_at": "2026-01-01T10:00:00Z", "updated_at": "2026-01-01T10:00:00Z", "is_menu": true,
    "temps_cuisson": null, "sectionsMenu": [{"id": "s1", "nom": "Plat", "max_choix": 1, "min_choix": 1,
    "ordre": 0, "id_menu": "m1", "created_at": "2026-01-01T10:00:00Z", "updated_at": "2026-01-01T10:00:00Z",
    "produitsMenu": [{"id": "p1", "nom": "Burger", "prix": 16.5, "path_image": "x.png", "cuisine": true,
    "disponible": true, "id_resto": "r", "created_at": "2026-01-01T10:00:00Z",
    "updated_at": "2026-01-01T10:00:00Z", "est_personnalisable": true,
    "sectionsProduit": [{"id": "c1", "nom": "Cuisson", "quantite_max": 2.0, "componentsProduit": null}]}]}]})";

TEST(MenuRecordsTest, ReadsNumbersListsAndDefaults) {
    const MenuItem item = MenuItem::fromJson(parsed(kMenuItem));
    EXPECT_DOUBLE_EQ(item.prix, 12.0);
    // On the item these flags fall back to false when absent. On an embedded product the same
    // missing keys make the read throw, as MenuProductFlagsAreRequired checks.
    EXPECT_FALSE(item.cuisine);
    EXPECT_FALSE(item.estPersonnalisable);
    EXPECT_FALSE(item.isHappyHour);
    EXPECT_FALSE(item.tempsCuisson.has_value());
    EXPECT_TRUE(item.allergenes.isEmpty());
    ASSERT_EQ(item.sectionsMenu.size(), 1);
    const ProduitMenuEmbedded& produit = item.sectionsMenu[0].produitsMenu[0];
    EXPECT_FALSE(produit.image.has_value()) << "path_image is not a menu product's picture";
    EXPECT_EQ(produit.sectionsProduit[0].quantiteMax, 2);
    EXPECT_TRUE(produit.sectionsProduit[0].componentsProduit.isEmpty());
    EXPECT_EQ(MenuItem::fromJson(item.toJson()), item);
    EXPECT_EQ(qHash(MenuItem::fromJson(item.toJson())), qHash(item));
}

TEST(MenuRecordsTest, MenuProductFlagsAreRequired) {
    for (const char* missing : {"cuisine", "disponible", "est_personnalisable"}) {
        SCOPED_TRACE(missing);
        // The product is rebuilt on each pass, so exactly one flag is missing at a time and the
        // earlier removals do not add up.
        Json product = Json::parse(QByteArray(R"({"id": "p", "nom": "n", "prix": 1, "cuisine": true,
            "disponible": true, "id_resto": "r", "created_at": "2026-01-01T10:00:00Z",
            "updated_at": "2026-01-01T10:00:00Z", "est_personnalisable": false})"));
        product.remove(missing);
        EXPECT_THROW(ProduitMenuEmbedded::fromJson(product), JsonReadError);
    }
}

TEST(MenuRecordsTest, CategoryListsReadWholeOrFail) {
    // A default-constructed Json reads as an empty list of categories, not as an error.
    EXPECT_TRUE(MenuApi::readCategories(Json()).isEmpty());
    const QList<MenuCategory> read = MenuApi::readCategories(parsed(R"([{"id": "c", "libelle": "Plats",
        "created_at": "2026-01-01T10:00:00Z", "updated_at": "2026-01-01T10:00:00Z", "items": null}])"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_TRUE(read[0].items.isEmpty());
    // A category is followed by the number 3. The call must throw, not return a list holding just
    // the first entry.
    EXPECT_THROW(MenuApi::readCategories(parsed(R"([{"id": "c", "libelle": "Plats",
        "created_at": "2026-01-01T10:00:00Z", "updated_at": "2026-01-01T10:00:00Z"}, 3])")),
                 JsonReadError);

    // Both start as copies of the same category, so the order of their two items is the sole
    // difference between them.
    MenuCategory a = read[0];
    MenuCategory b = read[0];
    a.items = {MenuItem::fromJson(parsed(kMenuItem)), MenuItem{.id = u"x"_s}};
    b.items = {MenuItem{.id = u"x"_s}, MenuItem::fromJson(parsed(kMenuItem))};
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tavik::client_web
