#include "shared/components/icon_choice_chip.h"

#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

namespace {

constexpr int kIconChipHeight = 40;
constexpr int kIconChipIconSize = 18;
constexpr int kIconChipPadding = 14;
constexpr int kIconChipGap = 8;

}  // namespace

IconChoiceChip::IconChoiceChip(KitIcon icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize IconChoiceChip::sizeHint() const {
    const QFontMetrics metrics(textStyles(this).labelLarge.weight(600).font());
    return {kIconChipPadding + kIconChipIconSize + kIconChipGap + metrics.horizontalAdvance(text()) +
                kIconChipPadding,
            kIconChipHeight};
}

void IconChoiceChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const bool chosen = isChecked();
    const QColor ink = !isEnabled() ? c.textTertiary : chosen ? c.primary : c.textPrimary;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(shape, chosen ? c.accentSoft : (underMouse() ? c.primaryWash : c.surface));
    painter.setPen(QPen(chosen ? c.primary : c.outlineButtonBorder, chosen ? 1.5 : 1.0));
    painter.drawPath(shape);
    if (hasFocus()) {
        painter.setPen(QPen(c.focusBorder, 1.5));
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), box.height() / 2 - 2, box.height() / 2 - 2);
    }
    const qreal iconTop = (height() - kIconChipIconSize) / 2.0;
    paintKitIcon(painter, icon_, QRectF(kIconChipPadding, iconTop, kIconChipIconSize, kIconChipIconSize),
                 ink);
    painter.setFont(textStyles(this).labelLarge.weight(600).font());
    painter.setPen(ink);
    const QRect textBox(
        kIconChipPadding + kIconChipIconSize + kIconChipGap, 0,
        width() - (kIconChipPadding + kIconChipIconSize + kIconChipGap) - kIconChipPadding + 1, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace tavik
