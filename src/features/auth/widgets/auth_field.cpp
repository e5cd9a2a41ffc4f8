#include "features/auth/widgets/auth_field.h"

#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavik::auth {

using namespace Qt::StringLiterals;

AuthField::AuthField(Config config, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    caption_ = new QLabel(config.label, this);
    caption_->setWordWrap(true);  // long captions ("MOT DE PASSE TEMPORAIRE (reçu par …)") on two lines
    textStyles(this).labelMedium.weight(600).withColor(colors(this).textSecondary).applyTo(caption_);
    column->addWidget(caption_);

    edit_ = new QLineEdit(this);
    edit_->setObjectName(config.objectName);
    edit_->setMinimumHeight(46);
    edit_->setPlaceholderText(config.placeholder);
    edit_->setFont(textStyles(this).bodyLarge.font());
    if (config.emailKeyboard) {
        edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    }
    caption_->setBuddy(edit_);
    column->addWidget(edit_);
    if (config.maskable) {
        eye_ = edit_->addAction(QIcon(), QLineEdit::TrailingPosition);
        eye_->setObjectName(config.objectName + u"Eye"_s);
        connect(eye_, &QAction::triggered, this, [this] {
            if (onToggleMask_) {
                onToggleMask_();
            }
        });
        setMasked(true);
    }

    error_ = new QLabel(this);
    error_->setObjectName(config.objectName + u"Error"_s);
    error_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).error).applyTo(error_);
    error_->setMaximumHeight(int(textStyles(this).bodySmall.lineHeightPixels() * 2.6) + 2);
    error_->hide();
    column->addWidget(error_);

    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (onChanged_) {
            onChanged_();
        }
    });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (onSubmitted_) {
            onSubmitted_();
        }
    });
    restyle();
}

QString AuthField::text() const {
    return edit_->text();
}

void AuthField::setError(const std::optional<QString>& message) {
    if (message.value_or(QString()) == error_->text() && error_->isVisibleTo(this) == message.has_value()) {
        return;
    }
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    restyle();
}

std::optional<QString> AuthField::error() const {
    return error_->isVisibleTo(this) ? std::optional<QString>(error_->text()) : std::nullopt;
}

void AuthField::setMasked(bool masked) {
    masked_ = masked;
    edit_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    if (eye_) {
        // A crossed-out eye while the text is masked, an open eye while it shows.
        eye_->setIcon(kitIconPixmap(masked ? KitIcon::eyeOff : KitIcon::eye, 20, colors(this).textSecondary));
        eye_->setToolTip(masked ? u"Afficher"_s : u"Masquer"_s);
    }
}

void AuthField::setFieldEnabled(bool enabled) {
    edit_->setEnabled(enabled);
    if (eye_) {
        eye_->setEnabled(enabled);
    }
}

void AuthField::restyle() {
    const AppColors& c = colors(this);
    const bool hasError = error_->isVisibleTo(this);
    const QString border = (hasError ? c.error : c.border).name(QColor::HexArgb);
    const QString focus = (hasError ? c.error : c.primary).name(QColor::HexArgb);
    edit_->setStyleSheet(
        u"QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; padding: 0 12px; "
        u"selection-background-color: %4; }"
        u"QLineEdit:focus { border: 2px solid %5; padding: 0 11px; }"
        u"QLineEdit:disabled { color: %6; background: %7; }"_s.arg(
            c.surfaceRaised.name(QColor::HexArgb), c.textPrimary.name(QColor::HexArgb), border,
            c.primaryOutline.name(QColor::HexArgb), focus, c.textTertiary.name(QColor::HexArgb),
            c.surfaceMuted.name(QColor::HexArgb)));
}

}  // namespace tavik::auth
