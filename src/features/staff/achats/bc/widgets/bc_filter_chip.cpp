/*
 * Paints a pill-shaped filter button whose look depends on its kind, selection, hover and optional
 * count. The setters store the state and ask for a repaint; a change of count also asks for a new
 * layout, because it alters the width. sizeHint and paintEvent measure with the same fonts and
 * must keep the same margins, or the label and badge would no longer fit.
 */
#include "features/staff/achats/bc/widgets/bc_filter_chip.h"

#include "shared/utils/painted_text.h"
#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

QFont chipFont() {
    QFont font = textStyles().labelLarge.font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont badgeFont() {
    QFont font = textStyles().labelSmall.font();
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    return font;
}

}  // namespace

BcFilterChip::BcFilterChip(Kind kind, const QString& label, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    // An empty name gets a placeholder, so that the chip never shows without a label.
    setText(label.isEmpty() ? u"pas de nom"_s : label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
    refreshTexts();
}

void BcFilterChip::setCount(std::optional<int> count) {
    // No count and a count of 0 are different values: the first hides the badge, the second shows
    // "0".
    if (count_ == count) {
        return;
    }
    count_ = count;
    refreshTexts();
    updateGeometry();
    update();
}

void BcFilterChip::setSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        setProperty("selected", selected);
        // Selection changes colours but not the size, so a repaint is enough.
        update();
    }
}

// Publishes the painted strings as a property, since the badge's text is not part of text().
void BcFilterChip::refreshTexts() {
    QStringList texts{text()};
    if (count_) {
        texts << QString::number(*count_);
    }
    setProperty("shownTexts", texts);
}

QSize BcFilterChip::sizeHint() const {
    const QFontMetrics label(chipFont());
    // Twice the left margin used in paintEvent: 16 for a supplier, 12 for a status.
    int width = label.horizontalAdvance(text()) + (kind_ == Kind::fournisseur ? 32 : 24);
    if (count_) {
        // The 18 is the 6 px gap before the badge plus its 12 px of inner padding. A status label
        // 80 wide with a count 10 wide gives 80 + 24 + 28 = 132.
        width += QFontMetrics(badgeFont()).horizontalAdvance(QString::number(*count_)) + 18;
    }
    return {width, kind_ == Kind::fournisseur ? 40 : 34};
}

void BcFilterChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    // Inset by half a pixel so that the 1 px outline falls on whole pixels and is not cut at the
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    QColor labelColour = c.textSecondary;
    if (kind_ == Kind::statut) {
        QColor fill = selected_ ? c.neutralFill : QColor(Qt::transparent);
        // Hover shows only on an unselected chip; a selected one keeps its fill.
        if (hovered_ && !selected_) {
            fill = c.primaryWash;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, radius, radius);
        labelColour = selected_ ? c.textPrimary : c.textSecondary;
    } else {
        p.setPen(QPen(selected_ ? c.primary : c.border, 1));
        QColor fill = selected_ ? c.primaryTint : c.surfaceRaised;
        if (hovered_ && !selected_) {
            fill = c.primaryWash;
        }
        p.setBrush(fill);
        p.drawRoundedRect(box, radius, radius);
        labelColour = selected_ ? c.primary : c.textSecondary;
    }
    const QFontMetrics label(chipFont());
    const int labelWidth = label.horizontalAdvance(text());
    const int left = kind_ == Kind::fournisseur ? 16 : 12;
    p.setPen(labelColour);
    paintText(p, chipFont(), QRect(left, 0, labelWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter,
              text());
    if (count_) {
        const QString n = QString::number(*count_);
        const int badgeWidth = QFontMetrics(badgeFont()).horizontalAdvance(n) + 12;
        const QRect badge(left + labelWidth + 6, (height() - 20) / 2, badgeWidth, 20);
        p.setPen(Qt::NoPen);
        // The badge changes fill with the selection because a selected status chip is itself
        // filled with neutralFill and would hide it.
        p.setBrush(selected_ ? c.surfaceRaised : c.neutralFill);
        p.drawRoundedRect(QRectF(badge), 10, 10);
        p.setPen(labelColour);
        paintText(p, badgeFont(), badge, Qt::AlignCenter, n);
    }
}

void BcFilterChip::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void BcFilterChip::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace tavik::achats
