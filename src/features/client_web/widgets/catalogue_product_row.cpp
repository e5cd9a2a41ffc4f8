/*
 * Paints one catalogue row by hand and works out by coordinates which of its controls a tap or a
 * tooltip falls on, since there are no child widgets. The rectangle methods are the shared source:
 * the painting, the tap handling and the tooltips all ask them, so a control moved there moves
 * everywhere. The quantity decides which controls exist: below 1 the add button, from 1 up the
 * pill. Taps only call the actions and leave the quantity as it is; the row's owner passes the new
 * one to setQuantity, which repaints.
 */
#include "features/client_web/widgets/catalogue_product_row.h"

#include "core/utils/money.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/product_image_placeholder.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QToolTip>

namespace tavik::client_web {

namespace {

constexpr int kRowPadding = space::s16;
constexpr int kRowGap = space::item;
constexpr int kAddButton = 36;
constexpr int kPillHeight = 36;
// Less the two square ends of 36, this leaves 40 in the middle for the number.
constexpr int kPillWidth = 112;

// `text` wrapped on words over at most `maxLines` lines at `width`, the last one cut with an
// ellipsis when the text goes on.
QStringList rowWrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
    QStringList lines;
    // An empty text gives no lines, so a row without a description gives it no line height.
    if (text.isEmpty() || width <= 0) {
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width must be set before the line's length is read below, as it decides how many
        // characters the line takes.
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // The last line allowed takes all the text that remains, not just its own share, so
            // that elidedText can tell whether something is cut. With two lines at most, this
            // happens on the second pass, when one line is already stored. Text that fits comes
            // back without an ellipsis.
            const QString rest = text.mid(line.textStart()).simplified();
            lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

CatalogueProductRow::CatalogueProductRow(const MenuItem& item, std::optional<QString> pictureAddress,
                                         Actions actions, QWidget* parent)
    : QWidget(parent),
      produitId_(item.id),
      nom_(item.nom),
      description_(item.description.value_or(QString())),
      price_(formatPriceDoubleToFrench(item.prix)),
      address_(std::move(pictureAddress)),
      actions_(std::move(actions)) {
    setObjectName(QStringLiteral("catalogueProductRow"));
    setProperty("produitId", produitId_);
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    refreshShownTexts();
}

void CatalogueProductRow::setQuantity(int quantity) {
    // An unchanged quantity costs neither a property update nor a repaint.
    if (quantity == quantity_) {
        return;
    }
    quantity_ = quantity;
    refreshShownTexts();
    update();
}

void CatalogueProductRow::refreshShownTexts() {
    QStringList texts{nom_, description_, price_};
    // The same threshold as in paintEvent, so the property lists a quantity only while the pill
    // shows it.
    if (quantity_ >= 1) {
        texts.append(QString::number(quantity_));
    }
    setProperty("shownTexts", texts);
}

QRect CatalogueProductRow::pictureRect() const {
    return {width() - kRowPadding - kPicture, kRowPadding, kPicture, kPicture};
}

QRect CatalogueProductRow::pillRect() const {
    const QRect picture = pictureRect();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 to reach the edge. The
    // pill ends 6 past the picture's right edge and starts 22 above its bottom edge (36 / 2 + 4),
    // so 14 of its 36 hang below the picture.
    return {picture.right() + 1 - kPillWidth + 6, picture.bottom() + 1 - kPillHeight / 2 - 4, kPillWidth,
            kPillHeight};
}

QRect CatalogueProductRow::addButtonRect() const {
    if (quantity_ >= 1) {
        return {};
    }
    const QRect picture = pictureRect();
    // Same offsets and size as the pill's plus end, so the plus appears exactly where the add
    // button was and a second tap on the spot adds one more.
    return {picture.right() + 1 - kAddButton + 6, picture.bottom() + 1 - kAddButton / 2 - 4, kAddButton,
            kAddButton};
}

QRect CatalogueProductRow::minusRect() const {
    if (quantity_ < 1) {
        // An empty rectangle contains no point, which lets event() test the three controls without
        // looking at the quantity.
        return {};
    }
    const QRect pill = pillRect();
    return {pill.left(), pill.top(), kPillHeight, kPillHeight};
}

QRect CatalogueProductRow::plusRect() const {
    if (quantity_ < 1) {
        return {};
    }
    const QRect pill = pillRect();
    return {pill.right() + 1 - kPillHeight, pill.top(), kPillHeight, kPillHeight};
}

void CatalogueProductRow::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, width(), 1), c.border);

    const QRect picture = pictureRect();
    // The text column ends a gap before the picture; the painted lines, the wrapping and the
    // ellipsis all use this width.
    const int textWidth = picture.left() - kRowGap - kRowPadding;
    // Runs down the text column: each block starts where the lines really drawn above it ended, so
    // the price moves up under a short name or description.
    int y = kRowPadding;
    const QFont nameFont = t.bodyLarge.weight(700).font();
    painter.setPen(c.textPrimary);
    painter.setFont(nameFont);
    const QFontMetrics nameMetrics(nameFont);
    for (const QString& line : rowWrappedLines(nom_, nameFont, textWidth, 2)) {
        painter.drawText(QRect(kRowPadding, y, textWidth, nameMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += nameMetrics.height();
    }
    y += 4;
    const QFont descriptionFont = t.bodySmall.font();
    const QFontMetrics descriptionMetrics(descriptionFont);
    painter.setPen(c.textSecondary);
    painter.setFont(descriptionFont);
    for (const QString& line : rowWrappedLines(description_, descriptionFont, textWidth, 2)) {
        painter.drawText(QRect(kRowPadding, y, textWidth, descriptionMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += descriptionMetrics.height();
    }
    y += 6;
    const QFont priceFont = t.labelLarge.weight(700).font();
    painter.setFont(priceFont);
    painter.setPen(c.accent);
    painter.drawText(QRect(kRowPadding, y, textWidth, QFontMetrics(priceFont).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, price_);

    // The picture, fetched the first time the row shows.
    if (address_ && !fetching_) {
        // Set before the request and never cleared, so repaints start no second fetch and a failed
        // picture is not asked for again by this row.
        fetching_ = true;
        // The picture may arrive after the row is gone; the guarded pointer is then null and the
        // result is dropped. A null image leaves the placeholder in place.
        QPointer<CatalogueProductRow> self(this);
        fetchProductImage(*address_, this, [self](const QImage& image) {
            if (self && !image.isNull()) {
                self->image_ = image;
                self->update();
            }
        });
    }
    if (image_.isNull()) {
        QPainterPath clip;
        addRounded(clip, QRectF(picture), radius::control);
        // The clip must end with the placeholder: the add button and the pill drawn later reach
        // past the picture and would be cut off.
        painter.save();
        painter.setClipPath(clip);
        ProductImagePlaceholder::paintInto(painter, picture, this);
        painter.restore();
    } else {
        ProductImage::paintCover(painter, QRectF(picture), image_, 14);
    }
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the 1 wide outline on whole pixels, inside the picture's edge.
    drawRounded(painter, QRectF(picture).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);

    if (quantity_ < 1) {
        const QRect add = addButtonRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.accent);
        painter.drawEllipse(add);
        // 9 off each side of the 36 button leaves an 18 × 18 icon.
        paintKitIcon(painter, KitIcon::shoppingCart, QRectF(add).adjusted(9, 9, -9, -9), c.white);
        return;
    }
    const QRect pill = pillRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(c.black, 0.62));
    painter.drawRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
    paintKitIcon(painter, KitIcon::minus, QRectF(minusRect()).adjusted(9, 9, -9, -9), c.white);
    paintKitIcon(painter, KitIcon::plus, QRectF(plusRect()).adjusted(9, 9, -9, -9), c.white);
    painter.setPen(c.white);
    painter.setFont(t.labelLarge.weight(700).font());
    // Centred on the whole pill, which is also the middle between its two equal ends.
    painter.drawText(pill, Qt::AlignCenter, QString::number(quantity_));
}

void CatalogueProductRow::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the row counts as a change of mind and runs nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    const QPoint at = event->position().toPoint();
    // Each button takes a thumb's tap around it, wider than it is drawn.
    const bool onPill = quantity_ >= 1;
    // The plus is tried first, so it wins where the two widened areas meet, except inside the
    // minus as drawn, which stays the minus's own.
    if (onPill ? tapTargetAround(plusRect()).contains(at) && !minusRect().contains(at)
               : tapTargetAround(addButtonRect()).contains(at)) {
        // A tap on a control without an action ends here; it does not fall through to the row's
        // own tap.
        if (actions_.onAdd) {
            actions_.onAdd();
        }
    } else if (onPill && tapTargetAround(minusRect()).contains(at)) {
        if (actions_.onRemove) {
            actions_.onRemove();
        }
    } else if (pillRect().contains(at) && quantity_ >= 1) {
        // Between the pill's buttons: the quantity itself takes no tap.
    } else if (actions_.onTap) {
        // Reached with no pill too, so at quantity 0 the area the pill would cover beyond the add
        // button's reach belongs to the row.
        actions_.onTap();
    }
}

bool CatalogueProductRow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        const AppLocalizations l10n = AppLocalizations::of(this);
        QString tip;
        // Tooltips go by the controls as drawn, not by the wider areas that take taps.
        if (addButtonRect().contains(at)) {
            tip = l10n.text("clientWebCatalogueAddToCart");
        } else if (minusRect().contains(at)) {
            tip = l10n.text("clientWebCatalogueRemove");
        } else if (plusRect().contains(at)) {
            tip = l10n.text("clientWebCatalogueAdd");
        }
        if (tip.isEmpty()) {
            // Away from the controls, a tip still showing from one of them is taken down.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace tavik::client_web
