#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace tavik {

class ProductImagePlaceholder;
class Spinner;

// A product's or menu's picture, wherever one shows (till, catalogue, pickers, bills): loaded once
// per address for the whole application, decoded at 200 × 200 whatever the source, drawn to cover
// the widget with rounded top (or all) corners. With no address, or when loading fails, the kit's
// placeholder stands in (or a broken-image sign, for a form that says an upload went wrong).
// Calls `done` with the picture at `address` (a null image when it cannot be loaded), now when it
// was loaded before, else once loaded while `receiver` lives; for views that paint it themselves.
void fetchProductImage(const QString& address, QObject* receiver, std::function<void(const QImage&)> done);

class ProductImage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDecodedSide = 200;

    // What shows when the picture cannot be loaded.
    enum class OnFailure { placeholder, brokenImage };

    explicit ProductImage(int radius = 0, QWidget* parent = nullptr);

    // A resolved address (none: the placeholder).
    void setAddress(const std::optional<QString>& address);
    bool showsPlaceholder() const;
    bool isLoading() const { return loading_; }
    bool showsBrokenImage() const { return failed_ && onFailure_ == OnFailure::brokenImage; }
    // A small turning ring over the surface colour while the picture loads (off: the placeholder).
    void setShowsProgress(bool shows) { showsProgress_ = shows; }
    void setOnFailure(OnFailure onFailure) { onFailure_ = onFailure; }
    const QImage& image() const { return image_; }
    // Only the top corners rounded (a header over a card's body).
    void setRoundTopOnly(bool topOnly) { roundTopOnly_ = topOnly; }

    // Draws `image` to cover `box`, its centre kept, with rounded corners (the top ones only with
    // `topOnly`): what this widget shows, for views that paint their pictures themselves.
    static void paintCover(QPainter& painter, const QRectF& box, const QImage& image, int radius,
                           bool topOnly = false);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showImage(const QImage& image);
    void showFailure();
    void setLoading(bool loading);

    std::optional<QString> address_;
    QImage image_;
    ProductImagePlaceholder* placeholder_ = nullptr;
    Spinner* spinner_ = nullptr;
    int radius_;
    bool roundTopOnly_ = false;
    bool showsProgress_ = false;
    bool loading_ = false;
    bool failed_ = false;
    OnFailure onFailure_ = OnFailure::placeholder;
};

}  // namespace tavik
