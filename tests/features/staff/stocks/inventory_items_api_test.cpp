// Stock articles: their records, their REST client over the stand-in back-end and the list of the
// current restaurant.

#include "core/api/services/inventory_items_api.h"
#include "core/state/inventory_items_provider.h"
#include "features/staff/stocks/data/barcode_collision.h"

#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

// Holds the eight keys this file treats as the base of an article; optional ones are added by the
// tests. The two dates use different notations, Z and +01:00, so that reading them also checks the
// conversion to UTC.
QJsonObject apiItemJson(const QString& id, const QString& libelle = u"Farine"_s) {
    return QJsonObject{{"id", id},
                       {"libelle", libelle},
                       {"unite", "kg"},
                       {"quantite_stock", 12},
                       {"actif", true},
                       {"id_resto", "r1"},
                       {"created_at", "2025-03-05T08:30:00Z"},
                       {"updated_at", "2025-03-06T09:00:00+01:00"}};
}

// The least that reads as a barcode: with the id alone, the whole article is refused (see the
// failing cases below).
QJsonObject barcodeJson() {
    return QJsonObject{{"id", "b1"}, {"code_normalise", "03012345678901"}};
}

// Goes through the serialized text, so the records are read from parsed bytes as they would be
// from an answer, not from Qt's own objects.
Json toJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TEST(InventoryItemRecord, ReadsRequiredKeysAndDefaultsTheOptionalOnes) {
    const InventoryItem item = InventoryItem::fromJson(toJson(apiItemJson(u"a1"_s)));
    EXPECT_EQ(item.quantiteStock, 12.0);
    EXPECT_EQ(item.createdAt, QDateTime(QDate(2025, 3, 5), QTime(8, 30), Qt::UTC));
    // 09:00 at +01:00 is 08:00 UTC; reading the hour without its offset would give 9.
    EXPECT_EQ(item.updatedAt, QDateTime(QDate(2025, 3, 6), QTime(8, 0), Qt::UTC));
    EXPECT_FALSE(item.seuilReappro);
    EXPECT_TRUE(item.barcodes.isEmpty());
    // No barcodes read: the writer still writes an empty list, and every null key.
    const Json written = item.toJson();
    // Once read, a missing list and an empty one are the same thing, so the written form cannot
    // tell which it was.
    EXPECT_EQ(written["barcodes"].toBytes(), "[]");
    EXPECT_TRUE(written["seuil_reappro"].isNull());
    // Eight keys came in and 21 go out: the 13 others are the optional ones, barcodes among them.
    // A key added to or removed from the writer changes this count.
    EXPECT_EQ(written.size(), 21);
    // Reading back what was written gives an equal article, so the nulls just written must be
    // accepted by the reader.
    EXPECT_EQ(InventoryItem::fromJson(written), item);

    QJsonObject full = apiItemJson(u"a2"_s);
    // A whole number is accepted where the record holds a decimal one: 5 is read as 5.0.
    full["seuil_reappro"] = 5;
    // An explicit null list counts as no barcodes, just like a missing key. A list with a
    // malformed entry is an error instead.
    full["barcodes"] = QJsonValue::Null;
    full["tva_achat_taux"] = 5.5;
    const InventoryItem withThreshold = InventoryItem::fromJson(toJson(full));
    EXPECT_EQ(withThreshold.seuilReappro, 5.0);
    EXPECT_TRUE(withThreshold.barcodes.isEmpty());
    EXPECT_EQ(withThreshold.tvaAchatTaux, 5.5);
}

TEST(InventoryItemRecord, ABarcodeDefaultsItsRawCodeAndActiveFlag) {
    QJsonObject item = apiItemJson(u"a1"_s);
    // Starts from the same minimal barcode, so both entries have the id b1. The reader keeps the
    // two and does not merge them by id.
    QJsonObject onCase = barcodeJson();
    onCase["code_brut"] = "3012345678901";
    onCase["container_type_id"] = "c1";
    onCase["container_nom"] = "Carton";
    onCase["container_contenance"] = 6;
    onCase["actif"] = false;
    item["barcodes"] = QJsonArray{barcodeJson(), onCase};
    const InventoryItem read = InventoryItem::fromJson(toJson(item));
    ASSERT_EQ(read.barcodes.size(), 2);
    EXPECT_EQ(read.barcodes[0].codeBrut, u""_s);
    // The flag is absent from the first barcode and false in the second: absence means active, and
    // an explicit false is respected.
    EXPECT_TRUE(read.barcodes[0].actif);
    EXPECT_EQ(read.barcodes[1].containerContenance, 6.0);
    EXPECT_FALSE(read.barcodes[1].actif);
    EXPECT_EQ(InventoryItem::fromJson(read.toJson()), read);
    // Equal articles must have equal hashes, or they would be lost in a QSet or as QHash keys. A
    // field that equality ignores must not enter the hash.
    EXPECT_EQ(qHash(InventoryItem::fromJson(read.toJson())), qHash(read));
    // Only the start and the end of the text are pinned. The end shows how values print: a missing
    // optional as null, a capacity of 6 as 6.0, and an absent raw code as nothing, not as a copy
    // of codeNormalise.
    EXPECT_TRUE(read.toString().startsWith(u"InventoryItem(id: a1, libelle: Farine, unite: kg"_s))
        << read.toString().toStdString();
    EXPECT_TRUE(read.toString().endsWith(
        u"barcodes: [InventoryItemBarcode(id: b1, codeNormalise: 03012345678901, codeBrut: , symbologie: "
        u"null, "
        u"containerTypeId: null, containerNom: null, containerContenance: null, actif: true), "
        u"InventoryItemBarcode(id: b1, codeNormalise: 03012345678901, codeBrut: 3012345678901, symbologie: "
        u"null, containerTypeId: c1, containerNom: Carton, containerContenance: 6.0, actif: false)])"_s))
        << read.toString().toStdString();
}

TEST(InventoryItemRecord, ARequiredKeyMissingNullOrMistypedFails) {
    struct Case {
        const char* key;
        QJsonValue value;  // Undefined removes the key
    };
    // Types are not converted: the text "12" is no number, 1 is no boolean and "hier" is no date.
    // The last two rows show that one malformed barcode fails the whole article, not just that
    // entry.
    const QList<Case> cases{
        {"id", QJsonValue::Undefined},
        {"libelle", QJsonValue::Null},
        {"quantite_stock", "12"},
        {"actif", 1},
        {"created_at", "hier"},
        {"barcodes", QJsonArray{1}},
        {"barcodes", QJsonArray{QJsonObject{{"id", "b1"}}}},
    };
    for (const Case& c : cases) {
        QJsonObject json = apiItemJson(u"a1"_s);
        if (c.value.isUndefined()) {
            json.remove(QLatin1String(c.key));
        } else {
            json[QLatin1String(c.key)] = c.value;
        }
        // The key is printed on failure, as all the rows share this one assertion.
        EXPECT_THROW(InventoryItem::fromJson(toJson(json)), JsonReadError) << c.key;
    }
}

TEST(BarcodeMutationAnswer, ReadsTheWrappedOrBareBarcodeAndTheWarning) {
    // QJsonDocument takes only an object or an array at its root, so the body is put in a
    // one-entry array and taken out again with at(0). Any JSON value can then be tried.
    const auto parse = [](const QJsonValue& body) {
        return parseBarcodeMutationResponse(
            Json::parse(QJsonDocument(QJsonArray{body}).toJson()).view().at(0));
    };
    const BarcodeMutationResult wrapped =
        parse(QJsonObject{{"barcode", barcodeJson()}, {"warning", "Code déjà vu"}});
    ASSERT_TRUE(wrapped.barcode);
    EXPECT_EQ(wrapped.barcode->id, u"b1"_s);
    EXPECT_EQ(wrapped.warning, u"Code déjà vu"_s);

    // Without a "barcode" key the object itself is tried as the barcode.
    const BarcodeMutationResult bare = parse(barcodeJson());
    ASSERT_TRUE(bare.barcode);
    EXPECT_EQ(bare.barcode->codeNormalise, u"03012345678901"_s);
    EXPECT_FALSE(bare.warning);

    // An object that is neither wrapped nor a barcode is not an error: the barcode stays empty and
    // the warning is kept. Callers must test barcode before using it.
    const BarcodeMutationResult warningOnly = parse(QJsonObject{{"warning", "Symbologie inconnue"}});
    EXPECT_FALSE(warningOnly.barcode);
    EXPECT_EQ(warningOnly.warning, u"Symbologie inconnue"_s);

    // A body of the wrong shape gives an empty result, but a warning of the wrong type, as in the
    // last check, throws.
    const BarcodeMutationResult notAnObject = parse(QJsonArray{});
    EXPECT_FALSE(notAnObject.barcode);
    EXPECT_FALSE(notAnObject.warning);

    EXPECT_THROW(parse(QJsonObject{{"warning", 3}}), JsonReadError);
}

// SetUp() opens the container for restaurant r1, and a test may call open() again to change
// restaurant. The back-end is kept across that call, with its scripted answers and recorded
// requests, but the container is new, so api() should be called again and not held in a reference.
class InventoryItemsApiTest : public ::testing::Test {
  protected:
    void SetUp() override { open(u"r1"_s); }
    void open(std::optional<QString> restoId) {
        // The former container is destroyed before this one is built over the same session and
        // back-end.
        container.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    InventoryItemsApi& api() { return *container->read(inventoryItemsApiProvider); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(InventoryItemsApiTest, ListsReadsAndOneBadArticleFailsTheWholeList) {
    backend.on("GET", "/inventory-items/",
               StandInResponse::json(QJsonArray{apiItemJson(u"a1"_s), apiItemJson(u"a2"_s, u"Lait"_s)}));
    backend.on("GET", "/inventory-items/a1", StandInResponse::json(apiItemJson(u"a1"_s)));
    backend.on("GET", "/inventory-items/by-fournisseur/f1",
               StandInResponse::json(QJsonArray{apiItemJson(u"a2"_s)}));
    // The restaurant travels as the query item resto_id, whereas the supplier's id is part of the
    // path.
    const QList<InventoryItem> items = test::runTask(api().listByResto(u"r1"_s));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].libelle, u"Lait"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/inventory-items/")->queryItem("resto_id"), u"r1"_s);
    EXPECT_EQ(test::runTask(api().getById(u"a1"_s)).id, u"a1"_s);
    EXPECT_EQ(test::runTask(api().listByFournisseur(u"f1"_s)).value(0).id, u"a2"_s);

    // The unit is a required key. The list holds one good article and this one, and the call
    // throws instead of returning the good one alone, so a partial stock list is never taken for a
    // complete one.
    QJsonObject broken = apiItemJson(u"a3"_s);
    broken.remove("unite");
    backend.on("GET", "/inventory-items/", StandInResponse::json(QJsonArray{apiItemJson(u"a1"_s), broken}));
    EXPECT_THROW(test::runTask(api().listByResto(u"r1"_s)), JsonReadError);
    // An article read without a body fails too.
    backend.on("GET", "/inventory-items/a1", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api().getById(u"a1"_s)), JsonReadError);
}

TEST_F(InventoryItemsApiTest, CreateSendsOnlyTheValuesItHasAndReadsTheNewId) {
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"id", "a9"}}, 201));
    // actif is not set here and is still sent as true, its default. The optional values have no
    // default and leave no key in the body.
    const InventoryItemValues bare{
        .libelle = u"Farine"_s, .unite = u"kg"_s, .quantiteStock = 2.5, .idResto = u"r1"_s};
    EXPECT_EQ(test::runTask(api().create(bare)), u"a9"_s);
    // Only the five keys, in the documented order.
    EXPECT_EQ(backend.lastRequest("POST", "/inventory-items/")->body,
              R"({"libelle":"Farine","unite":"kg","quantite_stock":2.5,"actif":true,"id_resto":"r1"})");

    InventoryItemValues full = bare;
    // Zero is a value, not an absence: it is sent as "seuil_reappro":0.0. A test for truth instead
    // of presence would lose it.
    full.seuilReappro = 0;
    full.quantiteReappro = 10;
    full.idFournisseurPrefere = u"f1"_s;
    full.idLigneCompte = u"l3"_s;
    full.idTvaAchat = u"t1"_s;
    full.idLigneCompteAchat = u"l60"_s;
    full.actif = false;
    backend.on("PUT", "/inventory-items/a9", StandInResponse::empty(204));
    // The article's id goes in the path and not in the body. An empty 204 is enough for the update
    // to succeed.
    test::runTask(api().update(u"a9"_s, full));
    EXPECT_EQ(
        backend.lastRequest("PUT", "/inventory-items/a9")->body,
        R"({"libelle":"Farine","unite":"kg","quantite_stock":2.5,"actif":false,"id_resto":"r1","seuil_reappro":0.0,)"
        R"("quantite_reappro":10.0,"id_fournisseur_prefere":"f1","id_ligne_compte":"l3","id_tva_achat":"t1",)"
        R"("id_ligne_compte_achat":"l60"})");

    // Answers without a text id give none.
    for (const StandInResponse& answer :
         {StandInResponse::empty(201), StandInResponse::json(QJsonArray{}, 201),
          StandInResponse::json(QJsonObject{{"id", 9}}, 201)}) {
        // The numeric id 9 is not turned into "9". Each of these creations counts as done, without
        // an exception, and the caller only learns that the id is unknown.
        backend.on("POST", "/inventory-items/", answer);
        EXPECT_EQ(test::runTask(api().create(bare)), std::nullopt);
    }
}

TEST_F(InventoryItemsApiTest, SupplierAssociationCountsAndSimpleActions) {
    backend.on("POST", "/inventory-items/by-fournisseur/f1/associer", StandInResponse::json(QJsonObject{}));
    const QStringList ids{u"a1"_s, u"a2"_s, u"a3"_s};
    // The answer has no count, so the number of ids sent is returned: 3.
    EXPECT_EQ(test::runTask(api().associerAuFournisseur(u"f1"_s, ids)), 3);
    EXPECT_EQ(backend.lastRequest("POST", "/inventory-items/by-fournisseur/f1/associer")->jsonObject(),
              (QJsonObject{{"item_ids", QJsonArray{"a1", "a2", "a3"}}}));
    backend.on("POST", "/inventory-items/by-fournisseur/f1/associer",
               StandInResponse::json(QJsonObject{{"nb_associes", 2.7}}));
    // The decimals are cut, not rounded: 2.7 gives 2. Rounding would give 3, which is also the
    // number of ids sent and would hide whether the answer was read.
    EXPECT_EQ(test::runTask(api().associerAuFournisseur(u"f1"_s, ids)), 2);

    backend.on("PATCH", "/inventory-items/a1/actif/false", StandInResponse::empty(204));
    backend.on("DELETE", "/inventory-items/a1", StandInResponse::empty(204));
    backend.on("DELETE", "/inventory-items/barcodes/b1", StandInResponse::empty(204));
    // The wanted state is the last part of the path, so the request has no body.
    test::runTask(api().setActif(u"a1"_s, false));
    EXPECT_TRUE(backend.lastRequest("PATCH", "/inventory-items/a1/actif/false")->body.isEmpty());
    test::runTask(api().del(u"a1"_s));
    test::runTask(api().deleteBarcode(u"b1"_s));
    // The two deletions return nothing to compare, so this is their check: a wrong method or path
    // would be listed here as a call without a scripted answer.
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

TEST_F(InventoryItemsApiTest, BarcodeCallsSendTheContainerOnlyWhenGiven) {
    backend.on("GET", "/inventory-items/a1/barcodes", StandInResponse::json(QJsonArray{barcodeJson()}));
    EXPECT_EQ(test::runTask(api().listBarcodes(u"a1"_s)).value(0).id, u"b1"_s);

    backend.on("POST", "/inventory-items/a1/barcodes",
               StandInResponse::json(QJsonObject{{"barcode", barcodeJson()}}));
    // With no container the key is left out of the body, not sent as null. The manual flag is sent
    // even when false.
    test::runTask(api().associateBarcode(u"a1"_s, u"3012345678901"_s, std::nullopt, false));
    EXPECT_EQ(backend.lastRequest("POST", "/inventory-items/a1/barcodes")->jsonObject(),
              (QJsonObject{{"code", "3012345678901"}, {"manual", false}}));
    const BarcodeMutationResult added =
        test::runTask(api().associateBarcode(u"a1"_s, u"3012345678902"_s, u"c1"_s, true));
    EXPECT_EQ(added.barcode->id, u"b1"_s);
    EXPECT_EQ(backend.lastRequest("POST", "/inventory-items/a1/barcodes")->jsonObject(),
              (QJsonObject{{"code", "3012345678902"}, {"manual", true}, {"container_type_id", "c1"}}));

    backend.on("POST", "/inventory-items/barcodes/b1/reassign",
               StandInResponse::json(QJsonObject{{"warning", "x"}}));
    // The container is the second argument and the receiving article the third; with no container
    // the body holds the article alone. An answer with only a warning is enough here.
    EXPECT_EQ(test::runTask(api().reassignBarcode(u"b1"_s, std::nullopt, u"a2"_s)).warning, u"x"_s);
    EXPECT_EQ(backend.lastRequest("POST", "/inventory-items/barcodes/b1/reassign")->jsonObject(),
              (QJsonObject{{"inventory_item_id", "a2"}}));
}

TEST_F(InventoryItemsApiTest, ACollisionNamesTheArticleHoldingTheCode) {
    struct Case {
        // Kept as a general JSON value because the last row answers with an array.
        QJsonValue body;
        std::optional<QString> libelle;
        std::optional<QString> barcodeId;
        bool collision;
    };
    // One of the two existing_ keys is enough, even without the code in detail, and a null counts
    // as missing. A label of the wrong type (12) discards the whole collision although "b7" is
    // readable. A plain text detail is an ordinary conflict.
    const QList<Case> cases{
        {QJsonObject{{"detail", QJsonObject{{"code", "BARCODE_ALREADY_ASSOCIATED"}}},
                     {"existing_item_libelle", "Coca 33cl"},
                     {"existing_barcode_id", "b7"}},
         u"Coca 33cl"_s, u"b7"_s, true},
        {QJsonObject{{"existing_item_libelle", "Coca 33cl"}}, u"Coca 33cl"_s, std::nullopt, true},
        {QJsonObject{{"existing_barcode_id", "b7"}, {"existing_item_libelle", QJsonValue::Null}},
         std::nullopt, u"b7"_s, true},
        {QJsonObject{{"existing_item_libelle", 12}, {"existing_barcode_id", "b7"}}, {}, {}, false},
        {QJsonObject{{"detail", "conflit"}}, {}, {}, false},
        {QJsonArray{}, {}, {}, false},
    };
    for (const Case& c : cases) {
        // The answer is built from either an array or an object, so the value is unwrapped to its
        // actual type first.
        backend.on("POST", "/inventory-items/a1/barcodes",
                   c.body.isArray() ? StandInResponse::json(c.body.toArray(), 409)
                                    : StandInResponse::json(c.body.toObject(), 409));
        // EXPECT_THROW would not give access to the exception, whose content is needed below.
        // ADD_FAILURE() covers a call that returns normally, which would otherwise pass unnoticed.
        try {
            test::runTask(api().associateBarcode(u"a1"_s, u"123"_s, std::nullopt, false));
            ADD_FAILURE() << "no conflict";
        } catch (const ConflictException& e) {
            const std::optional<BarcodeCollision> collision = barcodeCollisionOf(e);
            // Presence is checked against the row before the fields are read, and the body is
            // printed to tell which row failed.
            ASSERT_EQ(collision.has_value(), c.collision)
                << QJsonDocument(QJsonArray{c.body}).toJson().toStdString();
            if (collision) {
                EXPECT_EQ(collision->existingItemLibelle, c.libelle);
                EXPECT_EQ(collision->existingBarcodeId, c.barcodeId);
            }
        }
    }
    // A conflict raised without an answer says nothing.
    EXPECT_FALSE(barcodeCollisionOf(ConflictException(u"local"_s)));
}

TEST_F(InventoryItemsApiTest, TheListFollowsTheCurrentRestaurant) {
    backend.on("GET", "/inventory-items/", StandInResponse::json(QJsonArray{apiItemJson(u"a1"_s)}));
    EXPECT_EQ(test::runTask(container->scope().future(inventoryItemsProvider)).value(0).id, u"a1"_s);

    // The first read did send a request; clearing it lets the last check speak only for the
    // containers opened after this point.
    backend.clearRequests();
    open(std::nullopt);
    // No current restaurant is not an error: the provider completes with an empty list, without
    // asking the back-end.
    EXPECT_TRUE(test::runTask(container->scope().future(inventoryItemsProvider)).isEmpty());
    open(u""_s);
    EXPECT_TRUE(test::runTask(container->scope().future(inventoryItemsProvider)).isEmpty());
    // A null pointer means that no such request was recorded since the clearing. The list is still
    // scripted, so an unwanted call would have returned a1 and failed the checks above as well.
    EXPECT_EQ(backend.lastRequest("GET", "/inventory-items/"), nullptr);
}

}  // namespace
}  // namespace tavik::stocks
