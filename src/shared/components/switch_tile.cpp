/*
 * Builds the row and ties its two ways of changing position to one callback. A tap on the row
 * flips the switch, whose toggled signal then reaches the stored callback, while a position set by
 * code passes through with signals blocked. The switch itself holds the state, so nothing here can
 * drift from it.
 */
#include "shared/components/switch_tile.h"

#include "shared/components/kit_label.h"
#include "shared/components/toggle_switch.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

SwitchTile::SwitchTile(const QString& title, const QString& description, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, space::s4, 0, space::s4);
    row->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    texts->addWidget(kitPlainLabel(title, textStyles(this).titleSmall.weight(600), this));
    if (!description.isEmpty()) {
        texts->addWidget(kitPlainLabel(
            description, textStyles(this).bodySmall.withColor(colors(this).textSecondary), this));
    }
    row->addLayout(texts, 1);
    toggle_ = new ToggleSwitch(this);
    toggle_->setObjectName(title);
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
    // The callback is looked up at each toggle, so it may be set or replaced after construction;
    // while it is empty, toggles are ignored.
    connect(toggle_, &QAbstractButton::toggled, this, [this](bool on) {
        if (onToggled_) {
            onToggled_(on);
        }
    });
}

bool SwitchTile::isOn() const {
    return toggle_->isChecked();
}

void SwitchTile::setOn(bool on) {
    const QSignalBlocker block(toggle_);
    toggle_->setChecked(on);
    toggle_->update();
}

void SwitchTile::onToggled(std::function<void(bool)> callback) {
    onToggled_ = std::move(callback);
}

void SwitchTile::mouseReleaseEvent(QMouseEvent* event) {
    // A press released outside the row changes nothing, and a disabled switch disables the row's
    // tap too. Unlike setOn, toggle() emits the signal, so the callback hears of it.
    if (event->button() == Qt::LeftButton && toggle_->isEnabled() &&
        rect().contains(event->position().toPoint())) {
        toggle_->toggle();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tavik
