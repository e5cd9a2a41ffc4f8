#include "shared/components/dirty_bar/dirty_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "shared/components/busy_button.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/context_extensions.h"

namespace tavik {

DirtyBar::DirtyBar(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    setObjectName(QStringLiteral("dirtyBar"));
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 16, 24, 16);
    row->setSpacing(0);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::editNote, 20, c.textSecondary));
    row->addWidget(icon);
    row->addSpacing(8);
    // On a phone the text goes on two lines, cut with an ellipsis only when even that is short.
    message_ = new ElidedLabel(config_.message, 2, this);
    message_->setObjectName(QStringLiteral("dirtyBarMessage"));
    textStyles(this).bodyMedium.weight(500).withColor(c.textPrimary).applyTo(message_);
    message_->setMinimumWidth(0);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(message_, 1);
    row->addSpacing(16);
    discard_ = new QPushButton(QStringLiteral("Annuler"), this);
    discard_->setObjectName(QStringLiteral("dirtyBarDiscard"));
    TavikButtonStyle discardStyle = TavikButtonStyles::standard();
    discardStyle.foreground = c.textSecondary;
    discardStyle.applyTo(discard_, ButtonKind::text);
    row->addWidget(discard_);
    row->addSpacing(8);
    save_ = new BusyButton(QStringLiteral("Enregistrer"), this);
    save_->setObjectName(QStringLiteral("dirtyBarSave"));
    TavikButtonStyles::standard().applyTo(save_, ButtonKind::filled);
    save_->setSpinnerStyle(16, c.white);
    row->addWidget(save_);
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
    painter.fillRect(QRect(0, 0, width(), 1), c.border);
}

}  // namespace tavik
