// The reservation creation sheet and the table map overlay over the stand-in
// back-end, as real widgets: slots, placement, the card-imprint switch, the
// outcomes of a creation and the map.

#include "features/staff/reservations/widgets/create_reservation_sheet.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/exploitation/widgets/table_map_widget.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"
#include "features/staff/reservations/state/create_reservation_form_notifier.h"
#include "features/staff/reservations/utils/create_reservation_texts.h"
#include "features/staff/reservations/widgets/placement_card.h"
#include "features/staff/reservations/widgets/table_select_map_overlay.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::reservations {
namespace {

using test::StandInResponse;

// Noon in Paris on a summer day.
const QDateTime kNow(QDate(2026, 7, 14), QTime(10, 0), Qt::UTC);

// One placement as the back-end describes it: a single table, or several tables taken together
// when combo is true. The capacity and waste are given by hand rather than computed, so a caller
// who changes the tables must keep them in step: t5 and t6 of 4 places each make a capacity of 8.
QJsonObject unitJson(const QStringList& ids, const QString& label, int capacity, int waste, bool combo) {
    return QJsonObject{{"table_ids", QJsonArray::fromStringList(ids)},
                       {"label", label},
                       {"capacity", capacity},
                       {"waste", waste},
                       {"is_combo", combo}};
}

// Without a best unit the default QJsonValue writes "best_unit" as an explicit JSON null: the key
// stays in the answer, so a slot without a proposed table has the same shape as one with a table.
QJsonObject slotJson(const QString& utc, const QString& status, const QJsonValue& best = QJsonValue()) {
    return QJsonObject{{"slot_at", utc}, {"status", status}, {"remaining_covers", 20}, {"best_unit", best}};
}

// The date and the party size echo the request, but the four slots are fixed. Read in Paris summer
// time, two hours ahead of UTC, they are 12h30 (free, no table named), 19h00 (Table 4), 19h30
// (tables 5 and 6 together) and 20h00 (full). The tests find their chips by these local hours, so
// changing a UTC time here changes the chip names they look for.
QJsonObject dayJson(const QString& date, int partySize, int duration = 90) {
    return QJsonObject{
        {"date", date},
        {"party_size", partySize},
        {"duration_minutes", duration},
        {"table_inventory_mode", true},
        {"slots", QJsonArray{slotJson(u"2026-07-14T10:30:00Z"_s, u"DISPO_TABLE"_s),
                             slotJson(u"2026-07-14T17:00:00Z"_s, u"DISPO_TABLE"_s,
                                      unitJson({u"t4"_s}, u"Table 4"_s, 4, 0, false)),
                             slotJson(u"2026-07-14T17:30:00Z"_s, u"DISPO_COMBO"_s,
                                      unitJson({u"t5"_s, u"t6"_s}, u"Tables 5 + 6"_s, 8, 2, true)),
                             slotJson(u"2026-07-14T18:00:00Z"_s, u"COMPLET"_s)}}};
}

// The imprint rules the tests count on are here: it applies from 4 guests at 15 € a guest, so a
// party of 4 reads 60,00 €, and a party of 2 falls below the threshold. The empty service windows
// leave the offered times to the answer of dayJson.
QJsonObject configJson(bool holdEnabled = true) {
    return QJsonObject{{"id_resto", "resto1"},
                       {"enabled", true},
                       {"validation_mode", "AUTO"},
                       {"min_party_size", 1},
                       {"max_party_size", 12},
                       {"lead_time_minutes", 30},
                       {"horizon_days", 60},
                       {"slot_interval_minutes", 30},
                       {"service_windows", QJsonArray{}},
                       {"default_seating_duration_minutes", 90},
                       {"overbooking_percent", 0},
                       {"deposit_enabled", false},
                       {"deposit_mode", "PER_GUEST"},
                       {"deposit_amount", 10},
                       {"auto_disable_ordering", false},
                       {"auto_disable_lead_minutes", 30},
                       {"sms_enabled", true},
                       {"reminder_lead_minutes", 120},
                       {"no_show_delay_minutes", 20},
                       {"buffer_minutes", 0},
                       {"table_inventory_enabled", true},
                       {"auto_assign_online", true},
                       {"created_at", "2026-01-01T10:00:00Z"},
                       {"updated_at", "2026-01-01T10:00:00Z"},
                       {"hold_enabled", holdEnabled},
                       {"hold_min_party_size", 4},
                       {"hold_amount", 15.0},
                       {"online_payment_ready", true},
                       {"late_cancel_charge_enabled", true},
                       {"late_cancel_delay_minutes", 1440}};
}

// With the defaults this is a confirmed reservation whose "hold_link" is null, so no imprint was
// asked. The card cases pass PENDING_CARD together with a linkJson, since the outcome shown
// depends on the link and its SMS status.
QJsonObject createdJson(const QString& status = u"CONFIRMED"_s, const QJsonValue& link = QJsonValue()) {
    return QJsonObject{{"id", "r-new"},
                       {"id_resto", "resto1"},
                       {"reference", "R-0001"},
                       {"status", status},
                       {"placement_status", "ASSIGNED"},
                       {"source", "STAFF"},
                       {"reserved_at", "2026-07-14T17:00:00Z"},
                       {"party_size", 4},
                       {"seating_duration_minutes", 90},
                       {"customer_name", "Camille Durand"},
                       {"customer_phone", "06 12 34 56 78"},
                       {"deposit_required", false},
                       {"hold_link", link},
                       {"created_at", "2026-07-14T10:00:00Z"},
                       {"updated_at", "2026-07-14T10:00:00Z"}};
}

// The link expires at 10:45 UTC, which the toast of a sent link shows as 12 h 45. The url decides
// between two outcomes of a FAILED SMS: with a null url the sheet closes on a toast, with a real
// one it stays open on a panel offering the link. The error text is present whatever the status.
QJsonObject linkJson(const QString& smsStatus, const QJsonValue& url) {
    return QJsonObject{{"id", "l1"},
                       {"status", "PENDING"},
                       {"amount_ttc", 60.0},
                       {"expires_at", "2026-07-14T10:45:00Z"},
                       {"send_index", 1},
                       {"sms_status", smsStatus},
                       {"phone_e164", "+33612345678"},
                       {"created_at", "2026-07-14T10:00:00Z"},
                       {"sms_error", "Numéro injoignable"},
                       {"url", url}};
}

// Two floors: tables 4, 5 and 6 with 4 places each on floor 0, table 13 and counter 9 with 2
// places each on floor 1. The ids match those of suggestionsJson, apart from c9, which has no
// state there.
QJsonObject mapJson() {
    const auto table = [](const QString& id, int numero, int places, double x, double y) {
        return QJsonObject{{"id", id}, {"numero", numero}, {"nb_places", places}, {"xx", x}, {"yy", y}};
    };
    return QJsonObject{
        {"all_emplacements",
         QJsonArray{QJsonObject{{"etage", 0},
                                {"emplacements",
                                 QJsonArray{table(u"t4"_s, 4, 4, 100, 100), table(u"t5"_s, 5, 4, 250, 100),
                                            table(u"t6"_s, 6, 4, 400, 100)}}},
                    QJsonObject{{"etage", 1},
                                {"emplacements", QJsonArray{table(u"t13"_s, 13, 2, 100, 100),
                                                            // A counter without its own number.
                                                            QJsonObject{{"id", "c9"},
                                                                        {"numero", 9},
                                                                        {"nb_places", 2},
                                                                        {"is_comptoir", true},
                                                                        {"xx", 250},
                                                                        {"yy", 100}}}}}}},
        {"floor_plans", QJsonArray{}}};
}

// Two proposals, Table 4 alone and tables 5 and 6 together, then the state of each table at that
// slot. Table 5 alone is not among the proposals and is known here just by its state, and t13 is
// the one table that is not free, which the map must show as a conflict.
QJsonObject suggestionsJson() {
    const auto state = [](const QString& id, int numero, int places, bool free) {
        return QJsonObject{
            {"table_id", id}, {"numero", numero}, {"etage", 0}, {"nb_places", places}, {"free", free}};
    };
    return QJsonObject{
        {"slot_at", "2026-07-14T17:00:00Z"},
        {"party_size", 4},
        {"duration_minutes", 90},
        {"suggestions",
         QJsonArray{QJsonObject{{"unit", unitJson({u"t4"_s}, u"Table 4"_s, 4, 0, false)},
                                {"score", 90},
                                {"explanation", "ok"}},
                    QJsonObject{{"unit", unitJson({u"t5"_s, u"t6"_s}, u"Tables 5 + 6"_s, 8, 4, true)},
                                {"score", 70},
                                {"explanation", "ok"}}}},
        {"tables_state", QJsonArray{state(u"t4"_s, 4, 4, true), state(u"t5"_s, 5, 4, true),
                                    state(u"t6"_s, 6, 4, true), state(u"t13"_s, 13, 2, false)}}};
}

class CreateReservationSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        // The clock is fixed before a container exists, so slots and lead times are judged against
        // a known instant. The first slot, 10:30 UTC, lies exactly the configured 30 minutes of
        // lead after it.
        session.clock->setNow(kNow);
        backend.on("GET", "/reservations/config", StandInResponse::json(configJson()));
        // Answered by a function rather than a fixed body, because tests change the day and the
        // covers and the answer has to carry the values of the request that asked for it.
        backend.on("GET", "/reservations/availability/day", [](const test::RecordedRequest& r) {
            return StandInResponse::json(
                dayJson(r.queryItem(u"date"_s), r.queryItem(u"party_size"_s).toInt()));
        });
        backend.on("GET", "/reservations/availability/slot", StandInResponse::json(suggestionsJson()));
        backend.on("GET", "/tables/map/resto1", StandInResponse::json(mapJson()));
    }
    // The window goes first, while the container whose scope its widgets were given still exists.
    // Resetting an empty pointer does nothing, so a test that already reset both at the end of its
    // loop can end here too.
    void TearDown() override {
        window.reset();
        container.reset();
    }

    // Returns once the sheet is on screen with its slots loaded, so a test can click a chip right
    // away. An optional slot and table prefill the form, and the size picks the desktop or the
    // phone layout. It returns void because gtest's ASSERT macros can be used in void functions
    // only.
    void open(std::optional<QDateTime> slot = std::nullopt, std::optional<QString> table = std::nullopt,
              QSize size = {1280, 900}) {
        // The restaurant id must be the one in the map route registered by SetUp. The recording OS
        // services replace the real ones, which lets a test read what was copied without touching
        // the machine's clipboard.
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, u"resto1"_s, {osServicesProvider.overrideWithValue(os)}));
        window = std::make_unique<QWidget>();
        window->resize(size);
        // The scope is attached to the window before the sheet is shown under it, so that widgets
        // below it can find their providers.
        provideScope(window.get(), container->scope());
        window->show();
        // Qt gives keyboard focus within the active window, so QApplication::focusWidget() would
        // have nothing to report in the keyboard tests without this.
        QApplication::setActiveWindow(window.get());
        // A fresh flag for each opening: a second open() in the same test must not see the true
        // left by the sheet before it.
        done = std::make_shared<bool>(false);
        // The captures are copies because the coroutine is still waiting when open() has returned;
        // references to its arguments would dangle by then.
        launch(window.get(),
               [w = window.get(), s = container->scope(), slot, table, d = done]() -> QCoro::Task<> {
                   // The wait lasts as long as the sheet is shown, so *done turns true when the
                   // sheet has closed, whatever closed it. The tests use it as their sign of
                   // closing.
                   auto shown = showCreateReservationSheet(w, s, slot, table);
                   co_await shown;
                   *d = true;
               });
        // First the overlay, then a chip: the slots come from an answer that arrives after the
        // sheet is shown. 19h00 serves as the sign because dayJson offers it for any day and party
        // size. The further 200 ms let pending events run before a test clicks or measures.
        ASSERT_TRUE(test::waitUntil([&] { return overlay() != nullptr; }));
        ASSERT_TRUE(test::waitUntil([&] { return findSlot(u"19h00"_s) != nullptr; }));
        test::runEventsFor(200ms);
    }
    // Null when nothing is open, which is how a test sees that the sheet has closed. It is asked
    // again at each call, so it can be polled.
    TavikModalOverlay* overlay() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.first();
    }
    // Dereferences the overlay without a check, so it may be called only while a sheet is open;
    // findSlot() checks first because open() polls it early.
    QWidget* sheet() { return overlay()->content(); }
    // Looks the chip up by its local hour at each call. Chips are built again when a choice is
    // made, so a pointer kept from before a choice may no longer be the chip on screen.
    QPushButton* findSlot(const QString& time) {
        return overlay() ? test::findByName<QPushButton>(sheet(), u"slotChip-"_s + time) : nullptr;
    }
    // Reads the state anew and returns a copy, so a wait must call form() inside its condition: a
    // copy taken before the wait would never change.
    CreateReservationFormState form() { return container->read(createReservationFormProvider); }
    // Types the two fields whose absence the sheet refuses. The slot is left to the caller, so a
    // creation needs a slot picked as well.
    void fill() {
        test::typeText(test::findByName<QLineEdit>(sheet(), u"createReservationName"_s), u"Camille Durand"_s);
        test::typeText(test::findByName<QLineEdit>(sheet(), u"createReservationPhone"_s),
                       u"06 12 34 56 78"_s);
    }
    // Each toast becomes "title | description". The separator stays when there is no description,
    // which is why a plain toast is expected as "Lien copié | " with a trailing space.
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    // The first toast with this exact title decides; nullopt comes back when no toast bears it.
    std::optional<ToastAction> toastAction(const QString& title) {
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            if (t.title == title) {
                return t.action;
            }
        }
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so the back-end and the session, declared first,
    // outlive the container and the window built over them.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Shared with the container through the override, so the test reads the same clipboard the
    // sheet writes to.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    // Set by the coroutine that shows the sheet or the map. It is shared rather than a plain bool
    // because that coroutine keeps its own hold on it.
    std::shared_ptr<bool> done;
};

TEST_F(CreateReservationSheetTest, ASlotChosenProposesItsTableAndTheImprintFollowsThePolicy) {
    open();
    test::click(test::findByName<QPushButton>(sheet(), u"partySize-4"_s));
    // The first request was made by opening the sheet, the second by the new party size: a count
    // of 2 shows that the slots were asked again for 4 covers, and the parameter read next shows
    // it was for the right number.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("GET", u"/reservations/availability/day"_s) == 2; }));
    EXPECT_EQ(backend.lastRequest("GET", u"/reservations/availability/day"_s)->queryItem(u"party_size"_s),
              u"4"_s);
    // The new answer builds the chips again, so the chip is looked for once more instead of
    // reusing one seen before the party size changed.
    ASSERT_TRUE(test::waitUntil([&] { return findSlot(u"19h00"_s) != nullptr; }));
    test::click(findSlot(u"19h00"_s));
    ASSERT_TRUE(test::waitUntil([&] { return form().slotAt.has_value(); }));
    // The table comes from the slot's own best unit, t4, which was never clicked.
    EXPECT_EQ(form().selectedTableIds, QStringList{u"t4"_s});
    EXPECT_TRUE(test::waitForText(sheet(), u"Table 4"_s));
    // Four guests at a slot far enough ahead: the imprint link is asked by default.
    EXPECT_TRUE(test::waitUntil([&] { return form().requestCardHold; }));
    // The best unit names the placement: no suggestions asked.
    EXPECT_EQ(backend.count("GET", u"/reservations/availability/slot"_s), 0);
    // Four guests at 15 € each, from the configuration, make the 60,00 € shown.
    EXPECT_TRUE(
        test::findByText<QLabel>(sheet(), u"60,00 € — le client confirme"_s, test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText<QLabel>(sheet(), u"4 couverts · mar. 14 · 19h00 · Table 4"_s));

    // A slot belongs to its day, so choosing another day must drop it: the form would otherwise
    // keep 19h00 of the 14th under the 15th.
    test::click(test::findByName<QPushButton>(sheet(), u"dateChip-2026-07-15"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.lastRequest("GET", u"/reservations/availability/day"_s)->queryItem(u"date"_s) ==
               u"2026-07-15"_s;
    }));
    EXPECT_FALSE(form().slotAt);

    test::saveSnapshot(window.get(), u"create_reservation_sheet_desktop"_s);
    test::expectNothingClipped(window.get());
}

// A time is chosen as a person chooses it, by a tap or by a screen reader's own action (the
// bridge's "toggle" on a checkable button): the form takes it and the chosen time alone reads
// checked; the action on the chosen one keeps it.
TEST_F(CreateReservationSheetTest, ATimeIsChosenByATapAndByAScreenReadersAction) {
    open();
    // The repeated 19h00 acts on the chip already chosen, where a plain checkable button would
    // uncheck itself. 19h30 then changes the choice by a tap, and 12h30 by the reader again, to a
    // slot that names no table.
    const struct {
        const char* how;
        QString time;
    } steps[] = {{"reader", u"19h00"_s}, {"reader", u"19h00"_s}, {"tap", u"19h30"_s}, {"reader", u"12h30"_s}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.how) + " " + step.time.toStdString());
        // Guarded, since the ribbon may delete this chip once the choice is made.
        const QPointer<QPushButton> chip = findSlot(step.time);
        ASSERT_NE(chip, nullptr);
        if (QByteArray(step.how) == "tap") {
            test::click(chip);
        } else {
            ASSERT_TRUE(test::doAccessibleAction(chip));
        }
        ASSERT_TRUE(test::waitUntil(
            [&] { return form().slotAt && reservationHourLabel(*form().slotAt) == step.time; }));
        // The ribbon is built again on a choice: the chips read after it.
        ASSERT_TRUE(test::waitUntil([&] {
            QPushButton* shown = findSlot(step.time);
            return shown && shown->isVisible() && test::accessibleOf(shown)->state().checked;
        }));
        // Exactly one chip may read checked. Hidden ones are left out, so a chip of a former
        // ribbon that is no longer shown cannot add to the count.
        int checked = 0;
        for (QPushButton* other : sheet()->findChildren<QPushButton*>()) {
            if (other->objectName().startsWith(u"slotChip-"_s) && other->isVisible() &&
                test::accessibleOf(other)->state().checked) {
                ++checked;
            }
        }
        EXPECT_EQ(checked, 1);
    }
}

// A time or a day chosen by the keyboard builds its row again: the keyboard stays on the chip
// chosen, which reads checked, in its place in the Tab order.
TEST_F(CreateReservationSheetTest, AChoiceMadeByTheKeyboardKeepsTheKeyboardOnIt) {
    open();
    ASSERT_TRUE(test::waitUntil([&] { return findSlot(u"19h00"_s) != nullptr; }));
    // Each case pairs a chip with the sign that its choice was taken: the form's slot for a time,
    // the date of the last request for a day.
    const struct {
        QString chip;
        std::function<bool()> chosen;
    } cases[] = {
        {u"slotChip-19h00"_s,
         [&] { return form().slotAt && reservationHourLabel(*form().slotAt) == u"19h00"_s; }},
        {u"dateChip-2026-07-15"_s,
         [&] {
             return backend.lastRequest("GET", u"/reservations/availability/day"_s)->queryItem(u"date"_s) ==
                    u"2026-07-15"_s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip.toStdString());
        QWidget* chip = test::tabUntil(window.get(), [&](QWidget* w) { return w->objectName() == c.chip; });
        ASSERT_NE(chip, nullptr);
        // One step back and one forward again: this notes the name of the chip's neighbour in the
        // Tab order, to be compared after the row has been rebuilt, and leaves the focus on the
        // chip.
        QWidget* previous = test::pressTab(window.get(), Qt::ShiftModifier);
        const QString before = previous ? previous->objectName() : QString();
        test::pressTab(window.get());
        // Space is the key with which Qt presses a focused button.
        test::pressKeyOnFocus(window.get(), Qt::Key_Space);
        ASSERT_TRUE(test::waitUntil(c.chosen));
        test::flushEvents();
        // The focus is read again and compared by name, not by pointer, because the chip holding
        // it may be a new widget built in place of the one that was pressed.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), c.chip);
        EXPECT_TRUE(focus->isVisible() && test::accessibleOf(focus)->state().checked);
        // Shift+Tab from the rebuilt chip must reach the same neighbour as before; a new chip
        // appended at the end of the Tab order would land elsewhere.
        EXPECT_EQ(test::pressTab(window.get(), Qt::ShiftModifier)->objectName(), before);
    }
}

// A tap outside leaves the sheet open, with what was typed; Escape, typed in a field after a slot
// was picked, closes it as its close button does.
TEST_F(CreateReservationSheetTest, ATapOutsideKeepsTheSheetAndEscapeClosesIt) {
    open();
    test::click(findSlot(u"19h00"_s));
    ASSERT_TRUE(test::waitUntil([&] { return form().slotAt.has_value(); }));
    const QPointer name = test::findByName<QLineEdit>(sheet(), u"createReservationName"_s);
    test::click(name);
    test::typeText(name, u"Zoé"_s);
    // The point lies in the corner of the overlay, outside the sheet it surrounds. The 50 ms after
    // it give a closing the time to happen, so that the check for an open overlay means something.
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(4, 4));
    test::runEventsFor(50ms);
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(name) << "name went while the events ran";
    EXPECT_EQ(name->text(), u"Zoé"_s);
    test::click(name);
    // Escape has to be typed from inside the field, so its focus is made certain first.
    ASSERT_EQ(QApplication::focusWidget(), name);
    test::pressEscape(window.get());
    EXPECT_TRUE(test::waitUntil([&] { return *done; }));
    EXPECT_EQ(overlay(), nullptr);
}

// A hand picks a slot, then taps where it saw the name field and types: what the pick brings (the
// proposed placement, a table, a combination, the warning of a full slot) leaves the field under
// that tap, at both sizes, for a first pick and for a pick made after another.
TEST_F(CreateReservationSheetTest, APickedSlotLeavesTheNameFieldUnderTheNextTap) {
    // The picks cover a table, a combination, a slot without a table and a full one, since each
    // brings a different content into the sheet. The last pick starts with the error messages
    // showing, which also take room.
    const struct {
        QString first;
        QString then;
        bool refusedFirst;  // "Créer la réservation" tapped before, its messages showing
    } picks[] = {
        {u"19h00"_s, u"20h00"_s, false},  // a table, then a full slot without one
        {u"19h30"_s, u"12h30"_s, false},  // a combination, then a slot left to be placed
        {u"20h00"_s, u"19h00"_s, false},
        {u"19h00"_s, u"19h30"_s, true},
    };
    // Two sizes times four picks give eight sheets, each opened and dropped inside the loop so
    // that none inherits the scroll position or the form of another.
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        for (const auto& pick : picks) {
            SCOPED_TRACE(
                QStringLiteral("%1x%2, %3 then %4%5")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(pick.first, pick.then, pick.refusedFirst ? u", after a refused form"_s : QString())
                    .toStdString());
            open(std::nullopt, std::nullopt, size);
            if (pick.refusedFirst) {
                test::clickText(sheet(), u"Créer la réservation"_s);
                ASSERT_TRUE(test::waitForText(sheet(), u"Sélectionnez un créneau."_s));
            }
            const QPointer name = test::findByName<QLineEdit>(sheet(), u"createReservationName"_s);
            QString typed;
            for (const QString& slot : {pick.first, pick.then}) {
                // Both in view, as the hand sees them.
                test::runEventsFor(50ms);
                // The name is brought into view first, and the slot is scrolled to only when it is
                // not already whole on screen, as a second scroll could move the name away. The
                // two assertions below then make sure both are visible together.
                test::scrollIntoView(name);
                test::runEventsFor(50ms);
                if (!test::whyNotShownWhole(findSlot(slot)).isEmpty()) {
                    test::scrollIntoView(findSlot(slot));
                    test::runEventsFor(50ms);
                }
                ASSERT_TRUE(test::whyNotShownWhole(findSlot(slot)).isEmpty())
                    << qPrintable(test::whyNotShownWhole(findSlot(slot)));
                ASSERT_TRUE(test::whyNotShownWhole(name).isEmpty())
                    << qPrintable(test::whyNotShownWhole(name));
                // The place is noted before the pick and used after it. Asking the field for its
                // position afterwards would follow it and hide any shift.
                const std::optional<QPoint> nameAt = test::shownPlace(name);
                ASSERT_TRUE(nameAt);
                test::click(findSlot(slot));
                test::runEventsFor(150ms);
                // childAt() gives the deepest widget at that point, possibly a child inside the
                // field or null when there is none, hence the test for the field itself or an
                // ancestor.
                QWidget* under = window->childAt(*nameAt);
                ASSERT_TRUE(name) << "name went while the events ran";
                EXPECT_TRUE(under == name || name->isAncestorOf(under))
                    << "after " << qPrintable(slot) << " the place of the name field shows "
                    << (under ? under->metaObject()->className() : "nothing") << " \""
                    << qPrintable(under ? under->objectName() : QString()) << "\"";
                // The tap goes to the remembered point and the text to whatever took the focus,
                // not to the name field directly. If the layout moved, the text lands elsewhere
                // and the form's name shows it.
                test::tapAt(window.get(), *nameAt);
                const QPointer<QWidget> focus = window->focusWidget();
                ASSERT_TRUE(focus);
                test::typeText(focus, slot);
                // The text typed is the slot's own hour, and it adds up over the two picks: after
                // 19h00 then 20h00 the form's name must be "19h0020h00".
                typed += slot;
                EXPECT_EQ(form().name, typed)
                    << "the tap after " << qPrintable(slot) << " fell on " << focus->metaObject()->className()
                    << " \"" << qPrintable(focus->objectName()) << "\"";
            }
            window.reset();
            container.reset();
        }
    }
}

TEST_F(CreateReservationSheetTest, PrefilledWithASlotAndATable) {
    // 17:30 UTC is the 19h30 slot, whose best unit is tables 5 and 6 together. The form must still
    // hold t5 alone: the table given by the caller wins over the one the slot proposes.
    open(QDateTime(QDate(2026, 7, 14), QTime(17, 30), Qt::UTC), u"t5"_s, {390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return !form().selectedTableIds.isEmpty(); }));
    EXPECT_EQ(form().selectedTableIds, QStringList{u"t5"_s});
    EXPECT_EQ(form().slotAt, QDateTime(QDate(2026, 7, 14), QTime(17, 30), Qt::UTC));
    // A table without label: its title comes from the suggestions.
    EXPECT_TRUE(test::waitForText(sheet(), u"Table 5"_s));
    test::saveSnapshot(window.get(), u"create_reservation_sheet_phone"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(CreateReservationSheetTest, PlacementListOpensAndAChoiceClosesIt) {
    open();
    test::click(findSlot(u"19h00"_s));
    // The list of placements opens from the change button; its entries come from suggestionsJson,
    // so the wait for the text covers that request.
    test::click(test::findByName<QPushButton>(sheet(), u"placementChange"_s));
    ASSERT_TRUE(test::waitForText(sheet(), u"Tables 5 + 6"_s));
    test::saveSnapshot(window.get(), u"placement_card_list_open"_s);
    // The label shows the text, and its parent is the row that takes the click.
    test::click(test::findByText<QLabel>(sheet(), u"Tables 5 + 6"_s)->parentWidget());
    // A combination selects both of its tables, t5 and t6, under a single label.
    ASSERT_TRUE(test::waitUntil([&] { return form().selectedTableIds.size() == 2; }));
    EXPECT_EQ(form().selectedUnitLabel, u"Tables 5 + 6"_s);
    EXPECT_FALSE(test::findByName<PlacementCard>(sheet(), u"placementCard"_s)->isListOpen());
}

TEST_F(CreateReservationSheetTest, EachSmsOutcomeHasItsToast) {
    // Each answer is paired with its exact toast: no link, a link sent, a link whose SMS failed
    // without a url, and a link skipped for a reason given by the back-end. In these four cases
    // the sheet closes.
    const struct {
        QJsonObject answer;
        QString toast;
    } cases[] = {
        {createdJson(), u"Réservation créée | "_s},
        {createdJson(u"PENDING_CARD"_s, linkJson(u"SENT"_s, u"https://resa.tavik.fr/empreinte/tok"_s)),
         u"Lien envoyé par SMS | La table est tenue jusqu'à 12 h 45. La "
         u"réservation se confirmera dès que le client "
         u"aura enregistré sa carte."_s},
        {createdJson(u"PENDING_CARD"_s, linkJson(u"FAILED"_s, QJsonValue())),
         u"Réservation créée, SMS non envoyé | Ouvrez la réservation pour renvoyer le lien."_s},
        {[] {
             QJsonObject skipped = createdJson();
             skipped["hold_link_skipped_reason"] = "NOT_AVAILABLE";
             return skipped;
         }(),
         u"Réservation créée sans empreinte | Le lien d'empreinte n'a pas été "
         u"envoyé : l'encaissement en ligne n'est "
         u"pas disponible. La réservation est créée sans empreinte."_s},
    };
    for (const auto& c : cases) {
        // Registered again at each turn, before open(), so that the creation gets the answer of
        // its own case.
        backend.on("POST", "/reservations", StandInResponse::json(c.answer, 201));
        open();
        test::click(findSlot(u"19h00"_s));
        fill();
        test::clickText(sheet(), u"Créer la réservation"_s);
        ASSERT_TRUE(test::waitUntil([&] { return *done; })) << qPrintable(c.toast);
        EXPECT_TRUE(toasts().contains(c.toast)) << qPrintable(toasts().join(u"\n"_s));
        window.reset();
        container.reset();
    }
}

TEST_F(CreateReservationSheetTest, TheCopyActionOfTheSentToastWorksOnceTheSheetIsClosed) {
    backend.on(
        "POST", "/reservations",
        StandInResponse::json(
            createdJson(u"PENDING_CARD"_s, linkJson(u"SENT"_s, u"https://resa.tavik.fr/empreinte/tok"_s)),
            201));
    open();
    test::click(findSlot(u"19h00"_s));
    fill();
    test::clickText(sheet(), u"Créer la réservation"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *done; }));
    // The sheet has closed by now, but the toasts live in the container, which is still there. The
    // action must therefore carry the link itself and not lean on a widget of the sheet.
    const std::optional<ToastAction> copy = toastAction(u"Lien envoyé par SMS"_s);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->label(), u"Copier le lien"_s);
    copy->press();
    EXPECT_EQ(os->clipboardText(), u"https://resa.tavik.fr/empreinte/tok"_s);
    EXPECT_TRUE(toasts().contains(u"Lien copié | "_s));
}

// Where the imprint would be asked but cannot be sent, the sheet says why in its warning notice, which
// goes when the party no longer calls for an imprint and comes back when it does again.
TEST_F(CreateReservationSheetTest, AnImprintThatCannotBeSentIsExplainedWhileThePartyCallsForOne) {
    QJsonObject config = configJson();
    // The policy still calls for an imprint from 4 guests, but the payment is not ready: this is
    // the combination that makes the notice appear instead of the imprint request.
    config["online_payment_ready"] = false;
    backend.on("GET", "/reservations/config", StandInResponse::json(config));
    open();
    test::click(test::findByName<QPushButton>(sheet(), u"partySize-4"_s));
    ASSERT_TRUE(test::waitUntil([&] { return findSlot(u"19h00"_s) != nullptr; }));
    test::click(findSlot(u"19h00"_s));
    const QString why =
        u"L'encaissement en ligne n'est pas encore actif sur cet établissement : la réservation "
        u"sera créée sans empreinte."_s;
    ASSERT_TRUE(test::waitForText(sheet(), why));
    const QPointer notice = test::findByName<KitNotice>(sheet(), u"holdLinkNotice"_s);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->kind(), KitNotice::Kind::warning);
    // The reason is shown and nothing is asked: the reservation would go out without an imprint.
    EXPECT_FALSE(form().requestCardHold);
    // Two guests are below the minimum of 4, so there is no imprint to explain and the notice
    // hides. The same widget must come back with the same text further down, which is why it is
    // held by a guarded pointer.
    test::click(test::findByName<QPushButton>(sheet(), u"partySize-2"_s));
    EXPECT_TRUE(test::waitUntil([&] { return notice && !notice->isVisible(); }));
    test::click(test::findByName<QPushButton>(sheet(), u"partySize-4"_s));
    // The party size reloads the slots, so the chip is awaited and the slot picked again before
    // the notice is expected.
    ASSERT_TRUE(test::waitUntil([&] { return findSlot(u"19h00"_s) != nullptr; }));
    test::click(findSlot(u"19h00"_s));
    EXPECT_TRUE(test::waitUntil([&] { return notice && notice->isVisible() && notice->text() == why; }));
}

TEST_F(CreateReservationSheetTest, AFailedSmsWithALinkKeepsTheSheetOnItsPanel) {
    backend.on(
        "POST", "/reservations",
        StandInResponse::json(
            createdJson(u"PENDING_CARD"_s, linkJson(u"FAILED"_s, u"https://resa.tavik.fr/empreinte/tok"_s)),
            201));
    open();
    test::click(findSlot(u"19h00"_s));
    fill();
    test::clickText(sheet(), u"Créer la réservation"_s);
    // The creation succeeded but the guest did not receive the link. The sheet stays open as long
    // as the staff may need to copy it.
    ASSERT_TRUE(test::waitForText(sheet(), u"Réservation créée, SMS non envoyé"_s));
    EXPECT_TRUE(test::findByText<QLabel>(sheet(),
                                         u"Le SMS n'a pas pu être envoyé (motif : Numéro injoignable)."_s,
                                         test::TextMatch::Contains));
    test::click(test::findByName<QPushButton>(sheet(), u"create-reservation-copy-hold-link"_s));
    EXPECT_EQ(os->clipboardText(), u"https://resa.tavik.fr/empreinte/tok"_s);
    EXPECT_TRUE(toasts().contains(u"Lien copié | "_s));
    // Copying alone does not close the panel; the close button below does.
    EXPECT_FALSE(*done);
    test::saveSnapshot(window.get(), u"create_reservation_sms_failure"_s);
    test::expectNothingClipped(window.get());
    test::click(test::findByName<QPushButton>(sheet(), u"create-reservation-close-sms-failure"_s));
    ASSERT_TRUE(test::waitUntil([&] { return *done; }));
    // The whole list is compared, not just searched: closing the panel must add no toast of its
    // own, as the panel already told the outcome.
    EXPECT_EQ(toasts(), QStringList{u"Lien copié | "_s});
}

TEST_F(CreateReservationSheetTest, AConflictShowsTheFirstTwoAlternatives) {
    // The back-end offers three other times, and the message keeps the first two: 19h30 and 20h00
    // are shown, 20h30 is left out.
    backend.on("POST", "/reservations",
               StandInResponse::json(QJsonObject{{"detail", "conflit"},
                                                 {"code", "RESERVATION_TABLE_CONFLICT"},
                                                 {"alternatives", QJsonArray{"19h30", "20h00", "20h30"}}},
                                     409));
    open();
    test::click(findSlot(u"19h00"_s));
    fill();
    test::clickText(sheet(), u"Créer la réservation"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{u"Échec de la création | Cette table est "
                                    u"déjà réservée sur ce créneau. Essayez : "
                                    u"19h30, 20h00."_s});
    // A refused creation leaves the sheet open, so another slot can be chosen without typing
    // everything again.
    EXPECT_FALSE(*done);
}

TEST_F(CreateReservationSheetTest, ARefusedFormShowsItsMessages) {
    open();
    test::clickText(sheet(), u"Créer la réservation"_s);
    EXPECT_TRUE(test::waitForText(sheet(), u"Sélectionnez un créneau."_s));
    EXPECT_TRUE(test::findByText<QLabel>(sheet(), u"Le champ « Nom » est requis."_s));
    // The form is checked before anything is sent: a refused one must not reach the back-end.
    EXPECT_EQ(backend.count("POST", u"/reservations"_s), 0);
}

// Tried from the keyboard with a field missing: the keyboard goes on from the first field in
// error in the sheet's order, whose message is its description and an alert; the other messages
// go with their own fields.
TEST_F(CreateReservationSheetTest, ARefusedTryTakesTheKeyboardToTheFirstFieldInError) {
    // Each case fills one more field than the one before, so the first error moves down the sheet.
    // The expected name is a prefix: "slotChip-" accepts a chip of any hour, while the two field
    // names are complete.
    const struct {
        const char* name;
        bool slot;
        QString guest;
        QString focused;  // the object name of what takes the keyboard
    } cases[] = {
        {"nothing chosen", false, QString(), u"slotChip-"_s},
        {"a slot, no name", true, QString(), u"createReservationName"_s},
        {"a slot and a name, no phone", true, u"Camille Durand"_s, u"createReservationPhone"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.slot) {
            test::click(findSlot(u"19h00"_s));
        }
        test::typeText(test::findByName<QLineEdit>(sheet(), u"createReservationName"_s), c.guest);
        // The button is found by its accessible name while tabbing, so the try is made entirely
        // from the keyboard; a null result would mean that Tab never reaches it.
        ASSERT_NE(test::tabUntil(window.get(),
                                 [](QWidget* w) {
                                     return test::accessibleOf(w)->text(QAccessible::Name) ==
                                            u"Créer la réservation"_s;
                                 }),
                  nullptr);
        test::pressKeyOnFocus(window.get(), Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return form().showErrors; }));
        test::flushEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->objectName().startsWith(c.focused)) << focus->objectName().toStdString();
        // Both fields are checked in each case, including the one without an error: there the
        // label is hidden, the expected text is empty, and neither the field nor the alert may
        // speak of a message.
        for (const auto& [field, error] :
             {std::pair{"createReservationName", "createReservationNameError"},
              std::pair{"createReservationPhone", "createReservationPhoneError"}}) {
            auto* label = test::findByName<QLabel>(sheet(), QString::fromLatin1(error));
            const QString shown = label->isVisible() ? label->text() : QString();
            // A field without a message says its hint, as Qt's line edits do.
            const QLineEdit* edit = test::findByName<QLineEdit>(sheet(), QString::fromLatin1(field));
            // The message must be read with its own field, so the field's description has to equal
            // the text of the visible label.
            EXPECT_EQ(edit->accessibleDescription(), shown) << field;
            EXPECT_EQ(test::accessibleOf(label)->role(), QAccessible::AlertMessage) << error;
            EXPECT_EQ(test::accessibleOf(label)->text(QAccessible::Name), shown) << error;
        }
        EXPECT_EQ(backend.count("POST", u"/reservations"_s), 0);
    }
}

// The covers and the days read as one of a set each, the chosen one checked, and follow a new
// choice; the sheet passes the walk's checks.
TEST_F(CreateReservationSheetTest, TheCoversAndTheDaysAreOneOfASetEach) {
    open();
    // Returns the names of the checked chips that are visible under a prefix, and checks the radio
    // button role of each visible one on the way. EXPECT is used because a gtest ASSERT cannot
    // stand in a function that returns a value.
    const auto checkedOf = [&](const QString& prefix) {
        QStringList checked;
        for (auto* chip : sheet()->findChildren<QAbstractButton*>()) {
            if (!chip->objectName().startsWith(prefix) || !chip->isVisible()) {
                continue;
            }
            QAccessibleInterface* element = test::accessibleOf(chip);
            EXPECT_EQ(element->role(), QAccessible::RadioButton) << chip->objectName().toStdString();
            if (element->state().checked) {
                checked << chip->objectName();
            }
        }
        return checked;
    };
    // One choice is already made when the sheet opens, in each of the two sets.
    EXPECT_EQ(checkedOf(u"partySize"_s).size(), 1);
    EXPECT_EQ(checkedOf(u"dateChip"_s).size(), 1);
    test::click(test::findByName<QAbstractButton>(sheet(), u"partySize-4"_s));
    // Comparing the whole list shows two things at once: 4 covers became checked, and the former
    // choice no longer is.
    EXPECT_TRUE(test::waitUntil([&] { return checkedOf(u"partySize"_s) == QStringList{u"partySize-4"_s}; }))
        << checkedOf(u"partySize"_s).join(u", "_s).toStdString();
    EXPECT_TRUE(test::accessibilityFaultTexts(window.get()).isEmpty())
        << test::accessibilityFaultTexts(window.get()).join(u'\n').toStdString();
}

// Takes the answers, the helpers and the teardown of the sheet's fixture, but its test does not
// call open(): it shows the map directly in a window of its own.
class TableSelectMapOverlayTest : public CreateReservationSheetTest {};

TEST_F(TableSelectMapOverlayTest, FloorsAndTheValidateCount) {
    container = std::make_unique<ProviderContainer>(session.overrides(backend, u"resto1"_s));
    window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    provideScope(window.get(), container->scope());
    window->show();
    // Shared with the coroutine like done, and empty until the overlay returns its selection.
    auto answer = std::make_shared<std::optional<QStringList>>();
    done = std::make_shared<bool>(false);
    launch(window.get(), [w = window.get(), s = container->scope(), answer, d = done]() -> QCoro::Task<> {
        // The map starts with t4 chosen for 8 guests at 19h00 Paris time. Its 4 places do not
        // cover the party, so the first label reads 4 pl. for 8 couverts and the selection has
        // room to grow.
        auto picking = showTableSelectMapOverlay(w, s, {u"t4"_s}, 8,
                                                 QDateTime(QDate(2026, 7, 14), QTime(17, 0), Qt::UTC));
        *answer = co_await picking;
        *d = true;
    });
    ASSERT_TRUE(test::waitUntil([&] { return overlay() != nullptr; }));
    // Here the content of the modal is the map overlay itself; the cast gives null if anything
    // else was opened.
    const QPointer map = qobject_cast<TableSelectMapOverlay*>(sheet());
    ASSERT_TRUE(map);
    ASSERT_TRUE(test::waitForText(map, u"Étage 1"_s));
    EXPECT_TRUE(test::findByText<QPushButton>(map, u"Étage 0"_s));
    EXPECT_TRUE(test::findByText<QLabel>(map, u"Table 4 · 4 pl. / 8 couvert(s)"_s));
    EXPECT_TRUE(test::findByText<QPushButton>(map, u"Valider (1 table · 4 pl.)"_s));
    const QPointer canvas = test::findByName<exploitation::TableMapWidget>(map, u"mapOverlayCanvas"_s);
    ASSERT_TRUE(canvas);
    // The states of the tables arrive after the plan, so the canvas is polled until it has some.
    // t13 is the table that suggestionsJson marks as not free.
    ASSERT_TRUE(test::waitUntil([&] { return canvas && !canvas->input().selectionStates.isEmpty(); }));
    EXPECT_EQ(canvas->input().selectionStates.value(u"t13"_s), u"conflict"_s);
    // The canvas callback is called directly, in place of a gesture on the map. It carries the
    // whole new selection and not a change to it: passing c9 alone replaces t4. The counter has no
    // name of its own, so its label is made from its numero, 9.
    canvas->input().callbacks.onSelectionChanged({u"c9"_s});
    ASSERT_TRUE(test::waitForText(map, u"Comptoir 9 · 2 pl. / 8 couvert(s)"_s));
    ASSERT_TRUE(canvas) << "canvas went while the events ran";
    // Back to t4, then t5 added: 4 and 4 places give the 2 tables and 8 places of the button's
    // text.
    canvas->input().callbacks.onSelectionChanged({u"t4"_s});
    canvas->input().callbacks.onSelectionChanged({u"t4"_s, u"t5"_s});
    ASSERT_TRUE(test::waitForText(map, u"Valider (2 tables · 8 pl.)"_s));
    test::saveSnapshot(window.get(), u"table_select_map_overlay"_s);
    test::expectNothingClipped(window.get());
    test::clickText(map, u"Valider (2 tables · 8 pl.)"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *done; }));
    ASSERT_TRUE(*answer);
    // The outer optional was checked just before; the selection must come back with its ids in the
    // order in which they were chosen.
    EXPECT_EQ(**answer, (QStringList{u"t4"_s, u"t5"_s}));
}

}  // namespace
}  // namespace tavik::reservations
