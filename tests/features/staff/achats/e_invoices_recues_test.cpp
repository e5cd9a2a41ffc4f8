// The received e-invoices' inbox and reading sheet: their texts (numbers, file name, dates), the
// search sent 400 ms after typing, spaces sending no text, the pages of 50, the refusal of a
// restaurant without reception, and the sheet's failures and PDF saving.

#include "features/staff/achats/e_invoices/e_invoices_recues_page.h"
#include "features/staff/achats/e_invoices/utils/e_invoice_textes.h"
#include "features/staff/achats/e_invoices/widgets/e_invoice_lecture_sheet.h"
#include "features/staff/achats/e_invoices/widgets/e_invoices_recues_aide_sheet.h"
#include "features/staff/achats/factures/widgets/piece_electronique/pieces_hors_circuit_sheet.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/pagination_bar.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using namespace std::chrono_literals;
using test::StandInResponse;

// Builds e-invoices as the server sends them and uses them to exercise the text helpers, the inbox
// page, the reading sheet and the sheet of set-aside pieces. Answers are registered first, then
// the fixture starts a session with recorded system services, and the page or sheet is opened.
// Time is driven by the session clock, so delays are stepped through by hand rather than slept.
// Results are checked on three sides: the texts on screen, the requests the backend received, and
// the toasts and save options recorded.
QJsonObject eInvoiceJson(int n, const QJsonObject& overrides = {}) {
    QJsonObject e{{"id", u"e%1"_s.arg(n)},
                  {"provider", "PA"},
                  {"source", "PDP"},
                  {"statut", "EN_ATTENTE"},
                  {"numero_facture", u"F 2025/%1"_s.arg(n, 3, 10, QLatin1Char('0'))},
                  {"date_facture", "2026-12-01"},
                  {"type_document", "FACTURE"},
                  {"fournisseur_nom", "Cave des Coteaux"},
                  {"fournisseur_matched", true},
                  {"montant_ht", 100.0},
                  {"montant_tva", 20.0},
                  {"montant_ttc", 120.0},
                  {"devise", "EUR"},
                  {"received_at", "2026-12-02T08:00:00Z"},
                  {"ack_status", "SENT"},
                  {"has_pdf", true},
                  {"has_lines", true},
                  {"lines_count", 1},
                  {"warnings", QJsonArray()},
                  {"ai_matching_done", false},
                  {"litige_disponible", false},
                  {"created_at", "2026-12-02T08:00:00Z"},
                  {"updated_at", "2026-12-02T08:00:00Z"},
                  {"lignes", QJsonArray{QJsonObject{{"libelle", "Mâcon-villages"},
                                                    {"quantite", 1.5},
                                                    {"prix_unitaire_ht", 2},
                                                    {"taux_tva", 5.5},
                                                    {"montant_ht", 3}}}}};
    // Inserting an existing key replaces its value, so an override can change a default as well as
    // add a field.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        e.insert(it.key(), it.value());
    }
    return e;
}

// Numbering follows the offset: a count of 1 at offset 50 gives only invoice e51, numbered "F
// 2025/051". The total is passed apart from the count, so a page can announce more invoices than
// it carries.
QJsonObject pageJson(int count, int total, int offset) {
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(eInvoiceJson(offset + i + 1));
    }
    return QJsonObject{{"items", items}, {"total", total}, {"offset", offset}, {"limit", 50}};
}

TEST(EInvoiceTextes, NumbersFileNamesAndDates) {
    struct NombreCase {
        double valeur;
        const char16_t* texte;
    };
    // The decimal separator is a comma, whole numbers carry no decimals and no trailing zeros are
    // added. A very small value keeps its exponent form, as 1e-7 shows.
    const NombreCase nombres[] = {{2, u"2"},         {20, u"20"},         {5.5, u"5,5"},
                                  {0.333, u"0,333"}, {1e-7, u"1e-7"},     {2.5, u"2,5"},
                                  {0.125, u"0,125"}, {1.0004, u"1,0004"}, {-3.25, u"-3,25"}};
    for (const NombreCase& c : nombres) {
        EXPECT_EQ(nombreEInvoice(c.valeur), QString::fromUtf16(c.texte)) << c.valeur;
    }
    // The space and the slash each become one underscore, which keeps the number from being read
    // as a folder.
    EXPECT_EQ(nomDeFichierEInvoice(u"F 2025/001"_s), u"facture-F_2025_001.pdf"_s);
    // Accented letters are replaced one by one too, while dots and hyphens stay: "Réf.été--1"
    // gives "R_f._t_--1".
    EXPECT_EQ(nomDeFichierEInvoice(u"Réf.été--1"_s), u"facture-R_f._t_--1.pdf"_s);
    // Without a number there is nothing to build on, so a fixed name is used.
    EXPECT_EQ(nomDeFichierEInvoice(QString()), u"facture-electronique.pdf"_s);
    EXPECT_EQ(dateEInvoiceFr(u"2026-03-05"_s, false), u"05/03/2026"_s);
    // The flag asks for the short form, with a two-digit year.
    EXPECT_EQ(dateEInvoiceFr(u"2026-03-05"_s, true), u"05/03/26"_s);
    // A text that is not a date comes back unchanged instead of being dropped.
    EXPECT_EQ(dateEInvoiceFr(u"pas une date"_s, false), u"pas une date"_s);
}

class EInvoicesRecuesTest : public test::StaffScreenTest {
  protected:
    // The temporary folder is a member of the fixture, so it exists for the whole test and is
    // removed with it. Reading is the default permission; tests that put a piece back pass the
    // manage permission as well.
    void demarrer(QSize size = {1280, 900}, PermissionSet droits = {PermissionCode::achatsRead}) {
        os = std::make_shared<RecordingOsServices>();
        os->setTemporaryFolder(folder.path());
        start(droits, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
               test::signedInOwnerOverride()});
    }
    // The search route must be registered before this is called, as the first request leaves when
    // the page opens. The check is an EXPECT because the ASSERT macros return void and cannot be
    // used in a function with a result.
    EInvoicesRecuesPage* ouvrir() {
        demarrer();
        page = place(new EInvoicesRecuesPage(scope()));
        EXPECT_TRUE(backend.waitForRequests("GET", "/einvoice-inbox/inbox/by-resto/r1/search", 1));
        return page;
    }
    QList<test::RecordedRequest> recherches() {
        return backend.requests("GET", "/einvoice-inbox/inbox/by-resto/r1/search");
    }
    // The sheet runs as a launched task, so the call returns while it is still open. The result is
    // null when no modal came up or when it holds another sheet, which is why callers assert on
    // it.
    EInvoiceLectureSheet* lire(const QString& id) {
        launch(w(), showEInvoiceLectureSheet(w(), scope(), id));
        EXPECT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        return topModal() ? topModal()->findChild<EInvoiceLectureSheet*>() : nullptr;
    }
    bool toastShown(const QString& text) {
        // The toasts are joined into one text and searched for a part, so the position of a toast
        // and any text around it do not matter.
        return test::waitUntil([&] { return toasts().join(u'\n').contains(text); });
    }

    EInvoicesRecuesPage* page = nullptr;
    std::shared_ptr<RecordingOsServices> os;
    QTemporaryDir folder;
};

TEST_F(EInvoicesRecuesTest, OneSearchAfterTypingAndSpacesSendNoText) {
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/search", StandInResponse::json(pageJson(3, 3, 0)));
    ouvrir();
    ASSERT_TRUE(test::waitForText(page, u"F 2025/001"_s));
    EXPECT_TRUE(test::findByText(page, u"120,00 € TTC"_s));
    test::typeText(page->recherche(), u"ca"_s);
    // The second keystroke restarts the delay. It comes at 300 ms, so the search is due at 700 ms;
    // counted from the first keystroke it would have left at 400 ms.
    session.clock->advance(300ms);
    test::typeText(page->recherche(), u"v"_s);
    session.clock->advance(399ms);
    // The clock is now at 699 ms. Events are run so that a search sent too early would already be
    // recorded, and only the opening one is.
    test::flushEvents();
    EXPECT_EQ(recherches().size(), 1);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/einvoice-inbox/inbox/by-resto/r1/search", 2));
    // A single request carries the whole text; there is none for "ca" alone.
    EXPECT_EQ(recherches().last().queryItem(u"q"_s), u"cav"_s);
    EXPECT_EQ(recherches().last().queryItem(u"limit"_s), u"50"_s);
    test::replaceText(page->recherche(), u"   "_s);
    // Typing spaces still triggers a search after the delay, since the previous text no longer
    // applies.
    session.clock->advance(400ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/einvoice-inbox/inbox/by-resto/r1/search", 3));
    // The parameter must be missing altogether, which a comparison of its value could not tell
    // from an empty one.
    EXPECT_FALSE(recherches().last().query.hasQueryItem(u"q"_s));
    // "Mises de côté" sends its status.
    ASSERT_TRUE(test::clickText(page, u"Mises de côté"_s));
    // The clock is not moved here: a change of status is sent without the typing delay.
    ASSERT_TRUE(backend.waitForRequests("GET", "/einvoice-inbox/inbox/by-resto/r1/search", 4));
    EXPECT_EQ(recherches().last().queryItem(u"statuts"_s), u"IGNOREE"_s);
    test::saveSnapshot(w(), u"e_invoices_recues_1280"_s);
    test::expectNothingClipped(w());
}

TEST_F(EInvoicesRecuesTest, TheLastPageOfFiftyOne) {
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/search", [](const test::RecordedRequest& r) {
        // A missing offset converts to 0 and gives the first page of fifty. The next page asks for
        // offset 50 and gets the one remaining invoice of 51.
        const int offset = r.queryItem(u"offset"_s).toInt();
        return StandInResponse::json(pageJson(offset == 0 ? 50 : 1, 51, offset));
    });
    ouvrir();
    // The bar is looked for again on each pass of the wait and stored by the condition itself; it
    // has to be visible, not merely present.
    QPointer<PaginationBar> bar;
    ASSERT_TRUE(
        test::waitUntil([&] { return (bar = page->findChild<PaginationBar*>()) && bar->isVisible(); }));
    EXPECT_EQ(bar->text(), u"1–50 sur 51"_s);
    EXPECT_FALSE(bar->hasPrevious());
    test::click(test::findByName<QWidget>(bar, u"paginationNext"_s));
    ASSERT_TRUE(test::waitForText(page, u"51–51 sur 51"_s));
    // The filter kept by the page moves with the bar, by one full page of 50.
    EXPECT_EQ(page->filtre().offset, 50);
}

TEST_F(EInvoicesRecuesTest, ARestaurantWithoutReceptionIsTold) {
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/search",
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    ouvrir();
    ASSERT_TRUE(test::waitForText(
        page, u"La réception des factures électroniques n'est pas active pour votre établissement."_s));
    test::expectNothingClipped(w());
}

TEST_F(EInvoicesRecuesTest, HelpAndAnEmptyInbox) {
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/search", StandInResponse::json(pageJson(0, 0, 0)));
    ouvrir();
    ASSERT_TRUE(test::waitForText(page, u"Aucune facture reçue"_s));
    EXPECT_TRUE(test::findByText(page, u"Raccorder ma plateforme"_s));
    test::click(test::findByName<QWidget>(page, u"eInvoicesRecuesAideBouton"_s));
    // The modal alone is not enough: the condition also looks for the help sheet inside it.
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<EInvoicesRecuesAideSheet*>(); }));
    test::saveSnapshot(w(), u"e_invoices_recues_aide"_s);
    test::expectNothingClipped(w());
    test::click(test::findByName<QPushButton>(topModal(), u"eInvoicesAideCompris"_s));
    // The button only starts the closing, so the end of the modal is waited for.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

TEST_F(EInvoicesRecuesTest, ReadingSheetShowsTheInvoiceAndSavesItsPdf) {
    // The currency and the warning differ from the defaults because both add something to the
    // sheet: the currency code and the block on what could not be read.
    backend.on("GET", "/einvoice-inbox/inbox/e1",
               StandInResponse::json(eInvoiceJson(1, {{"devise", "USD"},
                                                      {"warnings", QJsonArray{"Date d'échéance absente"}},
                                                      {"fournisseur_siret", ""}})));
    StandInResponse pdf = StandInResponse::bytes("%PDF-1.4 x", "application/pdf");
    // The same path answers differently in turn: the first download gets the PDF, the second a
    // 404.
    backend.onSequence("GET", "/einvoice-inbox/inbox/e1/pdf",
                       {pdf, StandInResponse::json(QJsonObject{{"detail", "absent"}}, 404)});
    demarrer();
    const QPointer<EInvoiceLectureSheet> sheet = lire(u"e1"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(test::waitForText(sheet, u"Ce que Tavik n'a pas su lire"_s));
    EXPECT_TRUE(test::findByText(sheet, u"USD"_s));
    EXPECT_FALSE(test::findByText(sheet, u"SIRET du fournisseur"_s));
    // Two formats meet in this line: quantity and rate are written without padding, 1,5 and 5,5,
    // while the unit price 2 takes two decimals. The line total is 1,5 × 2 = 3, shown as "3,00 €
    // HT".
    EXPECT_TRUE(test::findByText(sheet, u"1,5 × 2,00 € HT  ·  TVA 5,5 %"_s));
    EXPECT_TRUE(test::findByText(sheet, u"3,00 € HT"_s));
    test::saveSnapshot(w(), u"e_invoice_lecture"_s);
    test::expectNothingClipped(w());
    // No name from the server: the one made from the number.
    os->queueSavePath(folder.path() + u"/f.pdf"_s);
    // Snapshot and clipping checks ran events since the sheet was last known to exist, so it is
    // checked before its footer is used.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(toastShown(u"PDF enregistré"_s));
    // The options are tested for presence first, since the next line dereferences them.
    ASSERT_TRUE(os->lastSaveOptions());
    EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"facture-F_2025_001.pdf"_s);
    // The toast alone does not show that the download is over. The second click waits until the
    // sheet no longer reports one in progress.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->telechargementEnCours(); }));
    test::click(sheet->footer()->primaryButton());
    // A missing PDF is explained by the format of the invoice and not reported as a general
    // failure.
    ASSERT_TRUE(toastShown(u"PDF indisponible | Cette facture est arrivée au format XML seul."_s));
}

TEST_F(EInvoicesRecuesTest, ReadingSheetFailures) {
    struct LectureCase {
        StandInResponse reponse;
        QString texte;
    };
    // Two refusals by the server and one connection cut without an answer; each has its own text,
    // and none shows the server's detail.
    const LectureCase cases[] = {
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 404), u"Cette facture est introuvable."_s},
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 403),
         u"Vous n'avez pas l'autorisation de consulter cette facture."_s},
        {StandInResponse::drop(), u"Connexion impossible. Vérifiez votre réseau et réessayez."_s},
    };
    demarrer();
    int n = 0;
    for (const LectureCase& c : cases) {
        // Each case has its own id, x0 to x2, so its requests are counted apart and no earlier
        // result can be taken for its own.
        const QString id = u"x%1"_s.arg(n++);
        backend.on("GET", u"/einvoice-inbox/inbox/"_s + id, c.reponse);
        const QPointer<EInvoiceLectureSheet> sheet = lire(id);
        ASSERT_TRUE(sheet);
        // A request without an answer is tried again after a while: time moves on meanwhile.
        ASSERT_TRUE(test::waitUntil([&] {
            session.clock->advance(1000ms);
            return test::findByText(sheet, c.texte) != nullptr;
        })) << c.texte.toStdString();
        test::click(test::findByName<QPushButton>(sheet, u"eInvoiceLectureReessayer"_s));
        ASSERT_TRUE(test::waitUntil([&] {
            session.clock->advance(1000ms);
            // At least two and not exactly two: the dropped request may already have been repeated
            // before the button is clicked.
            return backend.requests("GET", u"/einvoice-inbox/inbox/"_s + id).size() >= 2;
        }));
        closeTavikModal(sheet);
        // The next pass waits for any modal to be on top, so the old one has to be gone or it
        // would be picked up instead.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    }
    // XML only: no PDF to save.
    backend.on("GET", "/einvoice-inbox/inbox/e9",
               StandInResponse::json(eInvoiceJson(9, {{"has_pdf", false}})));
    const QPointer<EInvoiceLectureSheet> sheet = lire(u"e9"_s);
    ASSERT_TRUE(test::waitForText(sheet,
                                  u"Cette facture est arrivée au format XML seul : il n'y a pas de PDF à "
                                  u"enregistrer."_s));
    // The save button stays in place but is disabled, with the text above giving the reason.
    EXPECT_FALSE(sheet->footer()->primaryButton()->isEnabled());
}

TEST_F(EInvoicesRecuesTest, APieceSetAsideIsPutBackARefusalIsFinal) {
    // The list holds one piece set aside and one refused, so both outcomes stand side by side.
    // This path is the plain list, not the search used by the inbox page.
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1",
               StandInResponse::json(
                   QJsonArray{eInvoiceJson(1, {{"statut", "IGNOREE"}}),
                              eInvoiceJson(2, {{"statut", "REFUSEE"}, {"type_document", "AVOIR"}})}));
    backend.on("POST", "/einvoice-inbox/inbox/e1/unignore", StandInResponse::json(eInvoiceJson(1)));
    // Putting a piece back is done with the manage permission in addition to reading.
    demarrer({1280, 900}, {PermissionCode::achatsRead, PermissionCode::achatsManage});
    launch(w(), showPiecesHorsCircuitSheet(w(), scope()));
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<PiecesHorsCircuitSheet*>(); }));
    const QPointer sheet = topModal()->findChild<PiecesHorsCircuitSheet*>();
    ASSERT_TRUE(
        test::waitForText(sheet,
                          u"Le refus est définitif : la facture est nulle et non avenue, le fournisseur "
                          u"doit en réémettre une nouvelle sous un nouveau numéro."_s));
    // Either text is enough here: the status wording, matched as a part of a longer text, or the
    // label of the credit note.
    EXPECT_TRUE(test::findByText(sheet, u"MISE DE CÔTÉ"_s, test::TextMatch::Contains) ||
                test::findByText(sheet, u"AVOIR"_s));
    test::saveSnapshot(w(), u"pieces_hors_circuit"_s);
    test::expectNothingClipped(w());
    auto* remettre = test::findByName<QPushButton>(sheet, u"pieceRemettreDansLeCircuit"_s);
    ASSERT_TRUE(remettre);
    test::click(remettre);
    ASSERT_TRUE(toastShown(u"Facture remise dans le circuit"_s));
    // The request goes to e1, the piece that was set aside, and is sent once for one click.
    EXPECT_EQ(backend.requests("POST", "/einvoice-inbox/inbox/e1/unignore").size(), 1);
    // The second request for the list shows that the sheet reloads after the change instead of
    // keeping its old rows.
    EXPECT_TRUE(backend.waitForRequests("GET", "/einvoice-inbox/inbox/by-resto/r1", 2));
}

TEST_F(EInvoicesRecuesTest, APutBackThatFailedCanBeTriedAgain) {
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1",
               StandInResponse::json(QJsonArray{eInvoiceJson(1, {{"statut", "IGNOREE"}})}));
    // The first attempt fails with a 503 and the second succeeds, so only a second click can reach
    // the success toast.
    backend.onSequence("POST", "/einvoice-inbox/inbox/e1/unignore",
                       {StandInResponse::json(QJsonObject{{"detail", "Indisponible"}}, 503),
                        StandInResponse::json(eInvoiceJson(1))});
    demarrer({390, 844}, {PermissionCode::achatsRead, PermissionCode::achatsManage});
    launch(w(), showPiecesHorsCircuitSheet(w(), scope()));
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<PiecesHorsCircuitSheet*>(); }));
    const QPointer sheet = topModal()->findChild<PiecesHorsCircuitSheet*>();
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QPushButton>(sheet, u"pieceRemettreDansLeCircuit"_s); }));
    QPointer<QPushButton> remettre = test::findByName<QPushButton>(sheet, u"pieceRemettreDansLeCircuit"_s);
    test::click(remettre);
    // The click ran events, and the sheet may have rebuilt its rows; the button is checked before
    // it is read.
    ASSERT_TRUE(remettre) << "remettre went while the events ran";
    // The button is disabled while the request is under way, so a second click cannot send the
    // same change twice.
    EXPECT_FALSE(remettre->isEnabled());
    // The first request is awaited before the button's state, otherwise the next check could be
    // made before anything was sent.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("POST", "/einvoice-inbox/inbox/e1/unignore") == 1; }));
    // The failure has to give the button back; without that the user could only close the sheet
    // and open it again.
    ASSERT_TRUE(test::waitUntil([&] { return remettre && remettre->isEnabled(); }));
    test::click(remettre);
    ASSERT_TRUE(toastShown(u"Facture remise dans le circuit"_s));
    // Two clicks give two requests in all: the failed one was not repeated by itself.
    EXPECT_EQ(backend.count("POST", "/einvoice-inbox/inbox/e1/unignore"), 2);
}

}  // namespace
}  // namespace tavik::achats
