// The animation module: rlottie draws the Lottie documents. The program loads it at its first
// animation (shared/utils/lottie_engine.h).

#include "shared/utils/lottie_engine.h"

#include <rlottie.h>

namespace tavik {
namespace {

rlottie::Color lottieColor(const QColor& color) {
    return rlottie::Color(float(color.redF()), float(color.greenF()), float(color.blueF()));
}

class RlottieAnimation final : public LottieAnimation {
  public:
    explicit RlottieAnimation(std::unique_ptr<rlottie::Animation> animation)
        : animation_(std::move(animation)) {}

    std::size_t totalFrame() const override { return animation_->totalFrame(); }
    double frameRate() const override { return animation_->frameRate(); }
    void setStrokeColor(const std::string& keyPath, const QColor& color) override {
        animation_->setValue<rlottie::Property::StrokeColor>(keyPath, lottieColor(color));
    }
    void setFillColor(const std::string& keyPath, const QColor& color) override {
        animation_->setValue<rlottie::Property::FillColor>(keyPath, lottieColor(color));
    }
    void render(std::size_t frame, std::uint32_t* pixels, std::size_t width, std::size_t height,
                std::size_t bytesPerLine) override {
        rlottie::Surface surface(pixels, width, height, bytesPerLine);
        animation_->renderSync(frame, surface);
    }

  private:
    std::unique_ptr<rlottie::Animation> animation_;
};

class RlottieEngine final : public LottieEngine {
  public:
    std::unique_ptr<LottieAnimation> read(const std::string& json, const std::string& key) override {
        // No cache: each animation owns its model, so that recolouring one leaves the others alone.
        std::unique_ptr<rlottie::Animation> animation =
            rlottie::Animation::loadFromData(json, key, "", false);
        if (!animation) {
            return nullptr;
        }
        return std::make_unique<RlottieAnimation>(std::move(animation));
    }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" Q_DECL_EXPORT void* tavikLottieEngine() {
    static tavik::RlottieEngine engine;
    return static_cast<tavik::LottieEngine*>(&engine);
}
