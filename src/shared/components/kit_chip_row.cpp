#include "shared/components/kit_chip_row.h"

#include "shared/components/kit_chip.h"
#include "shared/layouts/flow_layout.h"

namespace tavik {

namespace {

constexpr int kChipRowGap = 8;

}  // namespace

KitChipRow::KitChipRow(const QList<std::pair<int, QString>>& chips, const QString& namePrefix,
                       QWidget* parent)
    : QWidget(parent) {
    auto* flow = new FlowLayout(this, kChipRowGap, kChipRowGap);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [value, label] : chips) {
        auto* chip = new KitChip(label, KitChip::Shape::pill, this);
        chip->setObjectName(namePrefix + QString::number(value));
        connect(chip, &QPushButton::clicked, this, [this, value = value] {
            if (chosen_) {
                chosen_(value);
            }
        });
        flow->addWidget(chip);
        chips_ << chip;
        values_ << value;
    }
}

void KitChipRow::setSelectedValue(int value) {
    for (int i = 0; i < chips_.size(); ++i) {
        chips_[i]->setSelected(values_[i] == value);
    }
}

}  // namespace tavik
