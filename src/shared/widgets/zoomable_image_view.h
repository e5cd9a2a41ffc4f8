#pragma once

// An image the user can zoom into and move around: it first shows whole, centred in the view;
// the wheel or a pinch zooms around the pointer (up to the maximum given, 1 being the whole
// image), a drag moves the zoomed image within its edges, and a double click zooms in twice over, or
// shows the image whole again when it is zoomed.
// The fitted picture is scaled once per view size, and a zoomed view draws only the part of the
// image that shows, so a large photo stays quick to move.

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace tavik {

class ZoomableImageView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kDefaultMaxScale = 6.0;

    explicit ZoomableImageView(QImage image, double maxScale = kDefaultMaxScale, QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    // 1 shows the whole image; at most the maximum scale.
    double scale() const { return scale_; }
    double maxScale() const { return maxScale_; }
    // Zooms to `scale` (brought within 1 and the maximum) keeping the image point under `anchor`
    // (a point of the view) where it is.
    void zoomTo(double scale, QPointF anchor);
    void resetZoom();
    // Where the image is drawn, in the view's coordinates.
    QRectF imageRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QRectF fittedRect() const;
    void clampOffset();

    QImage image_;
    double maxScale_;
    double scale_ = 1.0;
    // The zoomed image's top-left corner relative to the fitted image's.
    QPointF offset_;
    std::optional<QPointF> dragFrom_;
    // The whole image scaled to the fitted size, made at the first paint after a resize.
    QImage fitted_;
};

}  // namespace tavik
