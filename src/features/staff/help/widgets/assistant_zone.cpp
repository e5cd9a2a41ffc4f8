/*
 * Builds the assistant zone once in the constructor, then redraws it from the HelpAiState values
 * the provider delivers. Subscribing ends the constructor, and FireImmediately draws the first
 * state at once through show(), so the widgets show() touches have to exist by then. show() treats
 * its parts differently: bubbles are added as the conversation grows, while banners are thrown
 * away and rebuilt for each state. Nothing here writes to the state; a question leaves through the
 * onSend callback handed to the composer.
 */
#include "features/staff/help/widgets/assistant_zone.h"

#include "features/staff/help/state/help_ai_notifier.h"
#include "features/staff/help/widgets/help_markdown.h"
#include "features/staff/help/widgets/help_scroll_handle.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/widgets/chat/help_chat_pieces.h"
#include "shared/widgets/chat/help_composer.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAssistantMaxLength = 2000;

// Builds one row of the conversation, owned by parent. A question is set as plain text, so markup
// typed by the user shows as typed, while an answer goes through the Markdown label. index serves
// just to name the bubble: the first one is aiBubble-0.
QWidget* assistantBubble(const HelpAiMessage& message, int index, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* bubble = new HelpBubbleFrame(message.isUser ? c.accent : c.card,
                                       message.isUser ? QColor() : c.border, message.isUser, parent);
    bubble->setObjectName(u"aiBubble-%1"_s.arg(index));
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    QLabel* text = nullptr;
    if (message.isUser) {
        text = new QLabel(message.text, bubble);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textStyles(parent).bodyMedium.withColor(c.onAccent).applyTo(text);
    } else {
        // The answer's Markdown, handed over as it came.
        text = helpMarkdownLabel(message.text, textStyles(parent).bodyMedium.withColor(c.textPrimary),
                                 c.textTertiary, bubble);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
        // Links react to the mouse, but the label does not open them itself: a click only emits
        // linkActivated.
        text->setOpenExternalLinks(false);
    }
    text->setObjectName(message.isUser ? u"aiQuestion"_s : u"aiAnswer"_s);
    // Fixed left to right, whatever direction the parent or the application has.
    text->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(text);
    return new HelpBubbleRow(bubble, message.isUser, parent);
}

QWidget* assistantBanner(KitIcon icon, const QString& text, KitNotice::Kind kind, const QString& name,
                         QWidget* parent) {
    return new KitNotice({.kind = kind,
                          .icon = icon,
                          .text = text,
                          .textSize = KitNotice::TextSize::medium,
                          .margins = {12, 10, 12, 10},
                          .objectName = name},
                         parent);
}

}  // namespace

// draft and scroll belong to the caller, and scroll is used without a check, so it must not be
// null. onSend is moved into the composer and is empty here afterwards.
AssistantZone::AssistantZone(Scope scope, QTextDocument* draft, HelpScrollHandle* scroll,
                             std::function<void()> onSend, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"assistantZone"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* quotaRow = new QWidget(this);
    auto* quotaLayout = new QHBoxLayout(quotaRow);
    quotaLayout->setContentsMargins(space::s16, space::s10, space::s16, 0);
    quotaLayout->addStretch(1);
    quota_ = new QLabel(quotaRow);
    quota_->setObjectName(u"aiQuotaBadge"_s);
    textStyles(this).bodySmall.weight(600).withColor(c.accent).applyTo(quota_);
    quotaLayout->addWidget(quota_);
    column->addWidget(quotaRow);

    conversationStack_ = new QStackedWidget(this);
    // The order of adding gives the indexes show() relies on: 0 is the hint for an empty
    // conversation, 1 the scrolling list.
    conversationStack_->addWidget(helpCenteredHint(
        KitIcon::bolt, u"Assistant IA"_s, u"Pose une question sur Tavik — réponse instantanée, 24h/24."_s,
        conversationStack_));
    list_ = verticalScrollArea(conversationStack_);
    list_->setObjectName(u"aiConversation"_s);
    listContent_ = new QWidget(list_);
    listColumn_ = new QVBoxLayout(listContent_);
    listColumn_->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    listColumn_->setSpacing(space::s8);
    // This stretch stays the last item of the column. It takes the spare height, so a few bubbles
    // gather at the top; show() inserts before it and stops clearing when it is the only item
    // left.
    listColumn_->addStretch(1);
    list_->setWidget(listContent_);
    conversationStack_->addWidget(list_);
    scroll->attach(list_);
    // The one part with a stretch factor: banners that come and go change its height, and the
    // composer stays at the bottom.
    column->addWidget(conversationStack_, 1);

    banners_ = new QWidget(this);
    bannerColumn_ = new QVBoxLayout(banners_);
    bannerColumn_->setContentsMargins(space::s16, space::s4, space::s16, space::s4);
    bannerColumn_->setSpacing(space::s6);
    column->addWidget(banners_);

    auto* note = new QLabel(u"L'historique de l'assistant n'est pas conservé."_s, this);
    note->setObjectName(u"aiHistoryNote"_s);
    note->setWordWrap(true);
    note->setContentsMargins(space::s16, space::s4, space::s16, space::s6);
    textStyles(this).bodySmall.withColor(c.textTertiary).applyTo(note);
    column->addWidget(note);

    composer_ = new HelpComposer(draft, u"Pose ta question à l'assistant…"_s, kAssistantMaxLength,
                                 std::move(onSend), this);
    column->addWidget(composer_);

    scope_.listen(
        helpAiNotifierProvider, this, [this](const HelpAiState& state) { show(state); }, FireImmediately);
}

// Brings the widgets in line with one state. Showing the same state twice adds no bubble, because
// bubbleCount_ remembers how many messages are drawn. Messages are counted, not compared, so this
// relies on drawn ones keeping their text.
void AssistantZone::show(const HelpAiState& state) {
    // Without a value the badge is hidden; zero is a value and keeps it visible.
    quota_->setVisible(state.remainingInHour.has_value());
    if (state.remainingInHour) {
        quota_->setText(helpAiQuotaText(*state.remainingInHour));
    }

    conversationStack_->setCurrentIndex(state.messages.isEmpty() ? 0 : 1);
    // The conversation only grows while the zone shows: add the new bubbles above the stretch.
    if (state.messages.size() < bubbleCount_) {
        // Clears down to the stretch, and the loop below starts again from the first message. With
        // 4 bubbles and 1 message, the column goes from 5 items to 1, the count returns to 0 and
        // one bubble is added. takeAt() gives up the layout item but not the widget, so both are
        // deleted.
        while (listColumn_->count() > 1) {
            QLayoutItem* item = listColumn_->takeAt(0);
            delete item->widget();
            delete item;
        }
        bubbleCount_ = 0;
    }
    for (; bubbleCount_ < state.messages.size(); ++bubbleCount_) {
        // count() - 1 is the place of the stretch: with 3 bubbles the column has 4 items, the new
        // bubble goes in at 3 and the stretch moves to 4.
        listColumn_->insertWidget(listColumn_->count() - 1, assistantBubble(state.messages.at(bubbleCount_),
                                                                            bubbleCount_, listContent_));
    }

    // takeAt() returns null once the column is empty, which ends the loop.
    while (QLayoutItem* item = bannerColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The three conditions are tested separately, so several banners can show together, in this
    // order.
    if (state.isRateLimited) {
        bannerColumn_->addWidget(assistantBanner(KitIcon::clock,
                                                 u"Limite atteinte — réessaie dans un moment."_s,
                                                 KitNotice::Kind::warning, u"aiRateLimitBanner"_s, banners_));
    }
    if (state.isUnavailable) {
        bannerColumn_->addWidget(
            assistantBanner(KitIcon::cloudOff, u"L'assistant est momentanément indisponible."_s,
                            KitNotice::Kind::warning, u"aiUnavailableBanner"_s, banners_));
    }
    if (state.errorMessage) {
        bannerColumn_->addWidget(assistantBanner(KitIcon::errorCircle, *state.errorMessage,
                                                 KitNotice::Kind::error, u"aiErrorBanner"_s, banners_));
    }
    // An empty banner area would still take the height of its margins, so it is hidden.
    banners_->setVisible(bannerColumn_->count() > 0);
    composer_->setBusy(state.isSubmitting);
}

}  // namespace tavik::help
