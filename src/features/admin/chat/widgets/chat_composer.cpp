/*
 * Builds the strip under a conversation: a top rule, then either the answer field with its sender
 * line or a centred message saying why answering is off. Both parts are created once, and setState
 * switches which one is visible. The draft lives in a document owned by the strip, so switching
 * does not lose it. Sending goes from the inner composer's callback through submit to the caller's
 * function.
 */
#include "features/admin/chat/widgets/chat_composer.h"

#include "shared/widgets/chat/help_composer.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kChatAnswerMaxLength = 5000;

// The strip's top border.
class ChatComposerRule : public QWidget {
  public:
    explicit ChatComposerRule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

  protected:
    // The colour is looked up at each paint rather than stored.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors(this).border); }
};

}  // namespace

QString chatComposerRules(const AppColors& c) {
    return helpComposerRules(c);
}

// `onSend` must be callable: submit invokes it without testing for an empty function.
ChatComposer::ChatComposer(const QString& senderFirstName, std::function<void(const QString&)> onSend,
                           QWidget* parent)
    : QWidget(parent), onSend_(std::move(onSend)), draft_(new QTextDocument(this)) {
    setObjectName(u"chatComposer"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ChatComposerRule(this));
    active_ = new QWidget(this);
    QWidget* active = active_;
    auto* activeColumn = new QVBoxLayout(active);
    activeColumn->setContentsMargins(0, space::s8, 0, 0);
    activeColumn->setSpacing(0);
    auto* who = new QLabel(active);
    who->setObjectName(u"chatComposerSender"_s);
    who->setTextFormat(Qt::RichText);
    who->setWordWrap(true);
    who->setContentsMargins(space::s16, 0, space::s16, 0);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(who);
    // The label renders rich text, so the name is escaped to keep a "<" in it from being read as
    // markup. The two-argument arg fills both places in one pass, so a "%1" inside the name stays
    // as typed.
    who->setText(u"Vous répondez en tant que <b style=\"color:%1\">%2 Tavik</b>"_s.arg(
        sheetColor(c.accent), senderFirstName.toHtmlEscaped()));
    activeColumn->addWidget(who);
    composer_ = new HelpComposer(
        draft_, u"Écrire une réponse…"_s, kChatAnswerMaxLength, [this] { submit(); }, active);
    activeColumn->addWidget(composer_);
    column->addWidget(active);

    disabled_ = new QLabel(this);
    disabled_->setObjectName(u"chatComposerDisabled"_s);
    disabled_->setAlignment(Qt::AlignCenter);
    disabled_->setWordWrap(true);
    disabled_->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(disabled_);
    column->addWidget(disabled_);
    // Comes last because it uses the parts created above. The strip starts disabled, with no
    // message, until the owner sets its state.
    setState(false, false, QString());
}

QPlainTextEdit* ChatComposer::field() const {
    return composer_->field();
}

// Looked up by object name at each call; null if the composer has no such child.
QPushButton* ChatComposer::sendButton() const {
    return composer_->findChild<QPushButton*>(u"composerSend"_s);
}

void ChatComposer::setState(bool enabled, bool sending, const QString& disabledMessage) {
    enabled_ = enabled;
    sending_ = sending;
    disabled_->setText(disabledMessage);
    active_->setVisible(enabled);
    disabled_->setVisible(!enabled);
    composer_->setBusy(sending);
    // The field stays editable while an answer is on its way.
    composer_->field()->setEnabled(true);
}

void ChatComposer::clearDraft() {
    draft_->clear();
}

void ChatComposer::submit() {
    const QString text = draft_->toPlainText().trimmed();
    // Text of spaces and line breaks only is not sent, and "  ok " goes out as "ok". Both flags
    // are tested here, whichever control asked for the sending.
    if (text.isEmpty() || !enabled_ || sending_) {
        return;
    }
    // The draft is emptied as soon as this call returns, without waiting for the server's answer.
    // If the call throws, the draft stays.
    onSend_(text);
    draft_->clear();
    composer_->field()->setFocus();
}

}  // namespace tavik::admin
