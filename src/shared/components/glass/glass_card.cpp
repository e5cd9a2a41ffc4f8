#include "shared/components/glass/glass_card.h"

#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/utils/gaussian_blur.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

GlassCard::GlassCard(QWidget* child, Config config, QWidget* parent)
    : QWidget(parent), config_(config), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(config_.padding);
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_);
    }
}

namespace {

// What lies behind is blurred as a Gaussian of this many pixels would: the page's text, a button
// or a bar behind the card's fill comes out as a soft wash of its colour, never its shape. The
// blur is made at a sixth of the size, then enlarged smoothly: at that sigma the smaller image
// loses nothing the blur would have kept.
constexpr qreal kBackdropSigma = 18;
constexpr int kBackdropShrink = 6;

}  // namespace

QPixmap GlassCard::blurredBackdrop() {
    QWidget* top = window();
    if (!top || top == this) {
        return {};
    }
    // The layer holding the card (a modal, a menu) is a child of the window: the layers below it
    // are what shows behind.
    QWidget* layer = this;
    while (layer->parentWidget() && layer->parentWidget() != top) {
        layer = layer->parentWidget();
    }
    const QRect area(mapTo(top, QPoint(0, 0)), size());
    if (area == backdropRect_ && !backdrop_.isNull()) {
        return backdrop_;
    }
    const qreal ratio = devicePixelRatioF();
    QPixmap behind(area.size() * ratio);
    behind.setDevicePixelRatio(ratio);
    behind.fill(colors(this).background);
    {
        QPainter under(&behind);
        for (QObject* child : top->children()) {
            if (child == layer) {
                break;
            }
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || !widget->isVisible() || widget->isWindow() ||
                !widget->geometry().intersects(area)) {
                continue;
            }
            const QRect inWidget = area.translated(-widget->pos()).intersected(widget->rect());
            widget->render(&under, inWidget.topLeft() + widget->pos() - area.topLeft(), QRegion(inWidget));
        }
    }
    const QSize small = (area.size() * ratio / kBackdropShrink).expandedTo(QSize(1, 1));
    QImage reduced = behind.toImage().scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    gaussianBlur(reduced, kBackdropSigma / kBackdropShrink * ratio);
    backdrop_ = QPixmap::fromImage(
        reduced.scaled(area.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    backdrop_.setDevicePixelRatio(ratio);
    backdropRect_ = area;
    return backdrop_;
}

void GlassCard::changeEvent(QEvent* event) {
    // Another theme (dark mode switched on while the card is open): what lies behind it is drawn
    // anew in the new colours, rather than the old theme's kept under the new fill.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        backdrop_ = QPixmap();
        backdropRect_ = QRect();
        update();
    }
    QWidget::changeEvent(event);
}

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppGlass& g = glass(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -4.5);  // room for the shadow below
    QPainterPath shape;
    shape.addRoundedRect(box, config_.radius, config_.radius);
    const QPixmap backdrop = config_.blurBackdrop ? blurredBackdrop() : QPixmap();
    // The shadow: 4 down, soft, in the card's shadow colour.
    const QColor shadow = config_.richBackground ? g.richShadow : g.shadow;
    if (shadow.alpha() > 0) {
        for (int i = 4; i >= 1; --i) {
            QColor ring = shadow;
            ring.setAlphaF(shadow.alphaF() / 4);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ring);
            painter.drawRoundedRect(box.translated(0, 4).adjusted(-i, -i, i, i), config_.radius + i,
                                    config_.radius + i);
        }
    }
    if (!backdrop.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        painter.drawPixmap(0, 0, backdrop);
        painter.restore();
    }
    if (config_.richBackground) {
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, g.richSurfaceStart);
        fill.setColorAt(1, g.richSurfaceEnd);
        painter.fillPath(shape, fill);
    } else {
        painter.fillPath(shape, g.surface);
    }
    if (config_.showSheen) {
        QLinearGradient sheen(box.topLeft(), box.bottomRight());
        QColor end = g.sheen;
        end.setAlpha(0);
        sheen.setColorAt(0, g.sheen);
        sheen.setColorAt(1, end);
        painter.fillPath(shape, sheen);
    }
    painter.setPen(QPen(config_.richBackground ? g.richBorder : g.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

GlassStatCard* GlassStatCard::stat(Stat stat, QWidget* parent) {
    auto* content = new QWidget;
    return new GlassStatCard(content, stat, parent);
}

GlassStatCard::GlassStatCard(QWidget* content, const Stat& stat, QWidget* parent)
    : GlassCard(content,
                {.radius = 16,
                 .padding = {16, 16, 16, 20},
                 .showSheen = !stat.onRichBackground,
                 .richBackground = stat.onRichBackground},
                parent) {
    setObjectName(QStringLiteral("glassStatCard"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* label = new QLabel(stat.label, content);
    label->setObjectName(QStringLiteral("glassStatLabel"));
    // Narrow cards (four to a row) wrap their texts rather than widen the row.
    label->setWordWrap(true);
    AppTextStyle labelStyle = t.labelLarge;
    labelStyle.size = 13;
    labelStyle.fontWeight = 600;
    labelStyle.letterSpacing = 0.6;
    labelStyle.withColor(c.textSecondary).applyTo(label);
    column->addWidget(label);
    column->addSpacing(space::s10);
    auto* value = new QLabel(stat.value, content);
    value->setObjectName(QStringLiteral("glassStatValue"));
    AppTextStyle valueStyle = t.statValue;
    if (stat.compactValue) {
        valueStyle.size = 16;
        valueStyle.fontWeight = 700;
    }
    valueStyle.withColor(c.textPrimary).applyTo(value);
    column->addWidget(value);
    if (stat.subtitle || stat.linkLabel) {
        column->addSpacing(space::s10);
    }
    if (stat.subtitle) {
        auto* subtitle = new QLabel(*stat.subtitle, content);
        subtitle->setWordWrap(true);
        AppTextStyle style = t.labelLarge;
        style.size = 12.5;
        style.fontWeight = 500;
        style.withColor(c.textSecondary).applyTo(subtitle);
        column->addWidget(subtitle);
    }
    if (stat.linkLabel) {
        auto* link = new QPushButton(*stat.linkLabel, content);
        link->setObjectName(QStringLiteral("glassStatLink"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; text-decoration: underline; border: none; "
                           "padding: 0; text-align: left; font-size: 12.5px; font-weight: 500; "
                           "background: transparent; }")
                .arg(sheetColor(c.accent)));
        const std::function<void()> onTap = stat.onLinkTap;
        connect(link, &QPushButton::clicked, link, [onTap] {
            if (onTap) {
                onTap();
            }
        });
        column->addWidget(link, 0, Qt::AlignLeft);
    }
    if (stat.width) {
        setFixedWidth(*stat.width);
    }
}

}  // namespace tavik
