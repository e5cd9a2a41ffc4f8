/*
 * Draws a tile with an icon square, a caption and one figure, where the figure is the only part
 * that changes after construction and its label is the only place it is stored.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseurs_stat_card.h"

#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::achats {

FournisseursStatCard::FournisseursStatCard(KitIcon icon, const QString& label, const QString& value,
                                           QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // 400 wide where there is room; narrower windows shrink it rather than cut it.
    setMaximumWidth(400);
    setMinimumWidth(220);
    // The width may vary between 220 and 400, while the height stays at what the content asks for.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    row->setSpacing(space::s14);
    auto* square = new QLabel(this);
    square->setFixedSize(50, 50);
    square->setAlignment(Qt::AlignCenter);
    square->setPixmap(kitIconPixmap(icon, 24, c.primary));
    square->setAutoFillBackground(true);
    QPalette tint = square->palette();
    tint.setColor(QPalette::Window, c.primaryTint);
    square->setPalette(tint);
    row->addWidget(square);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* caption = new QLabel(label, this);
    QFont small = t.labelSmall.weight(600).font();
    small.setPointSizeF(7.5);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(caption);
    // Comes after applyTo() so that the 7.5 point size is the last font set on the caption.
    caption->setFont(small);
    texts->addWidget(caption);
    value_ = new QLabel(value, this);
    value_->setObjectName(QStringLiteral("fournisseursStatValue"));
    t.headlineSmall.weight(800).withColor(c.textPrimary).applyTo(value_);
    texts->addWidget(value_);
    row->addLayout(texts, 1);
}

void FournisseursStatCard::setValue(const QString& value) {
    value_->setText(value);
}

// Reads the text back from the label, so it returns exactly what the constructor or setValue()
// last put there.
QString FournisseursStatCard::value() const {
    return value_->text();
}

void FournisseursStatCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    // Inset by half the pen's width on each side, so the outline is not cut at the widget's edge:
    // at 400 wide the path ends at 399.5.
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
}

}  // namespace tavik::achats
