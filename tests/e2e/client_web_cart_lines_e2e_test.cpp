// Table 4's shared cart as the demo serves it, opened in the cart line sheets: Léa's burger with
// its cooking, two supplements, a remark and a line discount; her lunch menu with a supplement on
// each of its two choices.

#include "e2e/demo_app.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/utils/cart_line_extras.h"
#include "features/client_web/widgets/cart_line_detail_sheets.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace tavik::client_web;

std::optional<Items> cartLineNamed(const SharedCartResp& cart, const QString& guest, const QString& name) {
    for (const SharedCartSection& member : cart.sections) {
        for (const Items& line : member.items) {
            if (member.clientNom == guest && line.produitNom == name) {
                return line;
            }
        }
    }
    return std::nullopt;
}

void expectLabels(QWidget* root, const QStringList& texts) {
    for (const QString& text : texts) {
        EXPECT_TRUE(test::findByText<QLabel>(root, text)) << "no label " << text.toStdString();
    }
}

TEST(ClientWebCartLinesE2e, LeasBurgerAndMenuShowTheirSupplementsRemarksAndDiscount) {
    DemoApp demo({390, 844});
    CartApi& cart = *demo.container().read(cartApiProvider);
    const SharedCartResp shared = test::runTask(
        cart.getSharedCartDetails(u"cmd-halles-1043"_s, u"resto-bistrot-halles"_s, u"table-halles-4"_s));

    const std::optional<Items> burger = cartLineNamed(shared, u"Léa"_s, u"Burger des Halles"_s);
    ASSERT_TRUE(burger);
    const CartLineExtras burgerExtras = calculateExtras(*burger);
    EXPECT_EQ(burgerExtras, (CartLineExtras{true, 3.5}));
    QCoro::Task<> productSheet = showInfoDetailleProduitCartSheet(&demo.app(), burgerExtras.hasExtras,
                                                                  *burger, burgerExtras.totalExtras);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"COMPOSANTS PERSONNALISÉS"_s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    // Base and supplements add up to the line's price; the discount shows on its own.
    expectLabels(&demo.app(), {u"16,5€"_s, u"3,5€"_s, u"20€"_s, u"2€"_s, u"REMISE"_s, u"Cheddar affiné"_s,
                               u"Bacon fumé"_s, u"Cuisson saignant"_s});
    auto* remarks = test::findByName<QPlainTextEdit>(&demo.app(), u"lineSheetRemarks"_s);
    ASSERT_TRUE(remarks);
    EXPECT_EQ(remarks->toPlainText(), u"Sans oignons"_s);
    demo.snapshotAtBothWidths(u"e2e_client_cart_burger_line"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Fermer"_s));
    test::runTask(std::move(productSheet));
    ASSERT_TRUE(test::waitUntil(
        [&] { return !test::findByName<QWidget>(&demo.app(), u"infoDetailleProduitCartSheet"_s); }));

    const std::optional<Items> menu = cartLineNamed(shared, u"Léa"_s, u"Formule midi"_s);
    ASSERT_TRUE(menu);
    const CartLineExtras menuExtras = calculateExtras(*menu);
    EXPECT_EQ(menuExtras, (CartLineExtras{true, 4}));
    QCoro::Task<> menuSheet =
        showInfoDetailleMenuCartSheet(&demo.app(), menuExtras.hasExtras, *menu, menuExtras.totalExtras);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Choix menu"_s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    expectLabels(&demo.app(), {u"19,9€"_s, u"4€"_s, u"23,9€"_s, u"Soupe à l'oignon"_s, u"Burger des Halles"_s,
                               u"Bien cuit"_s, u"+1€"_s, u"+3€"_s});
    EXPECT_FALSE(test::findByText<QLabel>(&demo.app(), u"REMISE"_s)) << "the menu line has no discount";
    demo.snapshotAtBothWidths(u"e2e_client_cart_menu_line"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Fermer"_s));
    test::runTask(std::move(menuSheet));
}

}  // namespace
}  // namespace tavik::e2e
