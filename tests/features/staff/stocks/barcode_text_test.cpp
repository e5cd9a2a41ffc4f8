// The checks and texts of the barcode screens and of the article form's pickers.

#include "features/staff/stocks/utils/barcode_text.h"
#include "features/staff/stocks/utils/article_form_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

// The tests call the text and validation helpers directly on hand-built values, with no window or
// back-end. carton supplies a container of six, used as it is for a barcode draft and altered into
// a bottle for the label test. In the display tests one object is changed step by step, so each
// expectation depends on the assignments above it and the order of the lines matters.
InventoryContainerType carton() {
    return {
        .id = u"c6"_s, .nom = u"Carton"_s, .contenance = 6, .inventoryItemId = u"a1"_s, .idResto = u"r1"_s};
}

TEST(BarcodeEntry, RefusesEmptyCodesAndWrongCheckDigitsUnlessInternal) {
    struct Case {
        QString text;
        bool codeInterne;
        std::optional<QString> error;  // none: accepted
        bool manual;
    };
    const QString emptyMessage = u"Saisissez ou scannez un code-barres."_s;
    const QString checksumMessage =
        u"Clé de contrôle invalide : vérifiez la saisie, ou cochez « Code interne »."_s;
    // For 4006381333931 the first twelve digits, weighted 1 and 3 in turn, add up to 89, so the
    // check digit is 1 and a final 2 is refused. The manual flag does not simply copy codeInterne:
    // it is set only for the wrong check digit accepted as internal, and stays false for ABC-123
    // with the same box ticked. A blank code is refused even as internal.
    const QList<Case> cases{
        {u""_s, false, emptyMessage, false},
        {u"   "_s, true, emptyMessage, false},
        {u"4006381333931"_s, false, {}, false},  // right check digit
        {u"4006381333932"_s, false, checksumMessage, false},
        {u"4006381333932"_s, true, {}, true},  // vouched for as internal
        {u" 96385074 "_s, false, {}, false},   // GTIN-8, trimmed
        {u"ABC-123"_s, false, {}, false},      // not GTIN-shaped
        {u"ABC-123"_s, true, {}, false},
        {u"1234567"_s, false, {}, false},        // 7 digits
        {u"2012345000001"_s, false, {}, false},  // variable weight, still accepted
    };
    for (const Case& c : cases) {
        const auto result = validateBarcodeEntry(c.text, c.codeInterne, std::nullopt);
        if (c.error) {
            // Fatal because std::get on the other alternative would throw.
            ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.text.toStdString();
            EXPECT_EQ(std::get<QString>(result), *c.error);
        } else {
            ASSERT_TRUE(std::holds_alternative<BarcodeDraft>(result)) << c.text.toStdString();
            const BarcodeDraft& draft = std::get<BarcodeDraft>(result);
            // The draft keeps the trimmed text, so " 96385074 " is stored without its spaces.
            EXPECT_EQ(draft.code, c.text.trimmed());
            EXPECT_EQ(draft.manual, c.manual) << c.text.toStdString();
            EXPECT_FALSE(draft.containerTypeId);
        }
    }
    // With a container chosen, the draft carries both its id and its name.
    const auto onCarton = validateBarcodeEntry(u"96385074"_s, false, carton());
    EXPECT_EQ(std::get<BarcodeDraft>(onCarton).containerTypeId, u"c6"_s);
    EXPECT_EQ(std::get<BarcodeDraft>(onCarton).containerLabel, u"Carton"_s);
}

TEST(BarcodeText, ShowsCodesAndContainers) {
    // Six padding zeros come off the fourteen characters, leaving the eight digits of the code.
    InventoryItemBarcode barcode{.id = u"b1"_s, .codeNormalise = u"00000096385074"_s};
    EXPECT_EQ(formatBarcodeForDisplay(barcode), u"96385074"_s);
    barcode.codeNormalise = u"00000000012345"_s;  // nine zeros then five digits: eight digits remain
    EXPECT_EQ(formatBarcodeForDisplay(barcode), u"00012345"_s);
    // A code with letters keeps its leading zeros.
    barcode.codeNormalise = u"00ABC"_s;
    EXPECT_EQ(formatBarcodeForDisplay(barcode), u"00ABC"_s);
    // The raw code, once set, wins over the normalised one, which is still 00ABC here.
    barcode.codeBrut = u" 96385074 "_s;
    EXPECT_EQ(formatBarcodeForDisplay(barcode), u"96385074"_s);

    // No container name is set yet, so the label falls back to the base unit.
    EXPECT_EQ(contenantLabelOf(barcode, u"u"_s), u"Unité de base"_s);
    barcode.containerNom = u" Carton "_s;
    EXPECT_EQ(contenantLabelOf(barcode, u"u"_s), u"Carton"_s);
    barcode.containerContenance = 6;
    EXPECT_EQ(contenantLabelOf(barcode, u"u"_s), u"Carton · 6 u"_s);
    // A blank unit is left out together with the space before it.
    EXPECT_EQ(contenantLabelOf(barcode, u"  "_s), u"Carton · 6"_s);
    InventoryContainerType bottle = carton();
    bottle.nom = u"Bouteille"_s;
    bottle.contenance = 0.75;
    EXPECT_EQ(barcodeContainerLabel(bottle, u"L"_s), u"Bouteille · 0,75 L"_s);
}

TEST(ArticleFormText, WritesTheVatRateAndTheSuggestionLine) {
    catalogue::Tva tva{.id = u"t1"_s, .taux = 5.5, .libelle = u" Réduit "_s};
    EXPECT_EQ(tvaPickerLabel(tva), u"Réduit 5,5%"_s);
    // A whole rate is written without decimals, and a blank label leaves just the rate.
    tva.taux = 20;
    tva.libelle = u"  "_s;
    EXPECT_EQ(tvaPickerLabel(tva), u"20%"_s);
    EXPECT_EQ(tvaPickerLabel(std::nullopt), std::nullopt);

    BanqueProduit produit{.id = u"p1"_s, .libelle = u"Coca-Cola"_s, .unite = u"u"_s, .marque = u" Coca "_s};
    EXPECT_EQ(suggestionSecondLine(produit), u"Coca · u"_s);
    // The separator appears only between two parts that have text. When brand and unit are both
    // missing or blank there is no second line at all, instead of an empty one.
    produit.unite = u" "_s;
    EXPECT_EQ(suggestionSecondLine(produit), u"Coca"_s);
    produit.marque.reset();
    EXPECT_EQ(suggestionSecondLine(produit), std::nullopt);
    produit.unite = u"L"_s;
    EXPECT_EQ(suggestionSecondLine(produit), u"L"_s);
}

}  // namespace
}  // namespace tavik::stocks
