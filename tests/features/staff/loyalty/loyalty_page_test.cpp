// The loyalty page over the stand-in back-end: the switch and its refusal, the rewards with and
// without the manage right, a used reward's deletion, the reward sheet's writes and the target
// picker.

#include "features/staff/exploitation/loyalty/pages/loyalty_config_page.h"
#include "features/staff/exploitation/loyalty/sheets/loyalty_reward_sheet.h"
#include "features/staff/exploitation/loyalty/sheets/loyalty_target_picker_sheet.h"
#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tavik::loyalty {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Drives the loyalty page and its sheets against scripted HTTP answers, then checks what is shown,
// what the toasts say and what was sent. The fixture scripts the first load of the page, so a test
// scripts a route again just before the action that asks for it. Answers come in through the event
// loop, so tests wait for a text, a toast or a request count before they read anything that
// depends on one. The reward, figure and catalogue builders share the ids r1, p1 and m1, which
// ties a reward to its target in the catalogue.
QJsonObject rewardJson(const QString& id, const QString& libelle, bool active = true, bool menu = false) {
    // Exactly one of id_produit and id_menu holds an id, in step with target_type: with menu set,
    // the record carries a null product, m1 and 14.5; without it, p1, a null menu and 2.2.
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"libelle", libelle},
                       {"points_requis", 120},
                       {"is_active", active},
                       {"target_type", menu ? "menu" : "produit"},
                       {"id_produit", menu ? QJsonValue() : QJsonValue("p1")},
                       {"id_menu", menu ? QJsonValue("m1") : QJsonValue()},
                       {"target_nom", menu ? "Menu midi" : "Café"},
                       {"target_prix", menu ? 14.5 : 2.2},
                       {"created_at", "2026-03-01T10:00:00Z"}};
}

// Only the distributed points vary, so that figure alone tells one period from the other on the
// page.
QJsonObject windowJson(int distributed) {
    return QJsonObject{
        {"points_distribues", distributed}, {"points_utilises", 20}, {"recompenses_servies", 3}};
}

// One product, one menu and one category with no items. The picker's search relies on this: of the
// two items, only "Menu midi" contains "menu".
QJsonArray catalogueJson() {
    auto item = [](const QString& id, const QString& nom, double prix, bool menu) {
        return QJsonObject{{"id", id},
                           {"nom", nom},
                           {"prix", prix},
                           {"disponible", true},
                           {"id_resto", "r1"},
                           {"created_at", "2026-01-01T00:00:00Z"},
                           {"updated_at", "2026-01-01T00:00:00Z"},
                           {"is_menu", menu}};
    };
    auto category = [](const QString& id, const QString& libelle, const QJsonArray& items) {
        return QJsonObject{{"id", id},
                           {"libelle", libelle},
                           {"created_at", "2026-01-01T00:00:00Z"},
                           {"updated_at", "2026-01-01T00:00:00Z"},
                           {"items", items}};
    };
    return QJsonArray{category(u"c1"_s, u"Boissons"_s, QJsonArray{item(u"p1"_s, u"Café"_s, 2.2, false)}),
                      category(u"c2"_s, u"Menus"_s, QJsonArray{item(u"m1"_s, u"Menu midi"_s, 14.5, true)}),
                      category(u"c3"_s, u"Desserts"_s, QJsonArray{})};
}

// Keeps no state of its own: the helpers read the window, the back-end and the modals of the base
// fixture afresh on each call.
class LoyaltyPageTest : public test::StaffScreenTest {
  protected:
    // The base set-up comes first, then the answers, all before a test creates the page, so that
    // its first requests find them. Tests rely on a later on() for the same method and path
    // replacing the one given here.
    void SetUp() override {
        StaffScreenTest::SetUp();
        backend.on("GET", "/loyalty/config",
                   StandInResponse::json(QJsonObject{{"id_resto", "r1"}, {"enabled", true}}));
        // The order matters: tests take the first delete button for rw1 and the edit button at
        // index 1 for rw2.
        backend.on("GET", "/loyalty/rewards",
                   StandInResponse::json(QJsonArray{rewardJson(u"rw1"_s, u"Café offert"_s),
                                                    rewardJson(u"rw2"_s, u"Formule offerte"_s, true, true)}));
        backend.on("GET", "/loyalty/stats",
                   StandInResponse::json(
                       QJsonObject{{"all_time", windowJson(1234)}, {"last_30_days", windowJson(80)}}));
        // The restaurant is part of this path, so the route answers only while r1 is the current
        // one.
        backend.on("GET", "/produits/all-categories-with-products/r1/",
                   StandInResponse::json(catalogueJson()));
    }
    // Returns once the first reward's name shows; the figures may still be on their way. It must
    // stay void, because ASSERT_TRUE returns without a value. The instant given to start is a
    // fixed local noon turned to UTC, so it does not move with the day of the run.
    void open(PermissionSet rights = {PermissionCode::loyaltyRead, PermissionCode::loyaltyManage},
              QSize size = {1280, 800}) {
        start(std::move(rights), size, QDateTime(QDate(2026, 3, 6), QTime(12, 0)).toUTC());
        place(new LoyaltyConfigPage(scope()));
        ASSERT_TRUE(test::waitForText(w(), u"Café offert"_s));
    }
    QAbstractButton* switchButton() { return test::findByName<QAbstractButton>(w(), u"loyalty-enabled"_s); }
    // Gives the widgets in the order findChildren finds them, which first() and at(1) in the tests
    // depend on.
    QList<QWidget*> visibleNamed(const QString& name) {
        QList<QWidget*> out;
        for (QWidget* widget : w()->findChildren<QWidget*>(name)) {
            // isVisibleTo asks whether the widget would show if w() did, so a button hidden by
            // itself or by a parent below w() is left out, whatever the state of the window.
            if (widget->isVisibleTo(w())) {
                out << widget;
            }
        }
        return out;
    }
    // The request must have arrived already, since the result of lastRequest is dereferenced.
    // Parsing loses the order of the keys, so tests that pin the order compare the raw body
    // instead.
    QJsonObject lastBody(const QByteArray& method, const QString& path) {
        return QJsonDocument::fromJson(backend.lastRequest(method, path)->body).object();
    }
    // Asked again at each use, because the top modal changes when the picker opens over the sheet;
    // null when no modal is open.
    QWidget* modalContent() { return topModal() ? topModal()->content() : nullptr; }
};

TEST_F(LoyaltyPageTest, TheCardsShowTheProgramme) {
    open();
    // The subtitle is put together from target_nom, the menu mark and target_prix: 14.5 is written
    // with a comma and two decimals.
    EXPECT_NE(test::findByText(w(), u"Menu midi (menu) · 14,50 €"_s), nullptr);
    // The figures come with their own request, which may answer after the rewards.
    EXPECT_TRUE(test::waitForText(w(), u"DEPUIS LE DÉBUT"_s));
    // 1234 belongs to all_time only; the last 30 days carry 80.
    EXPECT_TRUE(test::waitForText(w(), u"1234"_s));
    // One delete button for each of the two rewards, as the manage right is among the default
    // rights.
    EXPECT_EQ(visibleNamed(u"loyalty-reward-delete"_s).size(), 2);
    test::saveSnapshot(w(), u"loyalty_page_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // A reward's name keeps its words at both widths: on a phone its pills go under it ("Café off…"
    // beside "40 pts" and "Active" at 390).
    const QStringList cut = test::readAtSizes(w(), [this] {
        QStringList elided;
        for (const QString& name : {u"Café offert"_s, u"Formule offerte"_s}) {
            // A title that cannot be found counts as cut, so a missing label fails the test too.
            if (const auto* title = test::findByText<ElidedLabel>(w(), name); !title || title->isElided()) {
                elided << name;
            }
        }
        return elided.join(u", "_s);
    });
    // Three entries, one for each size tried, none of them naming a reward.
    EXPECT_EQ(cut, QStringList({QString(), QString(), QString()}));
}

TEST_F(LoyaltyPageTest, TheSwitchSaysWhatItDidAndSpringsBackOnARefusal) {
    open();
    backend.on("PUT", "/loyalty/config",
               StandInResponse::json(QJsonObject{{"id_resto", "r1"}, {"enabled", false}}));
    test::click(switchButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Programme désactivé | Les clients ne cumulent plus de points (les soldes existants sont conservés)."_s);
    }));
    // Only the new value is sent, without the restaurant's id.
    EXPECT_EQ(lastBody("PUT", "/loyalty/config"), (QJsonObject{{"enabled", false}}));
    EXPECT_FALSE(switchButton()->isChecked());
    // Still the single request of the first load: switching the programme does not read the
    // rewards again.
    EXPECT_EQ(backend.count("GET", "/loyalty/rewards"), 1);

    // The programme is now off, so this second click asks to turn it on and is refused.
    backend.on("PUT", "/loyalty/config", StandInResponse::json(QJsonObject{{"detail", "Conflit"}}, 409));
    test::click(switchButton());
    // The toast uses the page's own text for a 409, not the "detail" of the answer.
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Erreur | Conflit avec l'état actuel du programme."_s); }));
    // The toast can show before the switch can be used again, so its state is read only once it is
    // enabled.
    ASSERT_TRUE(test::waitUntil([&] { return switchButton()->isEnabled(); }));
    // It returns to the value of the last accepted write, off, and not to the "enabled": true of
    // the first load.
    EXPECT_FALSE(switchButton()->isChecked());
}

TEST_F(LoyaltyPageTest, AUsedRewardIsDeactivatedRatherThanDeleted) {
    open();
    // The request succeeds, but hard_deleted is false: that flag, not the status, leads to the
    // "désactivée" toast.
    backend.on(
        "DELETE", "/loyalty/rewards/rw1",
        StandInResponse::json(QJsonObject{{"id", "rw1"}, {"hard_deleted", false}, {"message", "liée"}}));
    // This only opens the confirmation; the DELETE goes out with the click on its own button
    // further down.
    test::click(visibleNamed(u"loyalty-reward-delete"_s).first());
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer « Café offert » ?"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"loyalty_delete_confirm"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Scripted after the first load and before the confirmation, so that only the reload after the
    // deletion gets rw1 as inactive.
    backend.on("GET", "/loyalty/rewards",
               StandInResponse::json(QJsonArray{rewardJson(u"rw1"_s, u"Café offert"_s, false),
                                                rewardJson(u"rw2"_s, u"Formule offerte"_s, true, true)}));
    // The search is limited to the modal, so a text of the page behind it cannot be clicked
    // instead.
    ASSERT_TRUE(test::clickText(modalContent(), u"Supprimer"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Récompense désactivée | Des points y sont liés : l’historique est conservé, elle "
            u"n’est plus proposée aux clients."_s);
    }));
    // "Inactive" can only come from the second list: both rewards were active in the first.
    ASSERT_TRUE(test::waitForText(w(), u"Inactive"_s));
    // One request at opening and one after the deletion: the figures are read again along with the
    // rewards.
    EXPECT_EQ(backend.count("GET", "/loyalty/stats"), 2);
}

TEST_F(LoyaltyPageTest, WithoutTheManageRightNothingCanBeChanged) {
    backend.on("GET", "/loyalty/rewards", StandInResponse::json(QJsonArray{}));
    // open() is not used here: it waits for "Café offert", which this empty list never shows.
    start({PermissionCode::loyaltyRead}, {390, 844}, QDateTime(QDate(2026, 3, 6), QTime(12, 0)).toUTC());
    place(new LoyaltyConfigPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune récompense pour le moment."_s));
    EXPECT_TRUE(visibleNamed(u"loyalty-add-reward"_s).isEmpty());
    EXPECT_TRUE(visibleNamed(u"loyalty-reward-edit"_s).isEmpty());
    // The switch remains on the page to tell the state, but cannot be pressed.
    EXPECT_FALSE(switchButton()->isEnabled());
    test::saveSnapshot(w(), u"loyalty_page_phone_read_only"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(LoyaltyPageTest, AnEditSendsTheThreeKeysEvenUnchanged) {
    open();
    backend.on("PUT", "/loyalty/rewards/rw2",
               StandInResponse::json(rewardJson(u"rw2"_s, u"Formule offerte"_s)));
    // Index 1 is rw2, the reward with a menu as its target, which the sheet must show by name.
    test::click(visibleNamed(u"loyalty-reward-edit"_s).at(1));
    ASSERT_TRUE(test::waitForText(w(), u"Modifier la récompense"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_NE(test::findByText(modalContent(), u"Menu midi (menu)"_s), nullptr);
    test::saveSnapshot(w(), u"loyalty_reward_edit"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(modalContent(), u"Modifier"_s));
    ASSERT_TRUE(backend.waitForRequests("PUT", "/loyalty/rewards/rw2", 1));
    const QByteArray body = backend.lastRequest("PUT", "/loyalty/rewards/rw2")->body;
    // The raw bytes pin the order of the keys and show that no target is sent on an edit. 120 is
    // the untouched value from rewardJson.
    EXPECT_EQ(body, QByteArray(R"({"libelle":"Formule offerte","points_requis":120,"is_active":true})"));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_TRUE(toasts().contains(u"Enregistré | La récompense a été mise à jour."_s));
    // One request at opening plus one after the save.
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", "/loyalty/rewards") == 2; }));
}

TEST_F(LoyaltyPageTest, ACreationWithAMenuTargetSendsTheMenuOnly) {
    open();
    backend.on("POST", "/loyalty/rewards",
               StandInResponse::json(rewardJson(u"rw3"_s, u"Menu offert"_s, true, true), 201));
    test::click(visibleNamed(u"loyalty-add-reward"_s).first());
    ASSERT_TRUE(test::waitForText(w(), u"Nouvelle récompense"_s));
    // The sheet stays alive under the picker, and this pointer serves later to tell that it is on
    // top again. A QPointer turns null if the sheet is destroyed while events run.
    const QPointer<QWidget> sheet = modalContent();
    // Nothing is sent while the form fails its checks.
    ASSERT_TRUE(test::clickText(sheet, u"Créer"_s));
    // Name, points and target are all missing, yet only the name is reported, as it is checked
    // first.
    EXPECT_TRUE(toasts().contains(u"Champs invalides | Saisissez un libellé pour la récompense."_s));
    test::typeText(test::findByName<QLineEdit>(sheet, u"loyalty-reward-libelle"_s), u"Menu offert"_s);
    // The leading zeros are accepted and must reach the server as the number 7.
    test::typeText(test::findByName<QLineEdit>(sheet, u"loyalty-reward-points"_s), u"007"_s);

    test::click(test::findByName<QAbstractButton>(sheet, u"loyalty-reward-target"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Choisir une cible"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Menu midi"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"loyalty_target_picker"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The cast gives null if the top modal is not the picker. The QPointer is needed because the
    // waits below run events, during which the picker may close.
    const QPointer picker = qobject_cast<LoyaltyTargetPickerSheet*>(modalContent());
    ASSERT_NE(picker, nullptr);
    // The picker opens to be searched: what the person types at once lands in its search.
    ASSERT_TRUE(
        test::waitUntil([&] { return picker && QApplication::focusWidget() == picker->searchField(); }));
    // The keys go to whichever widget has the focus, not to a named field, so this proves the
    // focus itself.
    QTest::keyClicks(QApplication::focusWidget(), u"zzz"_s);
    EXPECT_TRUE(test::waitForText(picker, u"Aucun produit ni menu"_s));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    // Replaces "zzz" rather than adding to it. "MENU" finds "Menu midi" whatever the case, which
    // leaves one item of the two.
    test::replaceText(picker->searchField(), u"MENU"_s);
    EXPECT_EQ(picker->shownItemCount(), 1);
    // Choosing an item closes the picker with no further button, and the same sheet comes back on
    // top.
    test::click(test::findByName<QWidget>(picker, u"loyalty-target-m1"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modalContent() == sheet; }));
    // The button's text changes once a target is held, which shows that the choice reached the
    // sheet.
    ASSERT_TRUE(test::waitForText(sheet, u"Changer la cible"_s));

    // The cross keeps the target chosen before.
    test::click(test::findByName<QAbstractButton>(sheet, u"loyalty-reward-target"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Choisir une cible"_s));
    test::click(test::findByName<QWidget>(modalContent(), u"loyalty-picker-close"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modalContent() == sheet; }));
    // The sheet shows again once the picker's frame has gone: its target's line is read from what
    // shows, not at once.
    EXPECT_TRUE(test::waitForText(sheet, u"Menu midi (menu)"_s));

    ASSERT_TRUE(test::clickText(sheet, u"Créer"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", "/loyalty/rewards", 1));
    // "007" became 7, and the target travels as id_menu alone: no id_produit, not even a null one,
    // and no is_active.
    EXPECT_EQ(backend.lastRequest("POST", "/loyalty/rewards")->body,
              QByteArray(R"({"libelle":"Menu offert","points_requis":7,"id_menu":"m1"})"));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_TRUE(toasts().contains(
        u"Récompense ajoutée | La récompense « Menu offert » est disponible pour vos clients."_s));
}

}  // namespace
}  // namespace tavik::loyalty
