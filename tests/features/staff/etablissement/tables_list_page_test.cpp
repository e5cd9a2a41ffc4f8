// The tables and counters list over the stand-in back-end.

#include "features/staff/etablissement/tables_comptoirs/pages/tables_list_page.h"
#include "etablissement_screen_fixture.h"
#include "features/staff/etablissement/tables_comptoirs/state/tables_providers.h"

#include <QLineEdit>
#include <QPushButton>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using namespace test_support;

QJsonObject placeJson(const QString& id, const QJsonValue& numero, int etage, bool comptoir = false,
                      const QJsonValue& numeroComptoir = QJsonValue::Null) {
    return QJsonObject{{"id", id},
                       {"etage", etage},
                       {"payment_mode", comptoir ? "PAY_BEFORE_ORDER" : "PAY_AT_END"},
                       {"is_comptoir", comptoir},
                       {"is_table_service", !comptoir},
                       {"id_resto", "r1"},
                       {"happyHour", false},
                       {"qrCodeLinked", id == u"t1"_s},
                       {"created_at", "2026-01-05T09:30:00Z"},
                       {"updated_at", "2026-01-05T09:30:00Z"},
                       {"numero", numero},
                       {"numero_comptoir", numeroComptoir},
                       {"nb_places", comptoir ? QJsonValue::Null : QJsonValue(4)}};
}

class TablesListPageTest : public EtablissementScreenTest {
  protected:
    void scriptRoom() {
        QJsonObject unknownMode = placeJson(u"t12"_s, 12, 1);
        unknownMode["payment_mode"] = "SOMETHING";
        QJsonObject clickCollect = placeJson(u"cc"_s, QJsonValue::Null, 0, true);
        clickCollect["is_click_collect_comptoir"] = true;
        backend.on("GET", "/tables/by-resto/r1",
                   StandInResponse::json(QJsonArray{placeJson(u"t2"_s, 2, 0), placeJson(u"t1"_s, 1, 0),
                                                    unknownMode, placeJson(u"t21"_s, 21, 1),
                                                    placeJson(u"k1"_s, 1, 0, true, 3), clickCollect}));
        backend.on("GET", "/tables/stats/r1",
                   StandInResponse::json(QJsonObject{{"total_emplacements", 6},
                                                     {"nb_tables", 4},
                                                     {"nb_comptoirs", 2},
                                                     {"nb_pay_at_end", 3},
                                                     {"nb_pay_before_order", 2},
                                                     {"nb_with_table_service_true", 4},
                                                     {"nb_with_table_service_false", 2},
                                                     {"nb_without_qr", 5},
                                                     {"total_places", 16}}));
    }
    TablesListPage* open() {
        page = place(new TablesListPage(container->scope()));
        page->setNavigator([this](const QString& path, bool replace) {
            navigated << (replace ? u"go "_s : u"push "_s) + path;
        });
        return page;
    }
    bool shown() {
        return test::waitUntil(
            [&] { return test::findByName<QWidget>(page, u"tablesSection"_s) != nullptr; });
    }
    QStringList numbers(const QString& section) {
        QStringList out;
        QWidget* card = test::findByName<QWidget>(page, section);
        for (QLabel* label : card->findChildren<QLabel*>(u"tableNumero"_s)) {
            if (!label->isHidden()) {
                out << label->text();
            }
        }
        return out;
    }
    QStringList chips() {
        QStringList out;
        for (QPushButton* chip : page->findChildren<QPushButton*>(u"etageChip"_s)) {
            out << chip->text() + (chip->isChecked() ? u"*"_s : QString());
        }
        return out;
    }
    void chip(const QString& text) {
        test::click(test::findByText<QPushButton>(page, text));
        test::runEventsFor(30ms);
        // The rows and chips the filter replaced go at the next deferred deletion, which a busy
        // machine may not have reached yet.
        test::flushEvents();
    }
    void type(const QString& text) {
        test::replaceText(page->searchField(), text);
        test::flushEvents();
    }

    TablesListPage* page = nullptr;
    QStringList navigated;
};

TEST_F(TablesListPageTest, ShowsTheRoomWithItsStatisticsSectionsAndFloors) {
    scriptRoom();
    start();
    open();
    ASSERT_TRUE(shown());
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QLabel>(page, u"statsTotal"_s) != nullptr; }));
    EXPECT_EQ(test::findByName<QLabel>(page, u"statsTotal"_s)->text(), u"6 emplacements"_s);
    EXPECT_EQ(test::findByName<QLabel>(page, u"statsKinds"_s)->text(), u"4 tables + 2 comptoirs"_s);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"À la fin • x3"_s));
    EXPECT_EQ(test::findByName<QLabel>(page, u"statsSansQrCount"_s)->text(), u"5"_s);
    EXPECT_EQ(test::findByName<QLabel>(page, u"comptoirsLabel"_s)->text(), u"COMPTOIRS"_s);
    EXPECT_EQ(numbers(u"tablesSection"_s), (QStringList{u"1"_s, u"2"_s, u"12"_s, u"21"_s}));
    EXPECT_EQ(numbers(u"comptoirsSection"_s), (QStringList{u"3"_s, u"Click & Collect"_s}));
    EXPECT_EQ(chips(), (QStringList{u"Tous les étages*"_s, u"Étage 0"_s, u"Étage 1"_s}));
    // Table 12 pays in an unknown way: only its service badge.
    EXPECT_EQ(test::findByText<QLabel>(page, u"À la fin"_s, test::TextMatch::Exact) != nullptr, true);
    test::saveSnapshot(window.get(), u"tables_list_1280"_s);
    test::expectNothingClipped(window.get());
    EXPECT_EQ(headerAtSizes(), (QStringList{u"64 18"_s, u"24 22"_s, u"64 18"_s}));
    window->resize(390, 844);
    test::flushEvents();
    test::saveSnapshot(window.get(), u"tables_list_390"_s);
    window->resize(1280, 900);

    chip(u"Étage 1"_s);
    EXPECT_EQ(numbers(u"tablesSection"_s), (QStringList{u"12"_s, u"21"_s}));
    EXPECT_EQ(test::findByName<QLabel>(page, u"comptoirsLabel"_s)->text(), u"COMPTOIR"_s);
    EXPECT_EQ(chips(), (QStringList{u"Tous les étages"_s, u"Étage 0"_s, u"Étage 1*"_s}));

    chip(u"Tous les étages"_s);
    test::click(test::findByName<QWidget>(page, u"tablesListRow_t21"_s));
    EXPECT_EQ(navigated, QStringList{u"push /staff/etablissement/tables-comptoirs/detail/t21"_s});
    test::click(test::findByName<QWidget>(page, u"tablesPlanDeSalle"_s));
    test::click(test::findByName<QWidget>(page, u"tablesCommandeEnLigne"_s));
    EXPECT_EQ(navigated.mid(1),
              (QStringList{u"go /staff/exploitation/map-live"_s,
                           u"push /staff/etablissement/tables-comptoirs/commande-en-ligne"_s}));
}

TEST_F(TablesListPageTest, SearchesAfterAPauseAndClearsAtOnce) {
    scriptRoom();
    start();
    open();
    ASSERT_TRUE(shown());
    type(u"1"_s);
    session.clock->advance(100ms);
    type(u"12"_s);
    session.clock->advance(100ms);
    test::flushEvents();
    EXPECT_EQ(page->appliedQuery(), QString());
    session.clock->advance(60ms);
    test::flushEvents();
    EXPECT_EQ(page->appliedQuery(), u"12"_s);
    EXPECT_EQ(numbers(u"tablesSection"_s), QStringList{u"12"_s});
    EXPECT_TRUE(numbers(u"comptoirsSection"_s).isEmpty());

    // The floor chosen, then gone after a reload: every floor shows.
    chip(u"Étage 1"_s);
    EXPECT_EQ(page->selectedEtage(), 1);
    // The search's cross, where it shows at the field's end.
    test::click(test::findByName<QWidget>(page, u"listSearchClear"_s));
    test::flushEvents();
    EXPECT_EQ(page->appliedQuery(), QString());
    EXPECT_EQ(numbers(u"tablesSection"_s), (QStringList{u"12"_s, u"21"_s}));
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonArray{placeJson(u"t1"_s, 1, 0)}));
    container->scope().invalidate(tablesByRestoProvider(u"r1"_s));
    ASSERT_TRUE(test::waitUntil([&] { return numbers(u"tablesSection"_s) == QStringList{u"1"_s}; }));
    EXPECT_EQ(chips(), (QStringList{u"Tous les étages*"_s, u"Étage 0"_s}));
}

TEST_F(TablesListPageTest, AFailedLoadToastsOncePerLoadAndRetries) {
    backend.on("GET", "/tables/by-resto/r1",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonObject{{"code", "FORBIDDEN"}, {"message", "non"}}}}, 403));
    backend.on("GET", "/tables/stats/r1", StandInResponse::json(QJsonObject{{"detail", "x"}}, 500));
    start();
    open();
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByText<QLabel>(page, u"Impossible de charger les tables."_s); }));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().size() == 1; }));
    EXPECT_EQ(lastToast()->title, u"Permission refusée"_s);
    test::saveSnapshot(window.get(), u"tables_list_error"_s);
    test::expectNothingClipped(window.get());
    // Laid out again: no second toast.
    window->resize(390, 844);
    test::runEventsFor(50ms);
    EXPECT_EQ(toasts().size(), 1);
    window->resize(1280, 900);
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonObject{{"detail", "x"}}, 404));
    test::clickText(page, u"Réessayer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return toasts().size() == 2; }));
    EXPECT_EQ(lastToast()->title, u"Erreur"_s);
    EXPECT_EQ(lastToast()->description, u"Une erreur est survenue. Réessayez plus tard."_s);
}

TEST_F(TablesListPageTest, AnEmptyRoomAndNoRestaurant) {
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/tables/stats/r1", StandInResponse::json(QJsonObject{}));
    start();
    open();
    ASSERT_TRUE(shown());
    EXPECT_TRUE(chips().isEmpty());
    EXPECT_EQ(test::findByName<QLabel>(page, u"comptoirsLabel"_s)->text(), u"COMPTOIR"_s);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"0 tables + 0 comptoir"_s));
    test::expectNothingClipped(window.get());
    page->deleteLater();
    test::flushEvents();

    start({}, std::nullopt);
    open();
    test::runEventsFor(50ms);
    EXPECT_EQ(test::findByName<QWidget>(page, u"tablesListBody"_s), nullptr);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Tables & Comptoirs"_s));
}

}  // namespace
}  // namespace tavik::etablissement
