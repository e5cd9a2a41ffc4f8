// A location's detail page over the stand-in back-end.

#include "features/staff/etablissement/tables_comptoirs/pages/details_table_page.h"
#include "etablissement_screen_fixture.h"
#include "features/staff/etablissement/state/table_form_notifier.h"
#include "features/staff/etablissement/tables_comptoirs/state/tables_providers.h"
#include "shared/components/kit_button.h"
#include "shared/components/toggle_switch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using namespace test_support;

// One location, "t7", as the back-end sends it. A counter gets numero 1 and numero_comptoir 3, two
// different values, so a test can tell which of them the page shows; a table gets numero 7 and a
// null numero_comptoir. The tests compare against these values, so a change here has to be carried
// into them.
QJsonObject locationJson(bool comptoir = false) {
    return QJsonObject{{"id", "t7"},
                       {"etage", 1},
                       {"payment_mode", "PAY_AT_END"},
                       {"is_comptoir", comptoir},
                       {"is_table_service", !comptoir},
                       {"id_resto", "r1"},
                       {"happyHour", false},
                       {"qrCodeLinked", true},
                       {"created_at", "2026-01-05T09:30:00Z"},
                       {"updated_at", "2026-02-10T17:05:00Z"},
                       {"numero", comptoir ? QJsonValue(1) : QJsonValue(7)},
                       {"numero_comptoir", comptoir ? QJsonValue(3) : QJsonValue::Null},
                       {"nb_places", 4},
                       {"xx", 120.5},
                       {"yy", 40},
                       {"rotation", 90},
                       {"photo_url", "common/tables/rond4.png"}};
}

// The code and message sit under "detail"; the HTTP status is not part of it and is given by the
// caller next to this body.
QJsonObject refusalJson(const QString& code, const QString& message = u"Refusé."_s) {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", message}}}};
}

// Drives the page as a user would. A test calls script() for the answers, then start(), then
// open(); saved() and confirmDelete() need the page that open() has stored. A later backend.on()
// for the same route takes the place of the scripted answer, which is how a test moves from a
// refusal to a success.
class DetailsTablePageTest : public EtablissementScreenTest {
  protected:
    // Runs before open(), since the page asks for the location and its QR code as it loads.
    void script(bool comptoir = false) {
        backend.on("GET", "/tables/t7", StandInResponse::json(locationJson(comptoir)));
        backend.on("GET", "/qr-codes/by-table/t7",
                   StandInResponse::json(QJsonArray{QJsonObject{{"id", "q1"},
                                                                {"token", "tok-abc"},
                                                                {"state", "ASSIGNED"},
                                                                {"id_resto", "r1"},
                                                                {"label", "Table-0007"},
                                                                {"current_table_id", "t7"}}}));
        // The PUT path ends with a slash and the GET path does not. The counts and lookups below
        // have to use the same spelling, or they find no request.
        backend.on("PUT", "/tables/t7/", StandInResponse::json(QJsonObject{}));
    }
    // Returns once the number field is visible, which means the location has been answered and the
    // form is filled. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    DetailsTablePage* open() {
        page = place(new DetailsTablePage(container->scope(), u"t7"_s));
        // Records the paths the page asks for, so a test can tell that it stayed or see where it
        // went.
        page->setNavigator([this](const QString& path) { navigated << path; });
        EXPECT_TRUE(
            test::waitUntil([&] { return field(u"tableNumero"_s) && field(u"tableNumero"_s)->isVisible(); }));
        return page;
    }
    // Searches again at each call, so a field built anew after a reload is found; null while the
    // form is not there.
    QLineEdit* field(const QString& name) { return test::findByName<QLineEdit>(page, name); }
    // Clicks "Enregistrer" and gives back the body of the PUT this click caused. It returns when
    // the request has arrived, not when its effects show, so callers still wait for the toast or
    // message they expect.
    QJsonObject saved() {
        const int before = backend.count("PUT", u"/tables/t7/"_s);
        // One save at a time: the one before has had its answer.
        EXPECT_TRUE(test::waitUntil([&] {
            // A click on a busy button sends nothing, and the wait for one more PUT below would
            // then run out.
            auto* button = test::findByName<KitButton>(page, u"tableEnregistrer"_s);
            return button && !button->isBusy();
        }));
        test::clickText(page, u"Enregistrer"_s);
        // Waiting for the count to pass its earlier value keeps lastRequest() from handing back
        // the body of a former save.
        EXPECT_TRUE(test::waitUntil([&] { return backend.count("PUT", u"/tables/t7/"_s) > before; }));
        return backend.lastRequest("PUT", u"/tables/t7/"_s)->jsonObject();
    }
    // Leaves before the DELETE is answered: callers wait for the toast or the navigation. A failed
    // ASSERT in here ends this helper, not the test that called it.
    void confirmDelete() {
        // The toasts shown so far go, so that the next one shows.
        session.clock->advance(10s);
        // A dialog left from a former deletion has to be gone as well, or the wait for a dialog
        // below would be met by the old one.
        ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr && toasts().isEmpty(); }));
        test::clickText(page, u"Supprimer"_s);
        ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
        test::runEventsFor(300ms);
        test::clickText(modal(), u"Confirmer"_s);
    }

    // Null until open() or the test itself places a page.
    DetailsTablePage* page = nullptr;
    QStringList navigated;
};

// Follows one table from load to save, with values out of range typed on purpose: what is sent is
// corrected, what the fields show is not.
TEST_F(DetailsTablePageTest, FillsOnceAndSavesWhatTheFieldsHold) {
    script();
    start();
    open();
    EXPECT_EQ(field(u"tableNumero"_s)->text(), u"7"_s);
    EXPECT_EQ(field(u"tableEtage"_s)->text(), u"1"_s);
    EXPECT_EQ(field(u"tablePlaces"_s)->text(), u"4"_s);
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Table 7"_s));
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Étage : 1 • Places : 4"_s));
    EXPECT_TRUE(test::findByText<QCheckBox>(page, u"Payer à la fin, après avoir consommé"_s)->isChecked());
    // The QR code comes from a request of its own, so it may still be on its way when open()
    // returns.
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(page, u"Table-0007"_s); }));
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Token : tok-abc"_s));
    test::saveSnapshot(window.get(), u"details_table_1280"_s);
    test::expectNothingClipped(window.get());
    EXPECT_EQ(headerAtSizes(), (QStringList{u"64 16"_s, u"24 22"_s, u"64 16"_s}));
    window->resize(390, 844);
    test::flushEvents();
    test::saveSnapshot(window.get(), u"details_table_390"_s);
    window->resize(1280, 900);

    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/tables/stats/r1", StandInResponse::json(QJsonObject{}));
    // Both subscriptions are kept to the end of the test, so the list and the counts are in use
    // when the save asks for them again.
    const auto tablesShown = container->scope().listen(tablesByRestoProvider(u"r1"_s), [](const auto&) {});
    const auto statsShown = container->scope().listen(tableStatsProvider(u"r1"_s), [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/tables/by-resto/r1", 1));
    ASSERT_TRUE(backend.waitForRequests("GET", "/tables/stats/r1", 1));
    // Taken after the first reads have arrived; one more than this can then come from the save
    // alone.
    const int listsBefore = backend.count("GET", u"/tables/by-resto/r1"_s);
    const int statsBefore = backend.count("GET", u"/tables/stats/r1"_s);
    // 0 places is sent as null and floor -1 as 0, as the body shows below.
    test::replaceText(field(u"tablePlaces"_s), u"0"_s);
    test::replaceText(field(u"tableEtage"_s), u"-1"_s);
    // The two payment choices exclude each other: ticking this one has to untick the one the
    // location came with.
    test::click(test::findByText<QCheckBox>(page, u"Payer avant de commander"_s));
    EXPECT_FALSE(test::findByText<QCheckBox>(page, u"Payer à la fin, après avoir consommé"_s)->isChecked());
    const QJsonObject body = saved();
    // isNull() is false for an absent key, so this also checks that nb_places is sent, with an
    // explicit null.
    EXPECT_TRUE(body.value("nb_places").isNull());
    EXPECT_EQ(body.value("etage").toInt(), 0);
    EXPECT_EQ(body.value("numero").toInt(), 7);
    // The table was loaded with a null numero_comptoir, yet its number goes out under both keys: 7
    // and 7.
    EXPECT_EQ(body.value("numero_comptoir").toInt(), 7);
    EXPECT_EQ(body.value("payment_mode").toString(), u"PAY_BEFORE_ORDER"_s);
    // Position and picture were not edited here and have to go back as they were loaded, 120.5
    // included.
    EXPECT_EQ(body.value("xx").toDouble(), 120.5);
    EXPECT_EQ(body.value("photo_url").toString(), u"common/tables/rond4.png"_s);
    EXPECT_EQ(body.value("id_resto").toString(), u"r1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Enregistré"_s; }));
    // The table comes again, the fields stay as typed; the list of tables and its counts, held by
    // the page under this one, are read again.
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", u"/tables/t7"_s) == 2; }));
    // The table's own reload is checked first; these two waits then show that the list and the
    // counts were asked for one more time each.
    EXPECT_TRUE(backend.waitForRequests("GET", "/tables/by-resto/r1", listsBefore + 1));
    EXPECT_TRUE(backend.waitForRequests("GET", "/tables/stats/r1", statsBefore + 1));
    // Gives the reloaded table time to reach the form. The back-end still answers floor 1, so a
    // form filled a second time would show "1" in place of "-1".
    test::runEventsFor(50ms);
    EXPECT_EQ(field(u"tableEtage"_s)->text(), u"-1"_s);
    // The happy hour setting was not touched, so the save must neither link nor unlink the table.
    EXPECT_EQ(backend.count("POST", u"/happy-hours/r1/link-tables"_s), 0);
    EXPECT_EQ(backend.count("POST", u"/happy-hours/r1/unlink-tables"_s), 0);
}

// A quick double tap on "Enregistrer" saves once, however fast the second tap comes while the
// first save is on its way; once it is answered, the button saves again.
TEST_F(DetailsTablePageTest, ADoubleTapOnEnregistrerSavesOnce) {
    script();
    // The 300 ms delay is longer than the widest gap tried below, 150 ms, so the second tap lands
    // while the first save is unanswered.
    backend.on("PUT", "/tables/t7/", StandInResponse::json(QJsonObject{}).withDelay(300ms));
    start();
    open();
    // Becomes null if the button is destroyed while events run, where a plain pointer would
    // dangle.
    const QPointer enregistrer = test::findByName<QPushButton>(page, u"tableEnregistrer"_s);
    ASSERT_NE(enregistrer, nullptr);
    for (const auto gap : {10ms, 40ms, 150ms}) {
        SCOPED_TRACE(gap.count());
        const int before = backend.count("PUT", u"/tables/t7/"_s);
        ASSERT_TRUE(test::tapTwiceQuickly(enregistrer, gap));
        ASSERT_TRUE(backend.waitForRequests("PUT", "/tables/t7/", before + 1));
        // The first save's answer comes after 300 ms, and with it the toast and the reload.
        test::runEventsFor(700ms);
        // The wait for one request cannot show that a second was sent; the exact count, read after
        // the answer and the reload, does.
        EXPECT_EQ(backend.count("PUT", u"/tables/t7/"_s), before + 1);
    }
    // A server close by answers before the second press of a double click, which the platform
    // reports as the pair's double click: that press saves nothing more; a tap of its own saves.
    backend.on("PUT", "/tables/t7/", StandInResponse::json(QJsonObject{}));
    const int before = backend.count("PUT", u"/tables/t7/"_s);
    test::click(enregistrer);
    ASSERT_TRUE(backend.waitForRequests("PUT", "/tables/t7/", before + 1));
    // Once the button is enabled again the busy state no longer holds a press back, so what
    // follows tests the double click itself.
    ASSERT_TRUE(test::waitUntil([&] { return enregistrer && enregistrer->isEnabled(); }));
    const QPoint middle = enregistrer->rect().center();
    // Built by hand because the second press of a pair arrives as MouseButtonDblClick, not as
    // another MouseButtonPress.
    QMouseEvent second(QEvent::MouseButtonDblClick, middle, enregistrer->mapToGlobal(middle), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(enregistrer, &second);
    // A Qt button fires on release, so without this event the second press could never have saved
    // and the check would prove nothing.
    QMouseEvent lifted(QEvent::MouseButtonRelease, middle, enregistrer->mapToGlobal(middle), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(enregistrer, &lifted);
    test::runEventsFor(500ms);
    EXPECT_EQ(backend.count("PUT", u"/tables/t7/"_s), before + 1);
    test::click(enregistrer);
    EXPECT_TRUE(backend.waitForRequests("PUT", "/tables/t7/", before + 2));
}

// Takes a counter through an accepted save, a refused save, two refused deletions and one that
// passes, each told by its own toast.
TEST_F(DetailsTablePageTest, ACounterSendsItsNumberTwiceAndRefusalsAreTold) {
    script(true);
    start();
    open();
    // The counter's own number, 3, is shown, not the 1 held in numero.
    EXPECT_EQ(field(u"tableNumero"_s)->text(), u"3"_s);
    // The line for a counter names the floor alone, although the location has nb_places 4.
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Étage : 1"_s));
    test::replaceText(field(u"tableNumero"_s), u"5"_s);
    const QJsonObject body = saved();
    EXPECT_EQ(body.value("numero").toInt(), 5);
    EXPECT_EQ(body.value("numero_comptoir").toInt(), 5);
    EXPECT_TRUE(body.value("is_comptoir").toBool());

    backend.on("PUT", "/tables/t7/", StandInResponse::json(refusalJson(u"TABLE_LINKED"_s), 422));
    saved();
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Valeurs invalides"_s; }));

    backend.on("DELETE", "/tables/t7", StandInResponse::json(refusalJson(u"TABLE_HAS_ACTIVE_ORDER"_s), 409));
    confirmDelete();
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Impossible"_s; }));
    // The text is the page's own sentence for this code, not the "Refusé." sent by the back-end.
    EXPECT_EQ(lastToast()->description,
              u"Une commande est en cours sur cet emplacement. Fermez-la avant de le supprimer."_s);
    // Same 409 status as before; the code alone makes the difference, here an info toast under
    // another title.
    backend.on("DELETE", "/tables/t7",
               StandInResponse::json(refusalJson(u"TABLE_HAS_HISTORY"_s, u""_s), 409));
    confirmDelete();
    ASSERT_TRUE(
        test::waitUntil([&] { return lastToast() && lastToast()->title == u"Suppression impossible"_s; }));
    EXPECT_EQ(lastToast()->variant, ToastVariant::info);
    // Checked before the deletion that passes: a refused one must leave the user on the page.
    EXPECT_TRUE(navigated.isEmpty());
    backend.on("DELETE", "/tables/t7", StandInResponse::empty());
    confirmDelete();
    ASSERT_TRUE(test::waitUntil([&] { return !navigated.isEmpty(); }));
    EXPECT_EQ(navigated, QStringList{u"/staff/etablissement/tables-comptoirs"_s});
    EXPECT_EQ(lastToast()->description, u"Emplacement supprimé"_s);
}

// A number another location holds: the toast, and the message under the number until it is
// changed; a save that passes leaves no message.
TEST_F(DetailsTablePageTest, ANumberAlreadyTakenIsMarkedUnderItsField) {
    script();
    start();
    open();
    // The label is there from the start, hidden, and the same label is followed through the whole
    // test.
    const QPointer numeroError = test::findByName<QLabel>(page, u"tableNumeroError"_s);
    ASSERT_TRUE(numeroError);
    EXPECT_FALSE(numeroError->isVisible());
    backend.on(
        "PUT", "/tables/t7/",
        StandInResponse::json(
            refusalJson(u"TABLE_NUMERO_ALREADY_EXISTS"_s, u"Un emplacement porte déjà ce numéro."_s), 409));
    test::replaceText(field(u"tableNumero"_s), u"5"_s);
    saved();
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    // The message under the field comes in addition to the toast and must not bring a second
    // toast.
    EXPECT_EQ(toasts().size(), 1);
    ASSERT_TRUE(numeroError) << "numeroError went while the events ran";
    EXPECT_TRUE(numeroError->isVisible());
    EXPECT_EQ(numeroError->text(), u"Un emplacement porte déjà ce numéro."_s);
    test::saveSnapshot(window.get(), u"details_table_numero_taken"_s);
    test::expectNothingClipped(window.get());
    test::click(field(u"tableNumero"_s));
    // No save happens between the refusal and this key, so it is the edit that hides the message.
    test::typeText(field(u"tableNumero"_s), u"1"_s);
    ASSERT_TRUE(numeroError) << "numeroError went while the events ran";
    EXPECT_FALSE(numeroError->isVisible());

    // Refused once more to bring the message back. Typing had hidden it, and the check after the
    // accepted save would otherwise pass without that save clearing anything.
    backend.on(
        "PUT", "/tables/t7/",
        StandInResponse::json(
            refusalJson(u"TABLE_NUMERO_ALREADY_EXISTS"_s, u"Un emplacement porte déjà ce numéro."_s), 409));
    saved();
    ASSERT_TRUE(test::waitUntil([&] { return numeroError && numeroError->isVisible(); }));
    backend.on("PUT", "/tables/t7/", StandInResponse::json(QJsonObject{}));
    saved();
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Enregistré"_s; }));
    ASSERT_TRUE(numeroError) << "numeroError went while the events ran";
    EXPECT_FALSE(numeroError->isVisible());
}

TEST_F(DetailsTablePageTest, TakesACodeOffAndRetriesALoad) {
    script();
    // Replaces the location answer from script(): a 404 for the first load, then the location for
    // the retry.
    backend.onSequence(
        "GET", "/tables/t7",
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 404), StandInResponse::json(locationJson())});
    backend.on("POST", "/qr-codes/unassign", StandInResponse::json(QJsonObject{{"unassigned", 1}}));
    start();
    // Placed here and not through open(), which waits for a number field that a failed load does
    // not show.
    page = place(new DetailsTablePage(container->scope(), u"t7"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByText<QLabel>(page, u"Impossible de charger cet emplacement"_s); }));
    test::expectNothingClipped(window.get());
    test::clickText(page, u"Réessayer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(page, u"Table-0007"_s); }));
    // Changed while the code is still on screen, so that a read after the removal finds an empty
    // list.
    backend.on("GET", "/qr-codes/by-table/t7", StandInResponse::json(QJsonArray{}));
    test::clickText(page, u"Désassigner"_s);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(page, u"Aucun QR code"_s); }));
    // The code is named by its id, q1, inside a list, and not by its token or its table.
    EXPECT_EQ(backend.lastRequest("POST", u"/qr-codes/unassign"_s)->jsonObject(),
              (QJsonObject{{"qr_ids", QJsonArray{"q1"}}}));
    EXPECT_EQ(lastToast()->description, u"QR code désassigné"_s);
}

}  // namespace
}  // namespace tavik::etablissement
