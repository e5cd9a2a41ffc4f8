// The heights of kitchen cards not built yet: a card made of parts seen on a built card gets the
// height it takes once built, whatever its names, numbers and times.

#include "features/staff/kds/widgets/kds_card_heights.h"
#include "platform/state/provider_container.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace tavik::kds {
namespace {

// One line of a card numbered n: its ids, name and product change with n.
WsOrderItem kdsHeightLine(int n, int line) {
    // For n = 2 and line = 1 the suffix is "2-1", giving unit "u2-1", dish "Plat 2-1" and product
    // "p2-1". The run id is "t2" without the line, so the lines of one card share the run that
    // stampOf gives the card.
    WsOrderItem item;
    const QString suffix = QString::number(n) + QLatin1Char('-') + QString::number(line);
    item.contenirIds = {QStringLiteral("u") + suffix};
    item.nomProduit = QStringLiteral("Plat ") + suffix;
    item.produitId = QStringLiteral("p") + suffix;
    item.poste = kPosteCuisine;
    item.quantite = 1;
    item.tourneeId = QStringLiteral("t") + QString::number(n);
    item.tourneeDate = QStringLiteral("2026-01-01T08:00:00Z");
    return item;
}

// shape edits the plain three-line card after stampOf has filled it. It runs once per card number,
// so what it adds has to make the same parts for n = 1 and n = 2, or the two heights could not be
// compared.
struct KdsHeightCase {
    const char* name;
    int width = KdsOrderCard::kWidth;
    // The run's date moves with n: it shows on one line whatever it says.
    bool dateMoves = false;
    std::function<void(WsOrderTournee&, KdsCardContext&)> shape;
};

class KdsCardHeightsTest : public ::testing::TestWithParam<KdsHeightCase> {
  protected:
    // The theme is applied before a card is made, because its fonts and paddings decide the
    // heights measured here, and the scope is given to the window before it is shown.
    KdsCardHeightsTest() {
        applyAppTheme(AppTheme::light());
        window.resize(1920, 1080);
        provideScope(&window, container.scope());
        window.show();
    }
    // The style sheet belongs to the whole application: left in place, it would change the sizes
    // measured by tests that run later in the same process.
    ~KdsCardHeightsTest() override { qApp->setStyleSheet(QString()); }

    // Card n of the case: the same parts as every other n, other names and numbers.
    KdsCardStamp stampOf(int n) {
        WsOrderTournee tournee;
        tournee.tourneeId = QStringLiteral("t") + QString::number(n);
        tournee.commandeId = QStringLiteral("c") + QString::number(n);
        tournee.numeroCommande = QString::number(100 + n);
        tournee.numeroTable = n;
        // With dateMoves, card 1 is dated 08:11:40 (700 s) and card 2 08:23:20 (1400 s); without
        // it both say 08:00:00.
        tournee.date = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC)
                           .addSecs(GetParam().dateMoves ? n * 700 : 0)
                           .toString(Qt::ISODate);
        for (int line = 0; line < 3; ++line) {
            tournee.items.append(kdsHeightLine(n, line));
        }
        // The context is a member that outlives the call: it is emptied first, so the requests and
        // view mode set by an earlier shape do not pile up.
        context = {};
        GetParam().shape(tournee, context);
        return kdsCardStamp(tournee, {}, context);
    }
    // The card is a child of the window but owned by the returned pointer. Deleting it first takes
    // it off the window's list of children, so it is not deleted twice.
    std::unique_ptr<KdsOrderCard> build(const KdsCardStamp& stamp, int maxHeight) {
        return std::make_unique<KdsOrderCard>(container.scope(), stamp, context, GetParam().width, maxHeight,
                                              &window);
    }

    // Members are destroyed in reverse order: the window goes before the container whose scope it
    // was given.
    ProviderContainer container;
    QWidget window;
    KdsCardContext context;
};

TEST_P(KdsCardHeightsTest, ACardOfPartsAlreadySeenGetsItsBuiltHeight) {
    // A new KdsCardHeights for each limit, so that nothing learned at 1032 can answer for 200.
    for (const int maxHeight : {1032, 200}) {
        KdsCardHeights heights;
        const KdsCardStamp first = stampOf(1);
        const KdsCardStamp second = stampOf(2);
        // Nothing has been learned yet, so the estimate must admit it is a guess. Without this
        // check, an estimate that always claimed to be exact would go unnoticed here.
        EXPECT_FALSE(heights.estimate(second, GetParam().width, maxHeight).exact);
        // The first card lives until the end of this statement: what was learned has to hold
        // without it.
        heights.learn(*build(first, maxHeight));
        const KdsCardHeights::Estimate estimate = heights.estimate(second, GetParam().width, maxHeight);
        EXPECT_TRUE(estimate.exact) << GetParam().name;
        // The second card is built after its estimate was taken, so the estimate cannot have been
        // read from it.
        EXPECT_EQ(estimate.height, build(second, maxHeight)->cardHeight())
            << GetParam().name << " at most " << maxHeight;
    }
}

WsOrderCancelRequest kdsHeightRequest(const WsOrderItem& item, const QString& reason) {
    WsOrderCancelRequest request;
    // The request is tied to its line by the line's first unit: "u2-1" gives request "cr-u2-1".
    request.cancelRequestId = QStringLiteral("cr-") + item.contenirIds.first();
    request.contenirId = item.contenirIds.first();
    request.reason = reason;
    request.status = QStringLiteral("PENDING");
    return request;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, KdsCardHeightsTest,
    ::testing::Values(
        KdsHeightCase{"plain", KdsOrderCard::kWidth, true, [](WsOrderTournee&, KdsCardContext&) {}},
        KdsHeightCase{"quantity and ingredients", KdsOrderCard::kWidth, true,
                      [](WsOrderTournee& t, KdsCardContext&) {
                          t.items[0].quantite = 3;
                          Component cuisson;
                          cuisson.section = QStringLiteral("Cuisson");
                          cuisson.ingredients = QList<Ingredient>{
                              {QStringLiteral("Saignant"), 1},
                              {QStringLiteral("Sauce au poivre, frites maison et salade verte"), 2}};
                          t.items[1].component = {cuisson};
                      }},
        KdsHeightCase{"long remark and corrected remark", KdsOrderCard::kWidth, false,
                      [](WsOrderTournee& t, KdsCardContext&) {
                          t.items[0].remarques = QStringLiteral(
                              "Sans sel, bien cuit, sauce à part, pain grillé sans beurre et citron");
                          t.items[2].remarqueCorrigee = true;
                      }},
        KdsHeightCase{"launch and timer", KdsOrderCard::kWidth, true,
                      [](WsOrderTournee& t, KdsCardContext&) {
                          t.items[0].tempsCuisson = 300;
                          // This line is launched 60 s after 08:00:00 and shows a timer, while the
                          // line above has a cooking time but no launch: one card holds both
                          // states.
                          t.items[1].tempsCuisson = 90;
                          t.items[1].launchedAt = QStringLiteral("2026-01-01T08:01:00Z");
                      }},
        KdsHeightCase{"cancellation request", KdsOrderCard::kWidth, true,
                      [](WsOrderTournee& t, KdsCardContext& c) {
                          c.cancelRequests = {kdsHeightRequest(
                              t.items[1], QStringLiteral("Le client est pressé et part avant le dessert"))};
                      }},
        KdsHeightCase{"take-away", KdsOrderCard::kWidth, false,
                      [](WsOrderTournee& t, KdsCardContext&) { t.isEmporter = true; }},
        KdsHeightCase{"by order, two runs", KdsOrderCard::kWidth, false,
                      [](WsOrderTournee& t, KdsCardContext& c) {
                          c.viewMode = kViewModeCommande;
                          // The third line of card 2 moves from run "t2" to "t2b", so the order's
                          // card holds two runs.
                          t.items[2].tourneeId += QStringLiteral("b");
                      }},
        KdsHeightCase{"phone width", 300, false,
                      [](WsOrderTournee& t, KdsCardContext& c) {
                          t.isEmporter = true;
                          t.items[0].remarqueCorrigee = true;
                          t.items[0].tempsCuisson = 600;
                          c.cancelRequests = {kdsHeightRequest(t.items[1], QString())};
                          c.compact = true;
                      }},
        KdsHeightCase{"taller than the strip", KdsOrderCard::kWidth, true,
                      [](WsOrderTournee& t, KdsCardContext&) {
                          for (int line = 3; line < 30; ++line) {
                              t.items.append(kdsHeightLine(t.numeroTable.value_or(0), line));
                          }
                      }}),
    [](const ::testing::TestParamInfo<KdsHeightCase>& info) {
        // Test names may hold only letters, digits and underscores: "by order, two runs" becomes
        // "by_order_two_runs". Two case names that differ only in punctuation or digits would
        // collide.
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
        return name.toStdString();
    });

}  // namespace
}  // namespace tavik::kds
