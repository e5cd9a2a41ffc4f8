#include "shared/components/kit_choice_pill.h"

#include "shared/utils/painted_text.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

KitChoicePill::KitChoicePill(const QString& text, const KitChoicePillLook& look, QWidget* parent)
    : QAbstractButton(parent), look_(look) {
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    setProperty("shownTexts", QStringList{text});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
}

QFont KitChoicePill::fontAt(int weight) const {
    return (textStyles(this).*look_.textStyle).weight(weight).font();
}

QSize KitChoicePill::sizeHint() const {
    const QFontMetrics metrics(fontAt(look_.measuredWeight));
    return {metrics.horizontalAdvance(text()) + 2 * look_.paddingX,
            look_.height.value_or(metrics.height() + 2 * look_.paddingY)};
}

void KitChoicePill::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const KitChoicePillTone& tone = isChecked() ? look_.checked : look_.normal;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border's one pixel straddles the half-pixel inside the edge, so that it is whole.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = look_.radius.value_or(box.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape,
                     tone.fillOpacity < 1.0 ? withOpacity(c.*tone.fill, tone.fillOpacity) : c.*tone.fill);
    painter.setPen(QPen(c.*tone.border, 1));
    painter.drawPath(shape);
    const bool disabled = !isEnabled() && look_.disabledText;
    painter.setPen(disabled ? c.**look_.disabledText : c.*tone.text);
    paintText(painter, fontAt(isChecked() ? look_.checkedWeight : look_.weight), rect(), Qt::AlignCenter,
              text());
}

}  // namespace tavik
