// The aged balance page as a real widget over the stand-in back-end: the skeleton, the hero and
// the rows, the bucket columns from 1100 px, the "Relancer" button by debt and permission, the
// level picker and the grouped reminder's toasts.

#include "core/api/api_providers.h"
#include "features/staff/clients_pro/pages/clients_pro_balance_agee_page.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "features/staff/clients_pro/utils/balance_agee_dette.h"
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"
#include "features/staff/clients_pro/widgets/relance_niveau_sheet.h"
#include "receivables_fixtures.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/lazy_column.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Aged-balance answers are scripted and the real page is checked for what it shows at each stage:
// loading, rows, no rows and refusal. The answer must be registered before the page is placed, and
// the clock is set to a fixed instant so that the screen does not depend on the day of the run.
// Held answers freeze a stage long enough to look at it, and releasing them lets the page move on.
// The reminder path runs from a row's button through the level picker to the POST and its toast.
TEST(BalanceAgeeDette, OnlyAPositiveReadableAmountIsADebt) {
    // Both the dot and the comma are read as decimal separators. Zero, a negative amount, an empty
    // text and letters all mean no debt, while one cent is already one.
    const std::pair<QString, bool> cases[] = {
        {u"0"_s, false},   {u"0.00"_s, false}, {u"-5"_s, false},  {u"12,50"_s, true},
        {u"abc"_s, false}, {u""_s, false},     {u"0.01"_s, true}, {u"1234.56"_s, true},
    };
    for (const auto& [text, dette] : cases) {
        EXPECT_EQ(hasDette(text), dette) << text.toStdString();
    }
}

// A permission set that stays loading until the stand-in answers "/test/permissions".
class BalanceHeldPermissions : public CurrentPermissionsNotifier {
  public:
    // The set is not ready until the request is answered, so a held answer keeps the permissions
    // loading. The answer's content is not used: the set that follows can read reminders but not
    // send them.
    QCoro::Task<PermissionSet> build(Ref& ref) override {
        auto asking = ref.read(apiClientProvider)->get(u"/test/permissions"_s);
        co_await asking;
        co_return PermissionSet{PermissionCode::relancesRead};
    }
};

class BalanceAgeePageTest : public test::StaffScreenTest {
  protected:
    // The three customers cover the three cases of the button: a debt written with a dot, one
    // written with a comma, and a zero total.
    static QJsonArray lignes() {
        return {fixtures::balanceLigneJson(u"cp-1"_s, u"Atelier Lumière"_s, u"1234.56"_s,
                                           QJsonArray{fixtures::factureImpayeeJson(u"f1"_s)}),
                fixtures::balanceLigneJson(u"cp-2"_s, u"Cabinet Morel"_s, u"12,50"_s),
                fixtures::balanceLigneJson(u"cp-3"_s, u"Galerie Vernet"_s, u"0.00"_s)};
    }
    // The defaults give both rights and a window wide enough for the bucket columns. A test that
    // needs a held or an empty answer does these steps itself, since this helper registers a plain
    // one.
    void open(PermissionSet permissions = {PermissionCode::relancesRead, PermissionCode::relancesSendManual},
              QSize size = {1280, 800}) {
        backend.on("GET", "/balance-agee/by-resto/r1",
                   StandInResponse::json(fixtures::balanceAgeeJson(lignes())));
        start(std::move(permissions), size, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
        page = place(new ClientsProBalanceAgeePage(scope()));
        // rows() is null until the data has come, so it is checked before rowAt. Waiting for index
        // 2 means that all three rows can be used afterwards.
        ASSERT_TRUE(test::waitUntil([&] { return page->rows() && page->rows()->rowAt(2); }));
    }
    // The row is looked up on each call instead of being kept, because a change of data or
    // permissions may replace it.
    BalanceAgeeLigneRow* row(int i) { return qobject_cast<BalanceAgeeLigneRow*>(page->rows()->rowAt(i)); }
    // The texts are read from the header at the time of the call, so after a resize the same
    // helper tells which columns are left.
    QStringList headers() {
        QStringList out;
        for (QWidget* h :
             test::findByName<QWidget>(page, u"balanceAgeeHeaderRow"_s)->findChildren<QWidget*>()) {
            out << test::shownText(h);
        }
        return out;
    }

    ClientsProBalanceAgeePage* page = nullptr;
};

TEST_F(BalanceAgeePageTest, ShowsTheSkeletonThenTheHeroAndOneRowPerCustomer) {
    backend.on("GET", "/balance-agee/by-resto/r1",
               StandInResponse::json(fixtures::balanceAgeeJson(lignes())).heldUntilReleased());
    start({PermissionCode::relancesRead}, {1280, 800}, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
    page = place(new ClientsProBalanceAgeePage(scope()));
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"balanceAgeeSkeleton"_s); }));
    // This amount belongs to the skeleton's placeholder content. The balance answered below shows
    // 1234,56 € instead.
    EXPECT_TRUE(test::waitForText(page, u"12345,67 €"_s));
    test::saveSnapshot(w(), u"balance_agee_skeleton"_s);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return page->rows() && page->rows()->rowAt(2); }));
    EXPECT_TRUE(test::waitForText(page, u"1234,56 €"_s));  // the global total
    EXPECT_TRUE(test::findByText(page, u"ENCOURS GLOBAL"_s));
    EXPECT_TRUE(test::findByText(page, u"+91 JOURS RETARD"_s));
    EXPECT_TRUE(test::findByText(page, u"Détails par client"_s));
    EXPECT_EQ(row(0)->ligne().raisonSociale, u"Atelier Lumière"_s);
    // The amount sent as "12,50" goes through the same formatting as those written with a dot.
    EXPECT_TRUE(test::findByText(row(1), u"12,50 €"_s));
    // A zero total has no button; a permission still loading shows it (here: loaded, so hidden).
    EXPECT_EQ(row(0)->relancerButton(), nullptr);
    test::saveSnapshot(w(), u"balance_agee_page"_s);
    test::expectNothingClipped(w());
}

TEST_F(BalanceAgeePageTest, TheBucketColumnsShowFrom1100Pixels) {
    open();
    EXPECT_TRUE(headers().contains(u"0-30J"_s));
    // One pixel under the limit the five bucket columns go, and at exactly 1100 they are back. The
    // columns change after the resize, so each step waits for the header to follow.
    w()->resize(1099, 800);
    ASSERT_TRUE(test::waitUntil([&] { return !headers().contains(u"0-30J"_s); }));
    EXPECT_EQ(headers(), (QStringList{u"CLIENT"_s, u"TOTAL DÛ"_s, u"ACTION"_s}));
    w()->resize(1100, 800);
    ASSERT_TRUE(test::waitUntil([&] { return headers().contains(u"NON ÉCHU"_s); }));
    EXPECT_EQ(headers(), (QStringList{u"CLIENT"_s, u"NON ÉCHU"_s, u"0-30J"_s, u"31-60J"_s, u"61-90J"_s,
                                      u"+91J"_s, u"TOTAL DÛ"_s, u"ACTION"_s}));
}

TEST_F(BalanceAgeePageTest, RelancerFollowsTheDebtAndThePermission) {
    open();
    ASSERT_NE(row(0)->relancerButton(), nullptr);
    ASSERT_NE(row(1)->relancerButton(), nullptr);  // "12,50" is a debt
    EXPECT_EQ(row(2)->relancerButton(), nullptr);  // "0.00" is not
    // The first screen is closed before the second is opened with fewer rights. The data is the
    // same, so a button gone from the first row can only come from the permission.
    stop();
    open({PermissionCode::relancesRead});
    EXPECT_EQ(row(0)->relancerButton(), nullptr);
}

TEST_F(BalanceAgeePageTest, RelancerShowsWhilePermissionsLoad) {
    // The permission request stays unanswered while the balance is answered at once, which gives
    // loaded rows with undecided rights.
    backend.on("GET", "/test/permissions", StandInResponse::json(QJsonObject{}).heldUntilReleased());
    backend.on("GET", "/balance-agee/by-resto/r1",
               StandInResponse::json(fixtures::balanceAgeeJson(lignes())));
    session.clock->setNow(QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
    // The container and the window are built by hand because this test replaces the permissions
    // provider with the held one, where open() takes a ready set.
    container = std::make_unique<ProviderContainer>(
        session.overrides(backend, u"r1"_s, {currentPermissionsProvider.overrideWith([] {
                              return std::make_shared<BalanceHeldPermissions>();
                          })}));
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(1280, 800);
    provideScope(window.get(), container->scope());
    window->show();
    page = place(new ClientsProBalanceAgeePage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return page->rows() && page->rows()->rowAt(0); }));
    EXPECT_NE(row(0)->relancerButton(), nullptr);
    // Once the set arrives without the code, the button goes.
    ASSERT_TRUE(backend.waitForHeld(1));
    backend.releaseHeld();
    // The row may be rebuilt when the set arrives, so each attempt checks the list and the row
    // again before asking for the button.
    ASSERT_TRUE(
        test::waitUntil([&] { return page->rows() && page->rows()->rowAt(0) && !row(0)->relancerButton(); }));
}

TEST_F(BalanceAgeePageTest, AGroupedReminderDisablesOnlyItsCustomerAndTellsHowItWent) {
    open();
    // The hold keeps the reminder under way, which is the only time the button is disabled.
    backend.on("POST", "/relances-clients/clients-pro/cp-1/send-manual-all",
               StandInResponse::empty(204).heldUntilReleased());
    test::click(row(0)->relancerButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && test::findByName<QWidget>(topModal(), u"relanceNiveauSheet"_s); }));
    // The picker is photographed and clicked only once its opening animation has ended, when its
    // buttons are at their final place.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"balance_agee_relance_niveau"_s);
    test::expectNothingClipped(w());
    test::click(test::findByName<QWidget>(topModal(), u"relanceNiveau_RELANCE_FERME"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    // The level chosen in the picker is the whole body. The customer is named by the path alone.
    EXPECT_EQ(backend.lastRequest("POST", "/relances-clients/clients-pro/cp-1/send-manual-all")->body,
              QByteArray(R"({"niveau":"RELANCE_FERME"})"));
    // Only the row whose reminder is running is blocked, so another customer can be reminded
    // meanwhile.
    ASSERT_TRUE(test::waitUntil([&] { return !row(0)->relancerButton()->isEnabled(); }));
    EXPECT_TRUE(row(1)->relancerButton()->isEnabled());
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Envoyé | La relance a été envoyée"_s); }));
    // The button can be used again after the toast, so a second reminder to the same customer is
    // possible.
    EXPECT_TRUE(row(0)->relancerButton()->isEnabled());

    // Nothing to remind: an information, not an error.
    backend.on("POST", "/relances-clients/clients-pro/cp-2/send-manual-all",
               StandInResponse::json(QJsonObject{{"detail", "Rien à relancer"}}, 409));
    test::click(row(1)->relancerButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && test::findByName<QWidget>(topModal(), u"relanceNiveauSheet"_s); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByName<QWidget>(topModal(), u"relanceNiveau_RELANCE_AMIABLE"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Aucune relance | Aucune facture à relancer pour ce client."_s); }));

    // Cancelling the picker sends nothing.
    backend.clearRequests();
    test::click(row(1)->relancerButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && test::findByName<QWidget>(topModal(), u"relanceNiveauSheet"_s); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByName<QWidget>(topModal(), u"relanceNiveauAnnuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    EXPECT_EQ(backend.count("POST", u"/relances-clients/clients-pro/cp-2/send-manual-all"_s), 0);
}

TEST_F(BalanceAgeePageTest, ABalanceWithoutLinesShowsTheHeroAndTheEmptyState) {
    // The list has no lines but the answer still carries its totals, so the hero stays above the
    // empty state.
    backend.on("GET", "/balance-agee/by-resto/r1", StandInResponse::json(fixtures::balanceAgeeJson({})));
    start({PermissionCode::relancesRead}, {390, 844}, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
    page = place(new ClientsProBalanceAgeePage(scope()));
    ASSERT_TRUE(test::waitForText(page, u"Aucune créance client"_s));
    EXPECT_TRUE(test::findByText(page, u"Aucun client pro n'a de facture impayée."_s));
    EXPECT_TRUE(test::findByText(page, u"ENCOURS GLOBAL"_s));
    test::saveSnapshot(w(), u"balance_agee_vide"_s);
    test::expectNothingClipped(w());

    // The new answer takes over from the first one, but the page has already read its balance.
    // Invalidating the provider is what makes it ask again and meet the refusal.
    backend.on("GET", "/balance-agee/by-resto/r1",
               StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    scope().invalidate(balanceAgeeProvider);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"balanceAgeeError"_s); }));
    EXPECT_TRUE(test::waitForText(page, u"Réessayer"_s));
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::clients_pro
