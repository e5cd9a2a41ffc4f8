/*
 * Lays out the error icon, the message and the retry button in one centred column, all built in
 * the constructor. The widget keeps no loading state of its own: a press on the button only runs
 * the given callback, and replacing this view is left to that callback's owner.
 */
#include "shared/widgets/retry_error_state.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {

RetryErrorState::RetryErrorState(const QString& message, std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("retry-error-state"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s32, space::s24, space::s32);
    column->setSpacing(space::s12);
    // This stretch and the one after the button share the spare height, which keeps the group in
    // the vertical middle.
    column->addStretch();
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    message_ = new QLabel(message, this);
    message_->setObjectName(QStringLiteral("retry-error-message"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.applyTo(message_);
    column->addWidget(message_);
    auto* button = new QPushButton(QStringLiteral("Réessayer"), this);
    button->setObjectName(QStringLiteral("retry-error-button"));
    button->setIcon(kitIconForButton(KitIcon::refresh, 18, c.onPrimary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    // `retry` must hold a callable, as it is invoked without a test. With `this` as context, the
    // connection ends with the widget.
    connect(button, &QPushButton::clicked, this, std::move(retry));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
}

}  // namespace tavik
