/*
 * Makes two small supplier visuals: a label on a tinted box, configured once by a function, and an
 * avatar that works out its letter at construction and paints it over a gradient.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_badge.h"

#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tavik::achats {

KitBadgeLabel* newFournisseurBadge(const QString& text, const QColor& foreground, const QColor& background,
                                   int radius, QWidget* parent) {
    auto* badge = new KitBadgeLabel(text, {.fill = background, .radius = radius}, parent);
    textStyles(badge).labelSmall.weight(700).withColor(foreground).applyTo(badge);
    // The font is read back after the text style is applied, then adjusted; in the other order the
    // style could overwrite the size and spacing set here.
    QFont f = badge->font();
    f.setPointSizeF(7.5);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    badge->setFont(f);
    badge->setContentsMargins(space::s8, space::badgeInset, space::s8, space::badgeInset);
    badge->setAlignment(Qt::AlignCenter);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

FournisseurAvatar::FournisseurAvatar(const QString& nom, int side, int radius, QWidget* parent)
    : QWidget(parent), radius_(radius) {
    const QString trimmed = nom.trimmed();
    letter_ = trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper();
    setFixedSize(side, side);
    // The letter is painted and no label holds it, so this property makes it readable from
    // outside.
    setProperty("shownTexts", QStringList{letter_});
}

void FournisseurAvatar::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, c.heroGradientStart);
    gradient.setColorAt(1, c.heroGradientEnd);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(path, gradient);
    QFont f = font();
    f.setBold(true);
    // The letter takes two fifths of the side, in whole pixels: 16 for a side of 40.
    f.setPixelSize(height() * 2 / 5);
    painter.setFont(f);
    painter.setPen(c.white);
    painter.drawText(rect(), Qt::AlignCenter, letter_);
}

}  // namespace tavik::achats
