// The demo's printed sheet of table QR codes, drawn as the print preview shows it: every card
// looks like the first, each a light card with its symbol and texts, whatever its place.

#include <gtest/gtest.h>

#include "areas/qr_sheet_pdf.h"
#include "platform/pdf/pdf_printing.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

// The dark pixels between columns `from` and `to` of the page.
int darkPixels(const QImage& page, int from, int to) {
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = from; x < to; ++x) {
            // The page's paper may come transparent: only what is painted counts.
            const QRgb pixel = page.pixel(x, y);
            dark += qAlpha(pixel) > 128 && qGray(pixel) < 96 ? 1 : 0;
        }
    }
    return dark;
}

TEST(QrSheetPdf, TheSecondCardOfARowIsDrawnAsTheFirst) {
    tavik::QtPdfPrinting printing;
    // The same code twice, side by side: the halves of the page hold the same drawing.
    const QJsonObject code{
        {"token", "0c6e8f4a2b9d17e5a3c4f682"}, {"label", "Table 1"}, {"current_table_num", 1}};
    const QByteArray pdf =
        tavik::demo::area::drawQrSheetPdf(u"http://127.0.0.1:8080"_s, {code, code}, 2, 1, true, true, true);
    QImage page;
    ASSERT_TRUE(page.loadFromData(printing.pagePng(pdf, 0, 60), "PNG"));
    const int left = darkPixels(page, 0, page.width() / 2);
    const int right = darkPixels(page, page.width() - page.width() / 2, page.width());
    ASSERT_GT(left, 0);
    EXPECT_NEAR(right, left, left / 10) << "the second card is not drawn as the first";
}

}  // namespace
