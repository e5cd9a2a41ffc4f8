// The table QR codes against the demo back-end: the manager opens "QR codes", puts a blank code on
// a counter from the floor map, declares one code lost and replaces another, prints two, and links
// a code from a table's detail page.

#include "e2e/demo_app.h"
#include "features/staff/qr_codes/pages/qr_codes_page.h"
#include "features/staff/qr_codes/sheets/pdf_export_sheet.h"
#include "features/staff/qr_codes/widgets/qr_code_row.h"
#include "platform/async/launch.h"
#include "platform/pdf/pdf_printing.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QSet>

// Results read as UTF-8 text, the way the next zxing-cpp releases give them.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif
#include <ZXing/ReadBarcode.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Qt PDF draws the previews; the print dialog is only recorded.
class QrE2ePdfPrinting final : public PdfPrinting {
  public:
    // Passed on to the real printer, so the export sheet behaves as it does with Qt PDF present or
    // absent.
    bool canRasterize() override { return real.canRasterize(); }
    // Pages are counted from zero: the test asks for page 0 to read the first one.
    QByteArray pagePng(const QByteArray& pdf, int page, int dpi) override {
        return real.pagePng(pdf, page, dpi);
    }
    // Nothing is shown and the outcome callback is never called, so the test goes by what is
    // recorded here and closes the sheet itself.
    void openPrintDialog(QWidget*, const QString& name, const QByteArray& pdf,
                         std::function<void(PrintOutcome)>) override {
        // Names pile up while the bytes keep the last document only. Comparing the whole list with
        // a single name thus also proves that one print was asked for, not two.
        printed << name;
        printedBytes = pdf;
    }
    // Left public so that the test can turn the recorded PDF into an image with the same renderer.
    QtPdfPrinting real;
    QStringList printed;
    QByteArray printedBytes;
};

// The content of the last overlay in the list, or null when none is open, which the test reads as
// "everything is closed". It is called afresh at each step, because a confirmation opens over its
// sheet and then becomes the answer.
QWidget* qrE2eModal(DemoApp& demo) {
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(&demo.app());
    return open.isEmpty() ? nullptr : open.last()->content();
}

// Matches the whole label, so "Table 1" never returns the row of "Table 11". The pointer is for
// immediate use: after any wait the test asks for the row again, as the list may have been
// rebuilt.
qr_codes::QrCodeRow* qrE2eRow(DemoApp& demo, const QString& label) {
    for (auto* row : demo.app().findChildren<qr_codes::QrCodeRow*>(u"qrCodeRow"_s)) {
        if (row->isVisible() && row->code().label == label) {
            return row;
        }
    }
    return nullptr;
}

// The QR symbols a camera reads on a printed page.
QSet<QString> qrE2eDecoded(const QByteArray& png) {
    // One byte of grey per pixel, the layout that ImageFormat::Lum announces to the reader below.
    const QImage page = QImage::fromData(png).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_FALSE(page.isNull());
    // The row length in bytes must be given, because QImage pads each line to a multiple of four:
    // a page 1654 pixels wide takes 1656 bytes per line, and reading it without the padding would
    // skew the symbols. The view does not copy the pixels, so the image has to outlive it.
    const ZXing::ImageView view(page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(page.bytesPerLine()));
    QSet<QString> out;
    // Limited to QR codes, so no other kind of barcode can enter the set. Being a set, it ignores
    // order and counts a repeated symbol once.
    for (const ZXing::Result& result :
         ZXing::ReadBarcodes(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode))) {
        out.insert(QString::fromStdString(result.text()));
    }
    return out;
}

// Needs the QR codes page to be open. It only changes the search text, so callers wait for the row
// they expect before touching it.
void qrE2eSearch(DemoApp& demo, const QString& text) {
    auto* page = demo.app().findChild<qr_codes::QrCodesPage*>();
    test::replaceText(page->searchField()->edit(), text);
}

// One session runs through every step, and each step keeps the changes of those before it. That is
// why each takes a different blank code: "Réserve 7" is assigned, 8 lost, 9 used as a replacement
// and 1 linked to a table.
TEST(QrCodesE2e, TheManagerAssignsLosesReplacesPrintsAndLinksCodes) {
    // Shared with the provider, so the test can still read what was printed after the app has used
    // it.
    auto printing = std::make_shared<QrE2ePdfPrinting>();
    DemoApp demo({1280, 800},
                 {pdfPrintingProvider.overrideWithValue(std::static_pointer_cast<PdfPrinting>(printing))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // Only starts the navigation; the next line waits for the route to be reached.
    launch(&demo.app(),
           demo.container().read(appRouterProvider)->router().go(RouteNames::staffEtablissementQrCodes));
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementQrCodes)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAL QR CODES"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"41"_s));
    ASSERT_TRUE(test::waitUntil([&] { return qrE2eRow(demo, u"Réserve 7"_s) != nullptr; }));
    demo.snapshotAtBothWidths(u"e2e_qr_codes_page"_s);

    // A blank code on the bar counter, picked on the map.
    qrE2eSearch(demo, u"Réserve 7"_s);
    // One visible row with the right label means the filter has settled. Clicking earlier could
    // hit a row that the list is about to replace.
    ASSERT_TRUE(test::waitUntil([&] {
        const QList<qr_codes::QrCodeRow*> all = demo.app().findChildren<qr_codes::QrCodeRow*>(u"qrCodeRow"_s);
        return std::count_if(all.begin(), all.end(), [](QWidget* row) { return row->isVisible(); }) == 1 &&
               qrE2eRow(demo, u"Réserve 7"_s);
    }));
    test::clickText(qrE2eRow(demo, u"Réserve 7"_s), u"Assigner"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Comptoir(s)"_s));
    // The sheet can be on screen before its tiles, so their presence is awaited separately from
    // its title.
    ASSERT_TRUE(test::waitUntil([&] {
        return qrE2eModal(demo) &&
               !qrE2eModal(demo)->findChildren<QAbstractButton*>(u"qrMapTile"_s).isEmpty();
    }));
    // A fixed 300 ms of events gives the sheet time to settle before it is captured or clicked.
    test::runEventsFor(300ms);
    demo.snapshotAtBothWidths(u"e2e_qr_codes_map"_s);
    // Counts on the first tile being a counter: the check below expects table number 0, which a
    // table's tile would not give.
    test::click(qrE2eModal(demo)->findChildren<QAbstractButton*>(u"qrMapTile"_s).first());
    ASSERT_TRUE(demo.waitForToast(u"Enregistré"_s));
    // The toast alone does not prove that the list has caught up, so the row's own state is
    // awaited as well.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* row = qrE2eRow(demo, u"Réserve 7"_s);
        return row && row->code().state == qr_codes::QrState::assigned;
    }));
    // A counter has no table number: the code names none, as the guest's page of it does.
    EXPECT_EQ(qrE2eRow(demo, u"Réserve 7"_s)->code().currentTableNum, 0);
    // Checks the text on screen too, since a right number in the data could still be drawn
    // wrongly.
    EXPECT_EQ(test::findByText(qrE2eRow(demo, u"Réserve 7"_s), u"Table 1"_s), nullptr);

    // A blank code declared lost from its detail sheet.
    qrE2eSearch(demo, u"Réserve 8"_s);
    ASSERT_TRUE(test::waitUntil([&] { return qrE2eRow(demo, u"Réserve 8"_s) != nullptr; }));
    test::click(test::findByName<QWidget>(qrE2eRow(demo, u"Réserve 8"_s), u"qrRowLabel"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Détails QR Code"_s));
    test::runEventsFor(300ms);
    demo.snapshotAtBothWidths(u"e2e_qr_codes_detail"_s);
    test::click(test::findByName<QWidget>(qrE2eModal(demo), u"infosQrPerdu"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Marquer ce QR code comme perdu ?"_s));
    test::runEventsFor(300ms);
    // The confirmation is now the last modal, so this click lands in it and not in the detail
    // sheet beneath.
    test::clickText(qrE2eModal(demo), u"Marquer perdu"_s);
    ASSERT_TRUE(demo.waitForToast(u"QR code marqué perdu"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* row = qrE2eRow(demo, u"Réserve 8"_s);
        return row && row->code().state == qr_codes::QrState::lost;
    }));

    // Table 5's code replaced by a blank one.
    qrE2eSearch(demo, u"Table 5"_s);
    ASSERT_TRUE(test::waitUntil([&] { return qrE2eRow(demo, u"Table 5"_s) != nullptr; }));
    test::click(test::findByName<QWidget>(qrE2eRow(demo, u"Table 5"_s), u"qrRowLabel"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Remplacer par un QR code neuf"_s));
    test::runEventsFor(300ms);
    test::click(test::findByName<QWidget>(qrE2eModal(demo), u"infosQrRemplacer"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Token : 0c6e8f4a2b9d17e5a3c4f682"_s));
    test::runEventsFor(300ms);
    demo.snapshotAtBothWidths(u"e2e_qr_codes_replace"_s);
    test::click(test::findByText(qrE2eModal(demo), u"Réserve 9"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Remplacer par ce QR code ?"_s));
    test::runEventsFor(300ms);
    test::clickText(qrE2eModal(demo), u"Remplacer"_s);
    ASSERT_TRUE(demo.waitForToast(u"QR code remplacé"_s));
    // Searched under the new code's label: the replacement keeps the name "Réserve 9" and takes
    // over table number 5.
    qrE2eSearch(demo, u"Réserve 9"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        auto* row = qrE2eRow(demo, u"Réserve 9"_s);
        return row && row->code().currentTableNum == 5;
    }));

    // Two codes printed.
    qrE2eSearch(demo, u"Table 1"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return qrE2eRow(demo, u"Table 11"_s) && qrE2eRow(demo, u"Table 12"_s); }));
    test::click(qrE2eRow(demo, u"Table 11"_s)->checkBox());
    test::click(qrE2eRow(demo, u"Table 12"_s)->checkBox());
    test::clickText(&demo.app(), u"Imprimer la sélection"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Options PDF QR Codes"_s));
    // The cast gives null if another kind of modal is on top, and the assertion then stops the
    // test before the sheet is used.
    auto* sheet = qobject_cast<qr_codes::PdfExportSheet*>(qrE2eModal(demo));
    ASSERT_NE(sheet, nullptr);
    // The preview is drawn by the real renderer, hence the longer limit.
    ASSERT_TRUE(test::waitUntil([&] { return !sheet->previewImage().isNull(); }, 15s));
    demo.snapshotAtBothWidths(u"e2e_qr_codes_print"_s);
    // Taken again because the snapshots change the window's width in between; the click should not
    // rest on a pointer from before them.
    sheet = qobject_cast<qr_codes::PdfExportSheet*>(qrE2eModal(demo));
    ASSERT_NE(sheet, nullptr);
    test::clickText(sheet, u"Générer PDF"_s);
    ASSERT_TRUE(test::waitUntil([&] { return printing->printed == QStringList{u"qr-codes.pdf"_s}; }, 15s));
    EXPECT_TRUE(printing->printedBytes.startsWith("%PDF"));
    // Each card carries the real symbol of its table's link, as a guest's phone reads it.
    QSet<QString> attendus;
    // The expected links come from the back-end's own rows, independently of what the app
    // displayed or printed. For a token "abc", the link is the origin followed by
    // "/client/redirection?token=abc".
    for (const QJsonObject& qr : demo.backend().store().rows(u"qr_codes"_s)) {
        const QString label = qr.value("label"_L1).toString();
        if (label == u"Table 11" || label == u"Table 12") {
            attendus.insert(demo.backend().origin() + u"/client/redirection?token="_s +
                            qr.value("token"_L1).toString());
        }
    }
    // Without this, labels absent from the store would leave the set empty, and a page with no
    // readable symbol would then compare equal to it.
    ASSERT_EQ(attendus.size(), 2);
    // Equality of sets works both ways: a missing card fails, and so does an extra symbol. Both
    // cards must be on the first page, drawn here at 200 dpi.
    EXPECT_EQ(qrE2eDecoded(printing->real.pagePng(printing->printedBytes, 0, 200)), attendus);
    test::click(test::findByName<QWidget>(qrE2eModal(demo), u"pdfExportFermer"_s));
    // The sheet must be gone before the next step, which again takes the last open modal as its
    // own.
    ASSERT_TRUE(test::waitUntil([&] { return qrE2eModal(demo) == nullptr; }));

    // A code linked from table 2's page.
    const QString detail = RouteNames::staffEtablissementTableDetailFor(u"table-halles-2"_s);
    launch(&demo.app(), demo.container().read(appRouterProvider)->router().go(detail));
    ASSERT_TRUE(demo.reach(detail)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Lier un QR"_s));
    test::clickText(&demo.app(), u"Lier un QR"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Associer un QR Code"_s));
    // Waits for the list of codes as well as the title, so there is an entry to click.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Réserve 1"_s));
    test::runEventsFor(300ms);
    demo.snapshotAtBothWidths(u"e2e_qr_codes_scan_assign"_s);
    test::click(test::findByText(qrE2eModal(demo), u"Réserve 1"_s));
    ASSERT_TRUE(demo.waitForToast(u"QR code associé"_s));
    ASSERT_TRUE(test::waitUntil([&] { return qrE2eModal(demo) == nullptr; }));
    // The sheet closing does not show that the page behind it was refreshed, so the label is
    // polled until one reads the linked code's name.
    ASSERT_TRUE(test::waitUntil([&] {
        for (auto* label : demo.app().findChildren<QWidget*>(u"tableQrLabel"_s)) {
            if (test::shownText(label) == u"Réserve 1") {
                return true;
            }
        }
        return false;
    }));
}

}  // namespace
}  // namespace tavik::e2e
