/*
 * Paints a centred text over its own tinted box. showStatut() picks a text and a theme colour for
 * setTone(), which stores the colour that paintEvent() later reads to fill the box under the
 * label.
 */
#include "features/staff/stocks/widgets/inventaire_tint_pill.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

InventaireTintPill::InventaireTintPill(QWidget* parent) : QLabel(parent) {
    setObjectName(u"inventaireTintPill"_s);
    setContentsMargins(space::s10, space::badgeInset, space::s10, space::badgeInset);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InventaireTintPill::setTone(const QString& text, const QColor& colour) {
    if (text == this->text() && colour == colour_) {
        return;
    }
    if (colour != colour_) {
        colour_ = colour;
        textStyles(this).labelMedium.weight(700).withColor(colour).applyTo(this);
    }
    setText(text);
    // QLabel::setText() ignores an unchanged text, so this request covers a change of colour
    // alone.
    update();
}

void InventaireTintPill::showStatut(InventoryCountStatut statut) {
    const AppColors& c = colors(this);
    if (statut == InventoryCountStatut::valide) {
        setTone(u"Validé"_s, c.success);
    } else {
        setTone(u"En cours"_s, c.warning);
    }
}

// The inner block ends the painter before QLabel opens its own on the same widget. The radius is
// half the height: 24 px high gives 12.
void InventaireTintPill::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colour_, 0.12));
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
}

}  // namespace tavik::stocks
