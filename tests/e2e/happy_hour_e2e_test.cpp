// The happy-hour page against the demo back-end, as the owner uses it: the bistro's rules by day,
// a Sunday happy hour added, the Wednesday one deleted after its question, a table put under the
// happy hour from the tables card, and where the "Enregistré" toast shows in the whole window.

#include "e2e/demo_app.h"
#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"
#include "features/staff/etablissement/catalogue/pages/happy_hour_page.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_cards.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_day_row.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_table_switch.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_tables_content.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/tavik_toast.h"
#include "shared/components/toggle_switch.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollArea>
#include <QTimeEdit>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::etablissement;

const QString kBistro = u"resto-bistrot-halles"_s;

QWidget* settledModalContent(DemoApp& demo) {
    QWidget* content = nullptr;
    const bool open = test::waitUntil([&] {
        const auto modals = TavikModalOverlay::openIn(&demo.app());
        content = modals.isEmpty() ? nullptr : modals.last()->content();
        return content != nullptr && content->graphicsEffect() == nullptr;
    });
    return open ? content : nullptr;
}

void pickHappyHourTime(DemoApp& demo, HappyHourDayRow* row, const QString& side, QTime time) {
    test::click(test::findByName(row, side));
    QWidget* picker = settledModalContent(demo);
    ASSERT_NE(picker, nullptr);
    test::findByName<QTimeEdit>(picker, u"timePickerField"_s)->setTime(time);
    ASSERT_TRUE(test::clickText(picker, u"OK"_s));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).isEmpty(); }));
    test::runEventsFor(50ms);
}

// Signed in as the bistro's owner, the happy-hour page with its rules shown; null (the test failed)
// when it does not come.
HappyHourPage* openAsTheOwner(DemoApp& demo) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    if (!demo.reach(RouteNames::staffDashboard)) {
        ADD_FAILURE() << demo.location().toStdString();
        return nullptr;
    }
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffEtablissementCatalogueHappyHour));
    if (!demo.reach(RouteNames::staffEtablissementCatalogueHappyHour)) {
        ADD_FAILURE() << demo.location().toStdString();
        return nullptr;
    }
    HappyHourPage* page = nullptr;
    const bool shown = test::waitUntil(
        [&] {
            page = demo.app().findChild<HappyHourPage*>();
            return page && page->dayRow(WeekDay::friday) &&
                   test::shownTexts(page->dayRow(WeekDay::friday)).contains(u"02:00"_s);
        },
        10s);
    EXPECT_TRUE(shown) << "the happy-hour rules did not show";
    return shown ? page : nullptr;
}

TEST(HappyHourPageE2e, TheOwnerSetsTheWeeksHappyHourAndItsTables) {
    DemoApp demo;
    const QPointer<HappyHourPage> page = openAsTheOwner(demo);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(test::shownTexts(page->dayRow(WeekDay::friday)),
              (QStringList{u"Vendredi"_s, u"20:00"_s, u"02:00"_s}));
    EXPECT_EQ(test::shownTexts(page->dayRow(WeekDay::wednesday)),
              (QStringList{u"Mercredi"_s, u"18:00"_s, u"20:00"_s}));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_happy_hour_page"_s);

    // Sunday afternoon.
    ASSERT_TRUE(page) << "page went while the events ran";
    const QPointer<HappyHourDayRow> sunday = page->dayRow(WeekDay::sunday);
    pickHappyHourTime(demo, sunday, u"pickStart"_s, QTime(16, 0));
    pickHappyHourTime(demo, sunday, u"pickEnd"_s, QTime(18, 30));
    test::click(test::findByName(sunday, u"ruleSave"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return test::shownTexts(sunday).contains(u"18:30"_s) && test::findByName(sunday, u"ruleDelete"_s);
        },
        10s));

    // Wednesday goes, after its question.
    ASSERT_TRUE(page) << "page went while the events ran";
    test::click(test::findByName(page->dayRow(WeekDay::wednesday), u"ruleDelete"_s));
    const QPointer<QWidget> question = settledModalContent(demo);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(test::waitForText(question, u"Supprimer l'Happy Hour du mercredi ?"_s));
    ASSERT_TRUE(test::clickText(question, u"Supprimer"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && test::findByName(page->dayRow(WeekDay::wednesday), u"pickStart"_s) != nullptr; },
        10s));

    QList<HappyHour> rules = test::runTask(demo.container().read(happyHourApiProvider)->list(kBistro), 10s);
    QStringList days;
    for (const HappyHour& rule : rules) {
        days << enumWireText(kWeekDayWire, rule.day);
    }
    EXPECT_EQ(days, (QStringList{u"THURSDAY"_s, u"FRIDAY"_s, u"SUNDAY"_s}));

    // Table 5 under the happy hour.
    ASSERT_TRUE(page) << "page went while the events ran";
    test::click(page->tablesHeader());
    QPointer<HappyHourTableSwitch> table5;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            if (!page) {
                return false;
            }
            auto* content = page->findChild<HappyHourTablesContent*>();
            table5 = content ? content->tableSwitch(u"table-halles-5"_s) : nullptr;
            return table5 != nullptr;
        },
        10s));
    ASSERT_FALSE(table5->value());
    // The tables card is below the fold: scroll to the row first.
    auto* scroll = test::findByName<QScrollArea>(page, u"happyHourScroll"_s);
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(table5);
    test::runEventsFor(50ms);
    ASSERT_TRUE(table5) << "table5 went while the events ran";
    test::click(table5->toggle());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto tables =
                test::runTask(demo.container().read(happyHourApiProvider)->listTables(kBistro), 10s);
            return std::any_of(tables.begin(), tables.end(), [](const TableEntity& t) {
                return t.id == u"table-halles-5"_s && t.happyHour;
            });
        },
        10s));
    ASSERT_TRUE(table5) << "table5 went while the events ran";
    EXPECT_TRUE(table5->value());
}

// In the whole window (the shell's menu button over a phone's header), the toast of a save shows
// in front of the page without covering its cards: below them when there is room, over the header
// when they fill the window.
TEST(HappyHourPageE2e, TheSavedToastStaysOffTheCardsAtBothWidths) {
    const struct {
        QSize size;
        QList<std::pair<bool, WeekDay>> saves;  // the information card open, the day saved
    } widths[] = {
        {{390, 844}, {{false, WeekDay::monday}, {true, WeekDay::tuesday}}},
        {{1280, 800}, {{true, WeekDay::saturday}}},
    };
    for (const auto& width : widths) {
        DemoApp demo(width.size);
        const QPointer<HappyHourPage> page = openAsTheOwner(demo);
        ASSERT_NE(page, nullptr);
        for (const auto& [infoOpen, day] : width.saves) {
            SCOPED_TRACE(QString(u"%1, information %2"_s)
                             .arg(width.size.width())
                             .arg(infoOpen ? u"open"_s : u"folded"_s)
                             .toStdString());
            QWidget* infoText = test::findByName(page->infoSection(), u"infoText"_s);
            if (infoText->isVisible() != infoOpen) {
                test::click(page->infoSection()->header());
            }
            ASSERT_TRUE(page) << "page went while the events ran";
            const QPointer<HappyHourDayRow> row = page->dayRow(day);
            pickHappyHourTime(demo, row, u"pickStart"_s, QTime(17, 0));
            pickHappyHourTime(demo, row, u"pickEnd"_s, QTime(19, 0));
            // The picker has faded out, as it has under a hand going on to "Enregistrer".
            ASSERT_TRUE(test::waitForAnimations(&demo.app()));
            test::click(test::findByName(row, u"ruleSave"_s));
            QPointer<TavikToast> toast;
            ASSERT_TRUE(test::waitUntil(
                [&] {
                    for (TavikToast* shown : demo.app().findChildren<TavikToast*>()) {
                        if (shown->isVisible() && test::findByText(shown, u"Enregistré"_s)) {
                            toast = shown;
                        }
                    }
                    return toast && test::findByName(row, u"ruleDelete"_s) != nullptr;
                },
                10s));
            ASSERT_TRUE(test::waitForAnimations(&demo.app()));
            ASSERT_TRUE(toast) << "toast went while the events ran";
            const QRect toastRect(toast->mapTo(&demo.app(), QPoint(0, 0)), toast->size());
            ASSERT_TRUE(page) << "page went while the events ran";
            const QList<QWidget*> cards{page->infoSection(), test::findByName(page, u"happyHourDays"_s),
                                        test::findByName(page, u"happyHourTables"_s)};
            for (QWidget* card : cards) {
                const QRect cardRect(card->mapTo(&demo.app(), QPoint(0, 0)), card->size());
                EXPECT_FALSE(toastRect.intersects(cardRect)) << card->objectName().toStdString();
            }
            if (!infoOpen) {
                // There is room below the cards: the toast takes it rather than the header's menu.
                EXPECT_GT(toastRect.top(),
                          cards.last()->mapTo(&demo.app(), QPoint(0, cards.last()->height())).y());
            }
            const QStringList faults = test::faultsAsShown(&demo.app());
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            test::click(test::findByName(toast, u"toastClose"_s));
            ASSERT_TRUE(toast) << "toast went while the events ran";
            ASSERT_TRUE(test::waitUntil([&] { return !toast || !toast->isVisible(); }));
        }
    }
}

}  // namespace
}  // namespace tavik::e2e
