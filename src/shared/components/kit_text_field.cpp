#include "shared/components/kit_text_field.h"
#include "shared/components/kit_accessible.h"

#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/style_property.h"
#include "theme/app_field_rules.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace tavik {

namespace {

using namespace Qt::StringLiterals;

// What a look asks of the edit beyond its sheet's rules: the one-line height (0: the text's own
// height and `lineRoom` above and below it), the multi-line edit's room around its lines, its fewest
// lines shown and its document's margin (-1: Qt's own), the text style, and how far in the
// messages under the edit start.
struct LookSizes {
    const char* name;
    int lineHeight;
    int multiMargin;
    int multiMinLines;
    int lineRoom = 0;
    int documentMargin = -1;
    bool largeText = true;
    int messageInset = 0;
};

LookSizes sizesOf(KitTextField::Look look) {
    switch (look) {
        case KitTextField::Look::outlined:
            return {"outlined", 46, 24, 2};
        case KitTextField::Look::square:
            return {"square", 44, 20, 3};
        case KitTextField::Look::raised:
            return {"raised", 46, 24, 2};
        case KitTextField::Look::card:
            return {"card", 0, 26, 1, 13, 0, false, 14};
        case KitTextField::Look::muted:
            return {"muted", 44, 24, 2, 0, -1, false};
        case KitTextField::Look::framed:
            return {"framed", 40, 24, 2, 0, -1, false};
        case KitTextField::Look::panel:
            return {"panel", 0, 16, 2, 0, -1, false};
        case KitTextField::Look::standard:
            break;
    }
    return {nullptr, 0, 18, 2};
}

AppTextStyle captionStyle(KitTextField::Caption caption, const QWidget* context) {
    const AppColors& c = colors(context);
    const AppTextStyles& t = textStyles(context);
    switch (caption) {
        case KitTextField::Caption::strong:
            return t.labelLarge.weight(600).withColor(c.textPrimary);
        case KitTextField::Caption::small:
            return t.bodySmall.weight(600).withColor(c.textPrimary);
        case KitTextField::Caption::light:
            return t.labelMedium.withColor(c.textSecondary);
        case KitTextField::Caption::primary:
            return t.labelMedium.weight(600).withColor(c.textPrimary);
        case KitTextField::Caption::standard:
            break;
    }
    return t.labelMedium.weight(600).withColor(c.textSecondary);
}

qsizetype lengthWithoutSpaces(const QString& text) {
    return std::count_if(text.cbegin(), text.cend(), [](QChar ch) { return !ch.isSpace(); });
}

// Refuses an entry whose characters other than white space pass the maximum.
class MaxLengthWithoutSpacesValidator : public QValidator {
  public:
    MaxLengthWithoutSpacesValidator(int maximum, QObject* parent) : QValidator(parent), maximum_(maximum) {}
    State validate(QString& input, int&) const override {
        return lengthWithoutSpaces(input) > maximum_ ? Invalid : Acceptable;
    }

  private:
    int maximum_;
};

}  // namespace

KitTextField::KitTextField(Config config, QWidget* parent)
    : QWidget(parent),
      look_(config.look),
      maxLength_(config.maxLength),
      maxLines_(config.maxLines),
      grows_(config.grows && config.maxLines > 1),
      spacesUncounted_(config.spacesUncounted),
      placeholder_(config.placeholder),
      footer_(config.footer),
      counterFrom_(config.counterFrom),
      errorHidesHelp_(config.errorHidesHelp),
      keepsErrorRoom_(config.keepsErrorRoom) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const LookSizes sizes = sizesOf(look_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(config.spacing);

    captionRow_ = new QHBoxLayout;
    captionRow_->setContentsMargins(0, 0, 0, 0);
    captionRow_->setSpacing(space::s6);
    caption_ = new WrapLabel(config.label, this);
    caption_->setWordWrap(true);
    caption_->setObjectName(config.objectName + u"Label"_s);
    config.captionStyle.value_or(captionStyle(config.caption, this)).applyTo(caption_);
    if (config.requiredMark) {
        // The mark follows the caption's text, the rest of the row left empty.
        captionRow_->setSpacing(space::s4);
        captionRow_->addWidget(caption_);
        auto* mark = new QLabel(u"*"_s, this);
        mark->setObjectName(u"requiredMark"_s);
        config.captionStyle.value_or(captionStyle(config.caption, this)).withColor(c.error).applyTo(mark);
        captionRow_->addWidget(mark);
        captionRow_->addStretch(1);
    } else {
        captionRow_->addWidget(caption_, 1);
    }
    // A field without a caption (a quantity in a row) takes no room above its edit.
    caption_->setVisible(!config.label.isEmpty());
    if (config.bareEdit && config.label.isEmpty()) {
        // An empty row would leave the field's height unbounded, so that it took room from the
        // widgets around it where the bare edit took none: the row stays out of the column.
        captionRow_->setParent(this);
    } else {
        column->addLayout(captionRow_);
    }

    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(config.trailingSpacing);
    QWidget* edit = nullptr;
    if (config.maxLines > 1) {
        multi_ = new QPlainTextEdit(this);
        multi_->setPlaceholderText(config.placeholder);
        multi_->setTabChangesFocus(true);
        if (sizes.name) {
            multi_->setFont((sizes.largeText ? t.bodyLarge : t.bodyMedium).font());
        }
        if (sizes.documentMargin >= 0) {
            multi_->document()->setDocumentMargin(sizes.documentMargin);
        }
        multiMargin_ = sizes.multiMargin;
        const int line = QFontMetrics(multi_->font()).lineSpacing();
        if (grows_) {
            // Lines wrap at the edit's width: they are counted again once its viewport is laid out.
            multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            multi_->viewport()->installEventFilter(this);
        } else if (config.bareEdit) {
            // Its owner sizes it.
        } else if (config.fixedLinesMargin >= 0) {
            multi_->setFixedHeight(line * config.maxLines + config.fixedLinesMargin);
        } else {
            multi_->setMinimumHeight(line * sizes.multiMinLines + sizes.multiMargin);
            multi_->setMaximumHeight(line * config.maxLines + sizes.multiMargin);
        }
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            recheckShownError(!settingText_);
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
            fitHeight();
            reportChange();
        });
        edit = multi_;
    } else {
        line_ = new QLineEdit(this);
        line_->setPlaceholderText(config.placeholder);
        if (sizes.name) {
            line_->setFont((sizes.largeText ? t.bodyLarge : t.bodyMedium).font());
        }
        int height = config.minimumHeight >= 0 ? config.minimumHeight : sizes.lineHeight;
        if (height == 0 && sizes.lineRoom > 0) {
            height = std::max(QFontMetrics(line_->font()).height(), 14) + 2 * sizes.lineRoom;
        }
        if (height > 0) {
            line_->setMinimumHeight(height);
        }
        if (maxLength_ > 0 && spacesUncounted_) {
            // QLineEdit would cut a loaded text at the maximum of characters, spaces included.
            line_->setValidator(new MaxLengthWithoutSpacesValidator(maxLength_, line_));
        } else if (maxLength_ > 0) {
            line_->setMaxLength(maxLength_);
        }
        // A hint longer than a narrow edit ends with an ellipsis rather than being cut.
        line_->installEventFilter(this);
        connect(line_, &QLineEdit::textChanged, this, [this] {
            recheckShownError(!settingText_);
            updateCounter();
            if (!settingText_) {
                reportChange();
            }
        });
        connect(line_, &QLineEdit::returnPressed, this, [this] {
            if (onSubmitted_) {
                onSubmitted_();
            }
        });
        edit = line_;
    }
    edit->setObjectName(config.objectName);
    edit->setAccessibleName(config.label);
    edit->setInputMethodHints(config.hints);
    if (sizes.name) {
        edit->setProperty(kFieldLookProperty, QString::fromLatin1(sizes.name));
    }
    if (config.editWidth > 0) {
        edit->setFixedWidth(config.editWidth);
        row_->addWidget(edit, 0, Qt::AlignLeft);
    } else {
        row_->addWidget(edit, 1);
    }
    if (!config.suffix.isEmpty() && line_) {
        auto* suffix = new QLabel(config.suffix, this);
        suffix->setObjectName(config.objectName + u"Suffix"_s);
        t.bodyMedium.withColor(c.textSecondary).applyTo(suffix);
        row_->addWidget(suffix);
    }
    column->addLayout(row_);
    if (config.maskable && line_) {
        eye_ = line_->addAction(QIcon(), QLineEdit::TrailingPosition);
        eye_->setObjectName(config.objectName + u"Eye"_s);
        connect(eye_, &QAction::triggered, this, [this] {
            if (onToggleMask_) {
                onToggleMask_();
            }
        });
        setMasked(true);
        // Reached by Tab after the field, as any button of the form.
        for (QToolButton* button : line_->findChildren<QToolButton*>()) {
            if (button->defaultAction() == eye_) {
                button->setFocusPolicy(Qt::TabFocus);
            }
        }
    }

    // The help label is there even when empty, for a help set later.
    help_ = new WrapLabel(config.help, this);
    help_->setWordWrap(true);
    help_->setObjectName(config.objectName + u"Helper"_s);
    const bool hintColour = footer_ == Footer::oneRow || look_ == Look::card;
    t.bodySmall.withColor(hintColour ? c.textPlaceholder : c.textSecondary).applyTo(help_);
    error_ = new WrapLabel(this);
    error_->setWordWrap(true);
    error_->setObjectName(config.objectName + u"Error"_s);
    makeAccessibleFieldMessage(error_);
    t.bodySmall.withColor(c.error).applyTo(error_);
    if (config.errorMaxLines > 0) {
        error_->setMaximumHeight(int(t.bodySmall.lineHeightPixels() * (config.errorMaxLines + 0.6)) + 2);
    }
    error_->hide();
    const bool counted = config.counter == Counter::shown ||
                         (config.counter == Counter::multiLine && (multi_ || footer_ == Footer::oneRow));
    if (maxLength_ > 0 && counted) {
        counter_ = new QLabel(this);
        counter_->setObjectName(config.objectName + u"Counter"_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(counter_);
    }
    if (look_ == Look::card) {
        // The card look keeps the error and the counter on one row, in line with the edit's text,
        // and its help last, under the messages about the text.
        auto* messages = new QHBoxLayout;
        messages->setContentsMargins(sizes.messageInset, 0, sizes.messageInset, 0);
        messages->addWidget(error_, 1);
        if (counter_) {
            messages->addWidget(counter_, 0, Qt::AlignRight | Qt::AlignTop);
        }
        column->addLayout(messages);
        column->addWidget(help_);
    } else if (footer_ == Footer::oneRow) {
        auto* under = new QHBoxLayout;
        under->setContentsMargins(0, 0, 0, 0);
        under->setSpacing(space::s8);
        auto* texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(0);
        texts->addWidget(help_);
        texts->addWidget(error_);
        under->addLayout(texts, 1);
        if (counter_) {
            under->addWidget(counter_, 0, Qt::AlignRight | Qt::AlignTop);
        }
        column->addLayout(under);
    } else {
        column->addWidget(help_);
        column->addWidget(error_);
        if (counter_) {
            column->addWidget(counter_, 0, Qt::AlignRight);
        }
    }
    updateHelp();
    updateCounter();
    fitHeight();
    if (config.bareEdit) {
        setSizePolicy(edit->sizePolicy());
        column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    }
}

QString KitTextField::text() const {
    return line_ ? line_->text() : multi_->toPlainText();
}

void KitTextField::setText(const QString& text) {
    if (text == this->text()) {
        return;
    }
    settingText_ = true;
    if (line_) {
        line_->setText(text);
    } else {
        multi_->setPlainText(maxLength_ > 0 ? text.left(maxLength_) : text);
        updateCounter();
        fitHeight();
    }
    settingText_ = false;
}

void KitTextField::setError(const std::optional<QString>& message, bool outline) {
    if (message.has_value() != !error_->isHidden() || message.value_or(QString()) != error_->text()) {
        error_->setText(message.value_or(QString()));
        error_->setVisible(message.has_value());
        updateHelp();
    }
    setAccessibleFieldError(edit(), error_, message);
    const bool outlined = message.has_value() && outline;
    if (look_ != Look::standard && edit()->property("error").toBool() != outlined) {
        edit()->setProperty("error", outlined);
        restyle(edit());
    }
}

QString KitTextField::note() const {
    if (const std::optional<QString> message = error()) {
        return *message;
    }
    return help_->isHidden() ? QString() : help_->text();
}

std::optional<QString> KitTextField::error() const {
    return error_->isHidden() ? std::nullopt : std::optional<QString>(error_->text());
}

bool KitTextField::validate() {
    const std::optional<QString> message = validation_ ? validation_(text()) : std::nullopt;
    setError(message);
    return !message;
}

void KitTextField::setHelp(const QString& help) {
    // A help of the field's own takes the place of a hint shown there.
    hintBelow_ = false;
    help_->setText(help);
    updateHelp();
    if (line_ && !placeholder_.isEmpty()) {
        fitHint();
    }
}

void KitTextField::updateHelp() {
    const bool givesWay = (footer_ == Footer::oneRow || errorHidesHelp_) && !error_->isHidden();
    help_->setVisible(!help_->text().isEmpty() && !givesWay);
    keepErrorRoom();
}

void KitTextField::keepErrorRoom() {
    if (!keepsErrorRoom_) {
        return;
    }
    // Where the message takes the help's place, a help shown holds the room already.
    const bool helpHolds = (footer_ == Footer::oneRow || errorHidesHelp_) && !help_->text().isEmpty();
    keepMessageRoom(error_, !helpHolds);
}

void keepMessageRoom(QLabel* message, bool keep) {
    QSizePolicy policy = message->sizePolicy();
    if (policy.retainSizeWhenHidden() != keep) {
        policy.setRetainSizeWhenHidden(keep);
        message->setSizePolicy(policy);
    }
    message->setMinimumHeight(keep ? message->fontMetrics().lineSpacing() : 0);
}

void KitTextField::setCaption(const QString& caption) {
    caption_->setText(caption);
    caption_->setVisible(!caption.isEmpty());
    edit()->setAccessibleName(caption);
}

QString KitTextField::caption() const {
    return caption_->text();
}

void KitTextField::setEditable(bool editable) {
    edit()->setEnabled(editable);
    if (eye_) {
        eye_->setEnabled(editable);
    }
}

void KitTextField::setMasked(bool masked) {
    masked_ = masked;
    if (!line_) {
        return;
    }
    line_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    if (eye_) {
        // A crossed-out eye while the text is masked, an open eye while it shows.
        eye_->setIcon(kitIconPixmap(masked ? KitIcon::eyeOff : KitIcon::eye, 20, colors(this).textSecondary));
        eye_->setToolTip(masked ? u"Afficher"_s : u"Masquer"_s);
        // Its name for a screen reader (the button shows the icon alone).
        eye_->setText(eye_->toolTip());
    }
}

QWidget* KitTextField::edit() const {
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(multi_);
}

void KitTextField::addTrailing(QWidget* widget, Qt::Alignment alignment) {
    widget->setParent(this);
    row_->addWidget(widget, 0, alignment);
}

void KitTextField::addCaptionTrailing(QWidget* widget) {
    widget->setParent(this);
    // The caption then takes its own width on one line, the widgets just after it, the room left at
    // the end.
    const bool first = captionRow_->stretch(0) != 0;
    caption_->setWordWrap(false);
    captionRow_->setStretchFactor(caption_, 0);
    if (first) {
        captionRow_->addWidget(widget);
        captionRow_->addStretch(1);
    } else {
        captionRow_->insertWidget(captionRow_->count() - 1, widget);
    }
}

void KitTextField::recheckShownError(bool byUser) {
    if (error_->isHidden()) {
        return;
    }
    if (validation_) {
        const std::optional<QString> message = validation_(text());
        if (!message || byUser) {
            setError(message);
        }
    } else if (byUser) {
        setError(std::nullopt);
    }
}

void KitTextField::reportChange() {
    if (onChanged_) {
        onChanged_(text());
    }
}

qsizetype KitTextField::counted(const QString& text) const {
    return spacesUncounted_ ? lengthWithoutSpaces(text) : text.size();
}

void KitTextField::updateCounter() {
    if (!counter_) {
        return;
    }
    const qsizetype length = counted(text());
    counter_->setText(u"%1/%2"_s.arg(length).arg(maxLength_));
    if (footer_ == Footer::oneRow) {
        constexpr int kNearLimit = 40;
        const int from = counterFrom_ >= 0 ? counterFrom_ : maxLength_ - kNearLimit;
        counter_->setVisible(length >= from);
    }
}

void KitTextField::fitHeight() {
    if (!grows_) {
        return;
    }
    // One line when empty, one more for each line the text wraps onto, up to the field's count.
    // The lines are counted as the edit breaks them, with its own wrap mode: a word longer than the
    // field (an IBAN, its masking dots) is broken where the edit may break it, and takes its lines.
    const QFontMetrics metrics(multi_->font());
    const int margin = int(multi_->document()->documentMargin());
    const qreal width = std::max(1, multi_->viewport()->width() - 2 * margin);
    QTextOption wrapping;
    wrapping.setWrapMode(multi_->wordWrapMode());
    int lines = 0;
    for (QTextBlock block = multi_->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), multi_->font());
        layout.setTextOption(wrapping);
        layout.beginLayout();
        int blockLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++blockLines;
        }
        layout.endLayout();
        lines += std::max(blockLines, 1);
    }
    const int shown = std::clamp(lines, 1, maxLines_);
    // The edit scrolls to a line it cannot show whole (it counts a line as shown when it ends a
    // pixel above its bottom margin): the lines, the document's margins above and below them and
    // that pixel, and the frame and padding around the viewport, as the edit has them now.
    // The look's own room around the lines is kept where it is more.
    const int chrome = multi_->height() - multi_->viewport()->height();
    const int height = std::max(shown * metrics.lineSpacing() + 2 * margin + 1 + std::max(chrome, 0),
                                shown * metrics.lineSpacing() + multiMargin_);
    if (multi_->height() != height || multi_->minimumHeight() != height) {
        multi_->setFixedHeight(height);
    }
}

void KitTextField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* field = edit();
    if (!field->accessibleName().isEmpty()) {
        return;
    }
    QString name = labelBeside(this);
    if (name.isEmpty()) {
        name = placeholder_.isEmpty() ? caption_->text() : placeholder_;
    }
    field->setAccessibleName(name);
}

bool KitTextField::eventFilter(QObject* watched, QEvent* event) {
    if (multi_ && watched == multi_->viewport() && event->type() == QEvent::Resize) {
        fitHeight();
    }
    if (watched == line_ && event->type() == QEvent::MouseButtonRelease && onClicked_ &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // After the edit has taken the click (its focus and cursor), as a button's click comes.
        QTimer::singleShot(0, this, [this] {
            if (onClicked_) {
                onClicked_();
            }
        });
    }
    if (watched == line_ && event->type() == QEvent::Resize && !placeholder_.isEmpty()) {
        fitHint();
    }
    return QWidget::eventFilter(watched, event);
}

void KitTextField::fitHint() {
    if (!help_) {
        return;  // still being built
    }
    // The room the style leaves for the text, less the edit's own 2 px each side and a little
    // more, so that an ellipsis shows whole.
    QStyleOptionFrame option;
    option.initFrom(line_);
    option.lineWidth =
        line_->hasFrame() ? line_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line_) : 0;
    const int room = line_->style()->subElementRect(QStyle::SE_LineEditContents, &option, line_).width() - 8;
    const bool fits = line_->fontMetrics().horizontalAdvance(placeholder_) <= room;
    // A hint longer than its edit (a phone's) shows whole under it, where a help would be: cut, it
    // loses its end, often what it is about. A field with a help of its own ends it with an ellipsis.
    const bool below = !fits && (hintBelow_ || help_->text().isEmpty());
    if (below != hintBelow_) {
        hintBelow_ = below;
        help_->setText(below ? placeholder_ : QString());
        updateHelp();
    }
    line_->setPlaceholderText(below ? QString()
                                    : line_->fontMetrics().elidedText(placeholder_, Qt::ElideRight, room));
}

}  // namespace tavik
