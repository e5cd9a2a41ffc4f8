#include "features/client_web/utils/cart_line_extras.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;

Choix choixWithExtra(double totalExtra) {
    return Choix{.nom = u"Frites"_s, .extras = Extras{.menuPrixExtra = totalExtra, .totalExtra = totalExtra}};
}

TEST(CartLineExtrasTest, SumsTheExtrasOfTheLineKind) {
    struct ExtrasCase {
        const char* name;
        Items line;
        CartLineExtras expected;
    };
    const ComponentsSharedResp cheddar{.nom = u"Cheddar"_s, .quantite = 2, .prixUnitaire = 0.5, .total = 1};
    const ComponentsSharedResp free{.nom = u"Salade"_s, .quantite = 1};
    const ExtrasCase cases[] = {
        {"menu 1.5 + 0.5",
         Items{.isMenu = true,
               .sections = {SectionsSharedResp{.choix = {choixWithExtra(1.5)}},
                            SectionsSharedResp{.choix = {choixWithExtra(0.5), choixWithExtra(0)}}}},
         {true, 2}},
        {"customised, components at 0",
         Items{.estPersonnalisable = true, .components = {free, free}},
         {false, 0}},
        {"customised with a supplement",
         Items{.estPersonnalisable = true, .components = {cheddar, free}},
         {true, 1}},
        {"plain product ignores its components", Items{.components = {cheddar}}, {false, 0}},
        {"a negative total",
         Items{.isMenu = true, .sections = {SectionsSharedResp{.choix = {choixWithExtra(-1)}}}},
         {false, -1}},
    };
    for (const ExtrasCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calculateExtras(c.line), c.expected);
    }
    const Items notANumber{.isMenu = true,
                           .sections = {SectionsSharedResp{
                               .choix = {choixWithExtra(std::numeric_limits<double>::quiet_NaN())}}}};
    EXPECT_FALSE(calculateExtras(notANumber).hasExtras);
}

TEST(CartLineExtrasTest, AmountTexts) {
    const std::pair<double, const char*> auto_[] = {
        {2, "2"}, {100, "100"}, {2.5, "2,5"}, {2.567, "2,57"}, {10.1, "10,1"}, {0, "0"}, {-1.5, "-1,5"}};
    for (const auto& [amount, text] : auto_) {
        EXPECT_EQ(formatDecimalAuto(amount), QString::fromUtf8(text)) << amount;
    }
    EXPECT_EQ(formatFrenchDecimal(1234.5), u"1\u202F234,5"_s);
    EXPECT_EQ(formatFrenchDecimal(12), u"12"_s);
    EXPECT_EQ(formatFrenchDecimal(0.125), u"0,125"_s);
}

}  // namespace
}  // namespace tavik::client_web
