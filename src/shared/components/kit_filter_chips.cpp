#include "shared/components/kit_filter_chips.h"

#include "shared/components/kit_accessible.h"
#include "shared/utils/painted_text.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace tavik {

namespace {

constexpr int kFilterChipPaddingLeft = space::s12;
// The count sits a little nearer the end than the label does to the start.
constexpr int kFilterChipPaddingRight = space::s10;
constexpr int kFilterChipCountGap = space::s6;
constexpr int kFilterBandInset = space::hairline + space::s4;
constexpr int kFilterChipCountSize = 11;

QFont filterChipLabelFont(const QWidget* widget, bool chosen) {
    return textStyles(widget).labelLarge.weight(chosen ? 600 : 500).font();
}

QFont filterChipCountFont(const QWidget* widget) {
    AppTextStyle style = textStyles(widget).labelSmall.weight(700);
    style.size = kFilterChipCountSize;
    return style.font();
}

}  // namespace

KitFilterChip::KitFilterChip(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    // One chip of the filter's set, the chosen one checked (its owner checks it: setCurrent).
    setAccessibleOneOfASet(this, false);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, not ringed after a click.
    setFocusPolicy(Qt::TabFocus);
    // Repainted as the pointer comes and goes: an unchosen chip lights up under it.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitFilterChip::setCount(std::optional<qint64> count) {
    if (count_ == count) {
        return;
    }
    count_ = count;
    updateGeometry();
    update();
}

QStringList KitFilterChip::shownTexts() const {
    QStringList texts{text()};
    if (count_) {
        texts << QString::number(*count_);
    }
    return texts;
}

QSize KitFilterChip::sizeHint() const {
    // Measured at the chosen weight, the widest, so that choosing a chip moves none of the others.
    int width = kFilterChipPaddingLeft +
                QFontMetrics(filterChipLabelFont(this, true)).horizontalAdvance(text()) +
                kFilterChipPaddingRight;
    if (count_) {
        width += kFilterChipCountGap +
                 QFontMetrics(filterChipCountFont(this)).horizontalAdvance(QString::number(*count_));
    }
    return {width, pillHeight::chip};
}

void KitFilterChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const bool chosen = isChecked();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal corner = concentricRadius(radius::panel, kFilterBandInset);
    if (chosen || underMouse()) {
        QPainterPath shape;
        shape.addRoundedRect(box, corner, corner);
        painter.fillPath(shape, chosen ? c.surfaceRaised : c.primaryWash);
    }
    if (hasFocus()) {
        painter.setPen(QPen(c.focusBorder, 1.5));
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), corner - 1, corner - 1);
    }
    const QFont label = filterChipLabelFont(this, chosen);
    const int labelWidth = QFontMetrics(filterChipLabelFont(this, true)).horizontalAdvance(text());
    painter.setPen(!isEnabled() ? c.textTertiary : chosen ? c.textPrimary : c.textSecondary);
    paintText(painter, label, QRect(kFilterChipPaddingLeft, 0, labelWidth + 1, height()),
              Qt::AlignLeft | Qt::AlignVCenter, text());
    if (count_) {
        const int left = kFilterChipPaddingLeft + labelWidth + kFilterChipCountGap;
        painter.setPen(c.textSecondary);
        paintText(painter, filterChipCountFont(this), QRect(left, 0, width() - left, height()),
                  Qt::AlignLeft | Qt::AlignVCenter, QString::number(*count_));
    }
}

KitFilterChips::KitFilterChips(const QList<KitFilterChipSpec>& chips, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* frame = new QHBoxLayout(this);
    frame->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    scroll_ = framelessScrollArea(this);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    strip_ = new QWidget;
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(space::s4, space::s4, space::s4, space::s4);
    row->setSpacing(space::s4);
    for (const KitFilterChipSpec& spec : chips) {
        auto* chip = new KitFilterChip(spec.label, strip_);
        if (!spec.objectName.isEmpty()) {
            chip->setObjectName(spec.objectName);
        }
        chip->setProperty("valeur", spec.value);
        connect(chip, &QAbstractButton::clicked, this, [this, value = spec.value] {
            if (chosen_) {
                chosen_(value);
            }
        });
        row->addWidget(chip);
        chips_.append(chip);
        values_.append(spec.value);
    }
    // The strip keeps the size of its chips: the band follows its height, the scroll its width.
    scroll_->setWidgetResizable(false);
    scroll_->setWidget(strip_);
    // After setWidget, which fills a scroll area's widget: the band shows through.
    strip_->setAutoFillBackground(false);
    strip_->adjustSize();
    frame->addWidget(scroll_);
    fitHeight();
}

void KitFilterChips::setCurrent(const QString& value) {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        chips_[i]->setChecked(values_[i] == value);
    }
}

void KitFilterChips::setCount(const QString& value, std::optional<qint64> count) {
    if (KitFilterChip* shown = chip(value)) {
        shown->setCount(count);
        strip_->adjustSize();
        updateGeometry();
        fitHeight();
    }
}

KitFilterChip* KitFilterChips::chip(const QString& value) const {
    const qsizetype index = values_.indexOf(value);
    return index < 0 ? nullptr : chips_[index];
}

QSize KitFilterChips::sizeHint() const {
    const QMargins margins = layout()->contentsMargins();
    return {strip_->sizeHint().width() + margins.left() + margins.right(),
            strip_->sizeHint().height() + margins.top() + margins.bottom()};
}

void KitFilterChips::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath band;
    band.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel, radius::panel);
    painter.fillPath(band, colors(this).surfaceMuted);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(band);
}

void KitFilterChips::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

void KitFilterChips::fitHeight() {
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const bool overflows = strip_->sizeHint().width() > room;
    const int bar = overflows ? scroll_->horizontalScrollBar()->sizeHint().height() : 0;
    const int wanted = strip_->sizeHint().height() + bar + margins.top() + margins.bottom();
    if (height() != wanted || minimumHeight() != wanted) {
        setFixedHeight(wanted);
    }
}

}  // namespace tavik
