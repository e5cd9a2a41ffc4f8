#pragma once

#include <QString>
#include <QWidget>

class QPainter;

namespace tavik {

// What stands in for a product photo that does not exist: the space filled with a flat colour
// (the theme's background) and a picture of the theme centred in it, whole.
class ProductImagePlaceholder : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kLightAsset = QStringLiteral(":/assets/images/product_placeholder_light.png");
    static inline const QString kDarkAsset = QStringLiteral(":/assets/images/product_placeholder_dark.png");

    explicit ProductImagePlaceholder(QWidget* parent = nullptr);

    // The flat colour of the current theme.
    QColor fillColor() const;
    // Paints the placeholder into `box`, in the theme of `context`: for views that paint their
    // pictures themselves rather than through one widget each.
    static void paintInto(QPainter& painter, const QRect& box, const QWidget* context);

    QSize sizeHint() const override { return {160, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static void paintPlaceholder(QPainter& painter, const QRect& box, bool dark);
};

}  // namespace tavik
