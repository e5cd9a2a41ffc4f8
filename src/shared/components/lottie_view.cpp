/*
 * Plays a Lottie animation by a timer that steps a frame number, and paints from one cached image.
 * The constructor reads the file and sets the timer's pace; showing the widget starts the timer,
 * hiding it stops it. A change of frame or colour empties the cached image and asks for a repaint,
 * and the next paint event draws it anew.
 */
#include "shared/components/lottie_view.h"

#include "shared/utils/lottie_engine.h"
#include "shared/utils/reduce_motion.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

// The resource compiler's initialiser lives outside any namespace. A static program keeps the
// animations' object only when something names it: without this call, the optimised program has
// none of its animations.
static void initAnimationResources() {
    Q_INIT_RESOURCE(animations);
}

namespace tavik {

namespace {

Q_LOGGING_CATEGORY(lottieLog, "tavik.lottie")

void registerAnimationsOnce() {
    static const bool registered = [] {
        initAnimationResources();
        return true;
    }();
    (void)registered;
}

}  // namespace

LottieView::LottieView(const QString& path, QSize size, QWidget* parent)
    : QWidget(parent), size_(size), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("lottieView"));
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Must come before the file is opened: a resource path is found only once its resources are
    // registered.
    registerAnimationsOnce();
    QFile file(path);
    LottieEngine* engine = lottieEngine();
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lottieLog) << "cannot read the animation" << path;
    } else if (!engine) {
        qCWarning(lottieLog) << "cannot draw the animation" << path << "without its module";
    } else {
        // Each view owns its model, so that recolouring one leaves the others alone.
        animation_ = engine->read(file.readAll().toStdString(), path.toStdString());
        // A model without frames is dropped like an unreadable one, so frameCount() - 1 is a real
        // frame wherever `animation_` is set.
        if (!animation_ || animation_->totalFrame() == 0) {
            qCWarning(lottieLog) << "not an animation:" << path;
            animation_.reset();
        }
    }
    if (animation_) {
        const double rate = animation_->frameRate() > 0 ? animation_->frameRate() : 30.0;
        // 60 frames a second give 17 ms, the fallback of 30 gives 33 ms. The floor of 1 avoids an
        // interval of 0, which would fire at each turn of the event loop.
        timer_->setInterval(std::max(1, int(std::lround(1000.0 / rate))));
        connect(timer_, &QTimer::timeout, this, [this] { advance(); });
        animation_->onDrawingChanged([this] {
            frameImage_ = {};
            update();
        });
        // A still picture under reduced motion: the middle of the loop says more than its start.
        frame_ = reduceMotion() ? frameCount() / 2 : 0;
    }
}

// Defined here because the header only declares LottieAnimation, and unique_ptr needs the whole
// type to delete it.
LottieView::~LottieView() = default;

bool LottieView::isRunning() const {
    return timer_->isActive();
}

int LottieView::frameCount() const {
    return animation_ ? int(animation_->totalFrame()) : 0;
}

void LottieView::setStrokeColor(const QString& keyPath, const QColor& color) {
    if (animation_) {
        animation_->setStrokeColor(keyPath.toStdString(), color);
        frameImage_ = {};
        update();
    }
}

void LottieView::setFillColor(const QString& keyPath, const QColor& color) {
    if (animation_) {
        animation_->setFillColor(keyPath.toStdString(), color);
        frameImage_ = {};
        update();
    }
}

void LottieView::setPlaysOnce(bool once) {
    playsOnce_ = once;
    if (once && animation_ && reduceMotion()) {
        frame_ = frameCount() - 1;
        finished_ = true;
        frameImage_ = {};
        update();
    }
}

void LottieView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hiding keeps `frame_`, so a loop resumes where it stopped; `finished_` keeps a completed
    // animation still when shown again.
    if (animation_ && !reduceMotion() && !finished_) {
        timer_->start();
    }
}

void LottieView::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}

void LottieView::advance() {
    // With 60 frames, the tick that finds `frame_` at 59 stops the timer and leaves that picture
    // up; a looping view goes on to 60 % 60 = 0.
    if (playsOnce_ && frame_ + 1 >= frameCount()) {
        finished_ = true;
        timer_->stop();
        return;
    }
    frame_ = (frame_ + 1) % std::max(1, frameCount());
    frameImage_ = {};
    update();
}

void LottieView::render() {
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels to stay sharp: a 48-wide view at ratio 1.5 gets a 72-pixel image,
    // which the ratio set below brings back to 48 when painted.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    frameImage_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frameImage_.fill(Qt::transparent);
    animation_->render(size_t(frame_), reinterpret_cast<uint32_t*>(frameImage_.bits()),
                       size_t(pixels.width()), size_t(pixels.height()), size_t(frameImage_.bytesPerLine()));
    frameImage_.setDevicePixelRatio(ratio);
}

void LottieView::paintEvent(QPaintEvent*) {
    if (!animation_ || width() <= 0 || height() <= 0) {
        return;
    }
    if (frameImage_.isNull()) {
        render();
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frameImage_);
}

}  // namespace tavik
