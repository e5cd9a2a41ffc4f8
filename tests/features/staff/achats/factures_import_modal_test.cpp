// The document import of a new purchase over the stand-in back-end: the picker's refusals before
// any upload, the Factur-X recap and its banners, the direct creation with its outcomes, and what
// the lists do with each result.

#include "features/staff/achats/factures/pages/factures_liste_page.h"
#include "features/staff/achats/factures/utils/facturx_import_messages.h"
#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"

#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Each case opens the import window from a purchases list, queues a file for the picker, presses
// the footer's primary button and then checks the texts, the recorded requests, the toasts or the
// route. That button changes its role with the window's state: it picks a file, then creates the
// purchase, then leads back to the list after a lost answer. Answers and files must therefore be
// set up before each press. The upload answer steers the path: with a Factur-X preview the window
// shows a recap, without one it goes on to the entry form. Outcomes arrive through the event loop,
// so they are waited for.
QJsonObject documentJson(const QString& type, std::optional<QJsonObject> preview = std::nullopt,
                         bool dejaImporte = false) {
    QJsonObject d{{"id", "doc1"},
                  {"type", type},
                  {"nom_original", "facture.pdf"},
                  {"nom_fichier", "doc1.pdf"},
                  {"mime_type", "application/pdf"},
                  {"taille_octets", 4},
                  {"id_resto", "r1"},
                  {"created_at", "2026-12-18T09:00:00Z"},
                  {"is_facturx", preview.has_value()}};
    if (preview) {
        d.insert("facturx_preview", *preview);
    }
    if (dejaImporte) {
        d.insert("facturx_existing_achat_id", "a-old");
    }
    return d;
}

// The default amounts agree with each other: 100 + 20 = 120. The currency and the document type
// are parameters because they decide whether creation is offered and how the recap is worded.
QJsonObject previewJson(const QString& devise, const QString& typeDocument, QJsonObject extra = {}) {
    QJsonObject p{{"numero_facture", "FX-42"},  {"date_facture", "2026-12-10"},
                  {"fournisseur_nom", "Metro"}, {"montant_ht", 100},
                  {"montant_tva", 20},          {"montant_ttc", 120},
                  {"devise", devise},           {"profile", "EN 16931"},
                  {"has_lines", true},          {"type_document", typeDocument},
                  {"has_tva_breakdown", true}};
    // Inserting an existing key replaces its value, so extra can override a default as well as add
    // a field.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        p.insert(it.key(), it.value());
    }
    return p;
}

// The id a-new is the one the route must end on after a creation. With matched false, the success
// toast asks for the supplier to be attached.
QJsonObject creationJson(bool matched, QJsonArray warnings = {}, const QString& type = u"FACTURE"_s) {
    return {{"achat", test::achatJson(u"a-new"_s, 7, {{"type", type}, {"statut", "BROUILLON"}})},
            {"parsing_meta", QJsonObject{{"profile", "EN 16931"},
                                         {"has_lines", true},
                                         {"lines_count", 2},
                                         {"fournisseur_nom", "Metro"},
                                         {"warnings", warnings}}},
            {"matching_meta",
             QJsonObject{{"fournisseur_matched", matched}, {"fournisseur_match_reason", "SIRET"}}}};
}

class ImportModalTest : public test::StaffScreenTest {
  protected:
    FacturesListePage* open(bool avoir = false, QSize size = {1280, 800}) {
        // The recorder must exist before start, which receives it as an override. The fixture
        // keeps its own pointer in order to queue files on it later.
        os = std::make_shared<RecordingOsServices>();
        start({PermissionCode::achatsRead, PermissionCode::facturesManage}, size,
              QDateTime(QDate(2026, 12, 18), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
               test::signedInOwnerOverride()});
        // The router is attached before the page is placed, and currentLocation reads this same
        // router to see where the window has led.
        scope().read(appRouterProvider)->attach(scope());
        // The cast gives both branches one type, the common list page. The guarded pointer turns
        // null if the page is destroyed.
        const QPointer<FacturesListePage> page =
            avoir ? static_cast<FacturesListePage*>(place(new FacturesAvoirPage(scope())))
                  : place(new FacturesAchatsPage(scope()));
        test::click(test::findByName<QWidget>(page, u"factureNouvelleButton"_s));
        // This helper returns a value, and GoogleTest's fatal assertions work only in void
        // functions. A failure here is thus recorded without stopping the case.
        EXPECT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
        return page;
    }
    // Null when no modal is open or when the top one is of another kind. The lookup is made afresh
    // on each call, so a closed window is not kept by pointer.
    NouvelleFactureImportModal* modal() {
        TavikModalOverlay* top = topModal();
        return top ? qobject_cast<NouvelleFactureImportModal*>(top->content()) : nullptr;
    }
    // A file of that name and size, picked on the next picker.
    void pickFile(const QString& name, qint64 size) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes("%PDF-1.4\n");
        // Resizing pads with x or cuts to the exact size. The header takes 9 bytes, so a size of
        // 100 gives the header and 91 x. Every file gets this PDF header whatever its name, so a
        // .jpg or .heic here differs by name and size, not by its first bytes.
        bytes.resize(size, 'x');
        file.write(bytes);
        // Closing flushes the bytes to disk, so the picker's file has its full size when it is
        // read.
        file.close();
        os->queuePickedFiles({path});
    }
    // Presses whatever the primary button currently stands for: picking a file at first, creating
    // once the recap is shown, going to the list after a network cut.
    void choose() { test::click(modal()->footer()->primaryButton()); }
    QStringList footerTexts() { return test::shownTexts(modal()->footer()); }
    // Uploads a PDF and waits for the recap.
    void toRecap(const QJsonObject& document) {
        backend.on("POST", "/documents-stock/upload", StandInResponse::json(document, 201));
        pickFile(u"facture.pdf"_s, 2048);
        choose();
        // The footer is built anew with the recap and shows on the next pass of the event loop.
        ASSERT_TRUE(test::waitUntil([&] {
            // The search gives null until the recap is built, so the pointer is tested before its
            // visibility.
            auto* recap = test::findByName<QWidget>(modal(), u"facturxRecap"_s);
            return recap && recap->isVisible() && modal()->footer()->isVisible();
        }));
    }
    QString currentLocation() { return scope().read(appRouterProvider)->router().location(); }

    QTemporaryDir folder;
    std::shared_ptr<RecordingOsServices> os;
    test::AchatsListeServer server{backend};
};

TEST_F(ImportModalTest, RefusalsComeBeforeAnyUploadAndTheLimitItselfPasses) {
    open();
    EXPECT_EQ(test::shownText(modal()->title()), u"Importer la facture"_s);
    test::saveSnapshot(w(), u"achats_import_avant_envoi"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // 12 * 1048576 bytes is 12.0 Mo in the message, which counts in units of 1024 * 1024. The
    // extension is an accepted one, so the size alone is refused.
    pickFile(u"photo.jpg"_s, 12 * 1048576);
    choose();
    ASSERT_TRUE(test::waitUntil([&] { return modal()->errorText().has_value(); }));
    EXPECT_EQ(
        *modal()->errorText(),
        u"Ce fichier pèse 12.0 Mo : la limite est de 10 Mo. Photographiez la facture en qualité normale ou "
        u"envoyez le PDF."_s);
    // At 1000 bytes the size is fine, so this refusal comes from the format.
    pickFile(u"photo.heic"_s, 1000);
    choose();
    // The size message may still be on screen, so merely waiting for an error could end too soon.
    // The start of the new text tells the two apart.
    ASSERT_TRUE(test::waitUntil([&] { return modal()->errorText()->startsWith(u"Format"_s); }));
    EXPECT_EQ(*modal()->errorText(), u"Format non accepté. Choisissez un PDF, un PNG ou un JPG."_s);
    // Checked after both refusals: neither file may have left the machine.
    EXPECT_EQ(backend.count("POST", "/documents-stock/upload"), 0);

    // A plain file of exactly 10 MiB goes up and opens the entry form with the import.
    backend.on("POST", "/documents-stock/upload",
               StandInResponse::json(documentJson(u"FACTURE_FOURNISSEUR"_s), 201));
    // 10 * 1024 * 1024 = 10485760, the last size allowed. One byte more is refused.
    pickFile(u"scan.pdf"_s, 10485760);
    choose();
    // The upload answer has no preview, so there is no recap, and the route ends with the id of
    // the stored document.
    ASSERT_TRUE(test::waitUntil(
        [&] { return currentLocation() == u"/staff/achats/factures/achats/nouvelle/doc1"_s; }));
    const auto parts = backend.lastRequest("POST", "/documents-stock/upload")->multipart();
    bool typed = false;
    for (const auto& part : parts) {
        // The document type travels as a form field beside the file; its position among the parts
        // is left free.
        typed = typed || (part.name == u"type"_s && part.body == "FACTURE_FOURNISSEUR");
    }
    EXPECT_TRUE(typed);
}

TEST_F(ImportModalTest, UploadFailuresEndTheSendingState) {
    // The credit notes list is used, which changes the wording of the 403 and the type sent with
    // the file.
    open(true);
    // The statuses 403, 413 and 415 have their own texts. The 409 and the unreadable 201 share the
    // general one, so a success status alone is not enough.
    const struct {
        StandInResponse answer;
        QString text;
    } rows[] = {
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 403),
         u"Vous n'avez pas l'autorisation d'ajouter une pièce jointe d'avoir."_s},
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 413),
         u"Fichier trop volumineux : la limite est de 10 Mo."_s},
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 415),
         u"Format non accepté. Choisissez un PDF, un PNG ou un JPG."_s},
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 409),
         u"L'envoi de la pièce jointe a échoué. Réessayez."_s},
        // An answer that cannot be read as a document.
        {StandInResponse::json(QJsonArray{1, 2}, 201), u"L'envoi de la pièce jointe a échoué. Réessayez."_s},
    };
    // Requests add up over the rows because the back-end is not reset between them, so the
    // expected count grows by one each time.
    int sent = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        backend.on("POST", "/documents-stock/upload", row.answer);
        pickFile(u"avoir.pdf"_s, 100);
        choose();
        ++sent;
        // The previous row's error may still be showing. Waiting for this row's request first
        // keeps the next wait from ending on that old state.
        ASSERT_TRUE(backend.waitForRequests("POST", "/documents-stock/upload", sent));
        // Both conditions are needed: the window must have left its sending state and have a text
        // to show.
        ASSERT_TRUE(test::waitUntil([&] { return !modal()->isSending() && modal()->errorText(); }));
        EXPECT_EQ(*modal()->errorText(), row.text);
        const auto parts = backend.lastRequest("POST", "/documents-stock/upload")->multipart();
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                [](const auto& p) { return p.name == u"type"_s && p.body == "AVOIR"; }));
    }
}

TEST_F(ImportModalTest, ForeignCurrencyRecapKeepsCreationOffButTypingItStillWorks) {
    open();
    // The currency is in lower case and the recap must quote it as received. The extras and the
    // last argument add three more banners: a parsing warning, a copy that came electronically and
    // an earlier import.
    toRecap(
        documentJson(u"FACTURE_FOURNISSEUR"_s,
                     previewJson(u"usd"_s, u"FACTURE"_s,
                                 {{"warnings", QJsonArray{"Date d'échéance absente"}},
                                  {"doublon_einvoice", QJsonObject{{"id", "e1"}, {"statut", "IGNOREE"}}}}),
                     true));
    EXPECT_EQ(test::shownText(modal()->title()), u"Facture électronique lue"_s);
    EXPECT_TRUE(test::findByText(modal(), u"Cette pièce est libellée en usd."_s, test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText(modal(), u"Date d'échéance absente"_s));
    EXPECT_TRUE(test::findByText(
        modal(), u"Cette pièce a déjà été importée dans Tavik. Une seconde création sera refusée."_s));
    EXPECT_TRUE(test::findByText(modal(), u"La même pièce est déjà arrivée par voie électronique."_s,
                                 test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText(modal(), u"120,00 €"_s));
    EXPECT_TRUE(test::findByText(modal(), u"Profil EN 16931 — la pièce sera créée en BROUILLON."_s,
                                 test::TextMatch::Contains));
    QPushButton* creer = modal()->footer()->primaryButton();
    EXPECT_TRUE(footerTexts().contains(u"Créer la facture"_s)) << footerTexts().join(u","_s).toStdString();
    // The currency is what blocks creation. A piece already imported but in EUR keeps its button
    // active, as the case on repeated imports shows.
    EXPECT_FALSE(creer->isEnabled());
    test::saveSnapshot(w(), u"achats_import_recap_bandeaux"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // In the recap the cancel button leads to manual entry instead of closing. The route carries
    // doc1, so the file already uploaded is reused.
    test::click(modal()->footer()->cancelButton());  // "Saisir moi-même"
    ASSERT_TRUE(test::waitUntil(
        [&] { return currentLocation() == u"/staff/achats/factures/achats/nouvelle/doc1"_s; }));
    EXPECT_EQ(backend.count("POST", "/achats/from-facturx"), 0);
}

TEST_F(ImportModalTest, ACreditNoteFileOnTheInvoicesListIsCreatedOnceAsACreditNote) {
    FacturesListePage* page = open();
    // The document was uploaded as a supplier invoice but its preview says AVOIR. The preview
    // wins: title, labels and button all speak of a credit note.
    toRecap(documentJson(u"FACTURE_FOURNISSEUR"_s, previewJson(u"EUR"_s, u"AVOIR"_s)));
    EXPECT_EQ(test::shownText(modal()->title()), u"Avoir électronique lu"_s);
    EXPECT_TRUE(test::findByText(modal(), u"Cette pièce électronique est un AVOIR, pas une facture."_s,
                                 test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText(modal(), u"Numéro de l'avoir"_s));
    // The preview holds a positive 120, and the recap shows it as negative for a credit note. The
    // sign is the typographic minus U+2212, not a hyphen, so a plain "-" would not match.
    EXPECT_TRUE(test::findByText(modal(), u"\u2212120,00 €"_s));
    EXPECT_TRUE(footerTexts().contains(u"Créer l'avoir"_s));

    backend.on("POST", "/achats/from-facturx",
               StandInResponse::json(creationJson(false, {}, u"AVOIR"_s), 201));
    // Taken just before the creation, so that any later rise can only be a reload that followed
    // it.
    const int refreshes = server.pageRequests();
    choose();
    ASSERT_TRUE(
        test::waitUntil([&] { return currentLocation() == u"/staff/achats/factures/achats/a-new"_s; }));
    // One press gives one creation request, even though the window then leaves and the list
    // reloads.
    EXPECT_EQ(backend.count("POST", "/achats/from-facturx"), 1);
    const auto parts = backend.lastRequest("POST", "/achats/from-facturx")->multipart();
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                            [](const auto& p) { return p.name == u"id_resto"_s && p.body == "r1"; }));
    EXPECT_TRUE(toasts().contains(
        u"Avoir créé en brouillon | Ce fournisseur n’est pas encore dans votre annuaire : rattachez-le avant de valider."_s))
        << toasts().join(u"\n"_s).toStdString();
    // The list reloads although the route has already moved on to the new purchase.
    ASSERT_TRUE(test::waitUntil([&] { return server.pageRequests() > refreshes; }));
    (void)page;
}

TEST_F(ImportModalTest, ANetworkCutLeavesOnlyTheListOrClosing) {
    open();
    toRecap(documentJson(u"FACTURE_FOURNISSEUR"_s, previewJson(u"EUR"_s, u"FACTURE"_s)));
    backend.on("POST", "/achats/from-facturx", StandInResponse::drop());
    choose();
    // The uncertain state is separate from a failure: the purchase may exist on the server, since
    // only the answer was lost.
    ASSERT_TRUE(test::waitUntil([&] { return modal()->isUncertain(); }, 10s));
    EXPECT_TRUE(modal()->errorText()->startsWith(u"La connexion s’est interrompue avant la réponse."_s));
    // The comparison is on the full list, so it also proves that no creation button is left to
    // send the same piece again.
    EXPECT_EQ(footerTexts(), (QStringList{u"Fermer"_s, u"Voir mes factures"_s}));
    test::saveSnapshot(w(), u"achats_import_issue_incertaine"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    const int refreshes = server.pageRequests();
    // The primary button is now the one that leads to the list. The toast it leaves there asks the
    // user to look for the piece before trying again.
    choose();
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Création non confirmée | Vérifiez dans cette liste si la pièce a bien été "
            u"enregistrée avant de la déposer à nouveau."_s);
    }));
    ASSERT_TRUE(test::waitUntil([&] { return server.pageRequests() > refreshes; }));
}

TEST_F(ImportModalTest, AlreadyImportedWithAndWithoutItsPurchase) {
    open();
    // The preview is in EUR and already flagged as imported. The flag only warns, so the creation
    // can still be sent and the server decides.
    toRecap(documentJson(u"FACTURE_FOURNISSEUR"_s, previewJson(u"EUR"_s, u"FACTURE"_s), true));
    // This first conflict carries the code but no achat_id. With no purchase to open, the window
    // stays and shows a message.
    backend.on(
        "POST", "/achats/from-facturx",
        StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "ACHAT_FACTURX_DEJA_IMPORTE"},
                                                                 {"message", "Déjà importée"}}}},
                              409));
    choose();
    // Before the press takes effect the window isn't creating either, so the error text is needed
    // as well to know that the answer has come.
    ASSERT_TRUE(test::waitUntil([&] { return !modal()->isCreating() && modal()->errorText(); }));
    EXPECT_EQ(
        *modal()->errorText(),
        u"Cette pièce a déjà été importée dans Tavik. Retrouvez-la dans la liste des factures d’achat."_s);

    backend.on(
        "POST", "/achats/from-facturx",
        StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "ACHAT_FACTURX_DEJA_IMPORTE"},
                                                                 {"message", "Déjà importée"},
                                                                 {"achat_id", "a-old"}}}},
                              409));
    // The same window is used again: a refusal must leave the creation button working. With an
    // achat_id in the conflict, the route goes to that purchase instead of showing an error.
    choose();
    ASSERT_TRUE(test::waitUntil([&] {
        return currentLocation() == u"/staff/achats/factures/achats/a-old"_s;
    })) << currentLocation().toStdString()
        << " " << toasts().join(u"\n"_s).toStdString();
    EXPECT_TRUE(
        toasts().contains(u"Pièce déjà importée | Voici la pièce déjà enregistrée pour ce fichier."_s));
}

TEST(FacturxMessagesTest, CreationFailuresByCodeThenStatus) {
    const auto withStatus = [](int status, std::optional<QString> code = std::nullopt) {
        return UnknownException(u"x"_s, status, AppErrorDetails{.code = code});
    };
    // The code is looked at before the status: a 500 with this code still gives the already
    // imported text.
    EXPECT_EQ(
        messageErreurCreationFacturx(withStatus(500, u"ACHAT_FACTURX_DEJA_IMPORTE"_s)),
        u"Cette pièce a déjà été importée dans Tavik. Retrouvez-la dans la liste des factures d’achat."_s);
    EXPECT_TRUE(messageErreurCreationFacturx(withStatus(400)).startsWith(u"Ce PDF n’est pas une facture"_s));
    EXPECT_EQ(messageErreurCreationFacturx(withStatus(403)),
              u"Vous n'avez pas l'autorisation de créer une pièce d'achat."_s);
    // A 409 without any code gives the same opening, while a 422 falls back to the general
    // failure.
    EXPECT_TRUE(
        messageErreurCreationFacturx(withStatus(409)).startsWith(u"Cette pièce a déjà été importée"_s));
    EXPECT_TRUE(messageErreurCreationFacturx(withStatus(422)).startsWith(u"La création a échoué."_s));
    FacturXUploadPreview preview;
    // The currency is trimmed and compared without regard to case, so " eur " passes. An empty one
    // is refused just like a foreign one.
    for (const auto& [devise, ok] :
         {std::pair{u" eur "_s, true}, {u"EUR"_s, true}, {u"USD"_s, false}, {u""_s, false}}) {
        preview.devise = devise;
        EXPECT_EQ(facturxCreationPossible(preview), ok) << devise.toStdString();
    }
    const AppErrorDetails blank{.code = u"ACHAT_FACTURX_DEJA_IMPORTE"_s,
                                .extra = Json::parse(R"({"achat_id":""})")};
    // An empty id counts as none. Otherwise the window would navigate to a purchase with no id.
    EXPECT_EQ(achatDejaImporteDepuis(ConflictException(u"x"_s, blank)), std::nullopt);
    const AppErrorDetails given{.code = u"ACHAT_FACTURX_DEJA_IMPORTE"_s,
                                .extra = Json::parse(R"({"achat_id":"a9"})")};
    EXPECT_EQ(achatDejaImporteDepuis(ConflictException(u"x"_s, given)), u"a9"_s);
    // One byte over the limit: 10485761 / 1048576 is about 10.000001, which one decimal shows as
    // 10.0.
    EXPECT_EQ(messageFichierTropLourd(10485761),
              u"Ce fichier pèse 10.0 Mo : la limite est de 10 Mo. Photographiez la "
              u"facture en qualité normale ou envoyez le PDF."_s);
}

}  // namespace
}  // namespace tavik::achats
