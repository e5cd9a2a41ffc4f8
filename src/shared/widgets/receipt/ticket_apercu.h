#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/printing/escpos/ticket_logo_bitmap.h"
#include "core/printing/ticket_line.h"

namespace tavik {

class HttpAccess;
class HttpReply;

// What the receipt preview shows.
struct TicketApercuConfig {
    QString nom{};
    QString adresse{};
    QString footerMessage{};
    std::optional<QString> logoBitmap{};  // the printer's raster, base64
    std::optional<QString> logoUrl{};     // a picture shown when there is no valid raster
    int columns = 42;                     // 32 (58 mm paper) or 42 (80 mm)
};

// The printed receipt as it will come out: the very layout of the paper receipt run on a sample
// bill, drawn line for line in a monospace font with the logo above, on a paper-coloured card,
// scaled down as a whole to fit the width.
class TicketApercu : public QWidget {
    Q_OBJECT
  public:
    explicit TicketApercu(TicketApercuConfig config, QWidget* parent = nullptr);
    ~TicketApercu() override;

    void setConfig(TicketApercuConfig config);
    const TicketLines& lines() const { return lines_; }
    // The raster drawn above the lines, when the one given is valid for the paper.
    const std::optional<TicketLogoBitmap>& logo() const { return logo_; }
    bool showsNetworkLogo() const { return !networkLogo_.isNull(); }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSizeF naturalSize() const;  // the column of logo and lines, unscaled
    qreal charWidth() const;
    qreal logoHeight() const;
    void loadNetworkLogo();
    // The raster, dot by dot, at `origin` (the column's top left) and `scale`.
    void paintLogo(QPainter& painter, QPointF origin, qreal scale, qreal area, const QColor& ink,
                   const QColor& paper);

    TicketApercuConfig config_;
    TicketLines lines_;
    std::optional<TicketLogoBitmap> logo_;
    // The raster drawn once over the paper, copied at every paint (a keystroke in the message
    // repaints the preview; the logo's tens of thousands of dots were most of it). Kept for the
    // place and look it was drawn for.
    struct LogoBand {
        QImage image;
        QPointF origin;
        qreal scale = 0;
        QRgb ink = 0;
        QRgb paper = 0;
    };
    LogoBand logoBand_;
    QImage networkLogo_;
    QString networkLogoAddress_;  // the address networkLogo_ comes (or is coming) from
    std::unique_ptr<HttpAccess> network_;
    QPointer<HttpReply> pending_;
};

}  // namespace tavik
