/*
 * A message field with a send button, both working on a text document that the caller supplies.
 * Every change of that document first trims the text to the maximum length, then fits the height
 * of the field to its lines; a resize of the field fits the height again. A click only calls
 * onSend, so emptying the document and calling setBusy() around the sending are up to the caller.
 */
#include "shared/widgets/chat/help_composer.h"

#include "shared/components/button_height.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/style_property.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

constexpr int kComposerMaxLines = 5;
// Also the least height of the field, so that a field with one short line is level with the
// button.
constexpr int kSendButtonSize = 48;

}  // namespace

// fitHeight() counts the 6 px vertical padding and the border set here in its own sum, so a change
// to either must be made there too.
QString helpComposerRules(const AppColors& c) {
    return u"QPlainTextEdit#composerField { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; "
           "padding: 6px 8px; }\nQPlainTextEdit#composerField:focus { border: 1.5px solid %3; }\n"_s.arg(
               sheetColor(c.card), sheetColor(c.border), sheetColor(c.focusBorder));
}

// The document must not be null and onSend must hold a function, since both are used without a
// check. Text already in the document is shown, trimmed and measured straight away.
HelpComposer::HelpComposer(QTextDocument* document, const QString& hint, int maxLength,
                           std::function<void()> onSend, QWidget* parent)
    : QWidget(parent), maxLength_(maxLength) {
    setObjectName(u"helpComposer"_s);
    const AppColors& c = colors(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new KitDivider(this, &AppColors::border));

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    row->setSpacing(space::s10);
    field_ = new QPlainTextEdit(bar);
    field_->setObjectName(u"composerField"_s);
    // QPlainTextEdit accepts only a document with this kind of layout, so it has to be in place
    // before setDocument(). A document that already has one keeps it.
    if (!qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout())) {
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    }
    field_->setDocument(document);
    field_->setPlaceholderText(hint);
    field_->setTabChangesFocus(true);
    field_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(field_);
    QPalette palette = field_->palette();
    palette.setColor(QPalette::PlaceholderText, c.textTertiary);
    field_->setPalette(palette);
    row->addWidget(field_, 1, Qt::AlignBottom);

    auto* face = new QWidget(bar);
    face->setFixedSize(kSendButtonSize, kSendButtonSize);
    buttonFace_ = new QStackedLayout(face);
    // Both layers stay visible together, which lets the spinner turn over the button's fill
    // instead of replacing it.
    buttonFace_->setStackingMode(QStackedLayout::StackAll);
    send_ = new QPushButton(face);
    send_->setObjectName(u"composerSend"_s);
    send_->setToolTip(u"Envoyer"_s);
    send_->setAccessibleName(u"Envoyer"_s);
    TavikButtonStyles::standard().applyTo(send_, ButtonKind::filled);
    send_->setFixedWidth(kSendButtonSize);
    keepButtonHeight(send_, kSendButtonSize);
    send_->setIcon(kitIconForButton(KitIcon::send, 20, c.onAccent, c.onAccent));
    send_->setIconSize(QSize(20, 20));
    buttonFace_->addWidget(send_);
    spinner_ = new Spinner(18, 2.0, face);
    spinner_->setObjectName(u"composerSpinner"_s);
    spinner_->setColor(c.onAccent);
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttonFace_->addWidget(spinner_);
    buttonFace_->setAlignment(spinner_, Qt::AlignCenter);
    spinner_->hide();
    row->addWidget(face, 0, Qt::AlignBottom);
    outer->addWidget(bar);

    connect(send_, &QPushButton::clicked, this, [onSend = std::move(onSend)] { onSend(); });
    // With this as the context, the connection ends with the composer even if the document lives
    // on. Trimming comes first so that the height is measured on the text that is kept.
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        keepWithinMaxLength();
        fitHeight();
    });
    // A new width changes where lines wrap without changing the contents, so the document's signal
    // alone would miss it.
    field_->installEventFilter(this);
    keepWithinMaxLength();
    fitHeight();
}

void HelpComposer::setBusy(bool busy) {
    field_->setEnabled(!busy);
    // Disabled while busy, the button keeps its fill under the progress ring.
    send_->setProperty(kButtonBusyProperty, busy);
    // Qt does not apply property-based style rules again when a dynamic property changes, so this
    // must follow setProperty().
    restyle(send_);
    send_->setEnabled(!busy);
    spinner_->setVisible(busy);
    send_->setIcon(busy ? QIcon()
                        : kitIconForButton(KitIcon::send, 20, colors(this).onAccent, colors(this).onAccent));
    if (busy) {
        spinner_->raise();
    }
}

bool HelpComposer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::Resize) {
        fitHeight();
    }
    return QWidget::eventFilter(watched, event);
}

void HelpComposer::keepWithinMaxLength() {
    QTextDocument* document = field_->document();
    // characterCount() includes the final paragraph separator, so an empty document counts 1. The
    // trimming_ flag stops the nested call that arrives when the removal below signals a change
    // itself.
    if (trimming_ || document->characterCount() - 1 <= maxLength_) {
        return;
    }
    // Refuses what goes past the limit, wherever it was typed or pasted.
    trimming_ = true;
    QTextCursor cursor(document);
    // The cut is made at the end of the text, wherever the insertion was: with a limit of 5,
    // typing X after "ab" in "abcde" leaves "abXcd".
    cursor.setPosition(maxLength_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    field_->moveCursor(QTextCursor::End);
    trimming_ = false;
}

void HelpComposer::fitHeight() {
    // One to five lines of text, wrapped lines counted; beyond that the field scrolls.
    int lines = 0;
    for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next()) {
        // A block that is not laid out yet reports no lines; it still counts as one, as does an
        // empty paragraph.
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    lines = std::clamp(lines, 1, kComposerMaxLines);
    const int lineHeight = field_->fontMetrics().lineSpacing();
    // With a document margin of 4 this gives 24. At a line height of 20, one line needs 44 and is
    // raised to 48, two lines take 64, and five or more take 124.
    const int frame = 2 * (int(field_->document()->documentMargin()) + 6 + 2);
    const int height = std::max(kSendButtonSize, lines * lineHeight + frame);
    // Setting the height resizes the field, which calls this method again through the event
    // filter; the comparison ends that loop once the height is right.
    if (field_->height() != height || field_->minimumHeight() != height) {
        field_->setFixedHeight(height);
    }
}

}  // namespace tavik
