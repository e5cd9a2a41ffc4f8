/*
 * Draws the zone bar as segments that hold no choice of their own: a tap or key press runs the
 * segment's callback, which stores the zone in the selector, has every segment compare itself with
 * it, and then tells the page. A segment keeps only whether it is on, and fades its fill when that
 * changes. The same path sets the first selection at construction, before any segment has been
 * painted, which is how the fade is left out there.
 */
#include "features/staff/help/widgets/help_zone_selector.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

// The segments are added to the row in this order, and each zone stands here once, so that exactly
// one segment matches the selection.
constexpr HelpZone kHelpZones[] = {HelpZone::documentation, HelpZone::assistant, HelpZone::support};

KitIcon helpZoneIcon(HelpZone zone) {
    switch (zone) {
        case HelpZone::documentation:
            return KitIcon::menuBook;
        case HelpZone::assistant:
            return KitIcon::bolt;
        case HelpZone::support:
            break;
    }
    // Support leaves the switch to end here, so the function returns an icon on every path while
    // the switch still names each zone.
    return KitIcon::speechBubble;
}

}  // namespace

// One segment: icon and label centred on one line (cut with an ellipsis), announced as a button.
class HelpZoneSegment : public QWidget {
  public:
    HelpZoneSegment(HelpZone zone, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), zone_(zone), onTap_(std::move(onTap)), fill_(this) {
        setObjectName(u"helpZone-"_s + helpZoneLabel(zone));
        setCursor(Qt::PointingHandCursor);
        // A button read with its label and whether it is the zone shown, pressed from the keyboard.
        makeAccessibleChoice(this, [this] { onTap_(); });
        setAccessibleTextsInName(this);
        setAccessibleName(helpZoneLabel(zone));
        setMinimumHeight(38);
        // The width hint is ignored, so the equal stretch in the bar's row gives equal segments
        // however long their labels are.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s6, 0, space::s6, 0);
        row->setSpacing(space::s6);
        row->addStretch(1);
        icon_ = new QLabel(this);
        icon_->setFixedSize(18, 18);
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        label_ = new ElidedLabel(helpZoneLabel(zone), 1, this);
        // The label may shrink but not grow past its text; the two stretches around the pair then
        // keep icon and label centred.
        label_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        row->addWidget(label_, 0, Qt::AlignVCenter);
        row->addStretch(1);
        fill_.setDuration(200);
        fill_.setStartValue(0.0);
        fill_.setEndValue(1.0);
        QObject::connect(&fill_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    HelpZone zone() const { return zone_; }
    // Called on every segment at each change, also on those that stay as they were: colours and
    // the accessible state are set again each time, and only a real change starts the fade.
    void setOn(bool on) {
        const AppColors& c = colors(this);
        const QColor ink = on ? c.onAccent : c.textSecondary;
        icon_->setPixmap(kitIconPixmap(helpZoneIcon(zone_), 18, ink));
        label_->setTextStyle(textStyles(this).labelLarge.weight(on ? 600 : 500).withColor(ink));
        setAccessibleChosen(this, on);
        if (on != on_) {
            on_ = on;
            // The selection the page opens with shows at once; a change of zone fades in.
            if (painted_) {
                // A change during a running fade turns it round from the value reached, since
                // start() does nothing on a running animation. From rest, backward begins at 1.0
                // and ends at 0.0.
                fill_.setDirection(on ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
                fill_.start();
            }
        }
        // Needed when no fade runs, as nothing else would ask for a repaint then.
        update();
    }
    bool isOn() const { return on_; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // On a phone the three labels need the whole width: the icons go before a label is cut.
        const QMargins m = layout()->contentsMargins();
        const int room = width() - m.left() - m.right();
        // With a text 90 wide and a spacing of 6, the icon needs 90 + 2 + 18 + 6 = 116: at 115 of
        // room it is hidden, at 116 it shows. Its fixed size keeps the 18 valid while it is
        // hidden, so it can come back when the bar widens.
        const int text = label_->fontMetrics().horizontalAdvance(label_->text()) + 2;
        icon_->setVisible(text + icon_->width() + layout()->spacing() <= room);
    }
    void paintEvent(QPaintEvent*) override {
        painted_ = true;
        // The animation's value counts only while it runs; at rest on_ decides. So the first
        // selection is drawn full although its fade never ran, and 100 ms into a 200 ms fade the
        // accent is at half opacity.
        const qreal amount =
            fill_.state() == QAbstractAnimation::Running ? fill_.currentValue().toReal() : (on_ ? 1.0 : 0.0);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (amount > 0) {
            QColor fill = colors(this).accent;
            fill.setAlphaF(amount);
            QPainterPath path;
            addRounded(path, QRectF(rect()), radius::chip);
            painter.fillPath(path, fill);
        }
        if (showsFocusRing(this)) {
            painter.setPen(QPen(colors(this).focusBorder, 2));
            painter.setBrush(Qt::NoBrush);
            // Drawn 1 px inside the edge, so the 2 px pen is not cut off by the widget's bounds.
            drawRounded(painter, QRectF(rect()).adjusted(1, 1, -1, -1), concentricRadius(radius::chip, 1));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must fall inside the segment: a press dragged off it before letting go
        // chooses nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    HelpZone zone_;
    std::function<void()> onTap_;
    QLabel* icon_;
    ElidedLabel* label_;
    QVariantAnimation fill_;  // a child, so that pictures wait for its end
    bool on_ = false;
    bool painted_ = false;
};

QString helpZoneLabel(HelpZone zone) {
    switch (zone) {
        case HelpZone::documentation:
            return u"Documentation"_s;
        case HelpZone::assistant:
            return u"Assistant IA"_s;
        case HelpZone::support:
            break;
    }
    return u"Support Tavik"_s;
}

// Each segment keeps its own copy of onChoose. The selection is stored before the call, so
// selected() already gives the new zone inside it. A tap on the zone already shown calls onChoose
// as well.
HelpZoneSelector::HelpZoneSelector(HelpZone selected, std::function<void(HelpZone)> onChoose, QWidget* parent)
    : QWidget(parent), selected_(selected) {
    setObjectName(u"helpZoneSelector"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s4, space::s4, space::s4, space::s4);
    row->setSpacing(space::s4);
    for (const HelpZone zone : kHelpZones) {
        auto* segment = new HelpZoneSegment(
            zone,
            [this, zone, onChoose] {
                setSelected(zone);
                onChoose(zone);
            },
            this);
        row->addWidget(segment, 1);
        segments_.append(segment);
    }
    paintSegments();
}

// Does not call onChoose, so the page can set the zone from its side without being called back.
void HelpZoneSelector::setSelected(HelpZone zone) {
    selected_ = zone;
    paintSegments();
}

void HelpZoneSelector::paintSegments() {
    for (HelpZoneSegment* segment : segments_) {
        segment->setOn(segment->zone() == selected_);
    }
}

}  // namespace tavik::help
