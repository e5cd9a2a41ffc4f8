#include "features/admin/widgets/admin_text_field.h"

#include "features/admin/utils/admin_formats.h"
#include "shared/components/wrap_label.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValidator>

namespace tavik::admin {

namespace {

// Refuses an entry whose characters other than white space pass the maximum.
class MaxLengthWithoutSpacesValidator : public QValidator {
  public:
    MaxLengthWithoutSpacesValidator(int maximum, QObject* parent) : QValidator(parent), maximum_(maximum) {}
    State validate(QString& input, int&) const override {
        return adminLengthWithoutSpaces(input) > maximum_ ? Invalid : Acceptable;
    }

  private:
    int maximum_;
};

}  // namespace

AdminTextField::AdminTextField(const QString& hint, int maxLength, bool counter, QWidget* parent)
    : QWidget(parent) {
    build(hint, maxLength, counter);
}

AdminTextField::AdminTextField(const QString& hint, Lines lines, int maxLength, bool counter, QWidget* parent)
    : QWidget(parent), lines_(std::max(1, lines.count)) {
    build(hint, maxLength, counter);
}

void AdminTextField::build(const QString& hint, int maxLength, bool counter) {
    setObjectName(QStringLiteral("adminTextField"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    box_ = new QWidget(this);
    auto* boxRow = new QHBoxLayout(box_);
    boxRow->setContentsMargins(14, 12, 14, 12);
    hint_ = hint;
    maxLength_ = maxLength;
    AppTextStyle style = textStyles(this).bodyMedium.withColor(c.textPrimary);
    style.size = 14;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, c.textPlaceholder);
    palette.setColor(QPalette::Text, c.textPrimary);
    QWidget* input = nullptr;
    if (lines_ > 1) {
        area_ = new QPlainTextEdit(box_);
        area_->setObjectName(QStringLiteral("adminTextFieldArea"));
        area_->setFrameShape(QFrame::NoFrame);
        area_->setStyleSheet(QStringLiteral(
            "QPlainTextEdit#adminTextFieldArea { border: none; background: transparent; padding: 0; }"));
        area_->setTabChangesFocus(true);
        area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area_->setPlaceholderText(hint);
        area_->document()->setDocumentMargin(0);
        area_->viewport()->setAutoFillBackground(false);
        area_->setPalette(palette);
        area_->setFont(style.font());
        area_->installEventFilter(this);
        connect(area_, &QPlainTextEdit::textChanged, this, [this] {
            if (maxLength_ > 0 && area_->toPlainText().size() > maxLength_) {
                // Typed or pasted text past the maximum is cut, as a one-line field stops it.
                const QSignalBlocker quiet(area_);
                area_->setPlainText(area_->toPlainText().left(maxLength_));
                area_->moveCursor(QTextCursor::End);
            }
            updateCounter();
            fitAreaHeight();
            if (!settingText_) {
                Q_EMIT textEdited(area_->toPlainText());
            }
        });
        // A line edit keeps 2 px before its text: the lines of both kinds start at the same place.
        boxRow->setContentsMargins(16, 12, 14, 12);
        input = area_;
    } else {
        edit_ = new QLineEdit(box_);
        edit_->setObjectName(QStringLiteral("adminTextFieldEdit"));
        edit_->setFrame(false);
        // The box around draws the border and fill: the application's own line-edit look stays off.
        edit_->setStyleSheet(QStringLiteral(
            "QLineEdit#adminTextFieldEdit { border: none; background: transparent; padding: 0; }"));
        edit_->setPlaceholderText(hint);
        edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
        edit_->setPalette(palette);
        edit_->setFont(style.font());
        if (maxLength > 0) {
            edit_->setMaxLength(maxLength);
        }
        edit_->installEventFilter(this);
        connect(edit_, &QLineEdit::textChanged, this, [this] { updateCounter(); });
        connect(edit_, &QLineEdit::textEdited, this, &AdminTextField::textEdited);
        input = edit_;
    }
    boxRow->addWidget(input);
    column->addWidget(box_);
    auto* under = new QHBoxLayout;
    under->setContentsMargins(14, 0, 14, 0);
    errorLabel_ = new WrapLabel(QString(), this);
    errorLabel_->setObjectName(QStringLiteral("adminFieldError"));
    errorLabel_->setWordWrap(true);
    AppTextStyle errorStyle = textStyles(this).bodySmall.withColor(c.error);
    errorStyle.applyTo(errorLabel_);
    errorLabel_->hide();
    under->addWidget(errorLabel_, 1);
    if (counter && maxLength > 0) {
        counter_ = new QLabel(this);
        counter_->setObjectName(QStringLiteral("adminFieldCounter"));
        textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(counter_);
        under->addWidget(counter_, 0, Qt::AlignRight | Qt::AlignTop);
    } else {
        under->addStretch(1);
    }
    column->addLayout(under);
    updateCounter();
    fitAreaHeight();
}

QWidget* AdminTextField::input() const {
    return edit_ ? static_cast<QWidget*>(edit_) : area_;
}

void AdminTextField::fitAreaHeight() {
    if (!area_) {
        return;
    }
    // One line when empty, one more for each line the text wraps onto, up to the field's count.
    const QFontMetrics metrics(area_->font());
    const int width = std::max(1, area_->viewport()->width());
    const QString text = area_->toPlainText();
    const int textHeight =
        text.isEmpty() ? metrics.lineSpacing()
                       : metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
    const int shown = std::clamp((textHeight + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, lines_);
    const int height = shown * metrics.lineSpacing() + 2;
    if (area_->height() != height || area_->minimumHeight() != height) {
        area_->setFixedHeight(height);
    }
}

QString AdminTextField::text() const {
    return edit_ ? edit_->text() : area_->toPlainText();
}

void AdminTextField::setText(const QString& text) {
    if (edit_) {
        edit_->setText(text);
        return;
    }
    settingText_ = true;
    area_->setPlainText(text);
    settingText_ = false;
}

void AdminTextField::setErrorText(const std::optional<QString>& error) {
    if (error == error_) {
        return;
    }
    error_ = error;
    errorLabel_->setText(error.value_or(QString()));
    errorLabel_->setVisible(error.has_value());
    update();
}

void AdminTextField::setSpacesUncounted() {
    if (spacesUncounted_ || maxLength_ <= 0 || !edit_) {
        return;
    }
    spacesUncounted_ = true;
    // QLineEdit would cut a loaded text at the maximum of characters, spaces included.
    edit_->setMaxLength(32767);
    edit_->setValidator(new MaxLengthWithoutSpacesValidator(maxLength_, edit_));
    updateCounter();
}

void AdminTextField::updateCounter() {
    if (counter_) {
        const qsizetype typed = spacesUncounted_ ? adminLengthWithoutSpaces(text()) : text().size();
        counter_->setText(QStringLiteral("%1/%2").arg(typed).arg(maxLength_));
    }
}

QRect AdminTextField::boxRect() const {
    return box_->geometry();
}

bool AdminTextField::eventFilter(QObject* watched, QEvent* event) {
    const bool input = watched == edit_ || watched == area_;
    if (input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    if (watched == area_ && event->type() == QEvent::Resize) {
        fitAreaHeight();
    }
    // A hint longer than a narrow field ends with an ellipsis rather than being cut.
    if (watched == edit_ && event->type() == QEvent::Resize && !hint_.isEmpty()) {
        edit_->setPlaceholderText(edit_->fontMetrics().elidedText(hint_, Qt::ElideRight, edit_->width() - 8));
    }
    return QWidget::eventFilter(watched, event);
}

void AdminTextField::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = input()->hasFocus();
    const double width = focused ? 1.5 : 1.0;
    QColor border = c.border;
    if (error_) {
        border = c.error;
    } else if (focused) {
        border = c.focusBorder;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(boxRect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 14, 14);
    painter.fillPath(path, c.card);
    painter.setPen(QPen(border, width));
    painter.drawPath(path);
}

}  // namespace tavik::admin
