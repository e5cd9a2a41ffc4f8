/*
 * Builds a fixed-width card with the caption and icon on a top row and the figure beneath. Text
 * styles and the tone are resolved once, in the constructor, while the background colour is looked
 * up at each paint. After construction the figure alone can be replaced, through its label.
 */
#include "shared/components/kit_kpi_card.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_pill.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

KitKpiCard::KitKpiCard(const QString& label, const QString& value, KitIcon icon, std::optional<QColor> accent,
                       QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(kWidth);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Icon and figure share this tone; without an accent both take the primary text colour.
    const QColor tone = accent.value_or(c.textPrimary);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s12);
    auto* top = new QHBoxLayout();
    top->setSpacing(space::s6);
    auto* caption = new ElidedLabel(label.toUpper(), 1, this);
    AppTextStyle captionStyle = t.labelSmall.weight(600).withColor(c.textSecondary);
    captionStyle.letterSpacing = 0.4;
    caption->setTextStyle(captionStyle);
    // The stretch of 1 gives the caption the width left over by the fixed 20-pixel icon.
    top->addWidget(caption, 1);
    auto* picture = new QLabel(this);
    picture->setPixmap(kitIconPixmap(icon, 20, tone));
    picture->setFixedSize(20, 20);
    top->addWidget(picture);
    column->addLayout(top);
    value_ = new QLabel(value, this);
    value_->setObjectName(QStringLiteral("reservation-kpi-value"));
    t.headlineMedium.weight(700).withColor(tone).applyTo(value_);
    column->addWidget(value_);
}

void KitKpiCard::setValue(const QString& value) {
    value_->setText(value);
}

QString KitKpiCard::value() const {
    // The label is the sole store of the figure, so this returns the text last set.
    return value_->text();
}

void KitKpiCard::paintEvent(QPaintEvent*) {
    paintKitCard(this, colors(this).surfaceRaised, 16);
}

}  // namespace tavik
