// The frames the web program plays instead of running rlottie: drawn by the desktop's engine, in
// two tones that give back the page's colours, written to a file and read back, and a file that is
// not one (cut short, of another kind, of impossible sizes) refused with its reason.

#include "shared/utils/lottie_frame_sequence.h"
#include "shared/utils/lottie_engine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

QByteArray animationJson(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage frameOf(const QByteArray& png) {
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int shift : {0, 8, 16, 24}) {
                largest = std::max(largest, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
            }
        }
    }
    return largest;
}

TEST(LottieFrameSequenceTest, FramesOfEveryAnimationAgreeWithWhatTheDocumentSays) {
    LottieEngine* engine = lottieEngine();
    ASSERT_NE(engine, nullptr);
    const QDir folder(u":/assets/jsons"_s);
    const QStringList names = folder.entryList({u"*.json"_s});
    ASSERT_GE(names.size(), 7);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray json = animationJson(folder.filePath(name));
        const std::optional<LottieDocumentFacts> facts = readLottieDocumentFacts(json);
        ASSERT_TRUE(facts);
        const std::unique_ptr<LottieAnimation> animation =
            engine->read(json.toStdString(), name.toStdString());
        ASSERT_TRUE(animation);
        // The browser counts the frames from the document before they arrive: as rlottie does.
        EXPECT_EQ(std::size_t(facts->frameCount), animation->totalFrame());
        EXPECT_DOUBLE_EQ(facts->frameRate, animation->frameRate());
    }
    EXPECT_FALSE(readLottieDocumentFacts(R"({"v": "5.7.0", "layers": "nope"})"));
    EXPECT_FALSE(readLottieDocumentFacts(R"({"w": 100, "h": 100, "ip": 10, "op": 10, "layers": []})"));
    EXPECT_FALSE(readLottieDocumentFacts("not json"));
}

TEST(LottieFrameSequenceTest, TwoTonesGiveBackTheColoursThePageSets) {
    LottieEngine* engine = lottieEngine();
    ASSERT_NE(engine, nullptr);
    // The check a guest sees on joining the table, in the theme's success green over white.
    const QString path = u":/assets/jsons/Success_Check1_(1).json"_s;
    const QByteArray json = animationJson(path);
    const std::optional<LottieFrameSequence> weights =
        drawLottieFrames(*engine, json, path.toStdString(), 120, true, nullptr);
    ASSERT_TRUE(weights);
    ASSERT_EQ(weights->frameSize, QSize(120, 120));
    ASSERT_EQ(weights->frames.size(), 45);
    const QColor fill(0x2e, 0x9e, 0x5b);
    const QColor stroke(Qt::white);
    std::unique_ptr<LottieAnimation> direct = engine->read(json.toStdString(), path.toStdString());
    direct->setFillColor("**", fill);
    direct->setStrokeColor("**", stroke);
    for (int frame : {0, 12, 30, 44}) {
        SCOPED_TRACE(frame);
        QImage expected(weights->frameSize, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        direct->render(std::size_t(frame), reinterpret_cast<std::uint32_t*>(expected.bits()), 120, 120,
                       std::size_t(expected.bytesPerLine()));
        const QImage tinted = twoToneFrame(frameOf(weights->frames.at(frame)), fill, stroke);
        // Rounded twice to eight bits on the way.
        EXPECT_LE(largestDifference(tinted, expected), 3);
    }
    // In its own colours, the other file: the very pixels rlottie draws.
    const std::optional<LottieFrameSequence> plain =
        drawLottieFrames(*engine, json, path.toStdString(), 120, false, nullptr);
    ASSERT_TRUE(plain);
    std::unique_ptr<LottieAnimation> own = engine->read(json.toStdString(), path.toStdString());
    QImage expected(plain->frameSize, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    own->render(30, reinterpret_cast<std::uint32_t*>(expected.bits()), 120, 120,
                std::size_t(expected.bytesPerLine()));
    EXPECT_EQ(largestDifference(frameOf(plain->frames.at(30)), expected), 0);
    EXPECT_NE(lottieFramesFileName(json, false), lottieFramesFileName(json, true));
}

TEST(LottieFrameSequenceTest, AFileReadsBackAndAnythingElseIsRefused) {
    LottieEngine* engine = lottieEngine();
    ASSERT_NE(engine, nullptr);
    // The lock of the wifi sheet: wider than high, drawn at its own proportions.
    const QString path = u":/assets/jsons/lock_(1).json"_s;
    const std::optional<LottieFrameSequence> drawn =
        drawLottieFrames(*engine, animationJson(path), path.toStdString(), 100, false, nullptr);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->frameSize, QSize(100, 80));
    const QByteArray file = encodeLottieFrames(*drawn);
    QString error;
    const std::optional<LottieFrameSequence> read = decodeLottieFrames(file, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->frameSize, drawn->frameSize);
    EXPECT_EQ(read->frameRate, drawn->frameRate);
    EXPECT_EQ(read->twoTone, false);
    EXPECT_EQ(read->frames, drawn->frames);

    LottieFrameSequence huge = *drawn;
    huge.frameSize = QSize(100000, 80);
    LottieFrameSequence noFrames = *drawn;
    noFrames.frames.clear();
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"nothing", QByteArray()},
        {"another kind of file", QByteArray("\x89PNG\r\n\x1a\n") + file.mid(8)},
        {"cut in its header", file.left(20)},
        {"cut in a frame", file.left(file.size() / 2)},
        {"cut by one byte", file.chopped(1)},
        {"bytes after its end", file + "more"},
        {"frames of an impossible size", encodeLottieFrames(huge)},
        {"no frame", encodeLottieFrames(noFrames)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        QString reason;
        EXPECT_FALSE(decodeLottieFrames(c.bytes, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
}

}  // namespace
}  // namespace tavik
