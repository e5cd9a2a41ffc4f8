// The vault's upload, preview and properties sheets over the stand-in back-end.

#include "features/staff/comptabilite/sheets/legacy_document_apercu_sheet.h"
#include "features/staff/comptabilite/sheets/legacy_document_proprietes_sheet.h"
#include "features/staff/comptabilite/sheets/legacy_document_upload_sheet.h"

#include "core/utils/json.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/zoomable_image_view.h"
#include "support/async_test.h"
#include "support/comptabilite/legacy_documents_fixtures.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Opens the vault's three sheets in a test window and works them as a user would, by clicks and
// typed text. A launched coroutine shows the sheet, opened() waits for it on top of the modal
// stack, and the checks then read the toasts, the recorded HTTP requests and the calls kept by the
// recording OS services. Sheets can be deleted while events run, so most are held in a QPointer
// and tested again after each wait. A sheet must be closed and gone before the next one opens,
// because opened() looks only at the top modal.
LegacyDocument legacySheetDocument(const QString& id, const QString& mime, QJsonObject changes = {}) {
    QJsonObject json = test::legacyDocumentJson(id, u"Photo de la caisse"_s, u"AUTRE"_s, mime);
    // The changes are applied over the fixture's values, key by key, so a test can null or replace
    // a single field. The result still goes through the strict reader, and a change of the wrong
    // kind throws here.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        json.insert(it.key(), it.value());
    }
    return LegacyDocument::fromJson(Json::parse(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// Makes a real PNG of 120 by 80 pixels, a size the preview test can recognise after decoding.
QByteArray legacySheetPng() {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device already open for writing. The buffer writes straight into bytes,
    // which is declared first so that it outlives the buffer.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class LegacyDocumentsSheetsTest : public test::StaffScreenTest {
  protected:
    // Must run before the other helpers, which rely on the window and scope it starts. The clock
    // is set to 15 March 2026 at 10:00, and the recorder replaces the OS services, so file
    // picking, the clipboard and opened links can be driven and read by the test.
    void startSheets(QSize size = {1280, 900}, PermissionSet droits = {PermissionCode::archiveList}) {
        start(std::move(droits), size, QDateTime(QDate(2026, 3, 15), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))});
    }
    // Returns null when no sheet of type S reaches the top in time. The content is looked up again
    // after the wait, as the predicate only reports that it was there.
    template <class S>
    S* opened() {
        if (!test::waitUntil([&] { return topModal() && qobject_cast<S*>(topModal()->content()); })) {
            return nullptr;
        }
        return qobject_cast<S*>(topModal()->content());
    }
    // The coroutine is launched without being awaited, because it lasts as long as the sheet is
    // open; awaiting it here would block the test.
    LegacyDocumentApercuSheet* apercu(const LegacyDocument& document) {
        launch(w(), showLegacyDocumentApercuSheet(scope(), w(), document));
        return opened<LegacyDocumentApercuSheet>();
    }
    // Keeps the order of the calls and ignores other recorded OS calls, such as clipboard or file
    // picking.
    QStringList opens() {
        QStringList out;
        for (const auto& call : os->calls()) {
            if (call.name == u"openUrl"_s) {
                out << call.arguments.first();
            }
        }
        return out;
    }

    // Shared between the test and the provider override, so what the sheets do through the
    // provider can be read here.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
};

TEST_F(LegacyDocumentsSheetsTest, UploadChecksTheFormFirstAndKeepsItWhenTheServerRefuses) {
    QTemporaryDir dossier;
    // The long name puts the layout under strain for the clipping check further down.
    const QString chemin = dossier.filePath(u"releve_decembre_2021_tres_long_nom_de_fichier_exporte.pdf"_s);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // Fifteen characters but 16 bytes, since "é" takes two in UTF-8; the sheet must later show "16
    // o", the size in bytes.
    fichier.write("%PDF-1.4 relevé");
    fichier.close();
    backend.on("POST", "/legacy-documents/upload",
               StandInResponse::json(test::legacyErrorJson(u"LEGACY_DOCUMENT_TROP_VOLUMINEUX"_s), 413));
    startSheets();
    bool importe = true;
    // The result arrives only when the sheet closes, so the variable captured by reference has to
    // stay in scope until then.
    launch(w(), [this, &importe]() -> QCoro::Task<> {
        auto feuille = showLegacyDocumentUploadSheet(scope(), w(), u"r1"_s);
        importe = co_await feuille;
    });
    // The pointer becomes null by itself if the sheet is deleted, which turns a use after deletion
    // into a readable assertion.
    const QPointer sheet = opened<LegacyDocumentUploadSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->typeList()->count(), 17);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // No type is chosen in advance, so the user has to pick one.
    EXPECT_EQ(sheet->typeList()->currentIndex(), -1);

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->importButton());
    // With the whole form blank, the missing file is the one reported first.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Import | Sélectionnez un fichier."_s); }));

    // The answer has to be queued before the click, since the recorder stands in for a dialog
    // nobody can operate.
    os->queuePickedFiles({chemin});
    ASSERT_TRUE(test::clickText(w(), u"Choisir un fichier"_s));
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->fichier().has_value(); }));
    ASSERT_EQ(os->lastOpenOptions()->filters.size(), 1);
    // Only patterns already in lower case are compared, so upper-case variants in the filter do
    // not affect the check.
    QStringList enMinuscules;
    for (const QString& motif : os->lastOpenOptions()->filters.first().patterns) {
        if (motif == motif.toLower()) {
            enMinuscules << motif;
        }
    }
    EXPECT_EQ(enMinuscules, (QStringList{u"*.pdf"_s, u"*.zip"_s, u"*.csv"_s, u"*.txt"_s, u"*.xml"_s,
                                         u"*.xls"_s, u"*.xlsx"_s, u"*.png"_s, u"*.jpg"_s, u"*.jpeg"_s}));
    ASSERT_TRUE(test::waitForText(w(), u"16 o"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    sheet->typeList()->setCurrentIndex(12);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is sent by hand for the sheet to register the type.
    Q_EMIT sheet->typeList()->activated(12);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The file and type are now set, so the check reaches the title. Three spaces must count as no
    // title.
    test::typeText(sheet->titre(), u"   "_s);
    test::click(sheet->importButton());
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Import | Saisissez un titre."_s); }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The outer spaces are there on purpose: the field keeps them after the refusal, while the
    // part sent holds "Relevé décembre". The blank publisher typed next must give no part at all.
    test::replaceText(sheet->titre(), u"  Relevé décembre  "_s);
    test::typeText(sheet->editeur(), u"   "_s);
    test::saveSnapshot(w(), u"coffre_import"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->importButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Import | Fichier trop volumineux. Réduisez sa taille et réessayez."_s);
    }));
    // The toast can show before the sheet has finished its work, so the end of the busy state is
    // awaited separately.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->isBusy(); }));
    // A refusal leaves the same sheet on top with file, type and title intact, so the user can try
    // again without filling it in anew.
    EXPECT_EQ(topModal()->content(), sheet);
    EXPECT_TRUE(sheet->fichier().has_value());
    EXPECT_EQ(sheet->type(), LegacyDocumentType::relevePaiement);
    EXPECT_EQ(sheet->titre()->text(), u"  Relevé décembre  "_s);
    QStringList parts;
    for (const auto& part : backend.lastRequest("POST", "/legacy-documents/upload")->multipart()) {
        parts << part.name + u'=' + (part.fileName.isEmpty() ? QString::fromUtf8(part.body) : part.fileName);
    }
    // Four parts only: the blank publisher, the period and the notes were never given a value
    // worth sending.
    EXPECT_EQ(parts, (QStringList{u"file=releve_decembre_2021_tres_long_nom_de_fichier_exporte.pdf"_s,
                                  u"id_resto=r1"_s, u"type=RELEVE_PAIEMENT"_s, u"titre=Relevé décembre"_s}));

    // The next click sends the same form again with nothing retyped; only the server's answer has
    // changed.
    backend.on("POST", "/legacy-documents/upload",
               StandInResponse::json(test::legacyDocumentJson(u"d9"_s), 201));
    // Reset so that the wait below can be satisfied only by the sheet returning true after this
    // import.
    importe = false;
    test::click(sheet->importButton());
    // The caller learns the outcome once the closed sheet's awaiting code resumes, which may be a
    // turn after the sheet left the stack.
    ASSERT_TRUE(test::waitUntil([&] { return importe; }));
    EXPECT_EQ(topModal(), nullptr);
}

TEST_F(LegacyDocumentsSheetsTest, APreviewShowsImagesAndSaysWhyOthersAreNot) {
    // The wildcard answers the link request for every document in this test, since a sheet
    // preloads its link on opening.
    backend.on("GET", "/legacy-documents/*/download-url",
               StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/doc"}}));
    backend.on("GET", "/legacy-documents/png/content", StandInResponse::bytes(legacySheetPng(), "image/png"));
    startSheets();

    // A PDF asks for no content.
    const QPointer pdf = apercu(legacySheetDocument(u"pdf"_s, u"application/pdf"_s));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->etat(), EtatApercu::formatNonApercevable);
    ASSERT_TRUE(test::waitForText(w(), u"Ce format s'ouvre dans votre application par défaut."_s));
    // The date is ten years after the end of the fixture's period, 31/12/2019.
    EXPECT_NE(test::findByText(w(), u"Conservation 10 ans · supprimable à partir du 31/12/2029"_s), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return pdf && pdf->adressePrechargee().has_value(); }));
    // Checked after the preloaded link has arrived, which leaves an unwanted content request time
    // to be recorded.
    EXPECT_EQ(backend.count("GET", "/legacy-documents/pdf/content"), 0);
    closeTavikModal(pdf);
    // All previews share one type, so a sheet still on the stack would satisfy the next opened()
    // and the test would work on the wrong document.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // A MIME type in capitals is an image.
    const QPointer image = apercu(legacySheetDocument(u"png"_s, u"IMAGE/PNG"_s));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return image && image->etat() == EtatApercu::image; }));
    auto* vue = qobject_cast<ZoomableImageView*>(image->zone());
    ASSERT_NE(vue, nullptr);
    // The view must hold the decoded image at its own size, not a version scaled to fit the sheet.
    EXPECT_EQ(vue->image().size(), QSize(120, 80));
    EXPECT_NE(test::findByText(w(), u"Autre · fec_2019.pdf · 3 Mo"_s), nullptr);
    test::saveSnapshot(w(), u"coffre_apercu_image"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    closeTavikModal(image);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // Too large: no retry. Empty: the failure card, whose retry asks again.
    backend.on("GET", "/legacy-documents/gros/content", StandInResponse::empty(413));
    // The 413 has no body, so the state has to follow from the status alone, without an error
    // code.
    const QPointer gros = apercu(legacySheetDocument(u"gros"_s, u"image/jpeg"_s));
    ASSERT_TRUE(test::waitUntil([&] { return gros && gros->etat() == EtatApercu::tropVolumineux; }));
    EXPECT_NE(test::findByText(
                  w(), u"Document trop volumineux pour l'aperçu — utilisez « Ouvrir / télécharger »."_s),
              nullptr);
    // Asking again would meet the same limit, so this state offers opening the document and no
    // retry.
    EXPECT_EQ(test::findByText<QPushButton>(w(), u"Réessayer"_s), nullptr);
    closeTavikModal(gros);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    backend.on("GET", "/legacy-documents/vide/content", StandInResponse::empty(200));
    // The client returns an empty array for this answer without throwing; the sheet itself must
    // treat zero bytes as a failure.
    const QPointer vide = apercu(legacySheetDocument(u"vide"_s, u"image/png"_s));
    ASSERT_TRUE(test::waitUntil([&] { return vide && vide->etat() == EtatApercu::echec; }));
    ASSERT_TRUE(
        test::waitForText(w(), u"L'aperçu n'a pas pu être chargé. Réessayez, ou ouvrez le document."_s));
    // Replaced before the click, so that the retry receives these bytes and not another empty
    // answer.
    backend.on("GET", "/legacy-documents/vide/content", StandInResponse::bytes("pas une image", "image/png"));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    // One request from opening the sheet and one from the retry make two.
    ASSERT_TRUE(backend.waitForRequests("GET", "/legacy-documents/vide/content", 2));
    // Bytes that do not decode: still the failure card, with its retry.
    ASSERT_TRUE(test::waitUntil([&] { return vide && vide->etat() == EtatApercu::image; }));
    // The state is image because bytes did arrive; the decoding failure shows only in what the
    // zone displays. That is why the test looks for the retry text and then checks that no image
    // view was made.
    ASSERT_TRUE(test::waitForText(w(), u"Réessayer"_s));
    ASSERT_TRUE(vide) << "vide went while the events ran";
    EXPECT_EQ(qobject_cast<ZoomableImageView*>(vide->zone()), nullptr);
}

TEST_F(LegacyDocumentsSheetsTest, OpeningUsesThePreloadedLinkOrAsksForOne) {
    // Holding the answer opens a window in which the sheet is usable but its preloaded link has
    // not come yet.
    backend.on("GET", "/legacy-documents/pdf/download-url",
               StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/pdf"}})
                   .heldUntilReleased());
    startSheets();
    const QPointer sheet = apercu(legacySheetDocument(u"pdf"_s, u"application/pdf"_s));
    ASSERT_NE(sheet, nullptr);
    // This first held request is the preload. The click below must add a second one instead of
    // waiting for it.
    ASSERT_TRUE(backend.waitForHeld(1));
    // Before the preloaded link: a request of its own.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->openButton());
    ASSERT_TRUE(backend.waitForHeld(2));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The button stays disabled during its own request, so a second click cannot open the document
    // twice.
    EXPECT_FALSE(sheet->openButton()->isEnabled());
    backend.releaseHeld();
    // Releasing answers both requests, yet only one address is opened: the preload stores its link
    // and opens nothing.
    ASSERT_TRUE(test::waitUntil(
        [&] { return sheet && opens().size() == 1 && sheet->adressePrechargee().has_value(); }));
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->openButton()->isEnabled(); }));
    EXPECT_EQ(opens().first(), u"https://stockage.example/pdf"_s);
    // Then the preloaded link, without a request.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->openButton());
    ASSERT_TRUE(test::waitUntil([&] { return opens().size() == 2; }));
    // Still the preload and the first click; a third request would mean the second click had
    // ignored the stored link.
    EXPECT_EQ(backend.count("GET", "/legacy-documents/pdf/download-url"), 2);
    closeTavikModal(sheet);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // An address that is not https is not opened.
    backend.on("GET", "/legacy-documents/http/download-url",
               StandInResponse::json(QJsonObject{{"download_url", "http://stockage.example/http"}}));
    const QPointer http = apercu(legacySheetDocument(u"http"_s, u"application/pdf"_s));
    // The http address is stored like any other, so the refusal comes at opening time and not when
    // the link is received.
    ASSERT_TRUE(test::waitUntil([&] { return http && http->adressePrechargee().has_value(); }));
    test::click(http->openButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Ouverture impossible | Aucune application n'a pu ouvrir ce document."_s);
    }));
    ASSERT_TRUE(http) << "http went while the events ran";
    // A failed opening must give the button back, or the sheet could not be used for another try.
    EXPECT_TRUE(http->openButton()->isEnabled());
    closeTavikModal(http);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // The terms withdrawn: the link is refused with their message.
    backend.on("GET", "/legacy-documents/refus/download-url",
               StandInResponse::json(test::legacyErrorJson(u"LEGACY_DISCLAIMER_NOT_ACCEPTED"_s), 403));
    auto* refus = apercu(legacySheetDocument(u"refus"_s, u"application/pdf"_s));
    // The server refuses every link request for this document, so no address can be stored and the
    // click has to report the 403 itself. Its error code is what selects the message about the
    // terms.
    test::click(refus->openButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Ouverture impossible | Vous devez accepter les conditions d'utilisation du coffre d'archives."_s);
    }));
}

TEST_F(LegacyDocumentsSheetsTest, PropertiesListEveryFactAndCopyTheRawFingerprint) {
    startSheets();
    // Covers two kinds of missing value, null for the publisher and only spaces for the depositor
    // and the notes.
    const LegacyDocument sansRien = legacySheetDocument(
        u"d1"_s, u"image/png"_s,
        QJsonObject{{"editeur_origine", QJsonValue()}, {"uploaded_by_nom", "  "}, {"notes", "   "}});
    // The false withholds the download, so the empty callback is never needed here.
    launch(w(), showLegacyDocumentProprietesSheet(scope(), w(), sansRien, false, {}));
    ASSERT_NE(opened<LegacyDocumentProprietesSheet>(), nullptr);
    for (const QString& texte :
         {u"Propriétés du document"_s, u"Type"_s, u"Autre"_s, u"Période couverte"_s, u"01/2019 → 12/2019"_s,
          u"Déposé le"_s, u"05/03/2024 à 09h07"_s, u"Format"_s, u"image/png"_s, u"Taille"_s, u"3 Mo"_s,
          u"Empreinte SHA-256"_s, u"0123456789abcdef 0123456789abcdef 0123456789abcdef 0123456789abcdef"_s,
          u"10 ans"_s, u"31/12/2029"_s,
          u"Empreinte calculée à l'import sur les octets d'origine (LPF art. A102 B-2)."_s}) {
        EXPECT_NE(test::findByText(w(), texte), nullptr) << texte.toStdString();
    }
    // One dash for the null publisher and one for the blank depositor. Blank notes get no dash, as
    // their whole row is left out.
    EXPECT_EQ(test::findAllByText(w(), u"—"_s).size(), 2);
    EXPECT_EQ(test::findByText(w(), u"Notes"_s), nullptr);
    EXPECT_EQ(test::findByText<QPushButton>(w(), u"Télécharger"_s), nullptr);
    test::click(test::findByName<QWidget>(w(), u"legacyProprietesCopier"_s));
    // The fingerprint is displayed in groups, but the clipboard must get the 64 digits without
    // spaces, ready to compare with another tool's output.
    EXPECT_EQ(os->clipboardText(), u"0123456789abcdef"_s.repeated(4));
    EXPECT_TRUE(
        toasts().contains(u"Empreinte copiée | L'empreinte SHA-256 est dans votre presse-papiers."_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(w(), u"Fermer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // With the right: "Télécharger" closes first, then downloads.
    bool fermeAvant = false;
    bool telecharge = false;
    // The callback notes the state of the modal stack at the moment it runs. A sheet that is gone
    // or already closing counts as closed, since it may stay on the stack for a while as it
    // closes.
    launch(w(), showLegacyDocumentProprietesSheet(
                    scope(), w(), legacySheetDocument(u"d2"_s, u"application/pdf"_s), true, [&] {
                        telecharge = true;
                        fermeAvant = topModal() == nullptr || topModal()->isClosing();
                    }));
    ASSERT_NE(opened<LegacyDocumentProprietesSheet>(), nullptr);
    ASSERT_TRUE(test::waitForText(w(), u"Export avant migration"_s));
    test::saveSnapshot(w(), u"coffre_proprietes"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(w(), u"Télécharger"_s));
    ASSERT_TRUE(test::waitUntil([&] { return telecharge; }));
    // Read only after the callback has run; before that it would still hold its initial false.
    EXPECT_TRUE(fermeAvant);
}

}  // namespace
}  // namespace tavik::comptabilite
