/*
 * Pins the fuzzy score of single pairs and the list that the fuzzy search returns. A score of 0 is
 * a full match, a higher one is worse, and 1.5 is the bound these tests take for no match. Matches
 * carry an index into the caller's list, so the search tests compare positions, not names.
 */
#include "shared/utils/fuzzy_search.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

TEST(FuzzySearchTest, ScoresGrowWithTypingErrors) {
    EXPECT_EQ(fuzzyScore(u"Burger maison"_s, u"Burger maison"_s), 0);
    EXPECT_EQ(fuzzyScore(u"Crème brûlée"_s, u"creme brulee"_s), 0) << "case and accents aside";
    // Only the order of these three is pinned, not their values: a query found whole inside a
    // longer name costs a little, one letter left out (burgr) more, and that with two letters
    // swapped as well (bugrr) more again.
    const double inside = fuzzyScore(u"Burger maison"_s, u"burger"_s);
    const double oneTypo = fuzzyScore(u"Burger maison"_s, u"burgr"_s);
    const double twoTypos = fuzzyScore(u"Burger maison"_s, u"bugrr"_s);
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, oneTypo);
    EXPECT_LT(oneTypo, twoTypos);
    EXPECT_LT(oneTypo, 1.5);
    EXPECT_GE(fuzzyScore(u"Burger maison"_s, u"pizza"_s), 1.5);
    EXPECT_GE(fuzzyScore(u"Tiramisu"_s, u"x"_s), 1.5) << "a single wrong letter keeps nothing";
    EXPECT_GE(fuzzyScore(u"Tiramisu"_s, u"!!"_s), 1.5) << "no letter or digit: no match";
}

// One typing error in five letters is forgiven, two are not: a name holding a word that lacks two
// of the query's letters is no match for it. Two letters the wrong way round are one error.
TEST(FuzzySearchTest, AllowsOneErrorInFiveLetters) {
    const QStringList menu{u"Earl Grey tea"_s, u"Steak and fries"_s, u"Tarte Tatin"_s};
    struct Case {
        QString query;
        QList<qsizetype> kept;
    };
    // The whole list of kept indexes is compared, so a case also fails when a second dish slips
    // in. "erl grei" has one error in each of its two words, and "steaks" has one letter too many.
    for (const Case& c : {Case{u"steak"_s, {1}}, Case{u"steek"_s, {1}}, Case{u"staek"_s, {1}},
                          Case{u"stak"_s, {1}}, Case{u"earl grey"_s, {0}}, Case{u"erl grei"_s, {0}},
                          Case{u"tatin"_s, {2}}, Case{u"steaks"_s, {1}}}) {
        QList<qsizetype> kept;
        for (const FuzzyMatch& match : fuzzySearch(menu, c.query)) {
            kept.append(match.index);
        }
        EXPECT_EQ(kept, c.kept) << c.query.toStdString();
    }
    EXPECT_EQ(fuzzyScore(u"Steak and fries"_s, u"staek"_s), fuzzyScore(u"Steak and fries"_s, u"steek"_s))
        << "a swap costs what one wrong letter does";
}

TEST(FuzzySearchTest, KeepsBelowTheThresholdBestFirst) {
    const QStringList names{u"Salade César"_s, u"Burger maison"_s, u"Burger"_s, u"Frites"_s, u"Burger"_s};
    const QList<FuzzyMatch> found = fuzzySearch(names, u"burger"_s);
    // Asserted, not expected: the lines below read found[0] to found[2], which a shorter list
    // would not hold.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0], (FuzzyMatch{2, 0}));
    EXPECT_EQ(found[1], (FuzzyMatch{4, 0})) << "ties keep the list's order";
    // "Burger maison" stands before both exact names in the list but comes last here, since its
    // extra word puts its score above 0.
    EXPECT_EQ(found[2].index, 1);
    // A query of spaces alone finds nothing, instead of matching every name.
    EXPECT_TRUE(fuzzySearch(names, u"  "_s).isEmpty());
    EXPECT_TRUE(fuzzySearch(names, u"pizza"_s).isEmpty());
}

}  // namespace
}  // namespace tavik
