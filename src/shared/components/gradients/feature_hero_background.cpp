#include "shared/components/gradients/feature_hero_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "theme/context_extensions.h"

namespace tavik {

namespace {

QColor hex(quint32 argb) {
    return argb ? QColor::fromRgba(argb) : QColor(Qt::transparent);
}

// A point given in alignment coordinates (-1 .. 1 on each axis) inside `rect`.
QPointF at(const QRectF& rect, qreal ax, qreal ay) {
    return {rect.center().x() + ax * rect.width() / 2, rect.center().y() + ay * rect.height() / 2};
}

void glow(QPainter& painter, const QRectF& rect, qreal ax, qreal ay, qreal radius, quint32 from, quint32 to,
          qreal stop) {
    QRadialGradient gradient(at(rect, ax, ay), radius * qMin(rect.width(), rect.height()));
    gradient.setColorAt(0, QColor::fromRgba(from));
    gradient.setColorAt(stop, QColor::fromRgba(to));
    gradient.setColorAt(1, QColor::fromRgba(to));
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
    QLinearGradient base(rect.topLeft(), rect.bottomRight());
    if (dark) {
        base.setColorAt(0, hex(0xFF221B18));
        base.setColorAt(0.5, hex(0xFF2C211D));
        base.setColorAt(1, hex(0xFF45302A));
    } else {
        base.setColorAt(0, hex(0xFFFBEEE8));
        base.setColorAt(0.52, hex(0xFFEDCABB));
        base.setColorAt(1, hex(0xFFD3A18F));
    }
    painter.fillRect(rect, base);
    if (dark) {
        glow(painter, rect, 0.72, -0.82, 1.3, 0x57C67A6A, 0x00C67A6A, 0.7);
        glow(painter, rect, -0.72, 0.86, 1.3, 0x42965A4C, 0x00965A4C, 0.7);
    } else {
        glow(painter, rect, 0.72, -0.82, 1.3, 0x4DB8806F, 0x00B8806F, 0.7);
        glow(painter, rect, -0.72, 0.86, 1.3, 0x38C67A6A, 0x00C67A6A, 0.7);
    }
    glow(painter, rect, -1, -1, 1.4, 0x0FFFFFFF, 0x00FFFFFF, 0.85);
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
    const QColor text = (themeOf(this).brightness() == Brightness::dark) ? hex(0xFFF4F2F0) : hex(0xFF1A1918);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    setPalette(palette);
}

}  // namespace tavik
