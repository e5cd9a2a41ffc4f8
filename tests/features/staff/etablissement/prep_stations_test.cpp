// The preparation stations: their record and client, the stations picker and the products picker,
// over the stand-in back-end.

#include "etablissement_screen_fixture.h"
#include "features/staff/etablissement/prep_stations/data/prep_stations_api.h"
#include "features/staff/etablissement/prep_stations/sheets/prep_station_form_sheet.h"
#include "features/staff/etablissement/prep_stations/sheets/prep_station_products_picker_sheet.h"
#include "features/staff/etablissement/prep_stations/sheets/prep_stations_picker_sheet.h"
#include "features/staff/etablissement/prep_stations/state/prep_stations_providers.h"
#include "platform/async/launch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using namespace test_support;

// The sort order is 2 rather than the default 0, so a change that sends it back shows that it was
// read from the station and not filled in.
QJsonObject stationJson(const QString& id, const QString& nom, bool active = true) {
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"nom", nom},
                       {"sort_order", 2},
                       {"is_active", active},
                       {"created_at", "2026-01-05T09:30:00Z"},
                       {"updated_at", "2026-01-05T09:30:00Z"}};
}

// A record without sort_order and is_active reads as 0 and active, and survives a round trip
// through toJson().
TEST(PrepStationRecord, ReadsWithItsDefaultsAndFailsWithoutARequiredKey) {
    const PrepStation read = PrepStation::fromJson(Json::parse(QByteArray(
        R"({"id": "s1", "id_resto": "r1", "nom": "Grill", "created_at": "a", "updated_at": "b"})")));
    EXPECT_EQ(read.sortOrder, 0);
    EXPECT_TRUE(read.isActive);
    EXPECT_EQ(PrepStation::fromJson(read.toJson()), read);
    // A fractional order is cut, not rounded: 3.7 reads as 3.
    EXPECT_EQ(PrepStation::fromJson(Json::parse(QByteArray(
                                        R"({"id": "s1", "id_resto": "r1", "nom": "G", "sort_order": 3.7,
                                            "created_at": "a", "updated_at": "b"})")))
                  .sortOrder,
              3);
    EXPECT_TRUE(read.toString().startsWith(u"PrepStation(id: s1"_s));
    // Only created_at is left out of the required keys here, so the throw comes from that one.
    EXPECT_THROW(PrepStation::fromJson(Json::parse(QByteArray(R"({"id": "s1", "id_resto": "r1", "nom": "G",
                                                                  "updated_at": "b"})"))),
                 JsonReadError);
}

// Drives the pickers from outside, as a user would. openPicker() starts a coroutine that awaits
// the sheet and writes to the shared Answer; the test then clicks, waits for closed and reads
// picked.
class PrepStationsTest : public EtablissementScreenTest {
  protected:
    // Borrowed from the container, so it is valid only after start() and until the next start().
    PrepStationsApi& api() { return *container->read(prepStationsApiProvider); }
    // The reply is fixed: a refresh after a creation or a change gets these same stations again,
    // unless the test scripts the route anew.
    void scriptStations(const QJsonArray& stations) {
        backend.on("GET", "/prep-stations/r1", StandInResponse::json(QJsonObject{{"postes", stations}}));
    }
    // Opens the stations picker with `selected`; its answer lands in `picked`.
    void openPicker(QStringList selected) {
        // The lambda captures nothing and takes everything as parameters, because parameters are
        // copied into the coroutine frame, whereas captures would die with the lambda object while
        // the coroutine is still suspended.
        launch(window.get(),
               [](QWidget* parent, Scope scope, QStringList ticked,
                  std::shared_ptr<Answer> answer) -> QCoro::Task<> {
                   auto shown = showPrepStationsPicker(parent, scope, ticked);
                   answer->picked = co_await shown;
                   // Set after picked, so a test that waits for closed can read the answer at
                   // once.
                   answer->closed = true;
               }(window.get(), container->scope(), std::move(selected), answer_));
        ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
        test::runEventsFor(300ms);
    }
    // The first overlay, so this stays the stations picker while a form is open above it.
    QWidget* picker() { return modal()->content(); }
    // Triggers the entry straight from the button's menu, without opening it. The text must match
    // exactly; an entry that is not in the menu triggers nothing, and the test then fails on what
    // it waits for.
    void option(const QString& stationId, const QString& entry) {
        auto* button = test::findByName<QWidget>(picker(), u"prepStationOptions_"_s + stationId);
        for (QAction* action : button->findChild<QMenu*>()->actions()) {
            if (action->text() == entry) {
                action->trigger();
            }
        }
    }
    // Types `name` in the open form and confirms it.
    void answerForm(const QString& name) {
        // The form is a second overlay above the picker, so the top one differs from the first
        // only once the form is there.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != modal(); }));
        test::runEventsFor(300ms);
        // A QPointer, which becomes null if the form deletes its field while the keys are being
        // handled.
        const QPointer<QLineEdit> field =
            test::findByName<QLineEdit>(topModal()->content(), u"prepStationNom"_s);
        test::replaceText(field, name);
        test::pressKey(field, Qt::Key_Return);
    }

    // What the picker answered, shared with the coroutine that awaits it: a picker a test leaves
    // open is closed with the window after the fixture is gone, and its answer must land somewhere
    // still alive.
    struct Answer {
        // Empty both before the answer and when the picker answers nothing; closed tells the two
        // apart.
        std::optional<QStringList> picked;
        bool closed = false;
    };
    std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
    // These two are shorthands into the shared answer and must stay declared after answer_, since
    // members are initialised in declaration order.
    std::optional<QStringList>& picked = answer_->picked;
    bool& closed = answer_->closed;
};

TEST_F(PrepStationsTest, TheClientSendsWhatTheServerExpects) {
    start();
    // A null list reads as an empty one instead of failing.
    backend.on("GET", "/prep-stations/r1", StandInResponse::json(QJsonObject{{"postes", QJsonValue::Null}}));
    EXPECT_TRUE(test::runTask(api().list(u"r1"_s)).isEmpty());
    backend.on("POST", "/prep-stations/r1", StandInResponse::json(stationJson(u"s9"_s, u"Four"_s)));
    EXPECT_EQ(test::runTask(api().create(u"r1"_s, false, u"Four"_s)).id, u"s9"_s);
    // The false argument arrives as is_active, and sort_order goes out as 0 although the call does
    // not give one.
    EXPECT_EQ(backend.lastRequest("POST", u"/prep-stations/r1"_s)->jsonObject(),
              (QJsonObject{{"nom", "Four"}, {"sort_order", 0}, {"is_active", false}}));
    backend.on("PUT", "/prep-stations/s9/produits", StandInResponse::empty());
    test::runTask(api().setProduits(u"s9"_s, {u"p2"_s, u"p1"_s}));
    // The products keep the order of the call, p2 before p1, and are not sorted.
    EXPECT_EQ(backend.lastRequest("PUT", u"/prep-stations/s9/produits"_s)->jsonObject(),
              (QJsonObject{{"ids_produit", QJsonArray{"p2", "p1"}}}));
    // Without a restaurant: an empty list, nothing asked.
    start({}, std::nullopt);
    // The back-end outlives the second start(), so the requests made above are forgotten before
    // counting.
    backend.clearRequests();
    EXPECT_TRUE(test::runTask(container->scope().future(prepStationsListProvider)).isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

// The picker is opened with three ids but the server knows two: "gone" has no row to show, yet it
// must come back in the answer rather than be dropped silently.
TEST_F(PrepStationsTest, ChoosesStationsInTheOrderTheyWereTicked) {
    scriptStations({stationJson(u"a"_s, u"Grill"_s), stationJson(u"b"_s, u"Friteuse"_s, false)});
    start();
    openPicker({u"a"_s, u"b"_s, u"gone"_s});
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(picker(), u"Grill"_s); }));
    // Friteuse is the inactive station; it is still listed, with a label that says so.
    EXPECT_TRUE(test::findByText<QLabel>(picker(), u"Inactif"_s));
    test::saveSnapshot(window.get(), u"prep_stations_picker_1280"_s);
    test::expectNothingClipped(window.get());
    window->resize(390, 844);
    test::flushEvents();
    test::saveSnapshot(window.get(), u"prep_stations_picker_390"_s);
    // Back to the desktop width, so the clicks below run on the layout they were written for.
    window->resize(1280, 900);
    // The first click unticks Grill and leaves b, gone; the second ticks it again at the end,
    // which gives b, gone, a. An answer in the order of the list would put a first.
    test::click(test::findByText<QLabel>(picker(), u"Grill"_s));
    test::click(test::findByText<QLabel>(picker(), u"Grill"_s));
    test::clickText(picker(), u"Valider"_s);
    ASSERT_TRUE(test::waitUntil([&] { return closed; }));
    EXPECT_EQ(picked, (QStringList{u"b"_s, u"gone"_s, u"a"_s}));
}

// Goes through a creation that succeeds, then a renaming the server refuses, in the same open
// picker.
TEST_F(PrepStationsTest, ACreatedStationIsTickedAndARefusedNameIsTold) {
    scriptStations({stationJson(u"a"_s, u"Grill"_s)});
    backend.on("POST", "/prep-stations/r1", StandInResponse::json(stationJson(u"n"_s, u"Four"_s)));
    start();
    openPicker({});
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(picker(), u"Ajouter un poste"_s); }));
    test::clickText(picker(), u"Ajouter un poste"_s);
    // The spaces around the name are typed on purpose: the request must carry "Four" without them.
    answerForm(u"  Four  "_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("POST", u"/prep-stations/r1"_s) == 1; }));
    EXPECT_EQ(backend.lastRequest("POST", u"/prep-stations/r1"_s)->jsonObject().value("nom").toString(),
              u"Four"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return lastToast() && lastToast()->title == u"Poste de préparation créé"_s; }));
    // One GET came from opening the picker, the second is the refresh after the creation. Waiting
    // for it also lets the creation finish before the renaming starts.
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", u"/prep-stations/r1"_s) == 2; }));

    // The code inside detail selects the toast's title, while its message becomes the description.
    backend.on("PUT", "/prep-stations/r1/a",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "PREP_STATION_NAME_TAKEN"},
                                                                        {"message", "Ce nom existe déjà."}}}},
                                     409));
    option(u"a"_s, u"Renommer"_s);
    answerForm(u"Four"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Nom déjà utilisé"_s; }));
    EXPECT_EQ(lastToast()->description, u"Ce nom existe déjà."_s);
    // Leaves time for a refresh to show up if the refusal started one; the count must stay at 2.
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("GET", u"/prep-stations/r1"_s), 2);
    test::clickText(picker(), u"Valider"_s);
    ASSERT_TRUE(test::waitUntil([&] { return closed; }));
    // The scripted list still holds only a, so n is ticked from the reply to the creation and
    // stays ticked after a refresh that does not contain it.
    EXPECT_EQ(picked, QStringList{u"n"_s});
}

// The reply for a is held for 300 ms, so the change of b is asked for while the first is still
// running. The route of b is scripted to succeed, so that only the picker can be the reason why no
// request reaches it.
TEST_F(PrepStationsTest, ASecondChangeWhileOneRunsIsDropped) {
    scriptStations({stationJson(u"a"_s, u"Grill"_s), stationJson(u"b"_s, u"Four"_s)});
    backend.on("PUT", "/prep-stations/r1/a",
               StandInResponse::json(stationJson(u"a"_s, u"Grill"_s, false)).withDelay(300ms));
    backend.on("PUT", "/prep-stations/r1/b", StandInResponse::json(stationJson(u"b"_s, u"Four"_s, false)));
    start();
    openPicker({u"a"_s});
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(picker(), u"Four"_s); }));
    option(u"a"_s, u"Désactiver"_s);
    option(u"b"_s, u"Désactiver"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Poste désactivé"_s; }));
    // A change that had been queued instead of dropped would be sent once the first is over, and
    // would be seen here.
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.count("PUT", u"/prep-stations/r1/a"_s), 1);
    EXPECT_EQ(backend.count("PUT", u"/prep-stations/r1/b"_s), 0);
    // The whole record goes out, name and order as they were read, with only is_active turned
    // over.
    EXPECT_EQ(backend.lastRequest("PUT", u"/prep-stations/r1/a"_s)->jsonObject(),
              (QJsonObject{{"nom", "Grill"}, {"sort_order", 2}, {"is_active", false}}));
}

TEST_F(PrepStationsTest, TheProductsPickerCountsWhatIsTickedWhateverTheSearch) {
    backend.on(
        "GET", "/produits/all-categories-with-products/r1/",
        StandInResponse::json(QJsonArray{
            QJsonObject{{"id", "c1"},
                        {"libelle", "Plats"},
                        {"items", QJsonArray{QJsonObject{{"id", "p1"}, {"nom", "Entrecôte"}, {"prix", 22}},
                                             QJsonObject{{"id", "p2"}, {"nom", "Burger"}, {"prix", 16}}}}},
            QJsonObject{{"id", "c2"}, {"libelle", "Desserts"}, {"items", QJsonArray{}}}}));
    start();
    // The same shared answer as in openPicker(), handed over as a parameter for the same reason.
    launch(window.get(), [](QWidget* parent, Scope scope, std::shared_ptr<Answer> answer) -> QCoro::Task<> {
        auto shown = showPrepStationProductsPicker(parent, scope, u"Grill"_s);
        answer->picked = co_await shown;
        answer->closed = true;
    }(window.get(), container->scope(), answer_));
    ASSERT_TRUE(test::waitUntil([&] { return modal() && test::findByText<QLabel>(modal(), u"Burger"_s); }));
    test::runEventsFor(300ms);
    const QPointer<QWidget> sheet = modal()->content();
    // The picker opens to be searched: the typing lands in its search.
    auto* search = test::findByName<QLineEdit>(sheet, u"prepStationProductsSearch"_s);
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == search; }));
    // The button is found by its whole text, count included, so finding it also checks that
    // nothing is ticked at the start.
    QPushButton* associer = test::findByText<QPushButton>(sheet, u"Associer (0)"_s);
    ASSERT_NE(associer, nullptr);
    EXPECT_FALSE(associer->isEnabled());
    EXPECT_TRUE(test::findByText<QLabel>(sheet, u"Quels produits préparez-vous au « Grill » ?"_s));
    test::saveSnapshot(window.get(), u"prep_station_products_1280"_s);
    test::expectNothingClipped(window.get());
    window->resize(390, 844);
    test::flushEvents();
    test::saveSnapshot(window.get(), u"prep_station_products_390"_s);
    window->resize(1280, 900);
    // The four clicks give p1, then p1 p2, then p2, then p2 p1: a product ticked again goes to the
    // end.
    test::click(test::findByName<QWidget>(sheet, u"prepStationProduct_p1"_s));
    test::click(test::findByName<QWidget>(sheet, u"prepStationProduct_p2"_s));
    test::click(test::findByName<QWidget>(sheet, u"prepStationProduct_p1"_s));
    test::click(test::findByName<QWidget>(sheet, u"prepStationProduct_p1"_s));
    // No product matches, so both ticked rows leave the list; the button must still count 2 and
    // the answer still hold both.
    test::replaceText(test::findByName<QLineEdit>(sheet, u"prepStationProductsSearch"_s), u"zzz"_s);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(sheet, u"Aucun produit"_s); }));
    test::clickText(sheet, u"Associer (2)"_s);
    ASSERT_TRUE(test::waitUntil([&] { return closed; }));
    EXPECT_EQ(picked, (QStringList{u"p2"_s, u"p1"_s}));
}

}  // namespace
}  // namespace tavik::etablissement
