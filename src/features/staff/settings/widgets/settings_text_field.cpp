#include "features/staff/settings/widgets/settings_text_field.h"

#include "shared/components/wrap_label.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

SettingsInputDecoration settingsInputDecoration(const QString& label, const QString& helper,
                                                const QString& hint) {
    return {.label = label, .helper = helper, .hint = hint};
}

SettingsTextField::SettingsTextField(SettingsInputDecoration decoration, Options options, QWidget* parent)
    : QWidget(parent), maxLength_(options.maxLength) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = new WrapLabel(decoration.label, this);
    caption->setWordWrap(true);
    caption->setObjectName(options.objectName + u"Label"_s);
    t.labelMedium.weight(600).withColor(c.textSecondary).applyTo(caption);
    column->addWidget(caption);

    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(6);
    const QFont font = t.bodyLarge.font();
    if (options.maxLines > 1) {
        multi_ = new QPlainTextEdit(this);
        multi_->setObjectName(options.objectName);
        multi_->setPlaceholderText(decoration.hint);
        multi_->setFont(font);
        multi_->setTabChangesFocus(true);
        const int line = QFontMetrics(font).lineSpacing();
        multi_->setMinimumHeight(line * 3 + 20);
        multi_->setMaximumHeight(line * options.maxLines + 20);
        caption->setBuddy(multi_);
        row_->addWidget(multi_, 1);
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            if (settingText_) {
                return;
            }
            // Pasted or typed past the limit: the surplus is refused.
            if (maxLength_ > 0 && multi_->toPlainText().size() > maxLength_) {
                settingText_ = true;
                QTextCursor cursor = multi_->textCursor();
                multi_->setPlainText(multi_->toPlainText().left(maxLength_));
                cursor.setPosition(maxLength_);
                multi_->setTextCursor(cursor);
                settingText_ = false;
            }
            updateCounter();
            if (onChanged_) {
                onChanged_(multi_->toPlainText());
            }
        });
    } else {
        line_ = new QLineEdit(this);
        line_->setObjectName(options.objectName);
        line_->setPlaceholderText(decoration.hint);
        line_->setMinimumHeight(44);
        line_->setFont(font);
        line_->setInputMethodHints(options.hints);
        if (maxLength_ > 0) {
            line_->setMaxLength(maxLength_);
        }
        caption->setBuddy(line_);
        row_->addWidget(line_, 1);
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!settingText_ && onChanged_) {
                onChanged_(text);
            }
        });
    }
    column->addLayout(row_);

    if (!decoration.helper.isEmpty()) {
        auto* helper = new WrapLabel(decoration.helper, this);
        helper->setWordWrap(true);
        helper->setObjectName(options.objectName + u"Helper"_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(helper);
        column->addWidget(helper);
    }
    error_ = new WrapLabel(this);
    error_->setWordWrap(true);
    error_->setObjectName(options.objectName + u"Error"_s);
    t.bodySmall.withColor(c.error).applyTo(error_);
    error_->hide();
    column->addWidget(error_);
    if (multi_ && maxLength_ > 0) {
        counter_ = new QLabel(this);
        counter_->setObjectName(options.objectName + u"Counter"_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(counter_);
        column->addWidget(counter_, 0, Qt::AlignRight);
        updateCounter();
    }
    restyle();
}

QString SettingsTextField::text() const {
    return line_ ? line_->text() : multi_->toPlainText();
}

void SettingsTextField::setText(const QString& text) {
    if (text == this->text()) {
        return;
    }
    settingText_ = true;
    if (line_) {
        line_->setText(text);
    } else {
        multi_->setPlainText(maxLength_ > 0 ? text.left(maxLength_) : text);
        updateCounter();
    }
    settingText_ = false;
}

void SettingsTextField::setError(const std::optional<QString>& message) {
    const bool shown = !error_->isHidden();
    if (message.has_value() == shown && message.value_or(QString()) == error_->text()) {
        return;
    }
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    restyle();
}

std::optional<QString> SettingsTextField::error() const {
    return error_->isHidden() ? std::nullopt : std::optional<QString>(error_->text());
}

void SettingsTextField::setEditable(bool editable) {
    edit()->setEnabled(editable);
}

QWidget* SettingsTextField::edit() const {
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(multi_);
}

void SettingsTextField::addTrailing(QWidget* widget) {
    widget->setParent(this);
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}

void SettingsTextField::updateCounter() {
    if (counter_) {
        counter_->setText(u"%1/%2"_s.arg(multi_->toPlainText().size()).arg(maxLength_));
    }
}

void SettingsTextField::restyle() {
    const AppColors& c = colors(this);
    const bool hasError = !error_->isHidden();
    const QString kind = line_ ? u"QLineEdit"_s : u"QPlainTextEdit"_s;
    edit()->setStyleSheet(
        u"%1 { background: %2; color: %3; border: 1px solid %4; border-radius: 4px; padding: %8; "
        u"selection-background-color: %5; }"
        u"%1:focus { border: 2px solid %6; }"
        u"%1:disabled { color: %7; }"_s.arg(
            kind, c.background.name(QColor::HexArgb), c.textPrimary.name(QColor::HexArgb),
            (hasError ? c.error : c.border).name(QColor::HexArgb), c.primaryOutline.name(QColor::HexArgb),
            (hasError ? c.error : c.accent).name(QColor::HexArgb), c.textTertiary.name(QColor::HexArgb),
            line_ ? u"0 12px"_s : u"8px 10px"_s));
}

}  // namespace tavik::settings
