/*
 * Draws the countdown of a launched line and decides when it needs drawing again. The face (label,
 * caption, tones and share of the ring) is worked out by kdsTimerFace from the launch time, the
 * cooking time and the clock, so no remaining time is stored or counted down. Each tick compares
 * the face of that moment with painted_, the one last drawn, and asks for a repaint when they
 * differ. Painting works the face out again and stores it, which keeps the next comparison true to
 * the screen.
 */
#include "features/staff/kds/widgets/kds_item_timer.h"

#include "features/staff/kds/state/kds_second_tick.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <numbers>

namespace tavik::kds {
namespace {

QColor kdsToneColor(const AppFeatureColors& c, KdsTimerTone tone) {
    switch (tone) {
        case KdsTimerTone::ready:
            return c.kdsTimerReady;
        case KdsTimerTone::running:
            return c.kdsTimerRunning;
        case KdsTimerTone::soon:
            return c.kdsTimerSoon;
        case KdsTimerTone::late:
            return c.kdsTimerLate;
        case KdsTimerTone::label:
            break;
    }
    return c.kdsTimerLabel;
}

// The shares are compared one higher because qFuzzyCompare is relative and fails beside zero: 0
// and 1e-13 would count as different, while 1 and 1 + 1e-13 count as equal.
bool sameKdsFace(const KdsTimerFace& a, const KdsTimerFace& b) {
    return a.shown == b.shown && a.label == b.label && a.caption == b.caption && a.ringTone == b.ringTone &&
           a.labelTone == b.labelTone && qFuzzyCompare(1.0 + a.ringShare, 1.0 + b.ringShare);
}

}  // namespace

// The pen straddles the arc, so the square is smaller than the box by one stroke width and the
// outer edge stays inside. A progress of 0.25 sweeps 90 degrees, drawn as a span of -1440
// sixteenths; values outside 0 to 1 are clamped. The side comes from the width alone: the box is
// taken to be square.
void KdsRingPainter::paint(QPainter& painter, const QRectF& box) const {
    const double sweep = std::clamp(progress_, 0.0, 1.0) * 360.0;
    const double side = box.width() - strokeWidth_;
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QPen pen(color_, strokeWidth_);
    pen.setCapStyle(Qt::RoundCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(square, 90 * 16, -int(std::lround(sweep * 16)));
    painter.restore();
}

bool KdsRingPainter::shouldRepaint(const KdsRingPainter& old) const {
    return progress_ != old.progress_ || color_ != old.color_ || strokeWidth_ != old.strokeWidth_;
}

QFont kdsMonoFont(double pixelSize, int weight, double letterSpacing) {
    QFont font(QStringLiteral("DM Mono"));
    // The families are looked up first because Qt would otherwise put another font in place of a
    // missing one without a word, perhaps one whose digits vary in width.
    if (!QFontDatabase::families().contains(QStringLiteral("DM Mono"))) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    font.setStyleHint(QFont::Monospace);
    // Qt refuses a pixel size of zero or less, hence the floor of 1. A label at 0.18 of a 48 pixel
    // side asks for 8.64 and gets 9.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// The launch time is parsed from the member, as the parameter has been moved from by then. This
// relies on launchedAt_ being declared before launchedAtTime_.
KdsItemTimer::KdsItemTimer(Scope scope, double width, double height, QString launchedAt, qint64 tempsCuisson,
                           QWidget* parent)
    : QWidget(parent),
      clock_(scope.read(clockProvider)),
      width_(width),
      height_(height),
      launchedAt_(std::move(launchedAt)),
      tempsCuisson_(tempsCuisson),
      launchedAtTime_(parseKdsLaunchTime(launchedAt_)) {
    setObjectName(QStringLiteral("kdsItemTimer"));
    setFixedSize(sizeHint());
    // A tap on the ring goes through to the line's box beneath, which toggles the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    painted_ = face();
    scope.read(kdsSecondTickProvider)->listen(this, [this] { onTick(); });
}

QSize KdsItemTimer::sizeHint() const {
    return QSize(int(std::ceil(width_)), int(std::ceil(height_)));
}

void KdsItemTimer::setInputs(const QString& launchedAt, qint64 tempsCuisson) {
    if (launchedAt == launchedAt_ && tempsCuisson == tempsCuisson_) {
        return;
    }
    launchedAt_ = launchedAt;
    tempsCuisson_ = tempsCuisson;
    launchedAtTime_ = parseKdsLaunchTime(launchedAt_);
    // Goes the way of a tick: if the new inputs give the same face, nothing is repainted.
    onTick();
}

KdsTimerFace KdsItemTimer::face() const {
    return kdsTimerFace(launchedAtTime_, tempsCuisson_, clock_->now());
}

void KdsItemTimer::onTick() {
    // A hidden timer has nothing to catch up on: paintEvent works out the face afresh when it is
    // shown.
    if (!isVisible()) {
        return;
    }
    const KdsTimerFace next = face();
    if (!sameKdsFace(next, painted_)) {
        update();
    }
}

void KdsItemTimer::paintEvent(QPaintEvent*) {
    painted_ = face();
    if (!painted_.shown) {
        return;
    }
    const double side = width_;
    const double ringSide = side * 0.78;
    const double gap = side * 0.04;
    const QFont labelFont = kdsMonoFont(painted_.done ? side * 0.22 : side * 0.18, 800, -0.3);
    const QFont captionFont = kdsMonoFont(side * 0.14, 700, 0.5);
    const double captionHeight = QFontMetricsF(captionFont).height();
    // With a side and height of 48 the ring is 37.44 and the gap 1.92; a caption 8 high leaves
    // 0.64, so the top is 0.32. A taller caption would make this negative: it is held at 0 and the
    // excess goes to the bottom.
    const double top = std::max(0.0, (height_ - ringSide - gap - captionHeight) / 2);
    const QRectF ring((side - ringSide) / 2, top, ringSide, ringSide);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The face is drawn for a dark screen: a dark round plate keeps it readable on a light card.
    painter.setPen(Qt::NoPen);
    const AppFeatureColors& c = featureColors(this);
    painter.setBrush(c.kdsTimerPlate);
    drawRounded(painter, QRectF(rect()), radius::chip);
    // The whole circle is drawn as the track, then the share over it with the same box and stroke,
    // so that the arc covers the track exactly.
    KdsRingPainter(1.0, c.kdsTimerTrack, 3).paint(painter, ring);
    KdsRingPainter(painted_.ringShare, kdsToneColor(c, painted_.ringTone), 3).paint(painter, ring);
    painter.setFont(labelFont);
    painter.setPen(kdsToneColor(c, painted_.labelTone));
    painter.drawText(ring, Qt::AlignCenter, painted_.label);
    painter.setFont(captionFont);
    painter.setPen(painted_.done ? c.kdsTimerReady : withOpacity(kdsToneColor(c, painted_.ringTone), 0.8));
    painter.drawText(QRectF(0, ring.bottom() + gap, side, captionHeight), Qt::AlignHCenter | Qt::AlignTop,
                     painted_.caption);
}

}  // namespace tavik::kds
