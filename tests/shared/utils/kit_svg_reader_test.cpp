// The web program's SVG reader (src/modules/svg/kit_svg_engine_web.cpp, linked into this program)
// draws what Qt Svg draws, for what the kit's pictures are made of.
#include "shared/utils/svg_drawing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

// Declared by hand with C linkage, so only the bare name ties it to its definition. It returns a
// void pointer that the tests cast to SvgEngine*; static_cast from void* adjusts nothing, so the
// pointer must have been an SvgEngine* to begin with.
extern "C" void* tavikSvgEngine();

namespace tavik {
namespace {

// A null image means the engine refused the document. A document that is read but draws nothing
// gives a plain white square instead, and the tests below rely on that difference.
QImage drawnBy(SvgEngine& engine, const QByteArray& svg, int side) {
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    std::unique_ptr<SvgDrawing> drawing = engine.read(svg);
    if (!drawing) {
        return {};
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing->render(painter, QRectF(0, 0, side, side));
    // Ends the painting before the picture is returned; the painter would otherwise still be
    // active on it at that moment.
    painter.end();
    return picture;
}

// The share of pixels whose colour differs clearly (antialiasing aside).
double differingShare(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // A pixel counts once, whichever channels differ, and only beyond 80 levels: 255
            // against 180 passes as an edge smoothed differently, 255 against 170 counts.
            if (std::abs(p.red() - q.red()) > 80 || std::abs(p.green() - q.green()) > 80 ||
                std::abs(p.blue() - q.blue()) > 80) {
                ++differing;
            }
        }
    }
    // Both pictures must have the same size, as b is read at a's coordinates. If a is null this is
    // 0.0 / 0, a NaN, which fails the EXPECT_LT of the caller, so a picture that Qt Svg refuses
    // does not pass unseen.
    return double(differing) / (a.width() * a.height());
}

// The root element sets the stroke, the caps, the absence of fill and the colour that currentColor
// stands for. The elements inherit all of it unless they say otherwise, so each case tests
// inheritance too.
QByteArray icon(const QByteArray& elements) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" color=\"#C0392B\" fill=\"none\" "
           "stroke=\"#1A1716\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">" +
           elements + "</svg>";
}

TEST(KitSvgReaderTest, DrawsThePicturesAsQtSvgDoes) {
    SvgEngine* qtSvg = svgEngine();
    ASSERT_NE(qtSvg, nullptr);
    auto* reader = static_cast<SvgEngine*>(tavikSvgEngine());
    std::vector<std::pair<QString, QByteArray>> pictures;
    const QDir kit(QStringLiteral(":/kit"));
    for (const QString& name : kit.entryList({QStringLiteral("*.svg")})) {
        QFile file(kit.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pictures.emplace_back(name, file.readAll());
    }
    // An exact count, so that missing resources fail here instead of leaving only the handwritten
    // cases to run. Adding a picture to the kit means changing it.
    ASSERT_EQ(pictures.size(), 8u);
    pictures.emplace_back(
        u"absolute lines and curves"_qs,
        icon(R"(<path d="M3 3L21 3 21 12H12V21C8 21 3 17 3 12S8 3 12 3Q18 3 18 9T21 21Z"/>)"));
    pictures.emplace_back(u"relative commands"_qs,
                          icon(R"(<path d="m4 4l6 0v6h-6z m10 0c2 0 6 2 6 6s-4 6-6 6q-3 0-3-3t3-3"/>)"));
    // The two flags of an arc are single digits that need no separator: in "8 8 0 1016 0" the
    // rotation is 0, the flags are 1 and 0, and the end point is 16, 0.
    pictures.emplace_back(
        u"arcs, flags packed"_qs,
        icon(R"(<path d="M4 12a8 8 0 1016 0A8 8 0 014 12"/><path d="M6 18a4 2 30 011 2"/>)"));
    pictures.emplace_back(
        u"filled in the current colour"_qs,
        icon(R"(<circle cx="12" cy="12" r="6" fill="currentColor" stroke="none"/>)"
             R"(<rect x="2" y="2" width="8" height="6" rx="2" fill="currentColor" fill-opacity="0.5"/>)"));
    pictures.emplace_back(
        u"dashes and opacity"_qs,
        icon(R"(<path d="M2 20H22" stroke-dasharray="3 2"/><path d="M2 4H22" stroke-opacity="0.4"/>)"));
    pictures.emplace_back(u"lists separated by commas and runs of spaces"_qs,
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\" 0,0  48,48\" fill=\"none\" "
                          "stroke=\"#1A1716\" stroke-width=\"4\">"
                          R"(<path d="M4 40H44" stroke-dasharray="6, 2,4"/><path d="M4 8H44V30"/></svg>)");
    for (const auto& [name, svg] : pictures) {
        for (const int side : {24, 48}) {
            const QImage expected = drawnBy(*qtSvg, svg, side);
            const QImage drawn = drawnBy(*reader, svg, side);
            ASSERT_FALSE(drawn.isNull()) << name.toStdString();
            // At 24 pixels a side 2 % of 576 pixels lets 11 differ, at 48 it lets 46 of 2304.
            EXPECT_LT(differingShare(expected, drawn), 0.02) << name.toStdString() << " at " << side;
        }
    }
}

TEST(KitSvgReaderTest, ABrokenDocumentOrPathDrawsNothingAndStops) {
    auto* reader = static_cast<SvgEngine*>(tavikSvgEngine());
    EXPECT_EQ(reader->read("<svg viewBox=\"0 0 24 24\"><path d=\"M1 1"), nullptr);
    // Here the document is whole and only the path data is broken, so it must still be read. How
    // much of the path gets drawn is left open; what counts is that reading and drawing come to an
    // end, even where a number has no command (after Z) or an arc flag is 2.
    for (const char* data : {"M", "M1", "L2 2", "M1 1 Z Z 3", "M1 1 A1 1 0 2 2 3 3", "M1e 1", "M. . ."}) {
        const QImage drawn = drawnBy(*reader, icon(QByteArray("<path d=\"") + data + "\"/>"), 24);
        EXPECT_FALSE(drawn.isNull()) << data;
    }
}

}  // namespace
}  // namespace tavik
