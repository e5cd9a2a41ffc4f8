#include "features/client_web/widgets/client_web_hero_card.h"

#include "shared/widgets/tavik_logo.h"
#include "theme/app_colors.h"
#include "theme/context_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavik::client_web {

namespace {

constexpr int kHeroEntranceMs = 400;
// The logo follows once the card is in: two fades never nest.
constexpr int kHeroLogoDelayMs = 400;
constexpr qreal kHeroCornerRadius = 28;

}  // namespace

ClientWebHeroCard::ClientWebHeroCard(int logoHeight, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("clientWebHeroCard"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 24, 24, 32);
    column_->setSpacing(16);
    column_->addStretch(1);
    logo_ = new TavikLogo(logoHeight, colors(this).white, this);
    QSizePolicy keepRoom = logo_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    logo_->setSizePolicy(keepRoom);
    column_->addWidget(logo_, 0, Qt::AlignHCenter);

    entrance_ = new QVariantAnimation(this);
    entrance_->setStartValue(0.0);
    entrance_->setEndValue(1.0);
    entrance_->setDuration(kHeroEntranceMs);
    entrance_->setEasingCurve(QEasingCurve::OutCubic);
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1.0);
    setGraphicsEffect(fade);
    connect(entrance_, &QVariantAnimation::valueChanged, this,
            [fade](const QVariant& v) { fade->setOpacity(v.toDouble()); });
    connect(entrance_, &QVariantAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
}

void ClientWebHeroCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (entered_) {
        return;
    }
    entered_ = true;
    entrance_->start();
    logo_->hide();
    QTimer::singleShot(kHeroLogoDelayMs, logo_, [this] {
        auto* logoFade = new QGraphicsOpacityEffect(logo_);
        logoFade->setOpacity(0.0);
        logo_->setGraphicsEffect(logoFade);
        logo_->show();
        auto* rise = new QVariantAnimation(logo_);
        rise->setStartValue(0.0);
        rise->setEndValue(1.0);
        rise->setDuration(kHeroEntranceMs);
        rise->setEasingCurve(QEasingCurve::OutBack);
        connect(rise, &QVariantAnimation::valueChanged, logoFade,
                [logoFade](const QVariant& v) { logoFade->setOpacity(std::clamp(v.toDouble(), 0.0, 1.0)); });
        connect(rise, &QVariantAnimation::finished, logo_, [this] { logo_->setGraphicsEffect(nullptr); });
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
