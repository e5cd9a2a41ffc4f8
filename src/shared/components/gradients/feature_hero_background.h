#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavik {

// The warm layered gradient behind a page's summary: a diagonal base, two soft glows and a sheen
// from the top left corner, in the light or dark variant of the current theme, clipped to the
// corners. The child lies on it, inside the padding.
class FeatureHeroBackground : public QWidget {
    Q_OBJECT
  public:
    FeatureHeroBackground(QWidget* child, qreal radius, std::optional<QMargins> padding = std::nullopt,
                          QWidget* parent = nullptr);

    // Paints the four layers into `rect` (the dark variant when `dark`).
    static void paintLayers(QPainter& painter, const QRectF& rect, qreal radius, bool dark);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    qreal radius_;
};

// A FeatureHeroBackground whose child's texts default to the primary text colour of the current
// brightness.
class HeroSummaryContainer : public FeatureHeroBackground {
    Q_OBJECT
  public:
    HeroSummaryContainer(QWidget* child, qreal radius, std::optional<QMargins> padding = std::nullopt,
                         QWidget* parent = nullptr);
};

}  // namespace tavik
