/*
 * Checks the function that turns the kitchen's source runs into the cards on screen. Runs and
 * cancel requests go in together with a view mode and two filters. Lines are filtered, units under
 * request are split off, like lines are merged, and the rest is ordered by cooking time. The
 * result depends on the input alone, so these tests use no container or notifier.
 */
#include "features/staff/kds/utils/order_dispatch_view.h"
#include "kds_test_support.h"

#include <gtest/gtest.h>

using namespace tavik;
using namespace tavik::kds;
using kds::test::line;
using kds::test::lineIds;
using kds::test::run;

namespace {

// The defaults filter nothing out and give one card per run, so a test names just the setting it
// is about.
WsOrderDispatch viewOf(QList<WsOrderTournee> runs, const char* mode = "TOURNEE", const char* channel = "ALL",
                       const char* station = "ALL", QList<WsOrderCancelRequest> requests = {}) {
    // The input is filled by position, so these values must stay in the order of the struct's
    // fields. Channel, station and mode are texts, and swapping two of them would still compile.
    return buildOrderDispatchView(
        OrderDispatchViewInput{std::move(requests), QString::fromUtf8(channel), QString::fromUtf8(station),
                               WsOrderDispatch{std::move(runs)}, QString::fromUtf8(mode)});
}

Component component(const char* section, QList<std::pair<const char*, qint64>> ingredients) {
    Component c;
    c.section = QString::fromUtf8(section);
    QList<Ingredient> list;
    for (const auto& [name, q] : ingredients) {
        list.append(Ingredient{QString::fromUtf8(name), q});
    }
    c.ingredients = list;
    return c;
}

}  // namespace

TEST(KdsView, ChannelAndStationFilters) {
    WsOrderItem frites = line("frites", {"k1"});
    // Stations decide which lines pass: frites names one, salade and biere name none. The bar line
    // has its channel in lower case to show that this side of the comparison is upper-cased too.
    frites.prepStations = {QStringLiteral("friteuse")};
    WsOrderItem salade = line("salade", {"k2"});
    const WsOrderItem biere = line("biere", {"b1", "b2"}, "bar");
    const QList<WsOrderTournee> runs = {run("t1", "c1", "2026-01-01T12:00:00Z", {frites, salade}),
                                        run("t2", "c2", "2026-01-01T12:01:00Z", {biere})};
    struct Row {
        const char* channel;
        const char* station;
        // Expected ids as one list per card. A card whose lines are all filtered out disappears,
        // so BAR with friteuse gives no card rather than an empty one.
        QList<QStringList> cards;
    };
    const Row rows[] = {
        {"ALL", "ALL", {{"k1", "k2"}, {"b1,b2"}}},
        {"BAR", "ALL", {{"b1,b2"}}},
        {"bar", "ALL", {{"b1,b2"}}},  // compared upper-cased
        {"CUISINE", "ALL", {{"k1", "k2"}}},
        {"ALL", "friteuse", {{"k1"}}},  // a line without station is hidden
        {"BAR", "friteuse", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.channel) + "/" + row.station);
        const WsOrderDispatch view = viewOf(runs, "TOURNEE", row.channel, row.station);
        QList<QStringList> cards;
        for (const WsOrderTournee& t : view.tournees) {
            cards.append(lineIds(t));
            // Stations are used for filtering and then blanked, whatever the filter. Code that
            // needs them must read the source lines, not the view.
            EXPECT_TRUE(std::all_of(t.items.cbegin(), t.items.cend(),
                                    [](const WsOrderItem& i) { return i.prepStations.isEmpty(); }));
        }
        EXPECT_EQ(cards, row.cards);
    }
    const WsOrderDispatch bar = viewOf(runs, "TOURNEE", "BAR");
    // Counts are in units, not lines: one line with b1 and b2 gives 2. It counts as bar although
    // its channel was written in lower case.
    EXPECT_EQ(bar.tournees.first().countCuisine, 0);
    EXPECT_EQ(bar.tournees.first().countBar, 2);
    EXPECT_EQ(bar.tournees.first().countTotal, 2);
}

TEST(KdsView, RequestOnOneOfThreeUnitsShowsApartAfterTheWaitingLines) {
    WsOrderItem burger = line("burger", {"u1", "u2", "u3"});
    burger.tempsPreparation = 60;
    WsOrderItem salade = line("salade", {"s1"});
    salade.tempsPreparation = 120;
    // The request names a single unit, so the burger line of three has to be split into a waiting
    // part of two and a requested part of one.
    WsOrderCancelRequest request;
    request.cancelRequestId = QStringLiteral("cr1");
    request.contenirId = QStringLiteral("u2");
    request.status = QStringLiteral("PENDING");
    request.reason = QStringLiteral("Trop long");
    const WsOrderDispatch view =
        viewOf({run("t1", "c1", "d", {burger, salade})}, "TOURNEE", "ALL", "ALL", {request});
    ASSERT_EQ(view.tournees.size(), 1);
    const WsOrderTournee& card = view.tournees.first();
    // u2 comes after the salad although its burger line was listed first: lines under request go
    // behind the waiting ones.
    EXPECT_EQ(lineIds(card), (QStringList{"u1,u3", "s1", "u2"}));
    EXPECT_EQ(card.items.at(0).quantite, 2);
    EXPECT_FALSE(card.items.at(0).isCancelRequested);
    const WsOrderItem& requested = card.items.at(2);
    EXPECT_TRUE(requested.isCancelRequested);
    EXPECT_EQ(requested.quantite, 1);
    EXPECT_EQ(requested.cancelRequestId, "cr1");
    EXPECT_EQ(requested.cancelStatus, "PENDING");
    EXPECT_EQ(requested.cancelReason, "Trop long");
    // 2 + 1 + 1: a unit under request still counts until it is really removed.
    EXPECT_EQ(card.countTotal, 4);
}

TEST(KdsView, LikeWaitingLinesMergeByKeyAndFingerprint) {
    // Puts both lines in one run and returns the ids of the resulting card: "a,b" in one entry
    // means they merged, two entries mean they stayed apart.
    const auto pair = [](WsOrderItem a, WsOrderItem b) {
        return lineIds(viewOf({run("t1", "c1", "d", {std::move(a), std::move(b)})}).tournees.first());
    };
    const WsOrderItem a = line("burger", {"a"});
    const WsOrderItem b = line("burger", {"b"});
    EXPECT_EQ(pair(a, b), QStringList{"a,b"});

    WsOrderItem remark = b;
    remark.remarques = QStringLiteral("sans oignon");
    EXPECT_EQ(pair(a, remark), (QStringList{"a", "b"}));

    // The remark text is the same in both lines here. The corrected flag alone keeps them apart,
    // so the mark is not lost in a merge.
    WsOrderItem corrected = b;
    corrected.remarqueCorrigee = true;
    EXPECT_EQ(pair(a, corrected), (QStringList{"a", "b"}));

    // Name and date are not part of what makes lines alike. Lines of the same product merge even
    // when those texts differ.
    WsOrderItem otherName = b;
    otherName.nomProduit = QStringLiteral("Burger maison");
    otherName.date = QStringLiteral("autre");
    EXPECT_EQ(pair(a, otherName), QStringList{"a,b"});

    // The same choices in another order, both for the sections and for the ingredients within
    // Sauce. The fingerprint sorts both levels, so ketchup comes before mayo and the two lines
    // merge.
    WsOrderItem composedA = a;
    composedA.component = {component("Cuisson", {{"saignant", 1}}),
                           component("Sauce", {{"mayo", 1}, {"ketchup", 2}})};
    WsOrderItem composedB = b;
    composedB.component = {component("Sauce", {{"ketchup", 2}, {"mayo", 1}}),
                           component("Cuisson", {{"saignant", 1}})};
    EXPECT_EQ(pair(composedA, composedB), QStringList{"a,b"});
    EXPECT_EQ(componentFingerprint(composedA.component), "Cuisson[saignant:1];Sauce[ketchup:2,mayo:1]");
    EXPECT_EQ(componentFingerprint({}), "");
    // A component with neither section nor ingredients gives "[]", which differs from the empty
    // text for no component at all.
    Component bare;
    EXPECT_EQ(componentFingerprint({bare}), "[]");

    WsOrderItem launched = b;
    launched.launchedAt = QStringLiteral("2026-01-01T12:00:00Z");
    EXPECT_EQ(pair(launched, a), (QStringList{"a", "b"}));  // launched: never merged, after the waiting
}

TEST(KdsView, LongestCookingFirstWithStartOffsets) {
    // Roti and pave both cook for 600 s, so the shorter preparation decides between them: pave
    // with 60 s goes before roti with 120 s. Salade does not cook and comes last.
    WsOrderItem longSlow = line("roti", {"r"});
    longSlow.tempsCuisson = 600;
    longSlow.tempsPreparation = 120;
    WsOrderItem quick = line("salade", {"s"});
    quick.tempsCuisson = 0;
    quick.tempsPreparation = 60;
    WsOrderItem longFast = line("pave", {"p"});
    longFast.tempsCuisson = 600;
    longFast.tempsPreparation = 60;
    const WsOrderTournee card = viewOf({run("t1", "c1", "d", {longSlow, quick, longFast})}).tournees.first();
    EXPECT_EQ(lineIds(card), (QStringList{"p", "r", "s"}));
    // Each offset is the sum of the preparation times before it: 0 for pave, 60 for roti, 60 + 120
    // = 180 for salade.
    QList<qint64> offsets;
    for (const WsOrderItem& i : card.items) {
        offsets.append(i.startOffset);
    }
    EXPECT_EQ(offsets, (QList<qint64>{0, 60, 180}));
}

TEST(KdsView, CommandeModeMergesRunsOfAnOrder) {
    // The later run of c1 is listed before the earlier one, so the order seen on the merged card
    // must come from the dates. The two runs without ids share one card for unknown orders.
    const QList<WsOrderTournee> runs = {
        run("late", "c1", "2026-01-01T12:10:00Z", {line("dessert", {"d1"})}),
        run("other", "c2", "2026-01-01T12:05:00Z", {line("cafe", {"x"}, "BAR")}),
        run("early", "c1", "2026-01-01T12:00:00Z", {line("burger", {"b1"}), line("burger", {"b2"})}),
        run("", "", "2026-01-01T11:00:00Z", {line("pain", {"n1"})}),
        run("", "", "2026-01-01T11:30:00Z", {line("pain", {"n2"})}),
    };
    const WsOrderDispatch view = viewOf(runs, "COMMANDE");
    ASSERT_EQ(view.tournees.size(), 3);
    const WsOrderTournee& unknown = view.tournees.at(0);
    EXPECT_FALSE(unknown.commandeId.has_value());
    EXPECT_FALSE(unknown.tourneeId.has_value());
    EXPECT_EQ(lineIds(unknown), (QStringList{"n1", "n2"}));  // lines of two runs never merge

    const WsOrderTournee& order = view.tournees.at(1);
    EXPECT_EQ(order.commandeId, "c1");
    // The merged card joins its run ids by date and takes the earliest date. That date places it:
    // c1 at 12:00 precedes c2 at 12:05, although c1 also has a run at 12:10.
    EXPECT_EQ(order.tourneeId, "early,late");
    EXPECT_EQ(order.date, "2026-01-01T12:00:00Z");
    EXPECT_EQ(lineIds(order), (QStringList{"b1,b2", "d1"}));
    // Lines keep the id and date of their own run, because the joined id on the card can no longer
    // tell them apart.
    EXPECT_EQ(order.items.at(0).tourneeId, "early");
    EXPECT_EQ(order.items.at(1).tourneeId, "late");
    EXPECT_EQ(order.items.at(1).tourneeDate, "2026-01-01T12:10:00Z");
    EXPECT_EQ(order.countCuisine, 3);
    EXPECT_EQ(view.tournees.at(2).commandeId, "c2");

    // Any other text than exactly "COMMANDE" gives one card per run.
    EXPECT_EQ(viewOf(runs, "commande").tournees.size(), 5);
}

TEST(KdsView, CardsByDateUndatedFirst) {
    const WsOrderDispatch view = viewOf({run("a", "c1", "2026-01-01T12:10:00Z", {line("x", {"1"})}),
                                         run("b", "c2", "", {line("x", {"2"})}),
                                         run("c", "c3", "2026-01-01T12:00:00Z", {line("x", {"3"})})});
    QStringList order;
    for (const WsOrderTournee& t : view.tournees) {
        // Reading the id without a check is fine here, as the three runs were built with one. The
        // empty date of run b is left unset by the builder and sorts first.
        order.append(*t.tourneeId);
    }
    EXPECT_EQ(order, (QStringList{"b", "c", "a"}));
}

TEST(KdsRecords, EqualityHashAndTextForm) {
    // The id is put together at run time so that the two lists do not share one text. Equality and
    // hash must then come from the content.
    WsOrderItem a = line("burger", {QStringLiteral("u") + QString::number(1)});
    WsOrderItem b = line("burger", QStringList{QStringLiteral("u1")});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.remarqueCorrigee = true;
    EXPECT_NE(a, b);
    // Unset optional fields print as null, while an empty text prints as nothing before the comma.
    // The date is left out here, which the builder turns into an unset value.
    const WsOrderTournee t = run("t1", "c1", "", {a});
    EXPECT_TRUE(t.toString().startsWith("WsOrderTournee(tourneeId: t1, commandeId: c1, numeroTable: null"));
    EXPECT_TRUE(a.toString().startsWith("WsOrderItem(contenirIds: [u1], produitId: burger"));
    EXPECT_TRUE(
        WsOrderCancelRequest{}.toString().startsWith("WsOrderCancelRequest(cancelRequestId: , contenirId: "));
}
