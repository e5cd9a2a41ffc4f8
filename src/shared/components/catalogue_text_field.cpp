/*
 * Builds a captioned form field around either a one-line or a multi-line edit, chosen once in the
 * constructor from the configured number of lines. Exactly one of line_ and multi_ is set, and the
 * other methods branch on line_. What the user types goes to the owner's callback, while text put
 * in by setText() stays silent. The error label is also the record of the error state: error() and
 * restyle() read whether it is shown, so setError() changes the label first and the style sheet
 * after it.
 */
#include "shared/components/catalogue_text_field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "theme/context_extensions.h"

namespace tavik {

using namespace Qt::StringLiterals;

CatalogueTextField::CatalogueTextField(Config config, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    caption_ = new QLabel(config.label, this);
    caption_->setObjectName(config.objectName + u"Label"_s);
    textStyles(this).labelMedium.weight(600).withColor(colors(this).textSecondary).applyTo(caption_);
    column->addWidget(caption_);
    // A field without a caption (a quantity in a row) takes no room above its box.
    caption_->setVisible(!config.label.isEmpty());

    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(6);
    const QFont font = textStyles(this).bodyLarge.font();
    if (config.maxLines > 1) {
        multi_ = new QPlainTextEdit(this);
        multi_->setObjectName(config.objectName);
        multi_->setPlaceholderText(config.placeholder);
        multi_->setFont(font);
        multi_->setTabChangesFocus(true);
        // Both height limits come from the font, plus 24 px for the space around the text. With a
        // line spacing of 20 and maxLines of 4, the box is at least 2 * 20 + 24 = 64 and at most 4
        // * 20 + 24 = 104 tall.
        const int lines = QFontMetrics(font).lineSpacing() * config.maxLines;
        multi_->setMinimumHeight(QFontMetrics(font).lineSpacing() * 2 + 24);
        multi_->setMaximumHeight(lines + 24);
        caption_->setBuddy(multi_);
        row_->addWidget(multi_, 1);
        // textChanged also fires when code replaces the text, so settingText_ tells the two cases
        // apart.
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            if (!settingText_ && onChanged_) {
                onChanged_(multi_->toPlainText());
            }
        });
    } else {
        line_ = new QLineEdit(this);
        line_->setObjectName(config.objectName);
        line_->setPlaceholderText(config.placeholder);
        line_->setMinimumHeight(46);
        line_->setFont(font);
        // The decimal hint wins when both keyboard flags are set.
        if (config.decimalKeyboard) {
            line_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        } else if (config.numericKeyboard) {
            line_->setInputMethodHints(Qt::ImhDigitsOnly);
        }
        caption_->setBuddy(line_);
        row_->addWidget(line_, 1);
        // textEdited fires for the user's edits only, which is why this branch needs no
        // settingText_ check.
        connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (onChanged_) {
                onChanged_(text);
            }
        });
    }
    column->addLayout(row_);

    error_ = new QLabel(this);
    error_->setObjectName(config.objectName + u"Error"_s);
    error_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).error).applyTo(error_);
    error_->hide();
    column->addWidget(error_);
    // Comes last because it needs the edit and the error label to exist.
    restyle();
}

QString CatalogueTextField::text() const {
    return line_ ? line_->text() : multi_->toPlainText();
}

void CatalogueTextField::setText(const QString& text) {
    if (line_) {
        line_->setText(text);
        return;
    }
    // setPlainText() emits textChanged before it returns, so the flag has to be up for exactly
    // this call.
    settingText_ = true;
    multi_->setPlainText(text);
    settingText_ = false;
}

QWidget* CatalogueTextField::edit() const {
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(multi_);
}

void CatalogueTextField::addTrailing(QWidget* widget) {
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}

void CatalogueTextField::setError(const std::optional<QString>& message) {
    // Text and presence are both compared, since an empty message still counts as an error: going
    // from no error to "" leaves the text equal but must show the label. isVisibleTo() answers for
    // the label's own state even while the window is not on screen.
    if (message.value_or(QString()) == error_->text() && error_->isVisibleTo(this) == message.has_value()) {
        return;
    }
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    restyle();
}

std::optional<QString> CatalogueTextField::error() const {
    return error_->isVisibleTo(this) ? std::optional<QString>(error_->text()) : std::nullopt;
}

void CatalogueTextField::restyle() {
    const AppColors& c = colors(this);
    const bool hasError = error_->isVisibleTo(this);
    const QString border = (hasError ? c.error : c.border).name(QColor::HexArgb);
    const QString focus = (hasError ? c.error : c.accent).name(QColor::HexArgb);
    const QString kind = line_ ? u"QLineEdit"_s : u"QPlainTextEdit"_s;
    edit()->setStyleSheet(
        u"%1 { background: %2; color: %3; border: 1px solid %4; border-radius: 12px; padding: %8; "
        u"selection-background-color: %5; }"
        u"%1:focus { border: 2px solid %6; }"
        u"%1:disabled { color: %7; }"_s.arg(
            kind, c.background.name(QColor::HexArgb), c.textPrimary.name(QColor::HexArgb), border,
            c.primaryOutline.name(QColor::HexArgb), focus, c.textTertiary.name(QColor::HexArgb),
            line_ ? u"0 12px"_s : u"8px 10px"_s));
}

}  // namespace tavik
