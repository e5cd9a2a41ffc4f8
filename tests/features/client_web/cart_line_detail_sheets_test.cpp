#include "features/client_web/widgets/cart_line_detail_sheets.h"

#include "features/client_web/utils/cart_line_extras.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;

Items lineSheetMenuLine() {
    return Items{
        .isMenu = true,
        .produitNom = u"Formule midi"_s,
        .unitPrice = u"21.90"_s,
        .remise = u"1.50"_s,
        .description = u"Entrée, plat, dessert"_s,
        .sections = {
            SectionsSharedResp{
                .nom = u"Plat"_s,
                .choix = {Choix{
                    .nom = u"Burger"_s,
                    .description = u"Bœuf"_s,
                    .remarques = u"Sans oignons"_s,
                    .extras = Extras{.menuPrixExtra = 1, .totalExtra = 1.5},
                    .components = {ComponentsSharedResp{
                        .nom = u"Cheddar"_s, .quantite = 1, .prixUnitaire = 0.5, .total = 0.5}}}}},
            SectionsSharedResp{.choix = {Choix{.nom = u"Tarte"_s, .extras = Extras{.totalExtra = 0.5}}}}}};
}

class CartLineDetailSheetsTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        test::StaffScreenTest::SetUp();
        start({}, {390, 844}, QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC));
    }
};

TEST_F(CartLineDetailSheetsTest, MenuLineShowsItsChoicesAndPriceSplit) {
    const Items line = lineSheetMenuLine();
    const CartLineExtras extras = calculateExtras(line);
    ASSERT_EQ(extras, (CartLineExtras{true, 2}));
    QCoro::Task<> sheet = showInfoDetailleMenuCartSheet(w(), extras.hasExtras, line, extras.totalExtras);
    ASSERT_TRUE(test::waitForText(w(), u"Choix menu"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    for (const QString& text :
         {u"19,9€"_s, u"2€"_s, u"21,9€"_s, u"1,5€"_s, u"REMISE"_s, u"Choix"_s, u"Aucune remarque"_s,
          u"Sans oignons"_s, u"+1€"_s, u"+0,5€"_s, u"1,5€"_s, u"Description : Entrée, plat, dessert"_s}) {
        EXPECT_TRUE(test::findByText<QLabel>(w(), text)) << text.toStdString();
    }
    test::saveSnapshot(w(), u"client_cart_menu_line_sheet"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(topModal());
    EXPECT_FALSE(topModal()->options().enableDrag) << "the menu sheet closes only by its buttons";
    ASSERT_TRUE(test::clickText(w(), u"Fermer"_s));
    test::runTask(std::move(sheet));
}

TEST_F(CartLineDetailSheetsTest, ProductLineShowsItsRemarkAndComponents) {
    const Items customised{
        .estPersonnalisable = true,
        .produitNom = u""_s,
        .unitPrice = u"16.50"_s,
        .components = {
            ComponentsSharedResp{.nom = u"Cheddar"_s, .quantite = 2, .prixUnitaire = 1.25, .total = 2.5},
            ComponentsSharedResp{.nom = u"Salade"_s, .quantite = 1}}};
    const CartLineExtras extras = calculateExtras(customised);
    QCoro::Task<> sheet =
        showInfoDetailleProduitCartSheet(w(), extras.hasExtras, customised, extras.totalExtras);
    ASSERT_TRUE(test::waitForText(w(), u"COMPOSANTS PERSONNALISÉS"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    for (const QString& text : {u"Article"_s, u"Description : "_s, u"14€"_s, u"2,5€"_s, u"16,5€"_s, u"x2"_s,
                                u"1,25€"_s, u"2,5€"_s, u"PRIX EXTRA UNITAIRE"_s}) {
        EXPECT_TRUE(test::findByText<QLabel>(w(), text)) << text.toStdString();
    }
    EXPECT_EQ(test::findAllByText(w(), u"TOTAL EXTRA"_s).size(), 1)
        << "a component without supplement has no rows";
    EXPECT_FALSE(test::findByText<QLabel>(w(), u"REMISE"_s));
    auto* remarks = test::findByName<QPlainTextEdit>(w(), u"lineSheetRemarks"_s);
    EXPECT_TRUE(remarks->isReadOnly());
    EXPECT_EQ(remarks->placeholderText(), u"Aucune remarque"_s);
    test::saveSnapshot(w(), u"client_cart_product_line_sheet"_s);
    test::expectNothingClipped(w());
    EXPECT_TRUE(topModal()->options().enableDrag);
    ASSERT_TRUE(test::clickText(w(), u"Fermer"_s));
    test::runTask(std::move(sheet));
    ASSERT_TRUE(
        test::waitUntil([&] { return !test::findByName<QWidget>(w(), u"infoDetailleProduitCartSheet"_s); }));

    const Items plain{.produitNom = u"Café"_s, .unitPrice = u""_s, .components = customised.components};
    QCoro::Task<> second = showInfoDetailleProduitCartSheet(w(), false, plain, 0);
    ASSERT_TRUE(test::waitForText(w(), u"0€"_s));
    EXPECT_FALSE(test::findByText<QLabel>(w(), u"BASE"_s));
    EXPECT_FALSE(test::findByText<QLabel>(w(), u"Cheddar"_s)) << "no components for a plain product";
    ASSERT_TRUE(test::clickText(w(), u"Fermer"_s));
    test::runTask(std::move(second));
}

// The amount of the price box `name` ("priceBase", "priceExtras", "priceTotal") or of the
// discount, as shown; empty when the sheet shows none.
QString lineSheetAmount(QWidget* root, const QString& name) {
    QWidget* box = test::findByName<QWidget>(root, name);
    if (!box) {
        return {};
    }
    auto* amount = box->objectName() == u"discountAmount"_s ? qobject_cast<QLabel*>(box)
                                                            : box->findChild<QLabel*>(u"priceAmount"_s);
    return amount ? amount->text() : QString();
}

// The boxes of one row read alike, in the sheet's own number format: the base's, whatever form the
// server wrote the price, the extras and the discount in.
TEST_F(CartLineDetailSheetsTest, PriceBoxesAndDiscountAreWrittenInTheSheetsOwnFormat) {
    const auto menuOf = [](QString price, QString remise, double extra) {
        return Items{
            .isMenu = true,
            .produitNom = u"Formule"_s,
            .unitPrice = std::move(price),
            .remise = std::move(remise),
            .sections = {SectionsSharedResp{
                .nom = u"Plat"_s, .choix = {Choix{.nom = u"Burger"_s, .extras = {.totalExtra = extra}}}}}};
    };
    const auto productOf = [](QString price, QString remise, double extra) {
        return Items{.estPersonnalisable = true,
                     .produitNom = u"Burger"_s,
                     .unitPrice = std::move(price),
                     .remise = std::move(remise),
                     .components = {ComponentsSharedResp{
                         .nom = u"Bacon"_s, .quantite = 1, .prixUnitaire = extra, .total = extra}}};
    };
    struct Case {
        const char* what;
        Items line;
        QString base, extras, total, discount;
    };
    const Case cases[] = {
        {"menu, a whole supplement", menuOf(u"37.00"_s, u""_s, 5), u"32€"_s, u"5€"_s, u"37€"_s, u""_s},
        {"menu, cents", menuOf(u"32.50"_s, u"2.50"_s, 2.5), u"30€"_s, u"2,5€"_s, u"32,5€"_s, u"2,5€"_s},
        {"menu, a decimal comma", menuOf(u"24,90"_s, u""_s, 1.4), u"23,5€"_s, u"1,4€"_s, u"24,9€"_s, u""_s},
        {"menu, thousands", menuOf(u"1234.50"_s, u""_s, 4), u"1\u202F230,5€"_s, u"4€"_s, u"1\u202F234,5€"_s,
         u""_s},
        {"product, cents", productOf(u"16.50"_s, u"2.00"_s, 3.5), u"13€"_s, u"3,5€"_s, u"16,5€"_s, u"2€"_s},
        {"product, thousands ungrouped", productOf(u"1500"_s, u""_s, 0.25), u"1499,75€"_s, u"0,25€"_s,
         u"1500€"_s, u""_s},
        {"a price that is not a number, shown as it came", productOf(u"n/a"_s, u"offert"_s, 1), u""_s,
         u"1€"_s, u"n/a€"_s, u"offert€"_s},
    };
    for (const Case& c : cases) {
        const CartLineExtras extras = calculateExtras(c.line);
        QCoro::Task<> sheet =
            c.line.isMenu
                ? showInfoDetailleMenuCartSheet(w(), extras.hasExtras, c.line, extras.totalExtras)
                : showInfoDetailleProduitCartSheet(w(), extras.hasExtras, c.line, extras.totalExtras);
        ASSERT_TRUE(test::waitForText(w(), u"Fermer"_s)) << c.what;
        ASSERT_TRUE(test::waitForAnimations(w()));
        EXPECT_EQ(lineSheetAmount(w(), u"priceBase"_s), c.base) << c.what;
        EXPECT_EQ(lineSheetAmount(w(), u"priceExtras"_s), c.extras) << c.what;
        EXPECT_EQ(lineSheetAmount(w(), u"priceTotal"_s), c.total) << c.what;
        EXPECT_EQ(lineSheetAmount(w(), u"discountAmount"_s), c.discount) << c.what;
        ASSERT_TRUE(test::clickText(w(), u"Fermer"_s)) << c.what;
        test::runTask(std::move(sheet));
        ASSERT_TRUE(test::waitUntil([&] {
            return !test::findByName(w(), u"infoDetailleMenuCartSheet"_s) &&
                   !test::findByName(w(), u"infoDetailleProduitCartSheet"_s);
        })) << c.what;
    }
}

}  // namespace
}  // namespace tavik::client_web
