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
         {u"19,9€"_s, u"2.0€"_s, u"21.90€"_s, u"1.50€"_s, u"REMISE"_s, u"Choix"_s, u"Aucune remarque"_s,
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
    for (const QString& text : {u"Article"_s, u"Description : "_s, u"14€"_s, u"2.5€"_s, u"16.50€"_s, u"x2"_s,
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

}  // namespace
}  // namespace tavik::client_web
