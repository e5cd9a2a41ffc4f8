/*
 * Turns a Lottie document into PNG frames, and those frames into one file and back.
 * drawLottieFrames renders each frame through the engine it is given; encodeLottieFrames writes a
 * magic, a header and the frames, and decodeLottieFrames reads them in the same order, refusing
 * whatever does not fit. Two-tone frames are drawn in pure red and green, which twoToneFrame later
 * exchanges for the wanted colours. The file name comes from the document's bytes, so whoever
 * hashes the same bytes finds the same file.
 */
#include "shared/utils/lottie_frame_sequence.h"

#include "shared/utils/lottie_engine.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavik {

namespace {

constexpr char kFramesMagic[] = "TAVIKFRM";
// The decoder accepts this number alone: a change of layout needs a new one, or older files would
// be misread instead of refused.
constexpr quint32 kFramesVersion = 1;
// Far above any animation of the pages: a header beyond them is not one of these files.
constexpr int kMostFrames = 4000;
constexpr int kLongestFrameSide = 2048;

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The smallest file: decoded once per frame shown, written once per build.
    image.save(&buffer, "PNG", 0);
    return bytes;
}

QImage drawnFrame(LottieAnimation& animation, std::size_t frame, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; whatever the engine leaves undrawn must be
    // transparent.
    image.fill(Qt::transparent);
    animation.render(frame, reinterpret_cast<std::uint32_t*>(image.bits()), std::size_t(size.width()),
                     std::size_t(size.height()), std::size_t(image.bytesPerLine()));
    return image;
}

// Lets a caller set the reason and return empty in one statement; `error` may be null.
std::nullopt_t failWith(QString* error, const QString& reason) {
    if (error) {
        *error = reason;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LottieDocumentFacts> readLottieDocumentFacts(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    const int width = root.value(QStringLiteral("w")).toInt();
    const int height = root.value(QStringLiteral("h")).toInt();
    const double first = root.value(QStringLiteral("ip")).toDouble();
    const double last = root.value(QStringLiteral("op")).toDouble();
    const double rate = root.value(QStringLiteral("fr")).toDouble();
    // A key that is absent or not a number reads as 0, and so does a fractional `w` or `h`, which
    // is then refused here. An absent `ip` just means a start at 0.
    if (width <= 0 || height <= 0 || !(last > first) || last - first > kMostFrames ||
        !root.value(QStringLiteral("layers")).isArray()) {
        return std::nullopt;
    }
    return LottieDocumentFacts{.size = QSize(width, height),
                               .frameCount = int(std::lround(last - first)),
                               .frameRate = rate > 0 ? rate : 30.0};
}

std::optional<LottieFrameSequence> drawLottieFrames(LottieEngine& engine, const QByteArray& json,
                                                    const std::string& key, int longestSide, bool twoTone,
                                                    QString* error) {
    const std::optional<LottieDocumentFacts> facts = readLottieDocumentFacts(json);
    std::unique_ptr<LottieAnimation> animation = engine.read(json.toStdString(), key);
    if (!facts || !animation || animation->totalFrame() == 0) {
        return failWith(error, QStringLiteral("not an animation"));
    }
    // The engine's own count is checked, as it drives the loop below. The limits are those of
    // decodeLottieFrames, so that a file is not written that it would refuse.
    if (animation->totalFrame() > std::size_t(kMostFrames) || longestSide <= 0 ||
        longestSide > kLongestFrameSide) {
        return failWith(error, QStringLiteral("too many frames, or too large a side"));
    }
    // Must come before the first frame is drawn: red then holds the fill's share of each pixel and
    // green the stroke's, as twoToneFrame expects.
    if (twoTone) {
        animation->setFillColor("**", QColor(255, 0, 0));
        animation->setStrokeColor("**", QColor(0, 255, 0));
    }
    LottieFrameSequence sequence;
    // The document's own proportions: the engine draws it so, centred, in any box.
    sequence.frameSize = facts->size.scaled(longestSide, longestSide, Qt::KeepAspectRatio);
    sequence.frameRate = animation->frameRate() > 0 ? animation->frameRate() : facts->frameRate;
    sequence.twoTone = twoTone;
    for (std::size_t frame = 0; frame < animation->totalFrame(); ++frame) {
        sequence.frames.append(pngOf(drawnFrame(*animation, frame, sequence.frameSize)));
    }
    return sequence;
}

QByteArray encodeLottieFrames(const LottieFrameSequence& sequence) {
    QByteArray bytes(kFramesMagic, sizeof(kFramesMagic) - 1);
    QBuffer buffer(&bytes);
    // Append starts after the magic already in `bytes`; writing from position 0 would overwrite
    // it.
    buffer.open(QIODevice::Append);
    QDataStream out(&buffer);
    // The stream version fixes how values are laid out, so it must equal the one set in
    // decodeLottieFrames, whatever Qt builds either side.
    out.setVersion(QDataStream::Qt_6_4);
    out << kFramesVersion << qint32(sequence.frameSize.width()) << qint32(sequence.frameSize.height())
        << sequence.frameRate << quint8(sequence.twoTone ? 1 : 0) << qint32(sequence.frames.size());
    // QDataStream writes each array's length before its bytes, so the frames need no separator.
    for (const QByteArray& frame : sequence.frames) {
        out << frame;
    }
    return bytes;
}

std::optional<LottieFrameSequence> decodeLottieFrames(const QByteArray& bytes, QString* error) {
    const QByteArray magic(kFramesMagic, sizeof(kFramesMagic) - 1);
    if (!bytes.startsWith(magic)) {
        return failWith(error, QStringLiteral("not a file of drawn frames"));
    }
    QDataStream in(bytes.sliced(magic.size()));
    in.setVersion(QDataStream::Qt_6_4);
    quint32 version = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint8 twoTone = 0;
    qint32 count = 0;
    LottieFrameSequence sequence;
    in >> version;
    if (in.status() != QDataStream::Ok || version != kFramesVersion) {
        return failWith(error, QStringLiteral("unknown version of drawn frames"));
    }
    in >> width >> height >> sequence.frameRate >> twoTone >> count;
    // Checked before any frame is read, so `count` bounds the loop. The negated comparison also
    // refuses a NaN rate, which `<= 0` would let through.
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 || width > kLongestFrameSide ||
        height > kLongestFrameSide || count <= 0 || count > kMostFrames || !(sequence.frameRate > 0) ||
        twoTone > 1) {
        return failWith(error, QStringLiteral("drawn frames of an impossible size"));
    }
    sequence.frameSize = QSize(width, height);
    sequence.twoTone = twoTone == 1;
    for (qint32 frame = 0; frame < count; ++frame) {
        QByteArray png;
        in >> png;
        // The status turns bad when the file ends inside a frame. The PNG itself is not decoded
        // here, so a damaged one only shows when it is drawn.
        if (in.status() != QDataStream::Ok) {
            return failWith(error, QStringLiteral("drawn frames cut short"));
        }
        sequence.frames.append(png);
    }
    if (!in.atEnd()) {
        return failWith(error, QStringLiteral("bytes after the last drawn frame"));
    }
    return sequence;
}

// Expects frames drawn with `twoTone`; blue and the alpha of both colours are ignored. A pixel
// half covered by a fill has alpha 128, red 128 and green 0: a fill channel of 200 gives (200 *
// 128 + 127) / 255 = 100, the premultiplied value.
QImage twoToneFrame(const QImage& weights, const QColor& fill, const QColor& stroke) {
    // A decoded PNG may hold plain ARGB, whose red and green would not be scaled by coverage.
    QImage out = weights.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int fr = fill.red(), fg = fill.green(), fb = fill.blue();
    const int sr = stroke.red(), sg = stroke.green(), sb = stroke.blue();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0) {
                continue;
            }
            // Premultiplied: each weight is already the share of the pixel's coverage.
            const int wf = qRed(pixel);
            const int ws = qGreen(pixel);
            auto mix = [&](int fillChannel, int strokeChannel) {
                // Adding 127 rounds to the nearest. The cap keeps a channel within alpha, as
                // premultiplied pixels require: weights 65 and 64 under alpha 128, with both
                // channels 255, would give 129.
                return std::min(alpha, (fillChannel * wf + strokeChannel * ws + 127) / 255);
            };
            line[x] = qRgba(mix(fr, sr), mix(fg, sg), mix(fb, sb), alpha);
        }
    }
    return out;
}

QString lottieFramesFileName(const QByteArray& json, bool twoTone) {
    // Twenty hex digits are the first 80 bits of the hash. An edited document gets another name,
    // so it does not pick up the frames of its earlier text.
    const QByteArray digest = QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex().left(20);
    return QString::fromLatin1(digest) +
           (twoTone ? QStringLiteral("-two-tone.frames") : QStringLiteral(".frames"));
}

}  // namespace tavik
