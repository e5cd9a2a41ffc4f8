// The document previews: which view a file gets, a PDF's pages kept for the same bytes, the
// fallbacks, a stored document by content, by address or failing, and the replacement question.

#include "shared/widgets/document_apercu/document_apercu.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/widgets/document_apercu/confirmer_remplacement_piece_jointe.h"
#include "features/staff/achats/factures/widgets/document_apercu/document_apercu_distant.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/pdf/pdf_pages_view.h"
#include "shared/widgets/zoomable_image_view.h"
#include "support/pdf_samples.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Checks how a document's bytes, name and type become a preview, first through the plain function
// that picks the view, then through the widgets. The fixture starts a session whose system
// services only record calls, so opening an address can be asserted without leaving the test.
// Previews of stored documents go through a download answer for document d1, which a test
// registers before building the widget. Work that finishes later, such as reading PDF pages or
// downloading, is waited for by polling a condition.
TEST(DocumentApercuGenreTest, TheMimeTypeThenTheNameChooseTheView) {
    struct ApercuGenreCase {
        QString nom;
        std::optional<QString> mime;
        GenreApercu attendu;
    };
    // Case is ignored in the extension and in the type alike. A name without an extension relies
    // on the type, as "sans-extension" with image/heic gives an image, and with no type the
    // extension decides alone.
    const QList<ApercuGenreCase> cases{
        {u"FACTURE.PDF"_s, std::nullopt, GenreApercu::pdf},
        {u"scan"_s, u"Application/PDF"_s, GenreApercu::pdf},
        {u"photo.webp"_s, std::nullopt, GenreApercu::image},
        {u"ticket.JPEG"_s, std::nullopt, GenreApercu::image},
        {u"sans-extension"_s, u"image/heic"_s, GenreApercu::image},
        {u"notes.docx"_s, std::nullopt, GenreApercu::autre},
        {u"notes.docx"_s, u"application/vnd.openxmlformats"_s, GenreApercu::autre},
    };
    for (const ApercuGenreCase& c : cases) {
        // A single byte is enough as content, since the choice does not look into it; it only has
        // to be non-empty.
        EXPECT_EQ(genreApercu("x", c.nom, c.mime), c.attendu) << c.nom.toStdString();
    }
    // Having no bytes comes before everything else, even when the name and the type both say PDF.
    EXPECT_EQ(genreApercu({}, u"a.pdf"_s, u"application/pdf"_s), GenreApercu::vide);
}

class DocumentApercuTest : public test::StaffScreenTest {
  protected:
    void demarrer(QSize size = {1280, 900}) {
        // The recorder is created before the session because it is handed over as an override. The
        // test keeps the same shared object and can therefore read the calls made by the widgets.
        os = std::make_shared<RecordingOsServices>();
        start({PermissionCode::achatsRead}, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    }
    // A page-sized frame holding the preview, as the entry form's panel does.
    template <typename W>
    W* cadre(W* apercu) {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // The layout makes the page the parent of the preview, so placing the page is enough. The
        // caller gets its own typed pointer back rather than the frame.
        column->addWidget(apercu, 1);
        place(page);
        return apercu;
    }
    static bool pagesLues(DocumentApercu* apercu) {
        // There is no pages view when the preview shows something else, hence the null check
        // before the state is read.
        return apercu->pages() && apercu->pages()->state() == PdfPagesView::State::shown;
    }
    void repondre(const QJsonObject& download) {
        backend.on("GET", "/documents-stock/d1/download", StandInResponse::json(download));
    }

    std::shared_ptr<RecordingOsServices> os;
};

// The base answer carries neither content nor address; each test adds what it is about. A key
// given in the extra object replaces the base value of the same name.
QJsonObject apercuTelechargement(const QJsonObject& extra) {
    QJsonObject json{{"id", "d1"},
                     {"nom_original", "facture-metro.pdf"},
                     {"nom_fichier", "d1.pdf"},
                     {"mime_type", "application/pdf"},
                     {"taille_octets", 2048}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        json.insert(it.key(), it.value());
    }
    return json;
}

TEST_F(DocumentApercuTest, APdfShowsItsPagesAndKeepsThemForTheSameBytes) {
    demarrer();
    const QByteArray pdf = test::samplePdf(2);
    auto* apercu = cadre(new DocumentApercu(pdf, u"FACTURE.PDF"_s, std::nullopt));
    ASSERT_TRUE(test::waitUntil([&] { return pagesLues(apercu); }));
    EXPECT_EQ(apercu->pages()->pageCount(), 2);
    // Both the view and the source behind it are remembered, as a view that stays but reads its
    // document again would otherwise go unnoticed.
    const QPointer<PdfPagesView> pages = apercu->pages();
    const PdfRasteriser* source = pages->source();
    test::saveSnapshot(w(), u"document_apercu_pdf_1280"_s);
    test::expectNothingClipped(w());

    // Built again with the same buffer: the pages stay as read.
    apercu->setDocument(pdf, u"FACTURE.PDF"_s, u"application/pdf"_s);
    // The type went from absent to application/pdf in that call, which must not cause a new
    // reading either. Events run first so that a delayed rebuild would show in the comparison.
    test::flushEvents();
    EXPECT_EQ(apercu->pages(), pages);
    EXPECT_EQ(apercu->pages()->source(), source);
    // Equal content in another buffer is read again.
    apercu->setDocument(QByteArray(pdf.constData(), pdf.size()), u"FACTURE.PDF"_s, std::nullopt);
    // This constructor makes a deep copy, so the bytes are equal but the buffer is not. What
    // counts for keeping the pages is the buffer, not a comparison of contents.
    EXPECT_NE(apercu->pages(), pages);
    ASSERT_TRUE(test::waitUntil([&] { return pagesLues(apercu); }));
}

TEST_F(DocumentApercuTest, AnImageZoomsAndWhatCannotBeReadShowsItsName) {
    demarrer({390, 844});
    auto* apercu = cadre(new DocumentApercu(test::samplePng(60, 40), u"ticket.png"_s, u"image/png"_s));
    ASSERT_TRUE(apercu->findChild<ZoomableImageView*>());
    EXPECT_EQ(apercu->findChild<ZoomableImageView*>()->maxScale(), 6.0);
    test::expectNothingClipped(w());

    struct ApercuRepliCase {
        QByteArray octets;
        QString nom;
    };
    // In order: a damaged PDF, an image that cannot be decoded, a kind without a view and a file
    // without bytes. All end in the same fallback.
    const QList<ApercuRepliCase> cases{{"%PDF-1.4\nabimé", u"scan.PDF"_s},
                                       {"pas une image", u"photo.webp"_s},
                                       {"PK\x03\x04", u"notes.docx"_s},
                                       {{}, u"vide.pdf"_s}};
    for (const ApercuRepliCase& c : cases) {
        apercu->setDocument(c.octets, c.nom, std::nullopt);
        EXPECT_TRUE(test::waitUntil([&] {
            // One preview serves all the cases, so the fallback of the previous case may still be
            // on screen. Requiring the name of the current file and no pages view makes sure the
            // new document was handled.
            return apercu->findChild<QWidget*>(u"documentApercuRepli"_s) &&
                   test::findByText(apercu, c.nom) != nullptr && !apercu->pages();
        })) << c.nom.toStdString();
    }
}

TEST_F(DocumentApercuTest, AStoredDocumentShownFromItsContent) {
    demarrer();
    repondre(apercuTelechargement({{"file_base64", QString::fromLatin1(test::samplePdf(1).toBase64())}}));
    auto* distant = cadre(new DocumentApercuDistant(scope(), u"d1"_s));
    // The inner preview appears only after the download, and its pages are read later still. It is
    // looked up anew on every pass because it does not exist at first.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* apercu = distant->findChild<DocumentApercu*>();
        return apercu && pagesLues(apercu);
    }));
    test::saveSnapshot(w(), u"document_apercu_distant_1280"_s);
    test::expectNothingClipped(w());
}

TEST_F(DocumentApercuTest, AStoredDocumentWithAnAddressIsOfferedToOpen) {
    demarrer();
    // Both an address and readable content are served: the address wins, and no inner preview is
    // built.
    repondre(apercuTelechargement({{"download_url", "https://127.0.0.1/d1.pdf"},
                                   {"file_base64", QString::fromLatin1(test::samplePdf(1).toBase64())}}));
    auto* distant = cadre(new DocumentApercuDistant(scope(), u"d1"_s));
    ASSERT_TRUE(test::waitForText(distant, u"Ouvrir le document"_s));
    EXPECT_TRUE(test::findByText(distant, u"facture-metro.pdf"_s));
    EXPECT_FALSE(distant->findChild<DocumentApercu*>());
    test::clickText(distant, u"Ouvrir le document"_s);
    // Taking the last element of an empty list is invalid, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(os->calls().isEmpty());
    EXPECT_EQ(os->calls().last().name, u"openUrl"_s);
    EXPECT_EQ(os->calls().last().arguments.value(0), u"https://127.0.0.1/d1.pdf"_s);

    // From now on the recorder reports that opening failed, which must reach the user as a toast.
    os->setOpenSucceeds(false);
    test::clickText(distant, u"Ouvrir le document"_s);
    EXPECT_TRUE(test::waitUntil(
        [&] { return toasts().join(u'\n').contains(u"Aucune application n'a pu ouvrir ce document"_s); }));
    test::expectNothingClipped(w());
}

TEST_F(DocumentApercuTest, AStoredDocumentWithoutUsableContentShowsItsName) {
    demarrer();
    // None of these payloads can be turned into a document; the last one is not valid base64. The
    // name still appears, without a button to open it.
    for (const QJsonObject& extra : {QJsonObject{}, QJsonObject{{"file_base64", ""}},
                                     QJsonObject{{"file_base64", "@@pas du base64@@"}}}) {
        repondre(apercuTelechargement(extra));
        auto* distant = cadre(new DocumentApercuDistant(scope(), u"d1"_s));
        EXPECT_TRUE(test::waitForText(distant, u"facture-metro.pdf"_s));
        EXPECT_FALSE(distant->findChild<DocumentApercu*>());
        EXPECT_FALSE(test::findByText(distant, u"Ouvrir le document"_s));
        // The provider is dropped before the next payload, so that the next preview asks again
        // instead of reusing the previous result.
        scope().invalidate(documentApercuProvider(u"d1"_s));
    }
}

TEST_F(DocumentApercuTest, AFailedDownloadIsTriedAgain) {
    demarrer();
    backend.on("GET", "/documents-stock/d1/download",
               StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    auto* distant = cadre(new DocumentApercuDistant(scope(), u"d1"_s));
    ASSERT_TRUE(test::waitForText(distant, u"L'aperçu n'a pas pu être chargé."_s));
    test::expectNothingClipped(w());
    // The working answer replaces the 403 before the retry; the count of two below covers the
    // failed request and the new one.
    repondre(apercuTelechargement({{"file_base64", QString::fromLatin1(test::samplePdf(1).toBase64())}}));
    test::clickText(distant, u"Réessayer"_s);
    ASSERT_TRUE(backend.waitForRequests("GET", "/documents-stock/d1/download", 2));
    EXPECT_TRUE(test::waitUntil([&] { return distant->findChild<DocumentApercu*>() != nullptr; }));
}

TEST_F(DocumentApercuTest, ReplacingTheAttachmentIsAskedFirst) {
    demarrer();
    place(new QWidget);
    for (const bool oui : {true, false}) {
        // The outer optional tells whether the question has been answered at all, the inner one is
        // the answer itself, which may be empty.
        std::optional<std::optional<bool>> reponse;
        // The lambda captures nothing and takes its data as parameters: these are copied into the
        // coroutine frame, whereas captures would vanish with the temporary lambda at the first
        // suspension.
        launch(w(), [](QWidget* context, std::optional<std::optional<bool>>* out) -> QCoro::Task<> {
            auto asking = askPieceJointeReplacement(context);
            *out = co_await asking;
        }(w(), &reponse));
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        const QPointer carte = topModal()->findChild<ConfirmerRemplacementPieceJointe*>();
        ASSERT_TRUE(carte);
        EXPECT_TRUE(test::findByText(carte, u"Remplacer la pièce jointe ?"_s));
        if (oui) {
            test::saveSnapshot(w(), u"remplacer_piece_jointe_1280"_s);
            test::expectNothingClipped(w());
        }
        ASSERT_TRUE(carte) << "carte went while the events ran";
        auto* footer = carte->dialog()->footer();
        test::click(oui ? footer->primaryButton() : footer->cancelButton());
        // The coroutine writes into a local of this pass, so the pass must not end before the
        // answer is there. Cancelling gives false, not an empty answer.
        ASSERT_TRUE(test::waitUntil([&] { return reponse.has_value(); }));
        EXPECT_EQ(*reponse, std::optional<bool>(oui));
    }
}

}  // namespace
}  // namespace tavik::achats
