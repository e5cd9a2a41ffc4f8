#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik {
class ProductImagePlaceholder;
}

namespace tavik::pos {

// A product's picture at the till: loaded once per address for the whole application, decoded at
// 200 × 200 whatever the source, drawn to cover the widget with rounded top (or all) corners. With
// no address, or when loading fails, the kit's placeholder stands in.
// Calls `done` with the picture at `address` (a null image when it cannot be loaded), now when it
// was loaded before, else once loaded while `receiver` lives; for views that paint it themselves.
void fetchPosProductImage(const QString& address, QObject* receiver, std::function<void(const QImage&)> done);

class PosProductImage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDecodedSide = 200;

    explicit PosProductImage(int radius = 0, QWidget* parent = nullptr);

    // A resolved address (none: the placeholder).
    void setAddress(const std::optional<QString>& address);
    bool showsPlaceholder() const;
    const QImage& image() const { return image_; }
    // Only the top corners rounded (a header over a card's body).
    void setRoundTopOnly(bool topOnly) { roundTopOnly_ = topOnly; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showImage(const QImage& image);

    std::optional<QString> address_;
    QImage image_;
    ProductImagePlaceholder* placeholder_ = nullptr;
    int radius_;
    bool roundTopOnly_ = false;
};

}  // namespace tavik::pos
