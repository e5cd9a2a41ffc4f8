// The booking rules page over the stand-in back-end.

#include "features/staff/reservations/config/pages/reservation_config_page.h"
#include "rules_screen_fixture.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/kit_drop_down.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

namespace tavik::reservations::rules_test {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Shared set-up for the rules page tests. The configuration and the restaurant are scripted before
// open(), because the page fills its form from them. The helpers look widgets up by object name
// inside the page, so they need open() to have run.
class ReservationConfigPageTest : public RulesScreenTest {
  protected:
    ReservationConfigPage* open(PermissionSet permissions) {
        startRules(std::move(permissions));
        page = new ReservationConfigPage(container->scope());
        // Set before the page is placed, so that the booking link is built on this base from its
        // first display.
        page->setPublicSiteBase(u"https://site.test"_s);
        place(new GatedPage(container->scope(), PermissionCode::reservationRead, page));
        EXPECT_TRUE(test::waitForText(window.get(), u"Réservations en ligne activées"_s));
        // The wait above covers one text. These 50 ms let other pending events run, so that a test
        // does not type into a field that is about to be filled.
        test::runEventsFor(50ms);
        return page;
    }
    // Finds a field by its object name, which the tests use as a key, such as "slotInterval".
    QLineEdit* edit(const QString& name) { return test::findByName<QLineEdit>(page, name); }
    DirtyBar* bar() { return test::findByName<DirtyBar>(page, u"reservationConfigDirtyBar"_s); }
    // Scrolls just far enough to show the card, then flushes events so that a snapshot or a click
    // sees the new position.
    void scrollTo(const QString& cardName) {
        auto* scroll = test::findByName<QScrollArea>(page, u"reservationConfigScroll"_s);
        scroll->ensureWidgetVisible(test::findByName<QWidget>(page, cardName), 0, 0);
        test::flushEvents();
    }

    ReservationConfigPage* page = nullptr;
};

// Follows one form through its whole life: filled from the server, edited, saved, refused by the
// server, refused locally and put back. The steps build on each other, so the values expected late
// in the test come from the save in the middle.
TEST_F(ReservationConfigPageTest, SavesTheChangedKeysThenShowsTheServersValues) {
    backend.on("GET", "/reservations/config", StandInResponse::json(rulesConfigJson()));
    // A name chosen for the link: ñ becomes n, "&" and "!" disappear, and what lies between two
    // words shrinks to one dash, giving chez-nono-fils before the restaurant's id.
    scriptResto(u"Chez Ñoño & Fils !"_s);
    open({PermissionCode::reservationRead, PermissionCode::reservationManage});
    ASSERT_TRUE(test::waitForText(page, u"https://site.test/reservation/chez-nono-fils--r1"_s));
    EXPECT_EQ(edit(u"slotInterval"_s)->text(), u"30"_s);
    EXPECT_EQ(edit(u"holdAmount"_s)->text(), u"15"_s);
    EXPECT_TRUE(test::findByText<QWidget>(page, u"21:30"_s));
    // A stored lifetime outside the offered ones is told as such.
    EXPECT_TRUE(test::findByText<QLabel>(
        page, u"Durée actuelle : 90 min (valeur personnalisée — choisir un palier la remplacera)"_s));
    // The sentence is put together from the form: the stored amount reads 15 in the field and
    // 15,00 € here.
    EXPECT_TRUE(test::findByText<QLabel>(
        page,
        u"Annulation gratuite jusqu'à 24 h avant l'heure réservée. Passé ce délai, 15,00 € seront prélevés "
        u"sur votre carte."_s));
    // Filling the form from the server must not count as a change.
    EXPECT_FALSE(bar()->isVisible());
    test::saveSnapshot(window.get(), u"reservation_config_1280"_s);
    test::expectNothingClipped(window.get());
    scrollTo(u"cardEmpreinte"_s);
    test::saveSnapshot(window.get(), u"reservation_config_hold_1280"_s);
    window->resize(390, 844);
    test::flushEvents();
    // Scrolled again, since the narrow layout moves the card.
    scrollTo(u"cardEmpreinte"_s);
    test::saveSnapshot(window.get(), u"reservation_config_hold_390"_s);
    window->resize(1280, 900);
    test::flushEvents();

    // The client sentence follows the amount at each keystroke.
    test::replaceText(edit(u"holdAmount"_s), u"12,5"_s);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"15,00 €"_s, test::TextMatch::Contains) == nullptr);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"12,50 € seront prélevés"_s, test::TextMatch::Contains));
    // Qt's number parsing takes "nan" as a valid number, so it has to be ruled out apart. The
    // sentence falls back to the stored 15,00 €, and the bar stays hidden because an unreadable
    // amount is not a change.
    test::replaceText(edit(u"holdAmount"_s), u"nan"_s);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"15,00 € seront prélevés"_s, test::TextMatch::Contains));
    EXPECT_FALSE(bar()->isVisible());

    test::replaceText(edit(u"slotInterval"_s), u"15"_s);
    ASSERT_TRUE(bar()->isVisible());
    // The answer holds the full configuration, not just the changed key, because the form is
    // filled again from it.
    QJsonObject saved = rulesConfigJson();
    saved["slot_interval_minutes"] = 15;
    saved["hold_amount"] = 15.0;
    backend.on("PUT", "/reservations/config", StandInResponse::json(saved).withDelay(50ms));
    test::click(bar()->saveButton());
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Enregistré"_s; }));
    EXPECT_EQ(backend.count("PUT", u"/reservations/config"_s), 1);
    // The body holds the changed key alone. The amount field still reads "nan" at this point, and
    // it is not sent.
    EXPECT_EQ(backend.lastRequest("PUT", u"/reservations/config"_s)->body,
              QByteArray(R"({"slot_interval_minutes":15})"));
    EXPECT_EQ(edit(u"slotInterval"_s)->text(), u"15"_s);
    // The server's answer has replaced the "nan" left in the field.
    EXPECT_EQ(edit(u"holdAmount"_s)->text(), u"15"_s);
    EXPECT_FALSE(bar()->isVisible());

    // A refusal keeps what was typed.
    test::replaceText(edit(u"slotInterval"_s), u"20"_s);
    // Scripted anew for the same path, so the next save meets a refusal instead of the earlier
    // success.
    backend.on(
        "PUT", "/reservations/config",
        StandInResponse::json(
            QJsonObject{{"detail", "no"}, {"code", "RESERVATION_CONFIG_LATE_CANCEL_DELAY_INVALID"}}, 400));
    test::click(bar()->saveButton());
    // The wait is on the title because the toast of the successful save is still the last one
    // until the refusal arrives.
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Erreur"_s; }));
    // The code is turned into a French sentence; the raw detail "no" is not shown.
    EXPECT_EQ(lastToast()->description,
              u"Le délai d'annulation gratuite doit être compris entre 15 minutes et 7 jours."_s);
    EXPECT_EQ(edit(u"slotInterval"_s)->text(), u"20"_s);
    EXPECT_TRUE(bar()->isVisible());

    // A local check refuses before anything is sent.
    test::replaceText(edit(u"noShowDelay"_s), u"10"_s);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"(actuellement 10)"_s, test::TextMatch::Contains));
    test::click(bar()->saveButton());
    EXPECT_EQ(lastToast()->title, u"Délai de sécurité trop court"_s);
    // Still two requests, the accepted one and the refused one: the third click on save sent
    // nothing.
    EXPECT_EQ(backend.count("PUT", u"/reservations/config"_s), 2);

    // Cancelling puts every field back.
    test::click(bar()->discardButton());
    // Back to 15, the value last saved, and not to the 30 loaded at first.
    EXPECT_EQ(edit(u"slotInterval"_s)->text(), u"15"_s);
    EXPECT_EQ(edit(u"noShowDelay"_s)->text(), u"20"_s);
    EXPECT_FALSE(bar()->isVisible());
}

// The late charge depends on the hold, so turning the hold off changes two keys with one click.
// Turning it on again does not bring the late charge back.
TEST_F(ReservationConfigPageTest, SwitchingTheHoldOffTakesTheLateChargeWithIt) {
    backend.on("GET", "/reservations/config", StandInResponse::json(rulesConfigJson()));
    scriptResto(u"Bistro 21"_s);
    open({PermissionCode::reservationRead, PermissionCode::reservationManage});
    EXPECT_TRUE(test::findByName<QWidget>(page, u"cardConditionsAnnulation"_s)->isVisible());
    // This switch's object name is its visible label.
    test::click(test::findByName<ToggleSwitch>(page, u"Demander une empreinte bancaire"_s));
    EXPECT_FALSE(test::findByName<QWidget>(page, u"cardConditionsAnnulation"_s)->isVisible());
    // The diff is compared as exact bytes, so a key too many, a key missing or another key order
    // fails the test.
    EXPECT_EQ(page->form().buildDiff().toBytes(),
              QByteArray(R"({"hold_enabled":false,"late_cancel_charge_enabled":false})"));
    // Choosing an offered lifetime replaces the stored custom one.
    test::click(test::findByName<ToggleSwitch>(page, u"Demander une empreinte bancaire"_s));
    test::click(test::findByName<QPushButton>(page, u"holdTtl_60"_s));
    EXPECT_FALSE(test::findByName<QLabel>(page, u"holdCustomTtl"_s)->isVisible());
    // With the hold on again its key matches the stored value and leaves the diff. The late charge
    // stays off, so its key remains next to the new lifetime of 60.
    EXPECT_EQ(page->form().buildDiff().toBytes(),
              QByteArray(R"({"hold_link_ttl_minutes":60,"late_cancel_charge_enabled":false})"));
}

// With the read right alone, fields that change the rules are shown but disabled, while links to
// other pages and the copy button still work.
TEST_F(ReservationConfigPageTest, WithoutTheManageRightOnlyCopyAndNavigationWork) {
    backend.on("GET", "/reservations/config", StandInResponse::json(rulesConfigJson()));
    scriptResto(u"Bistro 21"_s);
    open({PermissionCode::reservationRead});
    ASSERT_TRUE(test::waitForText(page, u"https://site.test/reservation/bistro-21--r1"_s));
    EXPECT_FALSE(test::findByName<ToggleSwitch>(page, u"Réservations en ligne activées"_s)->isEnabled());
    EXPECT_FALSE(edit(u"slotInterval"_s)->isEnabled());
    EXPECT_FALSE(edit(u"holdAmount"_s)->isEnabled());
    EXPECT_FALSE(test::findByName<QWidget>(page, u"sameDayCutoff"_s)->isEnabled());
    EXPECT_FALSE(test::findByName<QWidget>(page, u"durationRulesAdd"_s)->isEnabled());
    EXPECT_FALSE(test::findByName<QWidget>(page, u"windowDay_0"_s)->isEnabled());
    // These buttons open other pages and change nothing here, so they stay enabled.
    EXPECT_TRUE(test::findByName<QWidget>(page, u"manageCombinations"_s)->isEnabled());
    EXPECT_TRUE(test::findByName<QWidget>(page, u"manageReservableTables"_s)->isEnabled());
    EXPECT_TRUE(test::findByName<QWidget>(page, u"headerReservableTables"_s)->isEnabled());
    test::click(test::findByName<QPushButton>(page, u"reservationLinkCopy"_s));
    EXPECT_EQ(os->clipboardText(), u"https://site.test/reservation/bistro-21--r1"_s);
    EXPECT_EQ(lastToast()->title, u"Lien copié"_s);
    // Copying the link does not touch the form, so there is nothing to save.
    EXPECT_FALSE(bar()->isVisible());
    test::expectNothingClipped(window.get());
}

// The booking link is text to select: on a phone a long one wraps inside its box, at most two lines
// high, and a user who clicks it and selects everything gets the whole address.
TEST_F(ReservationConfigPageTest, TheBookingLinkShowsAtMostTwoLinesAndSelectsWhole) {
    backend.on("GET", "/reservations/config", StandInResponse::json(rulesConfigJson()));
    // Long enough that its link cannot fit on one line at a width of 390.
    scriptResto(u"La Grande Brasserie Historique du Vieux Port et de la Place aux Herbes de Marseille"_s);
    open({PermissionCode::reservationRead});
    const QString link =
        u"https://site.test/reservation/"
        u"la-grande-brasserie-historique-du-vieux-port-et-de-la-place-aux-herbes-de-marseille--r1"_s;
    const QPointer shown = test::findByName<QTextEdit>(page, u"reservationLink"_s);
    ASSERT_NE(shown, nullptr);
    // Waits for the full text, as measuring the box before the name has arrived would prove
    // nothing.
    ASSERT_TRUE(test::waitUntil([&] { return shown && shown->toPlainText() == link; }));
    for (const QSize size : {QSize(390, 844), QSize(1280, 900)}) {
        window->resize(size);
        test::flushEvents();
        ASSERT_TRUE(shown) << "shown went while the events ran";
        const int line = shown->fontMetrics().lineSpacing();
        EXPECT_GE(shown->height(), line) << size.width();
        // Two lines of text plus 4 pixels of slack. With a line spacing of 16, for instance, the
        // box may be 36 high at most.
        EXPECT_LE(shown->height(), 2 * line + 4) << size.width();
        // The box's right edge, in window coordinates, must lie inside the window: a long address
        // must wrap and not push the box wider.
        EXPECT_LE(shown->mapTo(window.get(), QPoint(shown->width(), 0)).x(), size.width()) << size.width();
        test::expectNothingClipped(window.get());
    }
    window->resize(390, 844);
    test::flushEvents();
    scrollTo(u"reservationLinkCard"_s);
    // The click gives the box the focus, as it would for a user about to press Ctrl+A.
    test::click(shown);
    test::pressKey(shown, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(shown) << "shown went while the events ran";
    // Qt marks a paragraph break in selected text with a special character, so equality also shows
    // that the address wraps on screen without a real break in it.
    EXPECT_EQ(shown->textCursor().selectedText(), link);
    ASSERT_TRUE(shown) << "shown went while the events ran";
    EXPECT_TRUE(shown->isReadOnly());
}

// An unsaved edit is left in place before the switch, to show that it does not carry over to the
// other restaurant.
TEST_F(ReservationConfigPageTest, ARestaurantSwitchRefillsTheForm) {
    backend.on("GET", "/reservations/config", StandInResponse::json(rulesConfigJson()));
    scriptResto(u"Bistro 21"_s);
    open({PermissionCode::reservationRead, PermissionCode::reservationManage});
    test::replaceText(edit(u"slotInterval"_s), u"15"_s);
    ASSERT_TRUE(bar()->isVisible());
    QJsonObject other = rulesConfigJson();
    other["id_resto"] = "r2";
    other["slot_interval_minutes"] = 45;
    // A null list is valid and means no rules, which the page says in a sentence.
    other["duration_rules"] = QJsonValue::Null;
    // Scripted before the switch, since the switch is what makes the page load again.
    backend.on("GET", "/reservations/config", StandInResponse::json(other));
    switchResto(u"r2"_s);
    ASSERT_TRUE(test::waitUntil([&] { return edit(u"slotInterval"_s)->text() == u"45"_s; }));
    // The edit typed for the first restaurant is dropped, and the new values count as unchanged.
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_TRUE(test::findByText<QLabel>(
        page, u"Aucune règle : la durée par défaut s’applique à tous les groupes."_s));
}

// Adds and removes rows in both list editors. Rows are named by position from 0, so the suffix _2
// is the third row.
TEST_F(ReservationConfigPageTest, DurationRulesAndWindowsEditors) {
    backend.on("GET", "/reservations/config", StandInResponse::json(rulesConfigJson()));
    scriptResto(u"Bistro 21"_s);
    open({PermissionCode::reservationRead, PermissionCode::reservationManage});
    test::click(test::findByName<QPushButton>(page, u"durationRulesAdd"_s));
    // The added rule comes filled in, with a threshold of 8 and 105 minutes, so it is valid before
    // anything is typed.
    EXPECT_EQ(edit(u"ruleThreshold_2"_s)->text(), u"8"_s);
    EXPECT_EQ(edit(u"ruleMinutes_2"_s)->text(), u"105"_s);
    // A threshold of 4 in the last row breaks the strictly rising order. The message shows while
    // typing, and saving is refused too.
    test::replaceText(edit(u"ruleThreshold_2"_s), u"4"_s);
    EXPECT_TRUE(test::findByText<QLabel>(
        page, u"Les seuils de couverts doivent être strictement croissants (ex. 2, 4, 6…)."_s));
    test::click(bar()->saveButton());
    EXPECT_EQ(lastToast()->title, u"Règles de durée invalides"_s);
    test::click(test::waitForShown(page, u"ruleRemove_2"_s));
    // With the added row gone the rules equal the stored ones, so there is nothing left to save.
    EXPECT_FALSE(bar()->isVisible());

    test::click(test::waitForShown<QPushButton>(page, u"serviceWindowsAdd"_s));
    // Two stored windows plus the new one.
    EXPECT_EQ(page->form().choices().serviceWindows.size(), 3);
    EXPECT_TRUE(test::findByName<QWidget>(page, u"windowStart_2"_s));
    test::click(test::waitForShown(page, u"windowRemove_0"_s));
    // Windows are sent as one whole list. Once the first is removed, the stored Friday evening
    // moves to the front and the added Monday lunch follows; weekdays count from Monday as 0.
    EXPECT_EQ(page->form().buildDiff().toBytes(),
              QByteArray(R"({"service_windows":[{"weekday":4,"start":"19:00","end":"22:30"},)"
                         R"({"weekday":0,"start":"12:00","end":"14:00"}]})"));
}

// Under real hands: a day picked in a service window's popup leaves the same list there, focused,
// and the form holds the day; a wheel passing over the other window's day scrolls the page.
TEST_F(ReservationConfigPageTest, AServiceWindowsDayIsPickedInItsPopupAndAPassingWheelChangesNoDay) {
    backend.on("GET", "/reservations/config", StandInResponse::json(rulesConfigJson()));
    scriptResto(u"Bistro 21"_s);
    open({PermissionCode::reservationRead, PermissionCode::reservationManage});
    const QPointer scroll = test::findByName<QScrollArea>(page, u"reservationConfigScroll"_s);
    // Guarded pointers, because choosing a day may rebuild the rows and delete the list that is
    // still handling the choice.
    QPointer<QComboBox> first = test::findByName<QComboBox>(page, u"windowDay_0"_s);
    QPointer<QComboBox> second = test::findByName<QComboBox>(page, u"windowDay_1"_s);
    ASSERT_TRUE(first && second);
    // The margin of 200 keeps the list away from the edge of the view where there is room, so the
    // wheel turns over a list in plain sight.
    scroll->ensureWidgetVisible(second, 0, 200);
    test::flushEvents();
    ASSERT_TRUE(second) << "second went while the events ran";
    const QString secondDay = second->currentText();
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    // Taken after the scroll above has settled, so a later difference comes from the wheel.
    const int scrolled = scroll->verticalScrollBar()->value();

    test::turnWheel(second, -1);
    test::flushEvents();
    ASSERT_FALSE(second.isNull());
    // By default a Qt combo box changes its entry when the wheel turns over it, which would alter
    // a day while the user merely scrolls past.
    EXPECT_EQ(second->currentText(), secondDay);
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    EXPECT_GT(scroll->verticalScrollBar()->value(), scrolled) << "the page scrolls instead";

    scroll->ensureWidgetVisible(first, 0, 200);
    ASSERT_TRUE(test::pickEntry(first, u"Mercredi"_s));
    test::flushEvents();
    ASSERT_FALSE(first.isNull()) << "the list answering its own choice was deleted";
    EXPECT_EQ(first->currentText(), u"Mercredi"_s);
    // The focus stays on the list, so someone using the keyboard can go on from there.
    EXPECT_TRUE(first->hasFocus());
    ASSERT_FALSE(page->form().choices().serviceWindows.isEmpty());
    // Wednesday is 2, as Monday is 0.
    EXPECT_EQ(page->form().choices().serviceWindows[0].weekday, 2);
    ASSERT_TRUE(second) << "second went while the events ran";
    EXPECT_EQ(second->currentText(), secondDay);

    // Each day's list is named "Jour" just above it, on a desktop and on a phone.
    for (const QSize size : {QSize(390, 844), QSize(1280, 900)}) {
        window->resize(size);
        test::flushEvents();
        // The raw pointers are taken after the resize has been laid out, so a list replaced by
        // then would not be used through an old address.
        for (QComboBox* day : {first.data(), second.data()}) {
            ASSERT_TRUE(scroll) << "scroll went while the events ran";
            scroll->ensureWidgetVisible(day, 0, 80);
            test::flushEvents();
            // Lists and captions can have different parents, so both are mapped to the window
            // before they are compared.
            const QRect list(day->mapTo(window.get(), QPoint(0, 0)), day->size());
            const QLabel* caption = nullptr;
            for (const QLabel* label : page->findChildren<QLabel*>()) {
                const QRect shown(label->mapTo(window.get(), QPoint(0, 0)), label->size());
                // A caption counts when it is visible, ends above the list with a gap of at most
                // 12 pixels and starts within the list's width, give or take 2 pixels on the left.
                // With a list at 300, a label ending at 290 passes and one ending at 286 does not.
                // This keeps the other window's "Jour" from being taken for this one's.
                if (label->isVisibleTo(window.get()) && label->text() == u"Jour"_s &&
                    shown.bottom() < list.top() && list.top() - shown.bottom() <= 12 &&
                    shown.left() >= list.left() - 2 && shown.left() < list.right()) {
                    caption = label;
                }
            }
            EXPECT_NE(caption, nullptr) << day->objectName().toStdString() << " at " << size.width();
        }
        test::expectNothingClipped(window.get());
    }
}

}  // namespace
}  // namespace tavik::reservations::rules_test
