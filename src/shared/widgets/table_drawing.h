#pragma once

// How a location's picture shows: one of the built-in drawings, or a stored image loaded from the
// media address, or the empty-picture placeholder.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavik {
class HttpAccess;
class HttpReply;
}  // namespace tavik

namespace tavik {

// The built-in drawing a picture names, `side` pixels square; a grey box with an unavailable-image
// icon when it is not a drawing or its image cannot be loaded.
QPixmap tableDrawingPixmap(const QString& picture, int side, const QWidget* context);
// Whether the picture names a built-in drawing whose image ships with the application.
bool hasTableDrawing(const std::optional<QString>& picture);

// The square preview of a location's picture. A drawing shows its own image; another path is
// loaded from the media address (`mediaBase`), the placeholder showing while it loads and when it
// fails; no path shows the placeholder.
class TableDrawingPreview : public QWidget {
    Q_OBJECT
  public:
    enum class Shown { placeholder, drawing, media };

    explicit TableDrawingPreview(int side, QWidget* parent = nullptr);
    ~TableDrawingPreview() override;

    void setPicture(const std::optional<QString>& picture, const QString& mediaBase);
    Shown shown() const { return shown_; }

    QSize sizeHint() const override { return {side_, side_}; }

  Q_SIGNALS:
    // A media image arrived or failed.
    void mediaSettled();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void loadMedia(const QString& address);

    int side_;
    std::optional<QString> picture_;
    Shown shown_ = Shown::placeholder;
    QPixmap image_;
    std::unique_ptr<HttpAccess> network_;
    QPointer<HttpReply> pending_;
};

}  // namespace tavik
