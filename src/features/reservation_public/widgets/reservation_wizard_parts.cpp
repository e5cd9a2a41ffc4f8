/*
 * Paints the wizard's step bars and its text button, and assembles the banner and the centred
 * message bodies around them. The empty and the error body both come from centredMessageBody,
 * which ends in a ReservationSecondaryButton. The action a caller passes is moved down that chain
 * into setAction, and whether it is empty decides if the button is enabled, which cursor it has
 * and how it is painted. The painted widgets read the theme at each paint, while the icons of the
 * message bodies take their colour once, when built.
 */
#include "features/reservation_public/widgets/reservation_wizard_parts.h"

#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

// The icon is a pixmap coloured here, so a later change of theme colours does not reach it; the
// body has to be built again.
QLabel* iconLabel(KitIcon icon, int side, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, side, color));
    label->setFixedSize(side, side);
    return label;
}

// The button gets no alignment, so its expanding width policy lets it span the column, while the
// icon keeps its 44 square. An empty action still shows the button, disabled.
QWidget* centredMessageBody(KitIcon icon, const QColor& iconColor, const QString& message,
                            const QString& actionLabel, std::function<void()> action, QWidget* parent) {
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, space::s32, 0, 0);
    column->setSpacing(space::s12);
    column->addWidget(iconLabel(icon, 44, iconColor, body), 0, Qt::AlignHCenter);
    auto* text = new WrapLabel(message, body);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    textStyles(body).bodyLarge.applyTo(text);
    column->addWidget(text);
    column->addWidget(new ReservationSecondaryButton(actionLabel, std::move(action), body));
    return body;
}

}  // namespace

ReservationStepIndicator::ReservationStepIndicator(int currentStep, int stepCount, QWidget* parent)
    : QWidget(parent), current_(currentStep), stepCount_(stepCount) {
    setObjectName(u"reservationStepIndicator"_s);
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The step counts from 0 and is not clamped: below 0 no bar is in the primary colour, from
// stepCount_ - 1 up all of them are.
void ReservationStepIndicator::setCurrentStep(int step) {
    if (step != current_) {
        current_ = step;
        update();
    }
}

void ReservationStepIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const AppColors& c = colors(this);
    const double gap = 6;
    // The gaps lie between the bars only. At 240 wide with 4 steps a bar is (240 - 18) / 4 = 55.5,
    // the bars start at 0, 61.5, 123 and 184.5, and the last ends at 240.
    const double bar = (width() - gap * (stepCount_ - 1)) / stepCount_;
    for (int i = 0; i < stepCount_; ++i) {
        painter.setBrush(i <= current_ ? c.primary : c.border);
        drawRounded(painter, QRectF(i * (bar + gap), 0, bar, height()), pillRadius(height()));
    }
}

ReservationSecondaryButton::ReservationSecondaryButton(const QString& label, std::function<void()> action,
                                                       QWidget* parent)
    : QAbstractButton(parent) {
    setText(label);
    setFont(textStyles(this).labelLarge.font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The handler looks up action_ at the click, so setAction can replace it without connecting
    // again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) {
            action_();
        }
    });
    setAction(std::move(action));
}

// The one place where action_ changes, so that the enabled state, the cursor and the painted text
// stay in step with it.
void ReservationSecondaryButton::setAction(std::function<void()> action) {
    action_ = std::move(action);
    setEnabled(static_cast<bool>(action_));
    setCursor(action_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize ReservationSecondaryButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 32, 44};
}

// The same as the hint, so that a layout does not squeeze the button below its text plus 16 on
// each side.
QSize ReservationSecondaryButton::minimumSizeHint() const {
    return sizeHint();
}

void ReservationSecondaryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    // The wash goes down before the text so that it lies under it; a press takes the stronger tint
    // even while hovered.
    if (action_ && (underMouse() || isDown())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(c.textPrimary, isDown() ? 0.08 : 0.04));
        drawRounded(painter, QRectF(rect()), radius::control);
    }
    painter.setPen(action_ ? c.textSecondary : withOpacity(c.textSecondary, 0.5));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

QWidget* reservationWarningBanner(const QString& message, QWidget* parent) {
    return new KitNotice({.kind = KitNotice::Kind::warning,
                          .icon = KitIcon::warningTriangle,
                          .text = message,
                          .textSize = KitNotice::TextSize::medium,
                          .iconSize = 20,
                          .margins = {14, 12, 14, 12},
                          .objectName = u"reservationWarningBanner"_s},
                         parent);
}

QWidget* reservationEmptyBody(const QString& message, const QString& actionLabel,
                              std::function<void()> action, QWidget* parent) {
    // The icon's colour comes from the parent because the body does not exist yet.
    QWidget* body = centredMessageBody(KitIcon::calendar, colors(parent).textTertiary, message, actionLabel,
                                       std::move(action), parent);
    body->setObjectName(u"reservationEmptyBody"_s);
    return body;
}

QWidget* reservationErrorBody(const QString& message, std::function<void()> retry, QWidget* parent) {
    QWidget* body = centredMessageBody(KitIcon::errorCircle, colors(parent).error, message, u"Réessayer"_s,
                                       std::move(retry), parent);
    body->setObjectName(u"reservationErrorBody"_s);
    return body;
}

}  // namespace tavik::reservation_public
