// The happy-hour page as a real widget over the stand-in back-end: its states, the information
// card, picking and saving a day's times, deleting a rule with its question, the refusals' toasts,
// the bin away from where the save was tapped, and the tables card.

#include "features/staff/etablissement/catalogue/pages/happy_hour_page.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_cards.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_day_row.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_table_switch.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_tables_content.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::etablissement {
namespace {

using test::StandInResponse;

const QString kRules = u"/happy-hours/r1"_s;
const QString kTables = u"/tables/by-resto/r1"_s;

QJsonObject hhRule(const char* id, const char* day, const char* start, const char* end,
                   const QJsonArray& tables = {}) {
    return QJsonObject{{"id", id},
                       {"resto_id", "r1"},
                       {"day", day},
                       {"start_time", start},
                       {"end_time", end},
                       {"table_ids", tables},
                       {"created_at", "2025-03-01T10:00:00Z"},
                       {"updated_at", "2025-03-01T10:00:00Z"}};
}

StandInResponse rulesAnswer(const QJsonArray& rules) {
    return StandInResponse::json(QJsonObject{{"reglesHH", rules}});
}

QJsonObject hhTableJson(const char* id, std::optional<int> numero, bool comptoir, bool happyHour,
                        std::optional<int> numeroComptoir = std::nullopt) {
    QJsonObject t{{"id", id}, {"id_resto", "r1"}, {"is_comptoir", comptoir}, {"happyHour", happyHour}};
    t["numero"] = numero ? QJsonValue(*numero) : QJsonValue();
    if (numeroComptoir) {
        t["numero_comptoir"] = *numeroComptoir;
    }
    return t;
}

class HappyHourPageTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override {
        window.reset();
        container.reset();
    }
    void open(QSize size = {1280, 900}) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new HappyHourPage(container->scope(), window.get());
        column->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    bool loaded() {
        return test::waitUntil([&] {
            auto* data = test::findByName(page, u"happyHourData"_s);
            return data && data->isVisible();
        });
    }
    HappyHourDayRow* row(WeekDay day) { return page->dayRow(day); }
    QStringList rowTexts(WeekDay day) { return test::shownTexts(row(day)); }
    // A rebuilt row shows its new buttons an event later: wait for them before comparing.
    void expectRowShows(WeekDay day, const QStringList& expected) {
        (void)test::waitUntil([&] { return rowTexts(day) == expected; });
        EXPECT_EQ(rowTexts(day), expected);
    }
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t :
             container->read(toastNotifierProvider) + container->notifier(toastNotifierProvider).waiting()) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    QWidget* topModal() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }
    // Opens a side's picker, checks its title, types the time and confirms.
    void pick(WeekDay day, bool start, QTime time) {
        test::click(test::waitForShown(row(day), start ? u"pickStart"_s : u"pickEnd"_s));
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        EXPECT_TRUE(test::waitForText(topModal(), start ? u"HORAIRE DÉBUT"_s : u"HORAIRE FIN"_s));
        test::findByName<QTimeEdit>(topModal(), u"timePickerField"_s)->setTime(time);
        ASSERT_TRUE(test::clickText(topModal(), u"OK"_s));
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
        // The page takes the time once the dialog's answer reaches it.
        test::runEventsFor(50ms);
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    HappyHourPage* page = nullptr;
};

TEST_F(HappyHourPageTest, TheDaysShowTheirRulesOrPickersAndTheInformationFolds) {
    backend.on("GET", kRules,
               rulesAnswer({hhRule("h1", "FRIDAY", "20:00:00", "2:0"), hhRule("h2", "MONDAY", "18", "abc")}));
    open();
    ASSERT_TRUE(loaded());
    expectRowShows(WeekDay::friday, QStringList{u"Vendredi"_s, u"20:00"_s, u"02:00"_s});
    expectRowShows(WeekDay::monday, QStringList{u"Lundi"_s, u"18"_s, u"abc"_s});
    expectRowShows(WeekDay::sunday, QStringList{u"Dimanche"_s, u"Sélectionner"_s, u"Sélectionner"_s});
    // Among the week's pickers, each says its day and the end it sets.
    EXPECT_EQ(test::findByName(row(WeekDay::sunday), u"pickStart"_s)->accessibleName(),
              u"Dimanche, début : Sélectionner"_s);
    EXPECT_EQ(test::findByName(row(WeekDay::sunday), u"pickEnd"_s)->accessibleName(),
              u"Dimanche, fin : Sélectionner"_s);
    EXPECT_NE(test::findByName(row(WeekDay::friday), u"ruleDelete"_s), nullptr);
    EXPECT_NE(test::findByName(row(WeekDay::sunday), u"ruleSave"_s), nullptr);
    EXPECT_TRUE(test::waitForText(page, u"Happy hour"_s));

    const QPointer<HappyHourInfoSection> info = page->infoSection();
    const QPointer warning = test::findByName(info, u"infoWarning"_s);
    ASSERT_TRUE(warning->isVisible());
    EXPECT_TRUE(test::shownText(warning).endsWith(u"• Vendredi : Horaire début 20:00 – Horaire fin 02:00"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"happy_hour_page"_s);
    test::expectNothingClipped(window.get());

    ASSERT_TRUE(info) << "info went while the events ran";
    test::click(info->header());
    ASSERT_TRUE(warning) << "warning went while the events ran";
    EXPECT_FALSE(warning->isVisible());
    EXPECT_FALSE(test::findByName(info, u"infoText"_s)->isVisible());
    test::click(test::findByName(info, u"cardChevron"_s));
    ASSERT_TRUE(warning) << "warning went while the events ran";
    EXPECT_TRUE(warning->isVisible());

    window->resize(390, 844);
    test::runEventsFor(50ms);
    expectRowShows(WeekDay::sunday, QStringList{u"Dimanche"_s, u"Choisir"_s, u"Choisir"_s});
    test::saveSnapshot(window.get(), u"happy_hour_page_phone"_s);
}

TEST_F(HappyHourPageTest, AFailedLoadOffersToTryAgain) {
    backend.on("GET", kRules, StandInResponse::json(QJsonObject{{"detail", "interdit"}}, 403));
    open();
    ASSERT_TRUE(test::waitForText(page, u"Impossible de charger les règles Happy Hour."_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"happy_hour_page_error"_s);
    test::expectNothingClipped(window.get());
    backend.on("GET", kRules, rulesAnswer({}));
    ASSERT_TRUE(test::clickText(page, u"Réessayer"_s));
    ASSERT_TRUE(loaded());
}

TEST_F(HappyHourPageTest, SavingADaySendsTheTypedTimesOnlyWhenBothDiffer) {
    backend.onSequence("GET", kRules,
                       {rulesAnswer({}), rulesAnswer({hhRule("h3", "FRIDAY", "20:00", "02:00")})});
    backend.on("POST", kRules, StandInResponse::json(QJsonObject{{"id", "h3"}}, 201));
    open();
    ASSERT_TRUE(loaded());

    pick(WeekDay::friday, true, QTime(20, 0));
    expectRowShows(WeekDay::friday, QStringList{u"Vendredi"_s, u"20:00"_s, u"Sélectionner"_s});
    test::click(test::findByName(row(WeekDay::friday), u"ruleSave"_s));
    EXPECT_EQ(toasts().last(), u"Veuillez sélectionner l'horaire | "_s);

    pick(WeekDay::friday, false, QTime(20, 0));
    test::click(test::findByName(row(WeekDay::friday), u"ruleSave"_s));
    EXPECT_EQ(toasts().last(),
              u"Horaires invalides | L'heure de début et de fin doivent être différentes."_s);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("POST", kRules), 0);

    // Past midnight: sent as typed, on the day it starts.
    pick(WeekDay::friday, false, QTime(2, 0));
    test::click(test::findByName(row(WeekDay::friday), u"ruleSave"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", kRules, 1));
    EXPECT_EQ(backend.lastRequest("POST", kRules)->body,
              R"({"day":"FRIDAY","start_time":"20:00","end_time":"02:00"})");
    ASSERT_TRUE(test::waitUntil([&] {
        return rowTexts(WeekDay::friday).contains(u"02:00"_s) &&
               test::findByName(row(WeekDay::friday), u"ruleDelete"_s);
    }));
    EXPECT_TRUE(toasts().contains(u"Enregistré | "_s));
    EXPECT_EQ(backend.count("GET", kRules), 2);
}

TEST_F(HappyHourPageTest, ASecondTapWhereSaveWasFindsNoBin) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        TearDown();
        backend.onSequence("GET", kRules,
                           {rulesAnswer({}), rulesAnswer({hhRule("h4", "MONDAY", "18:00", "20:00")})});
        backend.on("POST", kRules, StandInResponse::json(QJsonObject{{"id", "h4"}}, 201));
        backend.on("DELETE", u"/happy-hours/r1/h4"_s, StandInResponse::empty());
        open(size);
        ASSERT_TRUE(loaded());
        pick(WeekDay::monday, true, QTime(18, 0));
        pick(WeekDay::monday, false, QTime(20, 0));
        QWidget* save = test::findByName(row(WeekDay::monday), u"ruleSave"_s);
        const std::optional<QPoint> savedAt = test::shownPlace(save);
        ASSERT_TRUE(savedAt.has_value());
        test::click(save);
        QPointer<QWidget> bin;
        ASSERT_TRUE(test::waitUntil([&] {
            bin = test::findByName(row(WeekDay::monday), u"ruleDelete"_s);
            return bin && bin->isVisible();
        }));
        test::flushEvents();
        EXPECT_TRUE(test::expectNothingClipped(window.get()));

        // The bin sits beside the end time, away from where the finger saved: a second tap there
        // asks nothing and deletes nothing.
        ASSERT_TRUE(bin) << "bin went while the events ran";
        EXPECT_FALSE(QRect(bin->mapTo(window.get(), QPoint(0, 0)), bin->size()).contains(*savedAt));
        test::tapAt(window.get(), *savedAt);
        test::runEventsFor(100ms);
        EXPECT_EQ(topModal(), nullptr);
        EXPECT_EQ(backend.count("DELETE", u"/happy-hours/r1/h4"_s), 0);
        test::click(bin);
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        EXPECT_TRUE(test::waitForText(topModal(), u"Supprimer l'Happy Hour du lundi ?"_s));
    }
}

TEST_F(HappyHourPageTest, RefusedSavesShowTheirToastAndKeepTheChosenTimes) {
    struct Case {
        const char* label;
        StandInResponse answer;
        const char* toast;
    };
    const Case cases[] = {
        {"same times",
         StandInResponse::json(QJsonObject{{"detail", "x"}, {"code", "START_TIME_EQUALS_END_TIME"}}, 400),
         "Horaires invalides | L'heure de début et de fin doivent être différentes."},
        {"day taken",
         StandInResponse::json(QJsonObject{{"detail", "x"}, {"code", "HAPPY_HOUR_DAY_ALREADY_EXISTS"}}, 409),
         "Règle déjà configurée | Une règle Happy Hour existe déjà pour ce jour."},
        {"users forbidden",
         StandInResponse::json(QJsonObject{{"detail", "x"}, {"code", "USERS_FORBIDDEN"}}, 403),
         "Permission refusée | "},
        {"validation", StandInResponse::json(QJsonObject{{"detail", "x"}}, 422),
         "Erreur | Données invalides. Vérifiez les horaires saisis."},
        {"server", StandInResponse::json(QJsonObject{{"detail", "x"}}, 500),
         "Erreur | Une erreur est survenue. Réessayez."},
    };
    backend.on("GET", kRules, rulesAnswer({}));
    open();
    ASSERT_TRUE(loaded());
    pick(WeekDay::tuesday, true, QTime(17, 30));
    pick(WeekDay::tuesday, false, QTime(19, 0));
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        backend.on("POST", kRules, c.answer);
        test::click(test::findByName(row(WeekDay::tuesday), u"ruleSave"_s));
        ASSERT_TRUE(backend.waitForRequests("POST", kRules, ++sent));
        ASSERT_TRUE(test::waitUntil(
            [&] { return !toasts().isEmpty() && toasts().last() == QString::fromUtf8(c.toast); }));
        expectRowShows(WeekDay::tuesday, QStringList{u"Mardi"_s, u"17:30"_s, u"19:00"_s});
    }
    EXPECT_EQ(backend.count("GET", kRules), 1);
}

TEST_F(HappyHourPageTest, DeletingTheLastRuleWarnsAboutItsTablesAndAsksFirst) {
    backend.onSequence(
        "GET", kRules,
        {rulesAnswer({hhRule("h1", "FRIDAY", "20:00:00", "02:00:00", {"t1", "t2", "t3"})}), rulesAnswer({})});
    backend.on("DELETE", u"/happy-hours/r1/h1"_s, StandInResponse::empty());
    open();
    ASSERT_TRUE(loaded());

    test::click(test::findByName(row(WeekDay::friday), u"ruleDelete"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_TRUE(test::waitForText(topModal(), u"Supprimer l'Happy Hour du vendredi ?"_s));
    EXPECT_TRUE(test::waitForText(
        topModal(),
        u"L'Happy Hour du vendredi (20:00 – 02:00) ne s'appliquera plus.\n\nC'est votre dernière règle : les "
        u"3 tables "
        u"sélectionnées seront également désélectionnées. Si vous recréez une règle plus tard, il faudra les "
        u"sélectionner de nouveau."_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::expectNothingClipped(window.get());
    ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("DELETE", u"/happy-hours/r1/h1"_s), 0);

    test::click(test::findByName(row(WeekDay::friday), u"ruleDelete"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(backend.waitForRequests("DELETE", u"/happy-hours/r1/h1"_s, 1));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName(row(WeekDay::friday), u"pickStart"_s) != nullptr; }));
    EXPECT_TRUE(toasts().contains(u"Supprimé avec succès | "_s));
    // The tables were not asked for: their card stayed closed.
    EXPECT_EQ(backend.count("GET", kTables), 0);
}

TEST_F(HappyHourPageTest, TheTablesCardListsTablesThenCountersAndFetchesAgainWhenReopened) {
    backend.on("GET", kRules, rulesAnswer({}));
    backend.on("GET", kTables,
               StandInResponse::json(QJsonArray{
                   hhTableJson("c2", std::nullopt, true, true, 2), hhTableJson("t3", 3, false, true),
                   hhTableJson("c1", 1, true, true), hhTableJson("t1", 1, false, false)}));
    backend.on("POST", u"/happy-hours/r1/link-tables"_s, StandInResponse::json(QJsonObject{}));
    open();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(backend.count("GET", kTables), 0);
    test::click(page->tablesHeader());
    ASSERT_TRUE(test::waitForText(page, u"TOUT SÉLECTIONNER"_s));
    const QPointer content = page->findChild<HappyHourTablesContent*>();
    ASSERT_NE(content, nullptr);
    QStringList labels;
    for (QWidget* w : test::findAllByText(content, u"Table n°1"_s) +
                          test::findAllByText(content, u"Table n°3"_s) +
                          test::findAllByText(content, u"Comptoir n°1"_s) +
                          test::findAllByText(content, u"Comptoir n°2"_s)) {
        labels << test::shownText(w);
    }
    EXPECT_EQ(labels.size(), 4);
    QStringList order;
    for (QWidget* w : content->findChildren<HappyHourTableSwitch*>()) {
        order << w->objectName();
    }
    EXPECT_EQ(order, (QStringList{u"hh_table_t1"_s, u"hh_table_t3"_s, u"hh_table_c1"_s, u"hh_table_c2"_s}));
    EXPECT_FALSE(content->globalSwitch()->value());
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"happy_hour_page_tables"_s);
    test::expectNothingClipped(window.get());

    ASSERT_TRUE(content) << "content went while the events ran";
    test::click(content->globalSwitch()->toggle());
    ASSERT_TRUE(backend.waitForRequests("POST", u"/happy-hours/r1/link-tables"_s, 1));
    EXPECT_EQ(backend.lastRequest("POST", u"/happy-hours/r1/link-tables"_s)->body,
              R"({"table_ids":["t1","t3","c1","c2"]})");
    ASSERT_TRUE(backend.waitForRequests("GET", kTables, 2));

    test::click(page->tablesHeader());
    test::runEventsFor(50ms);
    EXPECT_EQ(page->findChild<HappyHourTablesContent*>(), nullptr);
    test::click(page->tablesHeader());
    ASSERT_TRUE(backend.waitForRequests("GET", kTables, 3));
}

}  // namespace
}  // namespace tavik::etablissement
