/*
 * Lays out a message and two buttons on a grid, and moves the buttons under the message when the
 * bar is too narrow for one line. Each resize compares the width with what a single line needs,
 * and placeButtons() touches the grid only when the outcome changes. The saving flag and the
 * callbacks in config_ decide through refresh() which buttons are enabled, and the click handlers
 * test them again before calling out.
 */
#include "shared/components/dirty_bar/dirty_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/once_per_double_click.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

DirtyBar::DirtyBar(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    setObjectName(QStringLiteral("dirtyBar"));
    const AppColors& c = colors(this);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(space::s24, space::s16, space::s24, space::s16);
    grid_->setHorizontalSpacing(space::s8);
    grid_->setVerticalSpacing(space::s12);
    grid_->setColumnStretch(1, 1);
    icon_ = new QLabel(this);
    icon_->setPixmap(kitIconPixmap(KitIcon::editNote, 20, c.textSecondary));
    grid_->addWidget(icon_, 0, 0, Qt::AlignVCenter);
    // The whole message on one line where the buttons leave it room; on a phone the buttons go
    // under it instead, and only a message too long even then is cut with an ellipsis.
    message_ = new ElidedLabel(config_.message, 2, this);
    message_->setObjectName(QStringLiteral("dirtyBarMessage"));
    textStyles(this).bodyMedium.weight(500).withColor(c.textPrimary).applyTo(message_);
    message_->setMinimumWidth(0);
    // Ignoring the text's own width lets the bar shrink below one line, which is what makes
    // resizeEvent() switch to the stacked arrangement.
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid_->addWidget(message_, 0, 1, Qt::AlignVCenter);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(space::s8);
    buttons_->addStretch();
    discard_ = new QPushButton(QStringLiteral("Annuler"), this);
    discard_->setObjectName(QStringLiteral("dirtyBarDiscard"));
    TavikButtonStyle discardStyle = TavikButtonStyles::standard();
    discardStyle.foreground = c.textSecondary;
    discardStyle.applyTo(discard_, ButtonKind::text);
    buttons_->addWidget(discard_);
    save_ = new KitButton(QStringLiteral("Enregistrer"), this);
    save_->setObjectName(QStringLiteral("dirtyBarSave"));
    actOncePerDoubleClick(save_);
    TavikButtonStyles::standard().applyTo(save_, ButtonKind::filled);
    save_->setSpinnerStyle(16, c.white);
    buttons_->addWidget(save_);
    placeButtons(false);
    connect(discard_, &QPushButton::clicked, this, [this] {
        if (!config_.isSaving && config_.onDiscard) {
            config_.onDiscard();
        }
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        if (!config_.isSaving && config_.onSave) {
            config_.onSave();
        }
    });
    refresh();
}

// Measures the full message, not its elided form, and nothing here depends on the current
// arrangement, so stacking cannot change the answer. The fixed 8, 16 and 8 repeat the gaps of the
// grid and the button row and must follow them. With margins of 24, an icon of 20, a message of
// 200 and buttons of 80 and 110, the sum is 24 + 20 + 8 + 200 + 16 + 80 + 8 + 110 + 24 = 490.
int DirtyBar::oneLineWidth() const {
    const QMargins m = grid_->contentsMargins();
    return m.left() + icon_->sizeHint().width() + 8 +
           message_->fontMetrics().horizontalAdvance(config_.message) + 16 + discard_->sizeHint().width() +
           8 + save_->sizeHint().width() + m.right();
}

void DirtyBar::placeButtons(bool stacked) {
    // The indexOf() test lets the constructor's first call through, when stacked_ is already false
    // but the buttons are not in the grid yet.
    if (grid_->indexOf(buttons_) >= 0 && stacked == stacked_) {
        return;
    }
    stacked_ = stacked;
    // removeItem() detaches the row without deleting it, so the same layout can be added again in
    // another cell.
    grid_->removeItem(buttons_);
    // Beside the message, 16 px from it; under it, lined up on the right.
    buttons_->setContentsMargins(stacked ? 0 : space::s8, 0, 0, 0);
    if (stacked) {
        grid_->addLayout(buttons_, 1, 0, 1, 2);
    } else {
        grid_->addLayout(buttons_, 0, 2);
    }
    grid_->invalidate();
    updateGeometry();
}

void DirtyBar::resizeEvent(QResizeEvent* event) {
    // At exactly the one-line width the buttons stay beside the message; one pixel less stacks
    // them.
    placeButtons(width() < oneLineWidth());
    QWidget::resizeEvent(event);
}

void DirtyBar::setSaving(bool saving) {
    config_.isSaving = saving;
    refresh();
}

QPushButton* DirtyBar::discardButton() const {
    return discard_;
}
QPushButton* DirtyBar::saveButton() const {
    return save_;
}

void DirtyBar::refresh() {
    discard_->setEnabled(!config_.isSaving && bool(config_.onDiscard));
    save_->setEnabled(!config_.isSaving && bool(config_.onSave));
    save_->setBusy(config_.isSaving);
}

void DirtyBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AppColors& c = colors(this);
    painter.fillRect(rect(), c.surfaceRaised);
    // Painted after the background, which would otherwise cover this top line.
    painter.fillRect(QRect(0, 0, width(), 1), c.border);
}

}  // namespace tavik
