#pragma once

// An animation drawn beforehand, frame by frame: the web program cannot run rlottie, so its build
// draws each animation with the desktop's engine (the host tool tavik-lottie-frames) into one file
// the browser fetches from the page's origin and plays (lottie_engine_web.cpp).

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>
#include <string>

namespace tavik {

class LottieEngine;

// What a Lottie document says of itself ("w", "h", "ip", "op", "fr"): null when it is not an
// animation.
struct LottieDocumentFacts {
    QSize size;
    int frameCount = 0;
    double frameRate = 30.0;
};
std::optional<LottieDocumentFacts> readLottieDocumentFacts(const QByteArray& json);

struct LottieFrameSequence {
    QSize frameSize;
    double frameRate = 30.0;
    // Drawn with every fill pure red and every stroke pure green: the red and green of a pixel are
    // then how much of it the fills and the strokes make, and the frame in any two colours is a
    // sum of these two weights (`twoToneFrame`). Otherwise in the animation's own colours.
    bool twoTone = false;
    // One PNG per frame.
    QList<QByteArray> frames;
};

// Draws every frame of the Lottie document `json` at its own proportions, its longer side
// `longestSide` pixels, in its own colours or in two tones. Null, with the reason in `error`, when
// it is not an animation.
std::optional<LottieFrameSequence> drawLottieFrames(LottieEngine& engine, const QByteArray& json,
                                                    const std::string& key, int longestSide, bool twoTone,
                                                    QString* error);

// The file the web program fetches, and its reading: null, with the reason in `error`, for bytes
// that are not such a file or are cut short.
QByteArray encodeLottieFrames(const LottieFrameSequence& sequence);
std::optional<LottieFrameSequence> decodeLottieFrames(const QByteArray& bytes, QString* error);

// The frame of a two-tone drawing (premultiplied ARGB) with its fills in `fill` and its strokes in
// `stroke`, as the engine draws it once told so.
QImage twoToneFrame(const QImage& weights, const QColor& fill, const QColor& stroke);

// The name of the file drawn from the Lottie document `json`: named by what it holds, so that
// the names the pages know an animation by (aliases of one file) find the same drawing.
QString lottieFramesFileName(const QByteArray& json, bool twoTone);

}  // namespace tavik
