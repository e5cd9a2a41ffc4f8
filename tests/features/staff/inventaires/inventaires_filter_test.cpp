// The stock-takes list's filters and the counting page's number formats: pure functions over
// small tables.

#include "features/staff/stocks/inventaire_session/utils/inventory_quantity_format.h"
#include "features/staff/stocks/inventaires/state/inventaires_filter_state.h"
#include "features/staff/stocks/inventaires/widgets/inventory_count_card.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

// Only the fields the filters look at are set. The date has no time zone given, so it is local
// time and its calendar day is the one written in the sample.
StockInventoryCount filterCount(const QString& id, QDate day, QTime time, InventoryCountStatut statut,
                                std::optional<QString> notes = {}, std::optional<QString> user = {}) {
    return StockInventoryCount{.id = id,
                               .statut = statut,
                               .dateInventaire = QDateTime(day, time),
                               .notes = std::move(notes),
                               .idUser = std::move(user)};
}

// Keeps the order filterInventoryCounts() returns, so comparing the list checks the sorting as
// well as the selection.
QStringList keptIds(const QList<StockInventoryCount>& counts, const InventairesFilterState& filter) {
    QStringList ids;
    for (const StockInventoryCount& count : filterInventoryCounts(counts, filter)) {
        ids << count.id;
    }
    return ids;
}

// The entries are out of date order on purpose of the sort checks. "mars-soir" at 23:59 and
// "mars-matin" at 00:00 sit at the two edges of 12 March, and "avril" is the only one in 2026 and
// the only one with MARS in its notes. Changing an entry shifts the expected ids of several rows.
const QList<StockInventoryCount>& filterSample() {
    static const QList<StockInventoryCount> counts{
        filterCount(u"mars-debut"_s, QDate(2025, 3, 1), QTime(6, 0), InventoryCountStatut::valide,
                    u"Début de saison"_s, u"user-camille"_s),
        filterCount(u"fevrier"_s, QDate(2025, 2, 14), QTime(9, 0), InventoryCountStatut::valide),
        filterCount(u"mars-soir"_s, QDate(2025, 3, 12), QTime(23, 59), InventoryCountStatut::enCours, {},
                    u"user-louis"_s),
        filterCount(u"mars-matin"_s, QDate(2025, 3, 12), QTime(0, 0), InventoryCountStatut::enCours),
        filterCount(u"avril"_s, QDate(2026, 4, 3), QTime(8, 0), InventoryCountStatut::enCours,
                    u"Réserve MARS"_s),
    };
    return counts;
}

struct InventairesFilterCase {
    const char* name;
    InventairesFilterState filter;
    QStringList kept;
};

TEST(InventairesFilterTest, KeepsTheCountsTheFiltersMatchNewestFirst) {
    // A search is trimmed and ignores case: "  MARS " finds the notes "Réserve MARS", but not the
    // counts whose id begins with "mars", so ids are not searched. "03/2025" matches the date as
    // displayed, and "Camille" matches the creator "user-camille". In the last row "2025" drops
    // "avril", the status drops "mars-debut" and "fevrier", and the two counts of 12 March remain.
    const InventairesFilterCase cases[] = {
        {"no filter", {}, {u"avril"_s, u"mars-soir"_s, u"mars-matin"_s, u"mars-debut"_s, u"fevrier"_s}},
        {"a month by its date",
         {.searchQuery = u"03/2025"_s},
         {u"mars-soir"_s, u"mars-matin"_s, u"mars-debut"_s}},
        {"upper case finds the notes", {.searchQuery = u"  MARS "_s}, {u"avril"_s}},
        {"the creator", {.searchQuery = u"Camille"_s}, {u"mars-debut"_s}},
        {"spaces only",
         {.searchQuery = u"   "_s},
         {u"avril"_s, u"mars-soir"_s, u"mars-matin"_s, u"mars-debut"_s, u"fevrier"_s}},
        {"being entered",
         {.statutFilter = InventoryCountStatut::enCours},
         {u"avril"_s, u"mars-soir"_s, u"mars-matin"_s}},
        {"validated", {.statutFilter = InventoryCountStatut::valide}, {u"mars-debut"_s, u"fevrier"_s}},
        {"one day whatever the time",
         {.dateRange = InventairesDateRange{QDate(2025, 3, 12), QDate(2025, 3, 12)}},
         {u"mars-soir"_s, u"mars-matin"_s}},
        {"both ends included",
         {.dateRange = InventairesDateRange{QDate(2025, 2, 14), QDate(2025, 3, 1)}},
         {u"mars-debut"_s, u"fevrier"_s}},
        {"all three",
         {.searchQuery = u"2025"_s,
          .statutFilter = InventoryCountStatut::enCours,
          .dateRange = InventairesDateRange{QDate(2025, 3, 1), QDate(2025, 3, 31)}},
         {u"mars-soir"_s, u"mars-matin"_s}},
    };
    for (const InventairesFilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptIds(filterSample(), c.filter), c.kept);
    }
}

TEST(InventairesFilterTest, OnlyARealFilterCountsAsActive) {
    EXPECT_FALSE(InventairesFilterState{}.hasActiveFilter());
    // Blank text is no filter, in line with the "spaces only" row above that keeps the full list.
    EXPECT_FALSE(InventairesFilterState{.searchQuery = u"  "_s}.hasActiveFilter());
    EXPECT_TRUE(InventairesFilterState{.searchQuery = u"a"_s}.hasActiveFilter());
    EXPECT_TRUE(InventairesFilterState{.statutFilter = InventoryCountStatut::valide}.hasActiveFilter());
    const InventairesFilterState ranged{.dateRange =
                                            InventairesDateRange{QDate(2025, 1, 1), QDate(2025, 1, 2)}};
    EXPECT_TRUE(ranged.hasActiveFilter());
    // Unset filters print as null, while the empty search prints as nothing after its colon.
    EXPECT_EQ(InventairesFilterState{}.toString(),
              u"InventairesFilterState(searchQuery: , statutFilter: null, dateRange: null)"_s);
    // Late in the evening the date must still be the local day, with day and month padded to two
    // digits.
    EXPECT_EQ(inventaireDateFr(QDateTime(QDate(2025, 3, 5), QTime(23, 30))), u"05/03/2025"_s);
}

TEST(InventairesFilterTest, QuantitiesAndDifferencesAreWrittenTheFrenchWay) {
    // At most two decimals, a comma as separator and no trailing zeros: 2.999 rounds to 3.00 and
    // is written "3", while 2.25 keeps both decimals.
    const std::pair<double, const char*> quantities[] = {
        {12, "12"}, {2.5, "2,5"}, {2.25, "2,25"}, {2.999, "3"}, {0, "0"}, {-3, "-3"}, {0.1, "0,1"}};
    for (const auto& [value, text] : quantities) {
        EXPECT_EQ(formatInventoryQuantity(value), QString::fromUtf8(text)) << value;
    }
    // A difference carries its sign when positive, so 0.5 becomes "+0,5". Zero has no sign, and
    // negative values keep their minus.
    const std::pair<double, const char*> ecarts[] = {{-2, "-2"}, {0, "0"}, {0.5, "+0,5"}, {-0.25, "-0,25"}};
    for (const auto& [value, text] : ecarts) {
        EXPECT_EQ(formatInventoryEcart(value), QString::fromUtf8(text)) << value;
    }
    // Only 1 takes the singular; zero is written with the plural form here.
    EXPECT_EQ(inventaireEcartsText(0), u"0 écarts"_s);
    EXPECT_EQ(inventaireEcartsText(1), u"1 écart"_s);
    EXPECT_EQ(inventaireEcartsText(4), u"4 écarts"_s);
}

}  // namespace
}  // namespace tavik::stocks
