#include "shared/widgets/zoomable_image_view.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavik {

ZoomableImageView::ZoomableImageView(QImage image, double maxScale, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), maxScale_(std::max(1.0, maxScale)) {
    setObjectName(QStringLiteral("zoomableImageView"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
}

QSize ZoomableImageView::sizeHint() const {
    return {640, 420};
}

QSize ZoomableImageView::minimumSizeHint() const {
    return {120, 120};
}

QRectF ZoomableImageView::fittedRect() const {
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        return {};
    }
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted};
}

QRectF ZoomableImageView::imageRect() const {
    const QRectF fitted = fittedRect();
    return {fitted.topLeft() + offset_, fitted.size() * scale_};
}

void ZoomableImageView::clampOffset() {
    // The zoomed image may move as far as its edges meet the fitted image's edges: never out of
    // sight, and centred along a side it does not fill.
    const QRectF fitted = fittedRect();
    const QSizeF zoomed = fitted.size() * scale_;
    const auto clampAxis = [](double offset, double fittedStart, double zoomedLength, double viewLength) {
        if (zoomedLength <= viewLength) {
            return (viewLength - zoomedLength) / 2.0 - fittedStart;
        }
        const double minOffset = viewLength - zoomedLength - fittedStart;
        const double maxOffset = -fittedStart;
        return std::clamp(offset, minOffset, maxOffset);
    };
    offset_ = {clampAxis(offset_.x(), fitted.left(), zoomed.width(), width()),
               clampAxis(offset_.y(), fitted.top(), zoomed.height(), height())};
}

void ZoomableImageView::zoomTo(double scale, QPointF anchor) {
    const double next = std::clamp(scale, 1.0, maxScale_);
    if (qFuzzyCompare(next, scale_)) {
        return;
    }
    const QRectF before = imageRect();
    if (before.isEmpty()) {
        scale_ = next;
        return;
    }
    // The image point under the anchor stays under it.
    const QPointF relative((anchor.x() - before.left()) / before.width(),
                           (anchor.y() - before.top()) / before.height());
    scale_ = next;
    const QRectF fitted = fittedRect();
    const QSizeF zoomed = fitted.size() * scale_;
    offset_ =
        QPointF(anchor.x() - relative.x() * zoomed.width(), anchor.y() - relative.y() * zoomed.height()) -
        fitted.topLeft();
    clampOffset();
    update();
}

void ZoomableImageView::resetZoom() {
    scale_ = 1.0;
    offset_ = {};
    update();
}

bool ZoomableImageView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomTo(scale_ * (1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void ZoomableImageView::resizeEvent(QResizeEvent* event) {
    fitted_ = QImage();
    clampOffset();
    QWidget::resizeEvent(event);
}

void ZoomableImageView::paintEvent(QPaintEvent*) {
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty()) {
        return;
    }
    QPainter painter(this);
    if (scale_ == 1.0) {
        // Scaled once per size: the repaints of a still view copy it.
        const QSize target = fitted.size().toSize();
        if (fitted_.size() != target) {
            fitted_ = image_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        painter.drawImage(fitted.topLeft() + offset_, fitted_);
        return;
    }
    // Only the part of the image inside the view is drawn.
    const QRectF shown = imageRect();
    const QRectF visible = shown.intersected(QRectF(rect()));
    if (visible.isEmpty()) {
        return;
    }
    const double ratio = image_.width() / shown.width();
    const QRectF source((visible.left() - shown.left()) * ratio, (visible.top() - shown.top()) * ratio,
                        visible.width() * ratio, visible.height() * ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !dragFrom_.has_value());
    painter.drawImage(visible, image_, source);
}

void ZoomableImageView::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    zoomTo(scale_ * std::pow(1.25, steps), event->position());
    event->accept();
}

void ZoomableImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && scale_ > 1.0) {
        dragFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ZoomableImageView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    offset_ += event->position() - *dragFrom_;
    dragFrom_ = event->position();
    clampOffset();
    update();
}

void ZoomableImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragFrom_) {
        dragFrom_.reset();
        setCursor(Qt::OpenHandCursor);
        update();  // drawn smooth again
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZoomableImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (scale_ > 1.0) {
            resetZoom();
        } else {
            zoomTo(2.0, event->position());
        }
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace tavik
