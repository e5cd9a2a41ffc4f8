#pragma once

// rlottie lives in the module tavik_lottie (src/modules/lottie), loaded at the first animation
// read: the program starts without it, and its first screen plays none. The web program plays the
// frames its build drew with rlottie instead (lottie_engine_web.cpp, lottie_frame_sequence.h).

#include <QColor>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavik {

// A vector animation (a Lottie document) read once; each instance owns its model.
class LottieAnimation {
  public:
    virtual ~LottieAnimation() = default;
    virtual std::size_t totalFrame() const = 0;
    virtual double frameRate() const = 0;
    // Recolours the strokes or fills named `keyPath` ("**.ink").
    virtual void setStrokeColor(const std::string& keyPath, const QColor& color) = 0;
    virtual void setFillColor(const std::string& keyPath, const QColor& color) = 0;
    // Draws frame `frame` into premultiplied ARGB pixels of `width` × `height`, `bytesPerLine`
    // bytes a line.
    virtual void render(std::size_t frame, std::uint32_t* pixels, std::size_t width, std::size_t height,
                        std::size_t bytesPerLine) = 0;
    // `changed` runs each time what `render` draws changes by itself: the web program's frames
    // arrive after the animation was read. The desktop's engine draws at once and never calls it.
    virtual void onDrawingChanged(std::function<void()> changed) { (void)changed; }
};

class LottieEngine {
  public:
    virtual ~LottieEngine() = default;
    // Null when `json` is not an animation. `key` names the document in the engine's messages.
    virtual std::unique_ptr<LottieAnimation> read(const std::string& json, const std::string& key) = 0;
};

// The engine, its module loaded at the first call; null when the module cannot be loaded (which
// is logged once), with the reason in `error` when given.
LottieEngine* lottieEngine(QString* error = nullptr);

}  // namespace tavik
