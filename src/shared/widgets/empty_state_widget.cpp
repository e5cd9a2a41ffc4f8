#include "shared/widgets/empty_state_widget.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

EmptyStateWidget::EmptyStateWidget(KitIcon icon, const QString& title, const std::optional<QString>& message,
                                   QWidget* parent)
    : QWidget(parent), icon_(icon), title_(title), message_(message) {
    setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s32, space::s40, space::s32, space::s40);
    column->setSpacing(0);
    column->addStretch();
    iconLabel_ = new QLabel(this);
    iconLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(iconLabel_);
    column->addSpacing(space::s16);
    titleLabel_ = new QLabel(title_, this);
    titleLabel_->setObjectName(QStringLiteral("emptyStateTitle"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true);
    titleLabel_->setTextFormat(Qt::PlainText);
    column->addWidget(titleLabel_);
    if (message_) {
        column->addSpacing(space::s8);
        messageLabel_ = new QLabel(*message_, this);
        messageLabel_->setObjectName(QStringLiteral("emptyStateMessage"));
        messageLabel_->setAlignment(Qt::AlignCenter);
        messageLabel_->setWordWrap(true);
        messageLabel_->setTextFormat(Qt::PlainText);
        column->addWidget(messageLabel_);
    }
    column->addStretch();
    refresh();
}

void EmptyStateWidget::refresh() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    iconLabel_->setPixmap(kitIconPixmap(icon_, kIconSize, c.textPlaceholder));
    t.headlineSmall.withColor(c.textPrimary).applyTo(titleLabel_);
    if (messageLabel_) {
        t.bodyMedium.withColor(c.textSecondary).applyTo(messageLabel_);
    }
}

void EmptyStateWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        refresh();
    }
    QWidget::changeEvent(event);
}

}  // namespace tavik
