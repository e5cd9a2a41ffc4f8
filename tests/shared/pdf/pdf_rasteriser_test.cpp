// The PDF rasteriser on real documents: pages counted, measured and drawn at a width or a
// resolution, and what it does with a file that is not a PDF or a page that does not exist.

#include "shared/pdf/pdf_rasteriser.h"
#include "support/pdf_samples.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tavik {
namespace {

TEST(PdfRasteriserTest, PagesAreCountedMeasuredAndDrawn) {
    const PdfRasteriser pdf(test::samplePdf(2));
    ASSERT_TRUE(pdf.isReady());
    EXPECT_EQ(pdf.pageCount(), 2);
    const QSizeF a4 = pdf.pagePointSize(1);
    EXPECT_NEAR(a4.width(), 595, 1);
    EXPECT_NEAR(a4.height(), 842, 1);
    EXPECT_TRUE(pdf.pagePointSize(2).isEmpty());

    const QImage page = pdf.renderPage(0, 72);
    EXPECT_NEAR(page.width(), 595, 1);
    EXPECT_NEAR(page.height(), 842, 1);
    // The square is drawn, and what the page leaves blank is white paper.
    EXPECT_LT(qGray(page.pixel(50, 50)), 40);
    EXPECT_EQ(page.pixel(400, 700), qRgb(255, 255, 255));

    const QImage narrow = pdf.renderPageToWidth(1, 300);
    EXPECT_EQ(narrow.width(), 300);
    EXPECT_NEAR(narrow.height(), 424, 1);
}

TEST(PdfRasteriserTest, APageBecomesAPngAtTheAskedResolution) {
    const QByteArray png = PdfRasteriser::pagePng(test::samplePdf(1), 0, 120);
    const QImage image = QImage::fromData(png, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 992, 2);
    EXPECT_TRUE(PdfRasteriser::pagePng(test::samplePdf(1), 3, 120).isEmpty());
}

TEST(PdfRasteriserTest, WhatIsNotAReadablePdfHasNoPage) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("%PDF-1.4\nnot a document"),
                                    test::samplePng(10, 10), test::samplePdf(2).left(200)}) {
        const PdfRasteriser pdf(bytes);
        EXPECT_FALSE(pdf.isReady()) << bytes.left(20).toStdString();
        EXPECT_EQ(pdf.pageCount(), 0);
        EXPECT_THROW(pdf.renderPage(0, 72), PdfRasteriserError);
        EXPECT_THROW(PdfRasteriser::pagePng(bytes, 0, 72), PdfRasteriserError);
    }
    const PdfRasteriser pdf(test::samplePdf(1));
    EXPECT_THROW(pdf.renderPage(1, 72), PdfRasteriserError);
    EXPECT_THROW(pdf.renderPage(-1, 72), PdfRasteriserError);
}

}  // namespace
}  // namespace tavik
