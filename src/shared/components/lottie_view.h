#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class QTimer;

namespace tavik {

class LottieAnimation;

// A vector animation (a Lottie JSON file, usually from the resources) drawn at the widget's size,
// looping while shown. With reduced motion it shows one still frame and never runs. A file that
// cannot be read or is not an animation, or an engine that cannot be loaded
// (shared/utils/lottie_engine.h), leaves the widget empty (`isLoaded` false) and is logged.
class LottieView : public QWidget {
    Q_OBJECT
  public:
    explicit LottieView(const QString& path, QSize size, QWidget* parent = nullptr);
    ~LottieView() override;

    bool isLoaded() const { return animation_ != nullptr; }
    bool isRunning() const;
    int frameCount() const;
    int currentFrame() const { return frame_; }
    // Recolours the strokes or fills named `keyPath` ("**.ink") with a theme colour.
    void setStrokeColor(const QString& keyPath, const QColor& color);
    void setFillColor(const QString& keyPath, const QColor& color);
    // Plays the animation once and stays on its last frame (a check mark that confirms), instead of
    // looping. Under reduced motion the last frame shows at once.
    void setPlaysOnce(bool once);
    bool hasFinished() const { return finished_; }

    QSize sizeHint() const override { return size_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void advance();
    void render();

    std::unique_ptr<LottieAnimation> animation_;
    QSize size_;
    QTimer* timer_;
    QImage frameImage_;
    int frame_ = 0;
    bool playsOnce_ = false;
    bool finished_ = false;
};

}  // namespace tavik
