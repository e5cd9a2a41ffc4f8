/*
 * Draws the wizard's step indicator and builds its credential rows and notes. The indicator is
 * painted by hand: its size hint and its painting add up the same widths, which have to agree. A
 * credential row decides nothing itself: it signals a click on the eye, calls back for a copy, and
 * waits for its owner to send the new text through setValue and the new look through setRevealed.
 */
#include "features/admin/resto_creation/widgets/resto_creation_widgets.h"

#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBadge = 26;
constexpr int kLineWidth = 48;

// The size hint and the painting both loop over this list, so another label would widen the two
// together.
const QStringList& stepLabels() {
    static const QStringList labels{u"Resto"_s, u"Patron"_s};
    return labels;
}

}  // namespace

RestoStepIndicator::RestoStepIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(u"restoStepIndicator"_s);
    // Fixed both ways, so that a layout keeps to the size hint the painting is laid out for.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The index is not limited to the two steps: 2 makes both of them done, each with its check mark.
void RestoStepIndicator::setCurrent(int index) {
    if (index != current_) {
        current_ = index;
        update();
    }
}

// A step takes its badge, a gap of 8, its label in bold and 4 to spare; a join takes its line plus
// 8 on either side. With labels 40 and 44 wide, that is 78 + 82 + 64 = 224, and 30 high.
QSize RestoStepIndicator::sizeHint() const {
    const QFont bold = textStyles(this).bodyMedium.weight(700).font();
    const QFontMetrics fm(bold);
    int width = 0;
    for (const QString& label : stepLabels()) {
        width += kBadge + 8 + fm.horizontalAdvance(label) + 4;
    }
    return {width + (int(stepLabels().size()) - 1) * (kLineWidth + 16), kBadge + 4};
}

QSize RestoStepIndicator::minimumSizeHint() const {
    return sizeHint();
}

void RestoStepIndicator::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    const int y = (height() - kBadge) / 2;
    for (int i = 0; i < stepLabels().size(); ++i) {
        // With current_ at 1, step 0 is done and step 1 active: a check mark, then the number 2,
        // both on the accent colour.
        const bool done = i < current_;
        const bool active = done || i == current_;
        const QRectF badge(x, y, kBadge, kBadge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(active ? c.accent : c.neutralFill);
        painter.drawEllipse(badge);
        if (done) {
            paintKitIcon(painter, KitIcon::check, badge.adjusted(6, 6, -6, -6), c.onAccent);
        } else {
            painter.setPen(active ? c.onAccent : c.textSecondary);
            painter.setFont(textStyles(this).labelMedium.weight(700).font());
            painter.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
        }
        x += kBadge + 8;
        // Only the current step's label is bold and dark; a finished step's label looks like that
        // of one still to come.
        const AppTextStyle style = i == current_
                                       ? textStyles(this).bodyMedium.weight(700).withColor(c.textPrimary)
                                       : textStyles(this).bodyMedium.withColor(c.textTertiary);
        painter.setFont(style.font());
        painter.setPen(style.color);
        // Measured in bold even when drawn in regular, so that nothing shifts as the current step
        // moves and the total matches sizeHint.
        const int labelWidth = QFontMetrics(textStyles(this).bodyMedium.weight(700).font())
                                   .horizontalAdvance(stepLabels().at(i)) +
                               4;
        painter.drawText(QRect(x, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         stepLabels().at(i));
        x += labelWidth;
        if (i + 1 < stepLabels().size()) {
            // The line follows the step it leaves: accent once that step is done.
            painter.setPen(QPen(done ? c.accent : c.border, 1.5));
            painter.drawLine(QPointF(x + 8, height() / 2.0), QPointF(x + 8 + kLineWidth, height() / 2.0));
            x += kLineWidth + 16;
        }
    }
}

// The inner widgets are named after objectName, with "Value", "Eye" or "Copy" added. Without
// maskable no eye is made, and eye() returns null.
RestoCredentialRow::RestoCredentialRow(const QString& label, const QString& objectName, bool maskable,
                                       std::function<void()> onCopy, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    auto* title = new QLabel(label, this);
    AppTextStyle labelStyle = textStyles(this).labelMedium.weight(500).withColor(c.textSecondary);
    labelStyle.size = 12;
    labelStyle.applyTo(title);
    column->addWidget(title);
    box_ = new QWidget(this);
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(space::s14, space::s4, space::s4, space::s4);
    row->setSpacing(space::s4);
    value_ = new QLabel(box_);
    value_->setObjectName(objectName + u"Value"_s);
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textStyles(this).bodyLarge.weight(600).withColor(c.textPrimary).applyTo(value_);
    row->addWidget(value_, 1);
    if (maskable) {
        eye_ = new IconButton(KitIcon::eye, u"Afficher"_s, box_);
        eye_->setObjectName(objectName + u"Eye"_s);
        // Passed on as a signal: the row does not unmask anything by itself.
        connect(eye_, &QAbstractButton::clicked, this, &RestoCredentialRow::eyeClicked);
        row->addWidget(eye_);
    }
    copy_ = new IconButton(KitIcon::copy, u"Copier"_s, box_);
    copy_->setObjectName(objectName + u"Copy"_s);
    // The connection owns the callback from here on. It must hold a function, since calling an
    // empty std::function throws.
    connect(copy_, &QAbstractButton::clicked, this, [onCopy = std::move(onCopy)] { onCopy(); });
    row->addWidget(copy_);
    column->addWidget(box_);
}

// Takes the text exactly as it is to be seen; any masking is done before the call.
void RestoCredentialRow::setValue(const QString& shown) {
    value_->setText(shown);
}

// Does nothing on a row without an eye. The constructor sets no letter spacing, so a masked value
// gets it only from a call with false.
void RestoCredentialRow::setRevealed(bool revealed) {
    if (eye_) {
        eye_->setToolTip(revealed ? u"Masquer"_s : u"Afficher"_s);
        eye_->setAccessibleName(eye_->toolTip());
        // Starts again from the plain font each time, or the wide spacing of the masked bullets
        // would remain on the revealed text.
        value_->setFont(textStyles(this).bodyLarge.weight(600).font());
        if (!revealed) {
            QFont spaced = value_->font();
            spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
            value_->setFont(spaced);
        }
    }
}

// The row paints the frame on behalf of box_, using its geometry. Children are drawn after their
// parent, so the value and the buttons come on top.
void RestoCredentialRow::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel inwards, so that the pen, 1 wide, stays inside the box instead of being cut at
    // its edge.
    addRounded(path, QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    painter.fillPath(path, c.surfaceMuted);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

// The note is owned by parent but put in no layout, which is left to the caller.
QWidget* restoCreationNote(bool warning, const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    const QColor color = warning ? c.warningText : c.textTertiary;
    auto* note = new QWidget(parent);
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    auto* icon = new QLabel(note);
    icon->setPixmap(kitIconPixmap(warning ? KitIcon::warningTriangle : KitIcon::infoCircle, 16, color));
    // Held at the top, so that the icon stays beside the first line when the text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new WrapLabel(text, note);
    label->setWordWrap(true);
    AppTextStyle style = textStyles(parent).bodySmall.withColor(color);
    style.size = 12.5;
    style.applyTo(label);
    row->addWidget(label, 1);
    return note;
}

}  // namespace tavik::admin
