/*
 * Draws a gradient card with a logo and plays its entrance once, on the first show. Two animations
 * overlap: an opacity effect fades the whole card for 400 ms, and after 300 ms the logo starts its
 * own 400 ms fade through the alpha of its colour, ending at about 700 ms. Callers add their
 * content to the column under the logo.
 */
#include "features/client_web/widgets/client_web_hero_card.h"

#include "shared/widgets/tavik_logo.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace tavik::client_web {

namespace {

constexpr int kHeroEntranceMs = 400;
constexpr int kHeroLogoDelayMs = 300;
constexpr qreal kHeroCornerRadius = radius::hero;

}  // namespace

ClientWebHeroCard::ClientWebHeroCard(int logoHeight, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("clientWebHeroCard"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(space::s24, space::s24, space::s24, space::s32);
    column_->setSpacing(space::s16);
    // This stretch pushes the logo and whatever follows it towards the bottom; content is centred
    // only if the caller adds an equal stretch after it.
    column_->addStretch(1);
    logo_ = new TavikLogo(logoHeight, colors(this).white, this);
    column_->addWidget(logo_, 0, Qt::AlignHCenter);

    entrance_ = new QVariantAnimation(this);
    entrance_->setStartValue(0.0);
    entrance_->setEndValue(1.0);
    entrance_->setDuration(kHeroEntranceMs);
    entrance_->setEasingCurve(QEasingCurve::OutCubic);
    auto* fade = new QGraphicsOpacityEffect(this);
    // Set explicitly because Qt's opacity effect does not start out fully opaque.
    fade->setOpacity(1.0);
    setGraphicsEffect(fade);
    connect(entrance_, &QVariantAnimation::valueChanged, this,
            [fade](const QVariant& v) { fade->setOpacity(v.toDouble()); });
    // Removing the effect deletes it, which leaves the `fade` pointer captured above dangling. The
    // entrance must therefore not be started again; `entered_` in showEvent sees to that.
    connect(entrance_, &QVariantAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
}

void ClientWebHeroCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again when the card is hidden and shown, and must not replay the entrance.
    if (entered_) {
        return;
    }
    entered_ = true;
    entrance_->start();
    // The logo fades in by its own colour: no graphics effect over painted widgets.
    const QColor white = colors(this).white;
    // Transparent at once, so the logo does not flash at full white during the delay.
    logo_->setColor(QColor(white.red(), white.green(), white.blue(), 0));
    // The logo is the timer's context object: if it is destroyed within the delay, the callback is
    // dropped.
    QTimer::singleShot(kHeroLogoDelayMs, logo_, [this, white] {
        auto* rise = new QVariantAnimation(logo_);
        rise->setStartValue(0.0);
        rise->setEndValue(1.0);
        rise->setDuration(kHeroEntranceMs);
        rise->setEasingCurve(QEasingCurve::OutCubic);
        connect(rise, &QVariantAnimation::valueChanged, logo_, [this, white](const QVariant& v) {
            QColor shade = white;
            shade.setAlphaF(std::clamp(v.toDouble(), 0.0, 1.0));
            logo_->setColor(shade);
        });
        // The animation frees itself at its end, so nothing has to keep a pointer to it.
        rise->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void ClientWebHeroCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, c.heroGradientStart);
    gradient.setColorAt(0.4, c.heroGradientMiddle);
    gradient.setColorAt(1.0, c.heroGradientEnd);
    if (entrance_->state() == QAbstractAnimation::Running) {
        painter.setOpacity(entrance_->currentValue().toDouble());
    }
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kHeroCornerRadius, kHeroCornerRadius);
    painter.fillPath(card, gradient);
}

}  // namespace tavik::client_web
