/*
 * Draws a receipt preview: setConfig runs a sample bill through the receipt layout, keeps the
 * resulting lines and picks the logo, a decoded raster first and otherwise a picture fetched by
 * address. A fetch ends later, in a handler that stores the picture and asks for a new layout and
 * repaint. Measuring and painting both build on naturalSize(), so a change in what is drawn has to
 * be matched there. Logo and lines are placed in unscaled units and shrunk by one factor.
 */
#include "shared/widgets/receipt/ticket_apercu.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "core/printing/receipt_layout.h"
#include "platform/net/http_engine.h"
#include "shared/widgets/receipt/ticket_apercu_exemple.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// Logical pixels before scaling: a plain line is 11 × 1.25 = 13.75 high, a double one 27.5. The
// padding is added outside the scaled column and keeps its size.
constexpr qreal kFontSize = 11;
constexpr qreal kTicketLineHeight = 1.25;
constexpr qreal kPadX = 16;
constexpr qreal kPadY = 24;
constexpr qreal kLogoGap = 8;

QFont ticketFont(bool bold, bool doubleSize) {
    QFont font;
    font.setFamilies({QStringLiteral("monospace"), QStringLiteral("Courier New"), QStringLiteral("Menlo"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(qRound(doubleSize ? 2 * kFontSize : kFontSize));
    font.setBold(bold);
    return font;
}

qreal lineHeightOf(const TicketLine& line) {
    return (line.doubleSize ? 2 * kFontSize : kFontSize) * kTicketLineHeight;
}

}  // namespace

TicketApercu::TicketApercu(TicketApercuConfig config, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ticketApercu"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setConfig(std::move(config));
}

// Defined here because the header only forward-declares HttpAccess, which the unique_ptr member
// needs complete to delete.
TicketApercu::~TicketApercu() = default;

void TicketApercu::setConfig(TicketApercuConfig config) {
    // Compared before the move below overwrites the old configuration. The columns count too, as
    // the raster is decoded for a paper width.
    const bool sameRaster = config.logoBitmap == config_.logoBitmap && config.columns == config_.columns;
    config_ = std::move(config);
    // A named local because input() hands out views into its maps, which must live until the lines
    // are built.
    const TicketApercuExemple sample =
        ticketApercuExemple(config_.columns, config_.footerMessage, config_.adresse, config_.nom);
    lines_ = buildStyledTicketLines(sample.input());
    // A keystroke in the message leaves the raster as it was: decoded and drawn once.
    if (!sameRaster || !logo_) {
        logo_ =
            config_.logoBitmap ? decodeTicketLogoBitmap(*config_.logoBitmap, config_.columns) : std::nullopt;
        // The band's key holds place, scale and colours but not the dots, so a new raster has to
        // drop it here.
        logoBand_ = {};
    }
    // A keystroke in the message keeps the logo fetched from the same address (and its download
    // under way): starting it again blanked the logo at every keystroke.
    const QString logoAddress = config_.logoUrl ? config_.logoUrl->trimmed() : QString();
    if (logo_ || logoAddress != networkLogoAddress_) {
        // A valid raster empties the remembered address, so that once the raster goes away the
        // address differs again and its picture is fetched.
        networkLogoAddress_ = logo_ ? QString() : logoAddress;
        networkLogo_ = QImage();
        loadNetworkLogo();
    }
    updateGeometry();
    update();
}

// Gives up the request under way even when no new one follows, as a valid raster or an empty
// address must end it too. An early return leaves no picture: setConfig has already emptied
// networkLogo_.
void TicketApercu::loadNetworkLogo() {
    if (HttpReply* previous = pending_) {
        pending_ = nullptr;
        previous->release();
    }
    if (logo_ || !config_.logoUrl || config_.logoUrl->trimmed().isEmpty()) {
        return;
    }
    const QUrl url(config_.logoUrl->trimmed());
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http")) {
        return;
    }
    if (!network_) {
        network_ = createHttpAccess();
    }
    if (!network_) {
        return;  // no network stack (its module could not be loaded, which is logged): no logo
    }
    HttpCall call;
    call.url = url;
    HttpReply::Handlers handlers;
    handlers.finished = [this](HttpReply& reply) {
        pending_ = nullptr;
        QImage image;
        if (reply.error() == HttpReplyError::none && image.loadFromData(reply.readAll())) {
            // The logo takes room in naturalSize(), so a repaint alone would not do. A failed or
            // unreadable download leaves the picture null.
            networkLogo_ = image;
            updateGeometry();
            update();
        }
        reply.release();
    };
    pending_ = network_->send(call, std::move(handlers));
}

qreal TicketApercu::charWidth() const {
    // Measured over ten digits to keep the fraction: 0.4 px lost per character would make 16.8 px
    // over 42 columns.
    return QFontMetricsF(ticketFont(false, false)).horizontalAdvance(QStringLiteral("0000000000")) / 10.0;
}

// Zero means neither logo nor gap. A raster keeps its proportions over the full column: 400 dots
// by 100 rows give a quarter of the width. A network picture gets a fixed share whatever its
// shape, and paintEvent fits it inside.
qreal TicketApercu::logoHeight() const {
    const qreal area = charWidth() * config_.columns;
    if (logo_ && logo_->widthDots > 0) {
        return area * logo_->heightRows / logo_->widthDots;
    }
    if (!networkLogo_.isNull()) {
        return area * 0.28;
    }
    return 0;
}

QSizeF TicketApercu::naturalSize() const {
    qreal height = 0;
    for (const TicketLine& line : lines_) {
        height += lineHeightOf(line);
    }
    const qreal logo = logoHeight();
    if (logo > 0) {
        height += logo + kLogoGap;
    }
    return {charWidth() * config_.columns, height};
}

QSize TicketApercu::sizeHint() const {
    const QSizeF natural = naturalSize();
    return QSize(qCeil(natural.width() + 2 * kPadX), qCeil(natural.height() + 2 * kPadY));
}

int TicketApercu::heightForWidth(int width) const {
    const QSizeF natural = naturalSize();
    // The column is never enlarged, and the floor of 1 keeps the scale positive in a very narrow
    // widget. With a natural width of 277 and a widget 240 wide, (240 - 32) / 277 is about 0.75.
    // paintEvent repeats this formula, and the two must change together.
    const qreal scale = qMin<qreal>(1, qMax<qreal>(1, width - 2 * kPadX) / natural.width());
    return qCeil(natural.height() * scale + 2 * kPadY);
}

void TicketApercu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const QSizeF natural = naturalSize();
    const qreal scale = qMin<qreal>(1, qMax<qreal>(1, width() - 2 * kPadX) / natural.width());
    const QRectF card((width() - (natural.width() * scale + 2 * kPadX)) / 2, 0,
                      natural.width() * scale + 2 * kPadX, natural.height() * scale + 2 * kPadY);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);  // paper
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QColor ink = c.textPrimary;
    painter.translate(card.left() + kPadX, card.top() + kPadY);
    painter.scale(scale, scale);
    const qreal area = natural.width();
    qreal y = 0;
    if (logo_ && logo_->widthDots > 0 && logo_->heightRows > 0) {
        // paintLogo works in widget coordinates and leaves the painter without a transform, so the
        // column's own is dropped here and set again afterwards.
        painter.resetTransform();
        paintLogo(painter, QPointF(card.left() + kPadX, card.top() + kPadY), scale, area, ink,
                  c.surfaceRaised);
        painter.translate(card.left() + kPadX, card.top() + kPadY);
        painter.scale(scale, scale);
        y += logoHeight() + kLogoGap;
    } else if (!networkLogo_.isNull()) {
        const QSizeF box(area, logoHeight());
        const QSizeF fitted = QSizeF(networkLogo_.size()).scaled(box, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF((area - fitted.width()) / 2, y), fitted), networkLogo_);
        y += logoHeight() + kLogoGap;
    }
    painter.setPen(ink);
    for (const TicketLine& line : lines_) {
        painter.setFont(ticketFont(line.bold, line.doubleSize));
        const qreal h = lineHeightOf(line);
        painter.drawText(QRectF(0, y, area * 2, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         line.text.isEmpty() ? QStringLiteral(" ") : line.text);
        y += h;
    }
}

void TicketApercu::paintLogo(QPainter& painter, QPointF origin, qreal scale, qreal area, const QColor& ink,
                             const QColor& paper) {
    const qreal dotW = area / logo_->widthDots;
    const qreal dotH = logoHeight() / logo_->heightRows;
    // Rows are packed eight dots to a byte, highest bit first: dot 10 is in byte 1 under mask
    // 0x20. The division counts on a width that is a multiple of 8.
    const int bytesPerRow = logo_->widthDots / 8;
    const auto paintDots = [&](QPainter& on) {
        for (int row = 0; row < logo_->heightRows; ++row) {
            int runStart = -1;
            // A run of set dots becomes one rectangle, which takes fewer fills and leaves no
            // antialiased seams inside it. The loop goes one past the last dot, where set stays
            // false, to close a run that reaches the right edge.
            for (int x = 0; x <= logo_->widthDots; ++x) {
                bool set = false;
                if (x < logo_->widthDots) {
                    const uchar byte = uchar(logo_->bytes.at(row * bytesPerRow + x / 8));
                    set = byte & (0x80 >> (x % 8));
                }
                if (set && runStart < 0) {
                    runStart = x;
                } else if (!set && runStart >= 0) {
                    on.fillRect(QRectF(runStart * dotW, row * dotH, (x - runStart) * dotW, dotH), ink);
                    runStart = -1;
                }
            }
        }
    };
    // The band of whole pixels under the raster, inside the paper's padding. Drawn over the paper's
    // own colour at the same place within its pixels, it holds the very pixels a drawing on the
    // paper gives; over a paper seen through, the dots are drawn on it each time.
    const QRect band = QRectF(origin, QSizeF(area * scale, logoHeight() * scale)).toAlignedRect();
    if (paper.alpha() < 255 || band.isEmpty()) {
        painter.translate(origin);
        painter.scale(scale, scale);
        paintDots(painter);
        painter.resetTransform();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (logoBand_.image.isNull() || logoBand_.origin != origin || logoBand_.scale != scale ||
        logoBand_.ink != ink.rgba() || logoBand_.paper != paper.rgba() ||
        logoBand_.image.devicePixelRatio() != ratio || logoBand_.image.size() != band.size() * ratio) {
        QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(paper);
        QPainter on(&image);
        on.setRenderHint(QPainter::Antialiasing);
        // Keeps the fraction lost in aligning the band: an origin at 20.4 starts the band at 20
        // and the dots 0.4 inside it.
        on.translate(origin - band.topLeft());
        on.scale(scale, scale);
        paintDots(on);
        on.end();
        logoBand_ = {.image = std::move(image),
                     .origin = origin,
                     .scale = scale,
                     .ink = ink.rgba(),
                     .paper = paper.rgba()};
    }
    painter.drawImage(band.topLeft(), logoBand_.image);
}

}  // namespace tavik
