/*
 * Shows the party size as a set of chips and, for large parties, a stepper. Presses do not change
 * the shown size: they go through emitChange to the owner's callback, and the display moves when
 * the owner calls setPartySize, which leads to refresh. The stored size is thus the one source for
 * the selected chip, the stepper's visibility and its figure.
 */
#include "features/staff/reservations/widgets/party_size_pad.h"

#include "shared/components/kit_accessible.h"
#include "shared/components/kit_chip.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// Sets the number of plain chips, the start of the "9+" range and the point where the stepper
// appears. The split into rows after the fifth chip is separate.
constexpr int kPadLargestButton = 8;

}  // namespace

PartySizePad::PartySizePad(OnChanged onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
    setObjectName(u"partySizePad"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    // Two rows so that the pad fits a phone.
    auto* firstRow = new QHBoxLayout;
    auto* secondRow = new QHBoxLayout;
    for (QHBoxLayout* row : {firstRow, secondRow}) {
        row->setSpacing(space::s8);
        row->setContentsMargins(0, 0, 0, 0);
    }
    // Runs one step past the largest plain size: n from 1 to 8 gives the figures, and n = 9 gives
    // the open-ended chip.
    for (int n = 1; n <= kPadLargestButton + 1; ++n) {
        const bool more = n > kPadLargestButton;
        auto* button = new KitChip(more ? u"9+"_s : QString::number(n), KitChip::Shape::square);
        button->setObjectName(more ? u"partySizeMore"_s : u"partySize-%1"_s.arg(n));
        // The figure alone shows under the "Couverts" caption; its name says what it counts.
        button->setAccessibleName(more     ? u"%1 couverts ou plus"_s.arg(kPadLargestButton + 1)
                                  : n == 1 ? u"1 couvert"_s
                                           : u"%1 couverts"_s.arg(n));
        // Pressing "9+" at 4 reports 9, but at 12 it reports 12 again, so a size already reached
        // with the stepper is not lost.
        connect(button, &QPushButton::clicked, this, [this, n, more] {
            emitChange(more ? (partySize_ > kPadLargestButton ? partySize_ : kPadLargestButton + 1) : n);
        });
        (n <= 5 ? firstRow : secondRow)->addWidget(button);
        buttons_.append(button);
    }
    firstRow->addStretch();
    secondRow->addStretch();
    column->addLayout(firstRow);
    column->addLayout(secondRow);

    stepper_ = new QWidget;
    auto* stepperRow = new QHBoxLayout(stepper_);
    stepperRow->setContentsMargins(0, 0, 0, 0);
    minus_ = new IconButton(KitIcon::minus, u"Moins de couverts"_s, stepper_, 40, 18);
    minus_->setObjectName(u"partySizeMinus"_s);
    auto* plus = new IconButton(KitIcon::plus, u"Plus de couverts"_s, stepper_, 40, 18);
    plus->setObjectName(u"partySizePlus"_s);
    stepperValue_ = new QLabel;
    stepperValue_->setObjectName(u"partySizeValue"_s);
    stepperValue_->setMinimumWidth(32);
    stepperValue_->setAlignment(Qt::AlignCenter);
    textStyles(this).titleMedium.withColor(colors(this).textPrimary).applyTo(stepperValue_);
    // Both steps start from the stored size, so they rely on the owner having passed back the
    // previous change.
    connect(minus_, &QToolButton::clicked, this, [this] { emitChange(partySize_ - 1); });
    connect(plus, &QToolButton::clicked, this, [this] { emitChange(partySize_ + 1); });
    stepperRow->addWidget(minus_);
    stepperRow->addWidget(stepperValue_);
    stepperRow->addWidget(plus);
    stepperRow->addStretch();
    column->addWidget(stepper_);
    refresh();
}

// Does not call the callback, so an owner can call this from inside it without starting a loop.
void PartySizePad::setPartySize(int partySize) {
    if (partySize == partySize_) {
        return;
    }
    partySize_ = partySize;
    refresh();
}

// An empty callback is allowed, and the press is then ignored.
void PartySizePad::emitChange(int value) {
    if (onChanged_) {
        onChanged_(value);
    }
}

void PartySizePad::refresh() {
    for (int i = 0; i < buttons_.size(); ++i) {
        const int n = i + 1;
        // Exact match for the plain chips, range for the last: 12 selects "9+", 8 selects "8", and
        // the initial 0 selects none.
        const bool chosen = n > kPadLargestButton ? partySize_ > kPadLargestButton : partySize_ == n;
        buttons_[i]->setSelected(chosen);
        // The party's sizes are one of a set, the chosen one checked.
        setAccessibleOneOfASet(buttons_[i], chosen);
    }
    // Stepping down from 9 to 8 hides the stepper and selects the plain "8" chip.
    stepper_->setVisible(partySize_ > kPadLargestButton);
    stepperValue_->setText(QString::number(partySize_));
    minus_->setEnabled(partySize_ >= 2);
}

}  // namespace tavik::reservations
