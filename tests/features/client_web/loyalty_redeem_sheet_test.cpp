#include "features/client_web/loyalty/widgets/loyalty_redeem_sheet.h"

#include "features/client_web/loyalty/state/loyalty_account_rules.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// A fixed moment handed to start(), in UTC so that it does not shift with the machine's time zone.
const QDateTime kRedeemTestNow(QDate(2026, 12, 18), QTime(13, 0), Qt::UTC);

// Prices stay text, so a case can feed the matching rule a comma, a point or something unreadable
// such as "?". One id serves products and menus alike; the menu flag is what tells the lines
// apart.
Items redeemLine(const QString& id, const QString& produitId, bool menu, const QString& unit,
                 const QString& after) {
    return Items{.ligneId = id,
                 .produitId = produitId,
                 .isMenu = menu,
                 .unitPrice = unit,
                 .unitPriceAfterRemise = after};
}

// Both prices are 3.50, so the line carries no discount yet. Two such lines make up the 7.00 total
// that open() answers with.
QJsonObject redeemCartLine(const QString& id, const QString& produitId, const QString& nom) {
    return QJsonObject{{u"ligne_id"_s, id},
                       {u"produit_id"_s, produitId},
                       {u"produit_nom"_s, nom},
                       {u"unit_price"_s, u"3.50"_s},
                       {u"unit_price_after_remise"_s, u"3.50"_s}};
}

// With 320 points the coffee (40) and the kir (30) are within reach and the menu (900) is not: 900
// - 320 leaves the 580 points its tile must show. The atteignable flags are written by hand, so
// they have to be changed together with the numbers.
QJsonObject redeemRewards() {
    return QJsonObject{{u"resto_nom"_s, u"Le Bistrot des Halles"_s},
                       {u"points"_s, 320},
                       {u"rewards"_s, QJsonArray{QJsonObject{{u"id"_s, u"rw-cafe"_s},
                                                             {u"libelle"_s, u"Café offert"_s},
                                                             {u"points_requis"_s, 40},
                                                             {u"target_type"_s, u"produit"_s},
                                                             {u"id_produit"_s, u"prod-cafe"_s},
                                                             {u"target_nom"_s, u"Café"_s},
                                                             {u"atteignable"_s, true}},
                                                 QJsonObject{{u"id"_s, u"rw-kir"_s},
                                                             {u"libelle"_s, u"Kir offert"_s},
                                                             {u"points_requis"_s, 30},
                                                             {u"target_type"_s, u"produit"_s},
                                                             {u"id_produit"_s, u"prod-kir"_s},
                                                             {u"target_nom"_s, u"Kir"_s},
                                                             {u"atteignable"_s, true}},
                                                 QJsonObject{{u"id"_s, u"rw-menu"_s},
                                                             {u"libelle"_s, u"Menu offert"_s},
                                                             {u"points_requis"_s, 900},
                                                             {u"target_type"_s, u"menu"_s},
                                                             {u"id_menu"_s, u"menu-1"_s},
                                                             {u"target_nom"_s, u"Menu"_s},
                                                             {u"atteignable"_s, false}}}}};
}

class LoyaltyRedeemSheetTest : public test::StaffScreenTest {
  protected:
    // With withRestaurant false the stored state has no resto, although the scanned table still
    // belongs to r1. The last sheet test depends on that difference.
    void open(bool withRestaurant = true) {
        // The client id cl-1 decides which section of the shared cart below counts as the guest's
        // own.
        ClientInfosState state{
            .idCommande = u"cmd-1"_s,
            .idClient = u"cl-1"_s,
            .table = restoTableFromScan(QrCodePublicResp{.idResto = u"r1"_s, .idTable = u"t4"_s})};
        if (withRestaurant) {
            state.resto = RestoPublicResp{.id = u"r1"_s, .nom = u"Le Bistrot des Halles"_s};
        }
        // Written before start(), because the client state awaited further down is restored from
        // this preference.
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        session.prefs->setString(u"tavik.clientWeb.loyalty.session"_s,
                                 uR"({"accessToken":"acc","refreshToken":"ref","email":"lea@example.fr"})"_s);
        backend.on("GET", u"/loyalty/customer/restaurants/r1/rewards"_s,
                   StandInResponse::json(redeemRewards()));
        // The kir sits in the section of cl-2 and the coffee in that of cl-1. A kir reward
        // therefore finds no line of the guest's own, while a coffee reward finds l-cafe.
        backend.on(
            "GET", u"/contenir/shared-cart-details/"_s,
            StandInResponse::json(QJsonObject{
                {u"total"_s, u"7.00"_s},
                {u"sections"_s,
                 QJsonArray{QJsonObject{{u"client_id"_s, u"cl-2"_s},
                                        {u"items"_s,
                                         QJsonArray{redeemCartLine(u"l-kir"_s, u"prod-kir"_s, u"Kir"_s)}}},
                            QJsonObject{{u"client_id"_s, u"cl-1"_s},
                                        {u"items"_s, QJsonArray{redeemCartLine(u"l-cafe"_s, u"prod-cafe"_s,
                                                                               u"Café"_s)}}}}}}));
        start({}, {390, 844}, kRedeemTestNow);
        // Client state and cart are both run to completion here, so the sheet opens with the guest
        // known and the cart lines already loaded.
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(cartContentsProvider));
        // The outcome outlives the test: the sheet of a finished test may still close later.
        launch(w(), [outcome = outcome, window = w(), scope = scope()]() -> QCoro::Task<> {
            auto showing = showLoyaltyRedeemSheet(window, scope);
            // The result is stored before closed is set, so a test that has waited for closed can
            // read the result at once.
            outcome->result = co_await showing;
            outcome->closed = true;
        });
        // The sheet is launched as a coroutine, so the modal is awaited before topModal() is
        // dereferenced.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        // The cast gives null when the top modal holds some other widget, which the next assertion
        // turns into a failure.
        sheet = qobject_cast<LoyaltyRedeemSheet*>(topModal()->content());
        ASSERT_TRUE(sheet);
    }
    // Searches the sheet's current tiles on each call, so tests need not hold a tile pointer
    // across a reload of the rewards. Gives null when no tile has the id; a test that waits for a
    // reload checks for that first.
    LoyaltyRedeemRewardTile* tileOf(const QString& id) {
        for (LoyaltyRedeemRewardTile* tile : sheet->tiles()) {
            if (tile->rewardId() == id) {
                return tile;
            }
        }
        return nullptr;
    }

    // A false result alone could mean "closed without redeeming" or "still open"; closed tells the
    // two apart.
    struct RedeemOutcome {
        bool result = false;
        bool closed = false;
    };

    // Null until open() has found the sheet. The fixture borrows the pointer from the modal and
    // does not delete it.
    LoyaltyRedeemSheet* sheet = nullptr;
    std::shared_ptr<RedeemOutcome> outcome = std::make_shared<RedeemOutcome>();
};

// Exercises the matching rule directly, without opening the sheet.
TEST_F(LoyaltyRedeemSheetTest, TheMatchingLineIsTheGuestsOwnAndUndiscountedFirst) {
    // The coffee and menu rewards carry the same id in different fields, so a match on the id
    // alone, without the target type, would show up as a wrong line.
    const LoyaltyReward cafe{.id = u"rw"_s, .targetType = u"produit"_s, .idProduit = u"p-cafe"_s};
    const LoyaltyReward menu{.id = u"rw"_s, .targetType = u"menu"_s, .idMenu = u"p-cafe"_s};
    // A product reward without a product id. It matches the line whose product id is empty too (b)
    // and not the one for p-cafe (a).
    const LoyaltyReward nothing{.id = u"rw"_s, .targetType = u"produit"_s};
    // An empty expected value means that no line may be chosen, which differs from choosing a line
    // with an empty id.
    const struct {
        const char* name;
        LoyaltyReward reward;
        QList<Items> lines;
        std::optional<QString> expected;
    } cases[] = {
        {"no own line", cafe, {}, std::nullopt},
        {"discounted first",
         cafe,
         {redeemLine(u"a"_s, u"p-cafe"_s, false, u"3,50"_s, u"0,00"_s),
          redeemLine(u"b"_s, u"p-cafe"_s, false, u"3.50"_s, u"3.50"_s)},
         u"b"_s},
        {"both discounted",
         cafe,
         {redeemLine(u"a"_s, u"p-cafe"_s, false, u"3.50"_s, u"1.00"_s),
          redeemLine(u"b"_s, u"p-cafe"_s, false, u"3.50"_s, u"0"_s)},
         u"a"_s},
        {"unreadable prices count as not discounted",
         cafe,
         {redeemLine(u"a"_s, u"p-cafe"_s, false, u"?"_s, u"0"_s)},
         u"a"_s},
        {"a menu reward never takes a product line",
         menu,
         {redeemLine(u"a"_s, u"p-cafe"_s, false, u"3"_s, u"3"_s)},
         std::nullopt},
        {"an empty line id is no candidate",
         cafe,
         {redeemLine(QString(), u"p-cafe"_s, false, u"3"_s, u"3"_s)},
         std::nullopt},
        {"no target matches a line without product",
         nothing,
         {redeemLine(u"a"_s, u"p-cafe"_s, false, u"3"_s, u"3"_s),
          redeemLine(u"b"_s, QString(), false, u"3"_s, u"3"_s)},
         u"b"_s},
    };
    // In the second case line a went from 3,50 to 0,00 and line b stayed at 3.50, so b wins
    // although it comes later. When both are discounted there is no better choice and the first
    // one, a, is taken.
    for (const auto& c : cases) {
        const std::optional<Items> line = loyaltyMatchingLine(c.reward, c.lines);
        EXPECT_EQ(line ? std::optional(line->ligneId) : std::nullopt, c.expected) << c.name;
    }
    // The cart has a single section, belonging to cl-2. Asking for cl-1 must give nothing, not the
    // nearest section.
    SharedCartResp cart{.sections = {SharedCartSection{
                            .clientId = u"cl-2"_s, .items = {redeemLine(u"x"_s, u"p"_s, false, {}, {})}}}};
    EXPECT_TRUE(loyaltyOwnLines(cart, u"cl-1"_s).isEmpty()) << "another member's lines are never used";
    // A cart that has not been loaded gives an empty list, even for a client who would have lines.
    EXPECT_TRUE(loyaltyOwnLines(std::nullopt, u"cl-2"_s).isEmpty());
}

TEST_F(LoyaltyRedeemSheetTest, OffersTheRewardsAndSaysWhatIsMissingFromTheCart) {
    open();
    // Tiles can exist before they are visible, so both conditions are awaited before any text is
    // read.
    ASSERT_TRUE(test::waitUntil([&] {
        return sheet->tiles().size() == 3 && sheet->tiles().first()->isVisible();
    })) << test::shownTexts(sheet).join(u'|').toStdString()
        << " " << backend.count("GET", u"/loyalty/customer/restaurants/r1/rewards"_s);
    ASSERT_TRUE(test::waitForText(sheet, u"320 pts disponibles"_s));
    EXPECT_FALSE(tileOf(u"rw-menu"_s)->isTappable()) << "out of reach";
    EXPECT_TRUE(test::findByText(sheet, u"Encore 580 pts"_s))
        << test::shownTexts(sheet).join(u'|').toStdString();
    // The snapshot and the clipping check come after the opening animation, so neither sees a
    // half-open sheet.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_loyalty_redeem_sheet"_s);
    test::expectNothingClipped(w());

    // The kir costs 30 of the 320 points and its tile can be tapped. What stops the redemption is
    // the missing line in the guest's own section.
    test::click(tileOf(u"rw-kir"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Utiliser mes points | Ajoute d'abord Kir à ton panier."_s);
    })) << "only another member ordered a kir";
    // The sheet decides this from the cart it already has, so no redeem request leaves.
    EXPECT_EQ(backend.count("POST", u"/loyalty/customer/redeem"_s), 0);
}

// Taps the same tile twice: the first answer is a refusal, the second a success registered in
// between on the same path.
TEST_F(LoyaltyRedeemSheetTest, ARefusalReloadsTheRewardsAndASuccessCloses) {
    open();
    // The cart has to hold data as well, since the redeem request names one of its lines.
    ASSERT_TRUE(test::waitUntil([&] {
        return sheet->tiles().size() == 3 && sheet->tiles().first()->isVisible() &&
               scope().read(cartContentsProvider).isData();
    }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Taken before the tap, so the reload is recognised as one request more, however many the
    // opening needed.
    const int loads = backend.count("GET", u"/loyalty/customer/restaurants/r1/rewards"_s);
    // The server's own detail, "Non", is not what the guest reads: the toast text follows from the
    // code.
    backend.on("POST", u"/loyalty/customer/redeem"_s,
               StandInResponse::json(
                   QJsonObject{{u"detail"_s, u"Non"_s}, {u"code"_s, u"LOYALTY_INSUFFICIENT_POINTS"_s}}, 409));
    test::click(tileOf(u"rw-cafe"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Impossible | Pas assez de points pour cette récompense."_s); }));
    ASSERT_TRUE(backend.waitForRequests("GET", u"/loyalty/customer/restaurants/r1/rewards"_s, loads + 1));
    const QJsonObject sent =
        QJsonDocument::fromJson(backend.lastRequest("POST", u"/loyalty/customer/redeem"_s)->body).object();
    // Comparing whole objects also fails on an extra field. The order id comes from the stored
    // session, the line from the guest's own section and the reward from the tapped tile.
    EXPECT_EQ(sent, (QJsonObject{{u"id_commande"_s, u"cmd-1"_s},
                                 {u"id_contenir"_s, u"l-cafe"_s},
                                 {u"id_reward"_s, u"rw-cafe"_s}}));
    // The refusal must release the sheet, or the second tap below would have no effect.
    EXPECT_FALSE(sheet->isBusy());

    // The tile is looked up again and checked for null, because a reload may replace the tiles.
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(loyaltyCustomerRewardsProvider(u"r1"_s)).isData() && tileOf(u"rw-cafe"_s) &&
               tileOf(u"rw-cafe"_s)->isTappable() && tileOf(u"rw-cafe"_s)->isVisible();
    })) << "the rewards read again";
    // The balance fits the reward list: 320 - 40 = 280, the figure the success toast must quote.
    backend.on("POST", u"/loyalty/customer/redeem"_s,
               StandInResponse::json(QJsonObject{
                   {u"remise_id"_s, u"rm-1"_s}, {u"points_debites"_s, 40}, {u"nouveau_solde"_s, 280}}));
    const int carts = backend.count("GET", u"/contenir/shared-cart-details/"_s);
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Something lying over the tile, such as the earlier toast, would take the click, so this is
    // checked first to make such a failure readable.
    EXPECT_EQ(test::whatCovers(tileOf(u"rw-cafe"_s)), QString());
    test::click(tileOf(u"rw-cafe"_s));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->closed; }));
    EXPECT_TRUE(outcome->result);
    EXPECT_TRUE(toasts().contains(u"Récompense appliquée | Café t'est offert ! Nouveau solde : 280 pts."_s));
    // A successful redemption changes prices in the cart, so one more cart request than before the
    // tap must follow.
    ASSERT_TRUE(backend.waitForRequests("GET", u"/contenir/shared-cart-details/"_s, carts + 1))
        << "the cart shows the discount";
}

TEST_F(LoyaltyRedeemSheetTest, WithoutARestaurantItWaitsAndAsksNothing) {
    open(false);
    // Nothing is expected to happen, so there is no condition to wait for. Running the pending
    // events gives an unwanted request the chance to start before the count is read.
    test::flushEvents();
    EXPECT_TRUE(sheet->tiles().isEmpty());
    EXPECT_TRUE(test::findByName<QWidget>(sheet, u"loyaltyRedeemLoading"_s));
    // The scan behind the table names r1 too, so this also shows that the sheet does not fall back
    // to that id.
    EXPECT_EQ(backend.count("GET", u"/loyalty/customer/restaurants/r1/rewards"_s), 0);
}

}  // namespace
}  // namespace tavik::client_web
