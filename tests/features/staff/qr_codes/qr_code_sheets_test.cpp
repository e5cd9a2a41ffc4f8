// The QR code sheets as real widgets over the stand-in back-end: the detail sheet and its
// lifecycle, scan-and-assign, the table's codes sheet and the printable sheets with their preview.

#include "features/staff/qr_codes/sheets/infos_qr_sheet.h"
#include "features/staff/qr_codes/sheets/link_qr_code_sheet.h"
#include "features/staff/qr_codes/sheets/pdf_export_sheet.h"
#include "features/staff/qr_codes/sheets/scan_assign_sheet.h"
#include "platform/async/launch.h"
#include "platform/async/one_shot.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/pdf/pdf_printing.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>

#include <utility>
#include <vector>

namespace tavik::qr_codes {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

QJsonObject sheetCode(const QString& id, const QString& label, const char* state, const char* table = nullptr,
                      int num = 0) {
    return QJsonObject{{"id", id},
                       {"token", QString(u"TK-"_s + id)},
                       {"state", state},
                       {"id_resto", "r1"},
                       {"label", label},
                       {"current_table_id", table ? QJsonValue(table) : QJsonValue()},
                       {"current_table_num", num}};
}

QrCode sheetQr(const char* state, const char* table, int num) {
    return QrCode::fromJson(Json::parse(QJsonDocument(sheetCode(u"q1"_s, u"Table-0004"_s, state, table, num))
                                            .toJson(QJsonDocument::Compact)));
}

// Draws page 1 of "A" in red and of anything else in blue; records what it was asked.
class SheetsFakePdfPrinting final : public PdfPrinting {
  public:
    bool rasterize = true;
    bool printable = true;
    int pagesDrawn = 0;
    QStringList printed;
    // Never says whether it can draw a page, until the test is over.
    bool silent = false;
    int asked = 0;
    std::vector<OneShot<bool>> unanswered;
    bool canRasterize() override { return rasterize && !silent; }
    QCoro::Task<bool> askCanRasterize() override {
        ++asked;
        if (silent) {
            const OneShot<bool> answer;
            unanswered.push_back(answer);
            co_return co_await answer;
        }
        co_return rasterize;
    }
    QByteArray pagePng(const QByteArray& pdf, int, int dpi) override {
        ++pagesDrawn;
        lastDpi = dpi;
        QImage image(21, 30, QImage::Format_RGB32);
        image.fill(pdf == "A" ? Qt::red : Qt::blue);
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "PNG");
        return png;
    }
    void openPrintDialog(QWidget*, const QString& name, const QByteArray&,
                         std::function<void(PrintOutcome)> done) override {
        if (!printable) {
            throw PdfPrintingError(u"no dialog"_s);
        }
        printed << name;
        whenClosed = std::move(done);
    }
    // What the print dialog tells once the user has closed it.
    std::function<void(PrintOutcome)> whenClosed;
    int lastDpi = 0;
};

QJsonObject sheetPdf(const char* bytes) {
    return QJsonObject{{"filename", "qr.pdf"},
                       {"pdf_base64", QString::fromLatin1(QByteArray(bytes).toBase64())}};
}

class QrCodeSheetsTest : public test::StaffScreenTest {
  protected:
    // A platform silent to the end answers once the screens are gone, so that its questions end.
    void TearDown() override {
        test::StaffScreenTest::TearDown();
        for (const OneShot<bool>& answer : std::exchange(printing->unanswered, {})) {
            answer.resolve(false);
        }
    }
    void open(QSize size = {1280, 800}) {
        start({}, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC),
              {pdfPrintingProvider.overrideWithValue(std::static_pointer_cast<PdfPrinting>(printing)),
               qrLabelScannerProvider.overrideWithValue(
                   QrLabelScanner([this](QWidget*) { return sheetsScanTask(scanned); })),
               osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))});
        host = place(new QWidget);
    }
    static QCoro::Task<std::optional<QString>> sheetsScanTask(std::optional<QString> text) { co_return text; }
    QWidget* sheet() { return topModal() ? topModal()->content() : nullptr; }
    bool toastShown(const QString& line) {
        return test::waitUntil([&] { return toasts().contains(line); });
    }

    std::shared_ptr<SheetsFakePdfPrinting> printing = std::make_shared<SheetsFakePdfPrinting>();
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::optional<QString> scanned;
    QWidget* host = nullptr;
};

TEST_F(QrCodeSheetsTest, TheDetailSheetOffersTheLifecycleOfALiveCodeOnly) {
    const struct {
        const char* state;
        const char* table;
        QStringList shown;
        QStringList hidden;
        const char* snapshot;
    } cases[] = {
        {"VIRGIN",
         nullptr,
         {u"Marquer comme perdu"_s, u"Régénérer le code (QR photographié)"_s, u"Inactif"_s},
         {u"Remplacer par un QR code neuf"_s},
         "infos_qr_virgin"},
        {"ASSIGNED",
         "t4",
         {u"Remplacer par un QR code neuf"_s, u"Actif"_s, u"Table 4"_s},
         {},
         "infos_qr_assigned"},
        {"LOST",
         nullptr,
         {u"Archiver le QR Code"_s, u"Télécharger le QR Code en PDF"_s, u"Perdu"_s},
         {u"Marquer comme perdu"_s, u"Régénérer le code (QR photographié)"_s},
         "infos_qr_lost"},
    };
    open();
    for (const auto& c : cases) {
        launch(host, showInfosQrSheet(host, scope(), sheetQr(c.state, c.table, c.table ? 4 : 0)));
        ASSERT_TRUE(test::waitForText(w(), u"Détails QR Code"_s));
        for (const QString& text : c.shown) {
            EXPECT_TRUE(test::waitForText(sheet(), text)) << c.state << " " << text.toStdString();
        }
        for (const QString& text : c.hidden) {
            EXPECT_EQ(test::findByText(sheet(), text), nullptr) << c.state << " " << text.toStdString();
        }
        test::saveSnapshot(w(), QString::fromLatin1(c.snapshot));
        test::expectNothingClipped(w());
        test::click(test::findByName<QWidget>(sheet(), u"infosQrFermer"_s));
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    }
}

TEST_F(QrCodeSheetsTest, LifecycleActionsConfirmThenReportByKind) {
    open();
    const struct {
        const char* button;
        const char* confirm;
        const char* path;
        StandInResponse answer;
        const char* toast;
    } cases[] = {
        {"infosQrPerdu", "Marquer perdu", "/qr-codes/q1/lost", StandInResponse::empty(),
         "QR code marqué perdu | "},
        {"infosQrPerdu", "Marquer perdu", "/qr-codes/q1/lost",
         StandInResponse::json(test::errorJson("CONFLIT", "x"), 409),
         "Échec | Ce QR code neuf est déjà associé à une autre table. Choisissez-en un autre."},
        {"infosQrRegenerer", "Régénérer", "/qr-codes/q1/rotate-token",
         StandInResponse::json(QJsonObject{{"new_token", "N"}}),
         "Code régénéré | Réimprimez les affichettes de ce QR code."},
        {"infosQrRegenerer", "Régénérer", "/qr-codes/q1/rotate-token",
         StandInResponse::json(test::errorJson("QR_NOT_FOUND", "x"), 404),
         "Échec | Ce QR code n'existe plus. Rafraîchissez la liste."},
        {"infosQrRegenerer", "Régénérer", "/qr-codes/q1/rotate-token",
         StandInResponse::json(test::errorJson("NON", "x"), 403),
         "Échec | Vous n'avez pas les droits pour cette action."},
    };
    for (const auto& c : cases) {
        backend.on("POST", QString::fromLatin1(c.path), c.answer);
        const int before = backend.count("POST", QString::fromLatin1(c.path));
        launch(host, showInfosQrSheet(host, scope(), sheetQr("ASSIGNED", "t4", 4)));
        ASSERT_TRUE(test::waitForText(w(), u"Détails QR Code"_s));
        test::click(test::findByName<QWidget>(sheet(), QString::fromLatin1(c.button)));
        ASSERT_TRUE(test::waitForText(sheet(), QString::fromUtf8(c.confirm)));
        if (QString::fromLatin1(c.button) == u"infosQrPerdu") {
            EXPECT_TRUE(
                test::waitForText(sheet(), u"Il sera détaché de la table 4"_s, test::TextMatch::Contains));
        }
        test::clickText(sheet(), QString::fromUtf8(c.confirm));
        ASSERT_TRUE(backend.waitForRequests("POST", QString::fromLatin1(c.path), before + 1));
        EXPECT_TRUE(toastShown(QString::fromUtf8(c.toast)))
            << c.toast << " / " << toasts().join(u", "_s).toStdString();
        if (topModal()) {
            test::click(test::findByName<QWidget>(sheet(), u"infosQrFermer"_s));
        }
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    }
}

TEST_F(QrCodeSheetsTest, ReplacingPicksABlankCodeAndNamesItInTheConfirmation) {
    open();
    backend.on("GET", "/qr-codes/by-resto/r1",
               StandInResponse::json(QJsonArray{sheetCode(u"v9"_s, u"   "_s, "VIRGIN")}));
    backend.on("POST", "/qr-codes/replace", StandInResponse::empty());
    launch(host, showInfosQrSheet(host, scope(), sheetQr("ASSIGNED", "t4", 4)));
    ASSERT_TRUE(test::waitForText(w(), u"Remplacer par un QR code neuf"_s));
    test::click(test::findByName<QWidget>(sheet(), u"infosQrRemplacer"_s));
    ASSERT_TRUE(test::waitForText(sheet(), u"Token : TK-v9"_s));
    EXPECT_NE(test::findByText(sheet(), u"Table-0004 — table 4"_s), nullptr);
    test::saveSnapshot(w(), u"replace_qr_sheet"_s);
    test::expectNothingClipped(w());
    test::click(test::findByName<QWidget>(sheet(), u"virginQrRow"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Remplacer par ce QR code ?"_s));
    EXPECT_TRUE(test::waitForText(w(),
                                  u"Le QR code TK-v9 prendra la place de l'ancien QR code sur la table 4."_s,
                                  test::TextMatch::Contains));
    test::clickText(sheet(), u"Remplacer"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/replace", 1));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/replace")->jsonObject(),
              (QJsonObject{{"old_qr_id", "q1"}, {"new_qr_id", "v9"}}));
    EXPECT_TRUE(toastShown(u"QR code remplacé | Imprimez et collez le nouveau QR code sur la table."_s));
}

TEST_F(QrCodeSheetsTest, AScannedLabelOnAnotherTableMovesAfterAConfirmation) {
    open();
    backend.on("GET", "/qr-codes/by-resto/r1",
               StandInResponse::json(QJsonArray{sheetCode(u"v1"_s, u"Table-0009"_s, "VIRGIN")}));
    QJsonObject refusal = test::errorJson("QR_ALREADY_ASSIGNED", "Déjà posé");
    QJsonObject detail = refusal["detail"].toObject();
    detail["current_table_num"] = 12;
    refusal["detail"] = detail;
    backend.onSequence("POST", "/qr-codes/scan-and-assign",
                       {StandInResponse::json(refusal, 409), StandInResponse::json(QJsonObject{})});
    launch(host, showScanAssignSheet(host, scope(), u"t4"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Token : TK-v1"_s));
    test::saveSnapshot(w(), u"scan_assign_sheet"_s);
    test::expectNothingClipped(w());

    // Cancelled scans send nothing.
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional<QString>(u"-1"_s), std::optional<QString>(u""_s)}) {
        scanned = text;
        test::click(test::findByName<QWidget>(sheet(), u"scanAssignScanner"_s));
        test::runEventsFor(50ms);
    }
    EXPECT_EQ(backend.count("POST", "/qr-codes/scan-and-assign"), 0);

    scanned = u" https://tavik.app/q/ABC "_s;
    test::click(test::findByName<QWidget>(sheet(), u"scanAssignScanner"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Changer de table"_s));
    EXPECT_TRUE(test::waitForText(
        sheet(), u"Ce QR code est déjà associé à la table 12. Voulez-vous le changer de table ?"_s));
    test::clickText(sheet(), u"Changer de table"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/scan-and-assign", 2));
    const QList<test::RecordedRequest> sent = backend.requests("POST", "/qr-codes/scan-and-assign");
    EXPECT_EQ(
        sent[0].jsonObject(),
        (QJsonObject{{"token", " https://tavik.app/q/ABC "}, {"table_id", "t4"}, {"allow_reassign", false}}));
    EXPECT_EQ(sent[1].jsonObject().value("allow_reassign"), true);
    EXPECT_TRUE(toastShown(u"QR code changé de table | Le QR code est maintenant lié à cette table."_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

TEST_F(QrCodeSheetsTest, APickRefusedShowsTheBannerAndTheSameToast) {
    open();
    backend.on("GET", "/qr-codes/by-resto/r1",
               StandInResponse::json(QJsonArray{sheetCode(u"v1"_s, u"Table-0009"_s, "VIRGIN")}));
    backend.on("POST", "/qr-codes/assign",
               StandInResponse::json(test::errorJson("QR_ALREADY_ASSIGNED", "x"), 409));
    launch(host, showScanAssignSheet(host, scope(), u"t4"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Token : TK-v1"_s));
    test::click(test::findByName<QWidget>(sheet(), u"virginQrRow"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Ce QR code est déjà associé à une autre table"_s));
    EXPECT_TRUE(toastShown(
        u"Ce QR code est déjà associé à une autre table | Scannez-le à nouveau pour le changer de table."_s));
    EXPECT_EQ(test::findByText(sheet(), u"Changer de table"_s), nullptr);
    test::saveSnapshot(w(), u"scan_assign_sheet_banner"_s);
    test::expectNothingClipped(w());
    test::click(test::findByName<QWidget>(sheet(), u"scanAssignMasquer"_s));
    EXPECT_TRUE(test::waitUntil(
        [&] { return !test::findByName<QWidget>(sheet(), u"scanAssignBanner"_s)->isVisible(); }));
}

TEST_F(QrCodeSheetsTest, ClosingTheScanSheetWithoutALinkReloadsTheTablesCodesOnce) {
    open();
    backend.on("GET", "/qr-codes/by-table/t4", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/qr-codes/by-resto/r1", StandInResponse::json(QJsonArray{}));
    launch(host, showLinkQRcodeSheet(host, scope(), u"t4"_s, 4));
    ASSERT_TRUE(test::waitForText(w(), u"Associer un nouveau QR code"_s));
    const int loads = backend.count("GET", "/qr-codes/by-table/t4");
    test::clickText(sheet(), u"Associer un nouveau QR code"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Aucun QR code vierge disponible"_s));
    test::click(test::findByName<QWidget>(sheet(), u"scanAssignFermer"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", "/qr-codes/by-table/t4", loads + 1));
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.count("GET", "/qr-codes/by-table/t4"), loads + 1);
}

QStringList sheetIds(int n) {
    QStringList ids;
    for (int i = 1; i <= n; ++i) {
        ids << u"q%1"_s.arg(i);
    }
    return ids;
}

TEST_F(QrCodeSheetsTest, ThePreviewAsksOnceAfterABurstForTheFirstPageOnly) {
    open();
    backend.onSequence(
        "POST", "/qr-codes/print/pdf",
        {StandInResponse::json(sheetPdf("A")).heldUntilReleased(), StandInResponse::json(sheetPdf("B"))});
    launch(host, showPdfExportSheet(host, scope(), sheetIds(30)));
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/print/pdf", 1));
    const QJsonObject first = backend.lastRequest("POST", "/qr-codes/print/pdf")->jsonObject();
    EXPECT_EQ(first.value("qr_ids").toArray().size(), 6);
    EXPECT_EQ(first.value("qr_size"), "moyen");
    EXPECT_EQ(first.value("marketing_texts"), true);
    EXPECT_EQ(first.value("show_token_tail"), false);

    // Three changes in 500 ms: one request, after the pause.
    const QPointer sheetWidget = qobject_cast<PdfExportSheet*>(sheet());
    ASSERT_NE(sheetWidget, nullptr);
    test::click(test::findByName<QWidget>(sheet(), u"pdfNomTable"_s));
    session.clock->advance(200ms);
    test::click(test::findByName<QWidget>(sheet(), u"pdfTextes"_s));
    session.clock->advance(200ms);
    test::click(test::findByName<QWidget>(sheet(), u"pdfNomTable"_s));
    session.clock->advance(499ms);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("POST", "/qr-codes/print/pdf"), 1);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/print/pdf", 2));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/print/pdf")->jsonObject().value("marketing_texts"),
              false);
    ASSERT_TRUE(test::waitUntil([&] { return sheetWidget && !sheetWidget->previewImage().isNull(); }));
    EXPECT_EQ(sheetWidget->previewImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(printing->lastDpi, 120);

    // The late answer to the first request changes nothing.
    backend.releaseHeld();
    test::runEventsFor(200ms);
    ASSERT_TRUE(sheetWidget) << "sheetWidget went while the events ran";
    EXPECT_EQ(sheetWidget->previewImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(printing->pagesDrawn, 1);
    test::saveSnapshot(w(), u"pdf_export_sheet"_s);
    test::expectNothingClipped(w());

    // "compacte": 21 ids, no size, no texts; generation sends all 30 to the print dialog.
    backend.on("POST", "/qr-codes/print/pdf", StandInResponse::json(sheetPdf("C")));
    auto* preset = test::findByName<QComboBox>(sheet(), u"pdfPreset"_s);
    preset->setCurrentIndex(1);
    Q_EMIT preset->activated(1);
    session.clock->advance(500ms);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/print/pdf", 3));
    const QJsonObject compacte = backend.lastRequest("POST", "/qr-codes/print/pdf")->jsonObject();
    EXPECT_EQ(compacte.value("qr_ids").toArray().size(), 21);
    EXPECT_FALSE(compacte.contains("qr_size"));
    EXPECT_EQ(compacte.value("with_logo"), false);
    test::clickText(sheet(), u"Générer PDF"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/print/pdf", 4));
    EXPECT_EQ(
        backend.lastRequest("POST", "/qr-codes/print/pdf")->jsonObject().value("qr_ids").toArray().size(),
        30);
    ASSERT_TRUE(test::waitUntil([&] { return printing->printed == QStringList{u"qr.pdf"_s}; }));

    // A printer that takes nothing: said as a failure, the options kept for another try; left in
    // the dialog, nothing is said; printed, the options close.
    ASSERT_TRUE(printing->whenClosed);
    printing->whenClosed(PrintOutcome::failed);
    EXPECT_TRUE(
        toastShown(u"Impression impossible | L'imprimante n'a pas pris le document. Vérifiez-la ou "
                   u"choisissez-en une autre."_s));
    ASSERT_NE(sheet(), nullptr);
    test::clickText(sheet(), u"Générer PDF"_s);
    ASSERT_TRUE(test::waitUntil([&] { return printing->printed.size() == 2; }));
    printing->whenClosed(PrintOutcome::cancelled);
    test::runEventsFor(50ms);
    EXPECT_NE(sheet(), nullptr);
    test::clickText(sheet(), u"Générer PDF"_s);
    ASSERT_TRUE(test::waitUntil([&] { return printing->printed.size() == 3; }));
    printing->whenClosed(PrintOutcome::printed);
    EXPECT_TRUE(toastShown(u"Impression lancée | "_s));
    EXPECT_TRUE(test::waitUntil([&] { return sheet() == nullptr; }));
}

TEST_F(QrCodeSheetsTest, WithoutRasteriserNoPreviewIsAskedAndGenerationReportsMissingCodes) {
    printing->rasterize = false;
    open();
    backend.on("POST", "/qr-codes/print/pdf",
               StandInResponse::json(test::errorJson("QR_NOT_FOUND", "x"), 404));
    launch(host, showPdfExportSheet(host, scope(), sheetIds(3)));
    ASSERT_TRUE(
        test::waitForText(w(), u"Aperçu indisponible sur cet appareil."_s, test::TextMatch::Contains));
    test::click(test::findByName<QWidget>(sheet(), u"pdfNomTable"_s));
    session.clock->advance(600ms);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("POST", "/qr-codes/print/pdf"), 0);
    test::clickText(sheet(), u"Générer PDF"_s);
    EXPECT_TRUE(toastShown(u"Erreur | Un des QR codes sélectionnés n'existe plus."_s));
    EXPECT_NE(topModal(), nullptr);
    test::saveSnapshot(w(), u"pdf_export_sheet_unsupported"_s);
}

// A platform that never says whether it can draw a page: the preview waits 3 s at most, then gives
// up for good without asking the server anything; the generation still works.
TEST_F(QrCodeSheetsTest, APlatformSilentAboutDrawingPagesGivesUpThePreviewAfterThreeSeconds) {
    printing->silent = true;
    open();
    backend.on("POST", "/qr-codes/print/pdf", StandInResponse::json(sheetPdf("A")));
    launch(host, showPdfExportSheet(host, scope(), sheetIds(3)));
    ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr && printing->asked == 1; }));
    session.clock->advance(2999ms);
    test::runEventsFor(50ms);
    EXPECT_FALSE(
        test::findByText(w(), u"Aperçu indisponible sur cet appareil."_s, test::TextMatch::Contains));
    session.clock->advance(1ms);
    ASSERT_TRUE(
        test::waitForText(w(), u"Aperçu indisponible sur cet appareil."_s, test::TextMatch::Contains));
    test::click(test::findByName<QWidget>(sheet(), u"pdfNomTable"_s));
    session.clock->advance(600ms);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("POST", "/qr-codes/print/pdf"), 0);
    EXPECT_EQ(printing->asked, 1);
    test::clickText(sheet(), u"Générer PDF"_s);
    ASSERT_TRUE(test::waitUntil([&] { return printing->printed == QStringList{u"qr.pdf"_s}; }));
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::qr_codes
