/*
 * Paints the PIN row from two values, the filled count and a sideways offset, and asks for a
 * repaint when either changes. The animation runs a plain progress from 0 to 1, which
 * shakeOffsetAt turns into pixels and paintEvent adds to the centred row. The accessible name
 * follows the count, so progress is spoken without revealing a digit.
 */
#include "shared/components/pin/pin_dots_display.h"

#include <QPainter>
#include <QVariantAnimation>

#include "l10n/plural_rules.h"
#include "shared/components/kit_accessible.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {
constexpr int kShakeMs = 400;
// Room on each side for the shake, so the moving row is never cut.
constexpr qreal kShakeRoom = 40;
}  // namespace

PinDotsDisplay::PinDotsDisplay(QWidget* parent, int length, qreal dotSize, qreal spacing)
    : QWidget(parent),
      length_(qMax(0, length)),
      dotSize_(dotSize),
      spacing_(spacing),
      shake_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("pinDots"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The row holds the keyboard while a PIN is typed: each digit changes the name of the element
    // a screen reader has in focus, which it speaks. The digits themselves go up to the pad's sheet.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleReadOnly(this);
    shake_->setDuration(kShakeMs);
    shake_->setStartValue(0.0);
    shake_->setEndValue(1.0);
    connect(shake_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        offset_ = shakeOffsetAt(value.toDouble());
        update();
    });
    connect(shake_, &QVariantAnimation::finished, this, [this] {
        offset_ = 0;
        update();
    });
    updateAccessibleName();
}

void PinDotsDisplay::setFilledCount(int count) {
    // Clamped before the comparison: with six dots, 9 becomes 6, and a row already full is neither
    // repainted nor renamed.
    count = qBound(0, count, length_);
    if (count == filledCount_) {
        return;
    }
    filledCount_ = count;
    updateAccessibleName();
    update();
}

void PinDotsDisplay::shake() {
    // start() does nothing on an animation already running, so the stop is what lets a second
    // refusal begin the shake again.
    shake_->stop();
    offset_ = 0;
    shake_->start();
}

bool PinDotsDisplay::isShaking() const {
    return shake_->state() == QAbstractAnimation::Running;
}

qreal PinDotsDisplay::shakeOffsetAt(qreal progress) {
    // Four linear segments of equal weight: 0 -> 40 -> -40 -> 40 -> 0.
    static constexpr qreal kPoints[] = {0, 40, -40, 40, 0};
    const qreal p = qBound<qreal>(0, progress, 1) * 4;
    // Progress 1 gives p = 4, and the cap at 3 keeps segment + 1 inside the table: t is then 1 and
    // the result 0. At 0.125, p is 0.5 and the offset 20.
    const int segment = qMin(3, int(p));
    const qreal t = p - segment;
    return kPoints[segment] + (kPoints[segment + 1] - kPoints[segment]) * t;
}

QSize PinDotsDisplay::sizeHint() const {
    // Half a spacing lies on either side of each dot. Six dots of 14 with spacing 18 make 192, so
    // the hint is 272 by 18 with the shake room.
    const qreal rowWidth = length_ * (dotSize_ + spacing_);
    return QSize(qCeil(rowWidth + 2 * kShakeRoom), qCeil(dotSize_ + 4));
}

void PinDotsDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const qreal rowWidth = length_ * (dotSize_ + spacing_);
    qreal x = (width() - rowWidth) / 2 + offset_ + spacing_ / 2;
    const qreal y = (height() - dotSize_) / 2;
    for (int i = 0; i < length_; ++i) {
        const QRectF dot(x, y, dotSize_, dotSize_);
        if (i < filledCount_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.primary);
            painter.drawEllipse(dot);
        } else {
            painter.setPen(QPen(c.borderStrong, 1.5));
            painter.setBrush(Qt::NoBrush);
            // The pen is centred on its path, so an inset of half its 1.5 width keeps the ring
            // within the box of a filled dot.
            painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
        }
        x += dotSize_ + spacing_;
    }
}

void PinDotsDisplay::updateAccessibleName() {
    // French uses the singular for 0 as well as 1, which a plain test for 1 would miss.
    const bool one = pluralCategory(u"fr", filledCount_) == PluralCategory::one;
    setAccessibleName((one ? QStringLiteral("Code PIN, %1 chiffre saisi sur %2")
                           : QStringLiteral("Code PIN, %1 chiffres saisis sur %2"))
                          .arg(filledCount_)
                          .arg(length_));
}

}  // namespace tavik
