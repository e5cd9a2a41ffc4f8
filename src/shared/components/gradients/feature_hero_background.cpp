#include "shared/components/gradients/feature_hero_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// A point given in alignment coordinates (-1 .. 1 on each axis) inside `rect`.
QPointF at(const QRectF& rect, qreal ax, qreal ay) {
    return {rect.center().x() + ax * rect.width() / 2, rect.center().y() + ay * rect.height() / 2};
}

// A radial glow of `color` fading to nothing at `stop` of its radius.
void glow(QPainter& painter, const QRectF& rect, qreal ax, qreal ay, qreal radius, const QColor& color,
          qreal stop) {
    QRadialGradient gradient(at(rect, ax, ay), radius * qMin(rect.width(), rect.height()));
    const QColor clear = withOpacity(color, 0);
    gradient.setColorAt(0, color);
    gradient.setColorAt(stop, clear);
    gradient.setColorAt(1, clear);
    painter.fillRect(rect, gradient);
}

}  // namespace

FeatureHeroBackground::FeatureHeroBackground(QWidget* child, qreal radius, std::optional<QMargins> padding,
                                             QWidget* parent)
    : QWidget(parent), radius_(radius) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding.value_or(QMargins()));
    layout->setSpacing(0);
    if (child) {
        layout->addWidget(child);
    }
}

void FeatureHeroBackground::paintLayers(QPainter& painter, const QRectF& rect, qreal radius, bool dark) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    painter.setClipPath(clip);
    const AppColors& c = dark ? AppColors::dark() : AppColors::light();
    QLinearGradient base(rect.topLeft(), rect.bottomRight());
    base.setColorAt(0, c.heroBaseStart);
    base.setColorAt(dark ? 0.5 : 0.52, c.heroBaseMiddle);
    base.setColorAt(1, c.heroBaseEnd);
    painter.fillRect(rect, base);
    glow(painter, rect, 0.72, -0.82, 1.3, c.heroGlowHigh, 0.7);
    glow(painter, rect, -0.72, 0.86, 1.3, c.heroGlowLow, 0.7);
    glow(painter, rect, -1, -1, 1.4, c.heroSheen, 0.85);
    painter.restore();
}

void FeatureHeroBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintLayers(painter, rect(), radius_, (themeOf(this).brightness() == Brightness::dark));
}

HeroSummaryContainer::HeroSummaryContainer(QWidget* child, qreal radius, std::optional<QMargins> padding,
                                           QWidget* parent)
    : FeatureHeroBackground(child, radius, padding, parent) {
    setObjectName(QStringLiteral("heroSummaryContainer"));
    const QColor text =
        (themeOf(this).brightness() == Brightness::dark ? AppColors::dark() : AppColors::light()).textPrimary;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    setPalette(palette);
}

}  // namespace tavik
