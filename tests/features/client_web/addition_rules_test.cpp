#include "features/client_web/utils/addition_rules.h"

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

Items additionTestLine(const QString& id, const QString& unit, const QString& after) {
    Items item;
    item.ligneId = id;
    item.unitPrice = unit;
    item.unitPriceAfterRemise = after;
    return item;
}

SharedCartSection additionTestSection(const QString& clientId, QList<Items> items) {
    SharedCartSection section;
    section.clientId = clientId;
    section.items = std::move(items);
    return section;
}

struct SelectedTotalCase {
    QList<QString> prices;
    QStringList selection;
    QString expected;
};

TEST(AdditionRulesTest, SelectedTotalSumsOnlySelectedLinesAcrossMembers) {
    const SelectedTotalCase cases[] = {
        {{"0.1", "0.2"}, {"l0", "l1"}, "0,30 €"},
        {{"12,5"}, {"l0"}, "12,50 €"},
        {{"abc", "3"}, {"l0", "l1"}, "3,00 €"},
        {{"4", "5"}, {"l1"}, "5,00 €"},
        {{"4", "5"}, {}, "0,00 €"},
        {{"1000"}, {"l0"}, "1000,00 €"},
        {{"0", "-0"}, {"l0", "l1"}, "0,00 €"},
    };
    for (const SelectedTotalCase& c : cases) {
        // Lines alternate between the guest and another member, so the sum reads both sections.
        QList<Items> mine;
        QList<Items> other;
        for (qsizetype i = 0; i < c.prices.size(); ++i) {
            (i % 2 == 0 ? mine : other)
                .append(additionTestLine(QStringLiteral("l%1").arg(i), c.prices[i], c.prices[i]));
        }
        const QList<SharedCartSection> sections{additionTestSection("me", mine),
                                                additionTestSection("you", other)};
        EXPECT_EQ(additionSelectedTotal(sections, c.selection), c.expected)
            << c.prices.join(u'|').toStdString();
    }
}

TEST(AdditionRulesTest, SamePriceReadsBothAsNumbers) {
    const struct {
        const char* unit;
        const char* after;
        bool same;
    } cases[] = {
        {"12,50", "12.5", true}, {"15", "12", false}, {"12", "abc", false},
        {"", "", false},         {"3.00", "3", true}, {"abc", "abc", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(additionSamePrice(QString::fromUtf8(c.unit), QString::fromUtf8(c.after)), c.same)
            << c.unit << " / " << c.after;
    }
}

TEST(AdditionRulesTest, ChipMarksFollowTheSelectionAsASet) {
    const QList<SharedCartSection> bill{
        additionTestSection("you", {additionTestLine("a", "1", "1")}),
        additionTestSection("me", {additionTestLine("m1", "1", "1"), additionTestLine("m2", "1", "1")}),
    };
    const QStringList mine = additionMyLineIds(bill, "me");
    EXPECT_EQ(mine, (QStringList{"m1", "m2"}));
    EXPECT_TRUE(additionMyLineIds(bill, "nobody").isEmpty());
    const QStringList all = additionAllLineIds(bill);
    EXPECT_EQ(all, (QStringList{"a", "m1", "m2"}));

    const struct {
        QStringList selection;
        bool mineMarked;
        bool allMarked;
    } cases[] = {
        {{"m2", "m1"}, true, false}, {{"m1"}, false, false}, {{"m1", "m2", "a"}, false, true},
        {{"a", "m1"}, false, false}, {{}, false, false},     {{"m1", "m1"}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(additionMineChipMarked(mine, c.selection), c.mineMarked)
            << c.selection.join(',').toStdString();
        EXPECT_EQ(additionAllChipMarked(all, c.selection), c.allMarked)
            << c.selection.join(',').toStdString();
    }
    // A guest without lines never has "Mes articles" marked, not even with nothing selected.
    EXPECT_FALSE(additionMineChipMarked({}, {}));
    EXPECT_FALSE(additionAllChipMarked({}, {}));
}

TEST(AdditionRulesTest, PointsPreviewAndFreeCheckout) {
    EXPECT_EQ(additionPointsPreview("12,99 €"), 12);
    EXPECT_EQ(additionPointsPreview("1,00 €"), 1);
    EXPECT_EQ(additionPointsPreview("0,99 €"), std::nullopt);
    EXPECT_EQ(additionPointsPreview("abc"), std::nullopt);

    EXPECT_FALSE(additionPaysForFree({}, "0,00 €"));
    EXPECT_TRUE(additionPaysForFree({"a"}, "0,00 €"));
    EXPECT_TRUE(additionPaysForFree({"a"}, "-2,00 €"));
    EXPECT_FALSE(additionPaysForFree({"a"}, "0,01 €"));
}

}  // namespace
}  // namespace tavik::client_web
