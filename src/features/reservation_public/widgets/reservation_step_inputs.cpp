#include "features/reservation_public/widgets/reservation_step_inputs.h"

#include "core/utils/date_format.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/day_picker_sheet.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

QString couvertsLabel(int partySize) {
    return QString::number(partySize) + (partySize > 1 ? u" couverts"_s : u" couvert"_s);
}

QString reservationDayLabel(const QDate& day) {
    return formatJourLongFr(day);
}

ReservationStepperButton::ReservationStepperButton(bool plus, QWidget* parent)
    : QAbstractButton(parent), plus_(plus) {
    setObjectName(plus ? u"partySizePlus"_s : u"partySizeMinus"_s);
    setToolTip(plus ? u"Ajouter un couvert"_s : u"Retirer un couvert"_s);
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
}

void ReservationStepperButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? c.primary : c.surfaceMuted);
    painter.drawEllipse(QRectF(rect()));
    paintKitIcon(painter, plus_ ? KitIcon::plus : KitIcon::minus, QRectF(10, 10, 20, 20),
                 isEnabled() ? c.white : c.textTertiary);
}

PartySizeSelector::PartySizeSelector(int value, int minimum, int maximum, std::function<void(int)> onChange,
                                     QWidget* parent)
    : QWidget(parent),
      minus_(new ReservationStepperButton(false, this)),
      plus_(new ReservationStepperButton(true, this)) {
    setObjectName(u"partySizeSelector"_s);
    const AppTextStyles& styles = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* caption = new QLabel(u"Nombre de couverts"_s, this);
    styles.labelLarge.applyTo(caption);
    texts->addWidget(caption);
    auto* count = new QLabel(couvertsLabel(value), this);
    count->setObjectName(u"partySizeCount"_s);
    styles.bodySmall.withColor(colors(this).textSecondary).applyTo(count);
    texts->addWidget(count);
    row->addLayout(texts, 1);
    minus_->setEnabled(minimum < value);
    plus_->setEnabled(value < maximum);
    connect(minus_, &QAbstractButton::clicked, this, [onChange, value] { onChange(value - 1); });
    connect(plus_, &QAbstractButton::clicked, this, [onChange, value] { onChange(value + 1); });
    row->addWidget(minus_);
    auto* number = new QLabel(QString::number(value), this);
    number->setObjectName(u"partySizeValue"_s);
    number->setAlignment(Qt::AlignCenter);
    number->setMinimumWidth(36);
    styles.headlineSmall.weight(700).applyTo(number);
    row->addWidget(number);
    row->addWidget(plus_);
}

ReservationDatePicker::ReservationDatePicker(std::optional<QDate> chosen, QDate first, QDate last,
                                             std::function<void(QDate)> onChange, QWidget* parent)
    : QAbstractButton(parent), chosen_(chosen), first_(first), last_(last), onChange_(std::move(onChange)) {
    setObjectName(u"reservationDatePicker"_s);
    setText(chosen ? reservationDayLabel(*chosen) : u"Choisir une date"_s);
    setAccessibleName(u"Date de réservation"_s);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(64);
    connect(this, &QAbstractButton::clicked, this, &ReservationDatePicker::openPicker);
}

QSize ReservationDatePicker::sizeHint() const {
    return {320, 64};
}

QSize ReservationDatePicker::minimumSizeHint() const {
    const QFont font = textStyles(this).bodyLarge.font();
    return {QFontMetrics(font).horizontalAdvance(text()) + 100, 64};
}

void ReservationDatePicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const AppTextStyles& styles = textStyles(this);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(underMouse() ? c.surfaceMuted : c.surfaceRaised);
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
    paintKitIcon(painter, KitIcon::calendar, QRectF(16, (height() - 22) / 2.0, 22, 22), c.primary);
    const QRect texts = rect().adjusted(52, 10, -44, -10);
    painter.setFont(styles.labelSmall.font());
    painter.setPen(c.textSecondary);
    painter.drawText(texts, Qt::AlignLeft | Qt::AlignTop, u"Date de réservation"_s);
    painter.setFont(styles.bodyLarge.weight(600).font());
    painter.setPen(chosen_ ? c.textPrimary : c.textTertiary);
    painter.drawText(texts, Qt::AlignLeft | Qt::AlignBottom,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, texts.width()));
    paintKitIcon(painter, KitIcon::chevronDown, QRectF(width() - 36, (height() - 20) / 2.0, 20, 20),
                 c.textSecondary);
}

void ReservationDatePicker::openPicker() {
    QPointer<ReservationDatePicker> self(this);
    const QDate initial = chosen_.value_or(first_);
    launch(this, [self, initial]() -> QCoro::Task<> {
        auto picking = showDayPicker(self, initial, self->first_, self->last_);
        const std::optional<QDate> picked = co_await picking;
        if (self && picked && self->onChange_) {
            self->onChange_(*picked);
        }
    });
}

ReservationSlotChip::ReservationSlotChip(const ReservationSlot& slot, bool chosen, QWidget* parent)
    : QAbstractButton(parent), chosen_(chosen), available_(slot.available) {
    setObjectName(u"reservationSlotChip"_s);
    setText(slot.slotAt.toLocalTime().toString(u"HH:mm"_s));
    setEnabled(available_);
    setCursor(available_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFixedSize(76, 40);
}

void ReservationSlotChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QColor fill = c.surfaceRaised;
    QColor border = c.border;
    QColor ink = c.textPrimary;
    if (!available_) {
        fill = c.surfaceMuted;
        border = c.divider;
        ink = c.textTertiary;
    } else if (chosen_) {
        fill = c.primary;
        border = c.primary;
        ink = c.white;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    QFont font = textStyles(this).labelLarge.weight(600).font();
    font.setStrikeOut(!available_);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

SlotsGrid::SlotsGrid(const QList<ReservationSlot>& slots, const std::optional<ReservationSlot>& chosen,
                     std::function<void(const ReservationSlot&)> onChoose, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"slotsGrid"_s);
    auto* flow = new FlowLayout(this, 10, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ReservationSlot& slot : slots) {
        const bool isChosen = chosen && chosen->slotAt == slot.slotAt;
        auto* chip = new ReservationSlotChip(slot, isChosen, this);
        if (slot.available) {
            connect(chip, &QAbstractButton::clicked, this, [onChoose, slot] { onChoose(slot); });
        }
        flow->addWidget(chip);
    }
}

QList<ReservationSlotChip*> SlotsGrid::chips() const {
    return findChildren<ReservationSlotChip*>();
}

}  // namespace tavik::reservation_public
