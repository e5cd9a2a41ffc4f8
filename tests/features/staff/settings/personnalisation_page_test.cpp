// The personalisation page over the stand-in back-end: what a save sends and how the page takes
// the answer, the server's refusals, the purchase-order preview following the typing (its pause,
// its latest answer, a server or a device without it), the receipt preview and the test ticket
// sent to a printer on 127.0.0.1, and leaving with unsaved changes.

#include "core/state/current_context_providers.h"
#include "features/staff/settings/pages/settings_personnalisation_page.h"
#include "features/staff/settings/state/document_branding_controller.h"
#include "features/staff/settings/widgets/document_branding_bc_preview.h"
#include "features/staff/settings/widgets/document_branding_test_print.h"
#include "features/staff/settings/widgets/document_branding_ticket_preview.h"
#include "platform/async/one_shot.h"
#include "platform/pdf/pdf_printing.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/receipt/ticket_apercu.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

#include <utility>
#include <vector>

namespace tavik::settings {
namespace {

using test::StandInResponse;

// Page 1 drawn in a colour read from the PDF's first byte; "silent" never says whether it can,
// until the test is over.
class BrandingFakePdf final : public PdfPrinting {
  public:
    bool rasterize = true;
    bool silent = false;
    bool throwsOnDraw = false;
    int asked = 0;
    int drawn = 0;
    std::vector<OneShot<bool>> unanswered;
    bool canRasterize() override { return rasterize; }
    QCoro::Task<bool> askCanRasterize() override {
        ++asked;
        if (silent) {
            const OneShot<bool> answer;
            unanswered.push_back(answer);
            co_return co_await answer;
        }
        co_return rasterize;
    }
    QByteArray pagePng(const QByteArray& pdf, int, int) override {
        if (throwsOnDraw) {
            throw PdfPrintingError(u"no renderer"_s);
        }
        ++drawn;
        QImage image(42, 60, QImage::Format_RGB32);
        image.fill(pdf.startsWith("B") ? Qt::darkBlue : Qt::darkGreen);
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "PNG");
        return png;
    }
    void openPrintDialog(QWidget*, const QString&, const QByteArray&,
                         std::function<void(PrintOutcome)>) override {}
};

QJsonObject brandingJson(const QString& message = u"Merci à très bientôt"_s) {
    return QJsonObject{
        {"bc_logo_enabled", false},
        {"bc_footer_text", "Livraison le matin"},
        {"ticket_logo_enabled", false},
        {"ticket_footer_message", message},
        {"ticket_footer_message_transliteration", "Merci a tres bientot (serveur)"},
        {"logo_effectif_path", QJsonValue::Null},
        {"ticket_logo_bitmap_384", QString::fromLatin1(QByteArray(48 * 4, '\xff').toBase64())},
        {"ticket_logo_bitmap_576", QString::fromLatin1(QByteArray(72 * 4, '\xff').toBase64())}};
}

QJsonObject previewJson(const QByteArray& pdf) {
    return QJsonObject{{"filename", "bc.pdf"}, {"pdf_base64", QString::fromLatin1(pdf.toBase64())}};
}

const StateProvider<std::optional<DeviceModel>> brandingDeviceProvider{
    "brandingDeviceProvider", [](Ref&) { return std::optional<DeviceModel>(); }};

DeviceModel brandingTerminal(quint16 port, std::optional<qint64> paper = 80) {
    DeviceModel device;
    device.id = u"dev-1"_s;
    device.idResto = u"r1"_s;
    device.name = u"Caisse comptoir"_s;
    device.hasCaisse = true;
    device.hasReceiptPrinter = true;
    DevicePrinterConfig printer;
    printer.connectionMode = PrinterConnectionMode::network;
    printer.printerIp = u"127.0.0.1"_s;
    printer.printerPort = port;
    printer.paperWidth = paper;
    device.printerConfig = printer;
    return device;
}

class PersonnalisationPageTest : public test::SettingsScreenTest {
  protected:
    void serve(const QJsonObject& branding = brandingJson()) {
        backend.on("GET", "/document-branding/r1", StandInResponse::json(branding));
        backend.on("GET", "/document-branding/r1/preview/bon-commande",
                   StandInResponse::json(previewJson("A")));
    }
    SettingsPersonnalisationPage* open(QSize size = {1280, 900}) {
        startSettings(
            size, std::nullopt, std::nullopt,
            {pdfPrintingProvider.overrideWithValue(std::static_pointer_cast<PdfPrinting>(pdf)),
             currentDeviceProvider.overrideWith([](Ref& ref) { return ref.watch(brandingDeviceProvider); }),
             test::signedInOwnerOverride()});
        scope().read(appRouterProvider)->attach(scope());
        auto* page = place(new SettingsPersonnalisationPage(scope()));
        EXPECT_TRUE(test::waitUntil([&] { return named(u"brandingFooter"_s) != nullptr; }));
        return page;
    }
    template <class W = QWidget>
    W* named(const QString& name) {
        for (W* found : w()->findChildren<W*>(name)) {
            if (found->isVisibleTo(w())) {
                return found;
            }
        }
        return nullptr;
    }
    DocumentBrandingBcPreview* bcPreview() { return w()->findChild<DocumentBrandingBcPreview*>(); }
    void save(SettingsPersonnalisationPage* page) {
        ASSERT_TRUE(test::waitUntil([&] { return page->isDirty(); }));
        test::click(page->dirtyBar()->saveButton());
    }
    void type(const QString& field, const QString& text) {
        if (text.contains(u'\n')) {
            // Line breaks are pasted: the key simulation has no key for them.
            named<QPlainTextEdit>(field)->setPlainText(text);
        } else {
            test::replaceText(named(field), text);
        }
    }
    QJsonObject sentPut(int n = 1) {
        EXPECT_TRUE(backend.waitForRequests("PUT", "/document-branding/r1", n));
        const auto* request = backend.lastRequest("PUT", "/document-branding/r1");
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    int previews() { return backend.count("GET", "/document-branding/r1/preview/bon-commande"); }

    // A platform silent to the end answers once the screens are gone, so that its questions end.
    void TearDown() override {
        test::SettingsScreenTest::TearDown();
        for (const OneShot<bool>& answer : std::exchange(pdf->unanswered, {})) {
            answer.resolve(false);
        }
    }

    std::shared_ptr<BrandingFakePdf> pdf = std::make_shared<BrandingFakePdf>();
};

TEST_F(PersonnalisationPageTest, SavesTheChangedKeysOnlyAndTakesTheServersAnswer) {
    serve();
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return !bcPreview()->image().isNull(); }));
    EXPECT_FALSE(page->isDirty());
    // The unchanged message prints as the server converted it.
    EXPECT_EQ(page->messageAImprimer(), u"Merci a tres bientot (serveur)"_s);
    // A switch turned on and off again leaves the form clean.
    test::click(named(u"brandingTicketLogo"_s));
    test::click(named(u"brandingTicketLogo"_s));
    EXPECT_FALSE(page->isDirty());

    type(u"brandingMessage"_s, u"Merci à très bientôt !"_s);
    EXPECT_EQ(page->messageAImprimer(), u"Merci a tres bientot !"_s);
    EXPECT_NE(named(u"brandingConversionNote"_s), nullptr);
    QJsonObject answer = brandingJson(u"Merci à très bientôt !"_s);
    answer["ticket_footer_message_transliteration"] = "MERCI (serveur)";
    backend.on("PUT", "/document-branding/r1", StandInResponse::json(answer));
    save(page);
    EXPECT_EQ(sentPut(), (QJsonObject{{"ticket_footer_message", "Merci à très bientôt !"}}));
    EXPECT_EQ(waitToasts().value(0), u"Enregistré | Vos documents utilisent la nouvelle personnalisation."_s);
    ASSERT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
    EXPECT_FALSE(page->isDirty());
    EXPECT_EQ(page->messageAImprimer(), u"MERCI (serveur)"_s);
    EXPECT_EQ(scope().read(documentBrandingControllerProvider).value().ticketFooterMessageTransliteration,
              u"MERCI (serveur)"_s);

    // Trailing spaces make the footer dirty and are trimmed away; an emptied message goes as "".
    clearToasts();
    type(u"brandingFooter"_s, u"Livraison le matin   "_s);
    type(u"brandingMessage"_s, QString());
    EXPECT_EQ(page->messageAImprimer(), u"Merci et a bientot !"_s);
    save(page);
    EXPECT_EQ(sentPut(2),
              (QJsonObject{{"bc_footer_text", "Livraison le matin"}, {"ticket_footer_message", ""}}));
}

TEST_F(PersonnalisationPageTest, ChecksRefuseBeforeAnyRequest) {
    serve();
    auto* page = open();
    backend.on("PUT", "/document-branding/r1", StandInResponse::json(brandingJson()));
    type(u"brandingMessage"_s, u"un\ndeux\n\ntrois\ncinq"_s);
    EXPECT_EQ(page->validate(), u"Le message de fin du ticket ne doit pas dépasser 4 lignes."_s);
    save(page);
    EXPECT_EQ(waitToasts().value(0),
              u"Champs invalides | Le message de fin du ticket ne doit pas dépasser 4 lignes."_s);
    EXPECT_EQ(backend.count("PUT", "/document-branding/r1"), 0);
    // A trailing line break is trimmed first and does not count.
    type(u"brandingMessage"_s, u"un\ndeux\ntrois\nquatre\n"_s);
    EXPECT_EQ(page->validate(), std::nullopt);
    // An emoji counts twice: 100 of them fill the 200 allowed.
    type(u"brandingMessage"_s, QString(u"😀"_s).repeated(100));
    EXPECT_EQ(page->validate(), std::nullopt);
}

struct BrandingRefusalCase {
    const char* code;
    QString text;
};

TEST_F(PersonnalisationPageTest, ServerRefusalsKeepTheEditsAndTheBar) {
    serve();
    auto* page = open();
    const QList<BrandingRefusalCase> cases{
        {"DOCUMENT_BRANDING_MESSAGE_TROP_LONG",
         u"Le message de fin du ticket est trop long : 200 caractères et 4 lignes au maximum."_s},
        {"DOCUMENT_BRANDING_MESSAGE_INTERDIT",
         u"Ce message contient une mention que Tavik ne peut pas imprimer sur un ticket (référence à une "
         u"norme ou "
         u"à une validation officielle). Reformulez votre message."_s},
        {"DOCUMENT_BRANDING_MESSAGE_INVALIDE",
         u"Le message de fin contient des caractères que l'imprimante ne sait pas imprimer. Utilisez du "
         u"texte "
         u"simple, sans symbole ni emoji."_s},
        {"DOCUMENT_BRANDING_BAS_DE_PAGE_TROP_LONG",
         u"Le texte de bas de page du bon de commande est trop long : 600 caractères au maximum."_s},
        {"DOCUMENT_BRANDING_BAS_DE_PAGE_INTERDIT",
         u"Le texte de bas de page contient une mention que Tavik ne peut pas imprimer sur un bon de "
         u"commande "
         u"(référence à une norme ou à une validation officielle). Reformulez votre texte."_s},
        {"DOCUMENT_BRANDING_LOGO_INVALIDE",
         u"Le logo de l'établissement n'a pas pu être préparé pour l'impression. Remplacez-le dans "
         u"Paramètres ▸ "
         u"Informations par une autre image (PNG ou JPG, plutôt large que haute)."_s},
    };
    type(u"brandingMessage"_s, u"Merci NF525"_s);
    int sent = 0;
    for (const BrandingRefusalCase& c : cases) {
        clearToasts();
        backend.on(
            "PUT", "/document-branding/r1",
            StandInResponse::json(test::settingsCodeJson(QString::fromLatin1(c.code), u"Refusé."_s), 422));
        save(page);
        ASSERT_TRUE(backend.waitForRequests("PUT", "/document-branding/r1", ++sent));
        EXPECT_EQ(waitToasts().value(0), u"Enregistrement impossible | "_s + c.text) << c.code;
        ASSERT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
        EXPECT_TRUE(page->isDirty());
        EXPECT_TRUE(page->dirtyBar()->isVisible());
    }
    EXPECT_EQ(test::shownText(named(u"brandingMessage"_s)), u"Merci NF525"_s);
}

TEST_F(PersonnalisationPageTest, PreviewFollowsTheTypingAfterThePauseAndKeepsTheLatestAnswer) {
    serve();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return !bcPreview()->image().isNull(); }));
    ASSERT_EQ(previews(), 1);
    const QColor first = bcPreview()->image().pixelColor(0, 0);
    // Three letters typed one after another: a single request, 600 ms after the last one.
    for (const QString& text :
         {u"Livraison le matinA"_s, u"Livraison le matinAB"_s, u"Livraison le matinABC"_s}) {
        type(u"brandingFooter"_s, text);
        session.clock->advance(200ms);
    }
    test::flushEvents();
    EXPECT_EQ(previews(), 1);
    session.clock->advance(399ms);
    test::flushEvents();
    EXPECT_EQ(previews(), 1);
    backend.on("GET", "/document-branding/r1/preview/bon-commande",
               StandInResponse::json(previewJson("B")).heldUntilReleased());
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForHeld(1));
    const auto* asked = backend.lastRequest("GET", "/document-branding/r1/preview/bon-commande");
    EXPECT_EQ(asked->queryItem(u"bc_footer_text"_s), u"Livraison le matinABC"_s);
    EXPECT_EQ(asked->queryItem(u"bc_logo_enabled"_s), u"false"_s);
    // The former image stays while the new one loads, with the ring in the header.
    EXPECT_EQ(bcPreview()->image().pixelColor(0, 0), first);
    EXPECT_TRUE(bcPreview()->isLoading());
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return bcPreview()->image().pixelColor(0, 0) != first; }));
    test::saveSnapshot(named(u"brandingBonCommandeCard"_s), u"personnalisation_apercu_bon_commande"_s);
    test::saveSnapshot(named(u"brandingTicketsCard"_s), u"personnalisation_apercu_ticket"_s);

    // An older answer arriving after a newer one is ignored.
    int call = 0;
    backend.on("GET", "/document-branding/r1/preview/bon-commande", [&call](const test::RecordedRequest&) {
        return ++call == 1 ? StandInResponse::json(previewJson("A")).withDelay(400ms)
                           : StandInResponse::json(previewJson("B"));
    });
    type(u"brandingFooter"_s, u"Premier"_s);
    session.clock->advance(600ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/document-branding/r1/preview/bon-commande", 3));
    type(u"brandingFooter"_s, u"Second"_s);
    session.clock->advance(600ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/document-branding/r1/preview/bon-commande", 4));
    ASSERT_TRUE(test::waitUntil([&] { return !bcPreview()->isLoading(); }, 3s));
    test::runEventsFor(600ms);
    EXPECT_EQ(bcPreview()->image().pixelColor(0, 0), QColor(Qt::darkBlue));
    EXPECT_EQ(pdf->asked, 1);
}

TEST_F(PersonnalisationPageTest, ServerWithoutThePreviewSwitchesItOffAndAFailureOffersRetry) {
    serve();
    backend.on("GET", "/document-branding/r1/preview/bon-commande",
               StandInResponse::json(test::settingsCodeJson(u"BOOM"_s), 500));
    open();
    // The client tries a server error again after a pause of the clock's.
    ASSERT_TRUE(test::waitUntil([&] {
        session.clock->advance(1s);
        return bcPreview()->isFailed();
    }));
    EXPECT_NE(test::findByText(w(), u"L'aperçu n'a pas pu être chargé."_s), nullptr);
    backend.on("GET", "/document-branding/r1/preview/bon-commande",
               StandInResponse::json(test::settingsCodeJson(u"NOT_FOUND"_s), 404));
    test::click(named(u"bcPreviewRetry"_s));
    ASSERT_TRUE(test::waitUntil([&] { return bcPreview()->isUnavailable(); }));
    EXPECT_FALSE(bcPreview()->isFailed());
    test::saveSnapshot(named(u"brandingBonCommandeCard"_s), u"personnalisation_apercu_indisponible"_s);
    // Switched off for good: typing asks nothing more.
    const int asked = previews();
    type(u"brandingFooter"_s, u"Autre texte"_s);
    session.clock->advance(700ms);
    test::flushEvents();
    EXPECT_EQ(previews(), asked);
}

TEST_F(PersonnalisationPageTest, SilentRasteriserSwitchesThePreviewOffWithoutAskingTheServer) {
    serve();
    pdf->silent = true;
    open();
    test::flushEvents();
    EXPECT_FALSE(bcPreview()->isUnavailable());
    session.clock->advance(2999ms);
    test::flushEvents();
    EXPECT_FALSE(bcPreview()->isUnavailable());
    session.clock->advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return bcPreview()->isUnavailable(); }));
    EXPECT_EQ(previews(), 0);
    EXPECT_NE(test::findByText(
                  w(),
                  u"L'aperçu n'est pas disponible sur cet appareil.\nVos réglages sont bien enregistrés et "
                  u"appliqués aux bons de commande."_s),
              nullptr);
}

TEST_F(PersonnalisationPageTest, TestTicketReachesThePrinterAndAFailureIsTold) {
    serve();
    QTcpServer printer;
    ASSERT_TRUE(printer.listen(QHostAddress::LocalHost));
    QByteArray received;
    QObject::connect(&printer, &QTcpServer::newConnection, &printer, [&] {
        QTcpSocket* socket = printer.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [&, socket] { received += socket->readAll(); });
    });
    auto* page = open();
    // A personal account: no terminal, the button off and the link to the terminals.
    const QPointer block = w()->findChild<DocumentBrandingTestPrint*>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->etat(), EtatImpressionTest::sansTerminal);
    EXPECT_FALSE(block->button()->isEnabled());
    EXPECT_NE(named(u"brandingOuvrirTerminaux"_s), nullptr);

    container->update(brandingDeviceProvider,
                      std::optional<DeviceModel>(brandingTerminal(printer.serverPort(), 58)));
    test::flushEvents();
    ASSERT_TRUE(block) << "block went while the events ran";
    EXPECT_EQ(block->etat(), EtatImpressionTest::pret);
    EXPECT_EQ(page->colonnes(), 32);
    EXPECT_EQ(w()->findChild<DocumentBrandingTicketPreview*>()->apercu()->lines().isEmpty(), false);
    test::click(named(u"brandingTicketLogo"_s));
    type(u"brandingMessage"_s, u"Merci à bientôt"_s);
    // Printing leaves the page where the user was (the button keeps the focus while it prints).
    ASSERT_TRUE(block) << "block went while the events ran";
    test::scrollIntoView(block->button());
    QPointer<QScrollArea> scroll;
    for (QWidget* up = block; up && !scroll; up = up->parentWidget()) {
        scroll = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_NE(scroll, nullptr);
    const int scrolled = scroll->verticalScrollBar()->value();
    ASSERT_TRUE(block) << "block went while the events ran";
    test::click(block->button());
    ASSERT_TRUE(test::waitUntil([&] { return received.contains("TICKET DE TEST"); }));
    EXPECT_TRUE(received.contains("Merci a bientot"));
    EXPECT_EQ(waitToasts().value(0), u"Ticket de test envoyé | Vérifiez le rendu sur l'imprimante."_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return block && !block->isPrinting() && block->button()->isEnabled(); }));
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled) << "the page jumped";

    // Nobody listens any more.
    clearToasts();
    const quint16 port = printer.serverPort();
    printer.close();
    container->update(brandingDeviceProvider, std::optional<DeviceModel>(brandingTerminal(port)));
    test::flushEvents();
    ASSERT_TRUE(block) << "block went while the events ran";
    test::click(block->button());
    EXPECT_EQ(
        waitToasts().value(0),
        u"Échec : vérifiez l'imprimante | L'imprimante est introuvable ou injoignable. Vérifiez qu'elle est "
        u"allumée et connectée."_s);
    ASSERT_TRUE(block) << "block went while the events ran";
    EXPECT_FALSE(block->isPrinting());
}

TEST_F(PersonnalisationPageTest, GoingToTheInformationPageAsksFirstWhenDirty) {
    serve();
    open();
    type(u"brandingFooter"_s, u"Autre bas de page"_s);
    test::flushEvents();
    test::click(named(u"brandingAllerInformations"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_NE(test::findByText(topModal(), u"Quitter sans sauvegarder ?"_s), nullptr);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(test::shownText(named(u"brandingFooter"_s)), u"Autre bas de page"_s);
    EXPECT_NE(scope().read(appRouterProvider)->router().location(), RouteNames::staffParametresInformations);
    test::click(named(u"brandingAllerInformations"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Quitter sans sauvegarder"_s));
    EXPECT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() ==
               RouteNames::staffParametresInformations;
    }));
}

TEST_F(PersonnalisationPageTest, AnAnswerForTheFormerEstablishmentIsNotHeld) {
    serve();
    QJsonObject other = brandingJson(u"Bienvenue au Comptoir"_s);
    other["ticket_footer_message_transliteration"] = "Bienvenue au Comptoir";
    backend.on("GET", "/document-branding/r2", StandInResponse::json(other));
    backend.on("GET", "/document-branding/r2/preview/bon-commande", StandInResponse::json(previewJson("A")));
    auto* page = open();
    backend.on("PUT", "/document-branding/r1",
               StandInResponse::json(brandingJson(u"Message de r1"_s)).heldUntilReleased());
    type(u"brandingMessage"_s, u"Message de r1"_s);
    save(page);
    ASSERT_TRUE(backend.waitForHeld(1));
    switchResto(u"r2"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::shownText(named(u"brandingMessage"_s)) == u"Bienvenue au Comptoir"_s; }));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
    EXPECT_EQ(scope().read(documentBrandingControllerProvider).value().ticketFooterMessage,
              u"Bienvenue au Comptoir"_s);
    EXPECT_EQ(test::shownText(named(u"brandingMessage"_s)), u"Bienvenue au Comptoir"_s);
}

TEST_F(PersonnalisationPageTest, LaysOutAtBothWidths) {
    serve();
    open({390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return !bcPreview()->image().isNull(); }));
    test::saveSnapshot(w(), u"personnalisation_390"_s);
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::settings
