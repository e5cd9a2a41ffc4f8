/*
 * Builds the strip, the message pages and the composer once, then lets each follow its own
 * provider through a listener tied to the zone. The listeners fire at once on registration, so the
 * widgets they touch must exist before they are added. The strip and the composer are updated in
 * place, while the message rows are thrown away and built again from each new state. Sending is
 * left to the callback the page gives; the zone only shows that a send is running.
 */
#include "features/staff/help/widgets/support_zone.h"

#include "core/api/app_exception.h"
#include "features/staff/help/state/help_chat_ws_bridge.h"
#include "features/staff/help/state/help_support_state.h"
#include "features/staff/help/widgets/help_scroll_handle.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/chat/help_chat_pieces.h"
#include "shared/widgets/chat/help_composer.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSupportMaxLength = 5000;

// Used as indexes of messagesStack_. The pages must be inserted in this order, because
// QStackedWidget appends a page whose index lies beyond its count, and the numbers would no longer
// match.
enum SupportMessagesPage { kSupportLoading, kSupportError, kSupportEmpty, kSupportList };

// The round dot of the strip.
class SupportStripDot : public QWidget {
  public:
    explicit SupportStripDot(QWidget* parent) : QWidget(parent) { setFixedSize(8, 8); }
    void setColor(const QColor& color) {
        color_ = color;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

  private:
    QColor color_;
};

// One message as a row: the user's own in the accent colour without a border and with text to the
// right, the others as a bordered card with text to the left. Name, body and time are stacked in
// that order, the name being left out when there is none.
QWidget* supportBubble(const ChatMessageOut& message, QWidget* parent) {
    const AppColors& c = colors(parent);
    const bool own = message.isOwn();
    const QColor onAccentSoft = c.onAccent.toRgb();
    QColor faded = onAccentSoft;
    faded.setAlphaF(0.7);
    auto* bubble = new HelpBubbleFrame(own ? c.accent : c.card, own ? QColor() : c.border, own, parent);
    bubble->setObjectName(u"supportBubble-"_s + message.id);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(space::s14, space::s10, space::s14, space::s8);
    column->setSpacing(space::s4);
    const Qt::Alignment side = own ? Qt::AlignRight : Qt::AlignLeft;
    const auto addLine = [&](const QString& text, const AppTextStyle& style, const QString& name) {
        auto* label = new QLabel(text, bubble);
        label->setObjectName(name);
        // The body is what someone typed: as plain text, "<b>" shows as those three characters
        // instead of turning what follows bold.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(side);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        style.applyTo(label);
        column->addWidget(label);
        return label;
    };
    if (!own && message.senderFirstName && !message.senderFirstName->isEmpty()) {
        addLine(*message.senderFirstName, textStyles(parent).bodySmall.weight(600).withColor(c.accent),
                u"bubbleSender"_s);
    }
    // A deleted message keeps its place, its sender and its time; only the body is replaced, and
    // message.body is not read.
    if (message.deletedAt) {
        QLabel* gone =
            addLine(u"Message supprimé"_s,
                    textStyles(parent).bodySmall.withColor(own ? faded : c.textTertiary), u"bubbleDeleted"_s);
        // Read back from the label after addLine has styled it, so that the italic is added to
        // that font instead of replacing it.
        QFont italic = gone->font();
        italic.setItalic(true);
        gone->setFont(italic);
    } else {
        addLine(message.body, textStyles(parent).bodyMedium.withColor(own ? c.onAccent : c.textPrimary),
                u"bubbleBody"_s);
    }
    addLine(helpMessageTime(message.createdAt),
            textStyles(parent).bodySmall.withColor(own ? faded : c.textTertiary), u"bubbleTime"_s);
    return new HelpBubbleRow(bubble, own, parent);
}

QWidget* supportErrorView(std::function<void()> onRetry, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* view = new QWidget(parent);
    view->setObjectName(u"supportError"_s);
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    auto* icon = new QLabel(view);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 36, c.error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(u"Impossible de charger la conversation."_s, view);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    textStyles(parent).bodyMedium.withColor(c.textPrimary).applyTo(text);
    column->addWidget(text);
    auto* retry = new QPushButton(u"Réessayer"_s, view);
    retry->setObjectName(u"supportRetry"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    QObject::connect(retry, &QPushButton::clicked, view, [onRetry = std::move(onRetry)] { onRetry(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

}  // namespace

// The draft and the scroll handle are passed in by the caller, so what they hold is not tied to
// the zone's own life.
SupportZone::SupportZone(Scope scope, QTextDocument* draft, HelpScrollHandle* scroll,
                         std::function<void()> onSend, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"supportZone"_s);
    // The live updates follow the conversation for as long as the zone shows.
    scope_.listen(
        helpChatWsBridgeProvider, this, [](bool) {}, FireImmediately);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildStrip());
    column->addWidget(buildMessagesView(scroll), 1);
    composer_ = new HelpComposer(draft, u"Écris ton message au support…"_s, kSupportMaxLength,
                                 std::move(onSend), this);
    column->addWidget(composer_);
    // Registered after composer_ is set: the callback runs during this very call and uses it.
    scope_.listen(
        helpSupportSendNotifierProvider, this,
        [this](const HelpSupportSendState& state) { composer_->setBusy(state.isSending); }, FireImmediately);
}

QWidget* SupportZone::buildStrip() {
    auto* margin = new QWidget(this);
    auto* outer = new QVBoxLayout(margin);
    outer->setContentsMargins(space::s16, space::s12, space::s16, space::s4);
    auto* strip = new QFrame(margin);
    strip->setObjectName(u"supportStrip"_s);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    row->setSpacing(space::s10);
    auto* dot = new SupportStripDot(strip);
    row->addWidget(dot, 0, Qt::AlignVCenter);
    auto* text = new QLabel(strip);
    text->setObjectName(u"supportStripText"_s);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    row->addWidget(text, 1);
    outer->addWidget(strip);

    scope_.listen(
        helpConversationProvider, this,
        [this, dot, text](const AsyncValue<std::optional<ChatConversationOut>>& value) {
            const AppColors& c = colors(this);
            // Only a first load shows this text. A reload that still has a value goes on below
            // with that value, so the strip does not flicker back to loading.
            if (value.isLoading() && !value.hasValue()) {
                dot->setColor(c.textTertiary);
                textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(text);
                text->setText(u"Chargement…"_s);
                return;
            }
            // Two optionals are flattened here: no value yet, and a value saying there is no
            // conversation. An error is treated the same way, so the strip falls back to its
            // general sentence and leaves the error to the message pages.
            const std::optional<ChatConversationOut> conversation =
                value.hasError() ? std::nullopt : value.valueOrNull().value_or(std::nullopt);
            textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(text);
            if (!conversation || !conversation->takenInChargeByStaff) {
                dot->setColor(c.textTertiary);
                text->setText(u"Notre équipe te répond rapidement"_s);
                return;
            }
            dot->setColor(c.success);
            // The label reads rich text, so the name is escaped: "A&B" goes in as "A&amp;B". Both
            // arguments are given in one arg() call, which fills the markers in a single pass; a
            // name containing "%1" is therefore left as it is.
            text->setText(u"<b style=\"color:%1\">%2</b> de l'équipe Tavik vous répond"_s.arg(
                sheetColor(c.textPrimary), conversation->takenInChargeByStaff->firstName.toHtmlEscaped()));
        },
        FireImmediately);
    return margin;
}

// The pages are all made up front, and the listener at the end only chooses between them. The list
// is attached to the scroll handle before that, whichever page shows first.
QWidget* SupportZone::buildMessagesView(HelpScrollHandle* scroll) {
    messagesStack_ = new QStackedWidget(this);
    messagesStack_->setObjectName(u"supportMessages"_s);

    auto* loading = new QWidget(messagesStack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new Spinner(26, 2.5, loading), 0, Qt::AlignCenter);
    messagesStack_->insertWidget(kSupportLoading, loading);
    messagesStack_->insertWidget(
        kSupportError, supportErrorView([this] { scope_.invalidate(helpMessagesProvider); }, messagesStack_));
    messagesStack_->insertWidget(
        kSupportEmpty, helpCenteredHint(KitIcon::speechBubble, u"Support Tavik"_s,
                                        u"Aucun message — écris-nous, on te répond vite."_s, messagesStack_));

    list_ = verticalScrollArea(messagesStack_);
    list_->setObjectName(u"supportMessageList"_s);
    listContent_ = new QWidget(list_);
    listColumn_ = new QVBoxLayout(listContent_);
    listColumn_->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    listColumn_->setSpacing(space::s8);
    list_->setWidget(listContent_);
    messagesStack_->insertWidget(kSupportList, list_);
    scroll->attach(list_);

    scope_.listen(
        helpMessagesProvider, this,
        [this](const AsyncValue<HelpSupportMessagesState>& value) {
            // An error counts only once no load is running; one that is being loaded again falls
            // through to the next tests, so a retry need not keep the error page up.
            if (value.hasError() && !value.isLoading()) {
                messagesStack_->setCurrentIndex(kSupportError);
            } else if (!value.isData()) {
                messagesStack_->setCurrentIndex(kSupportLoading);
            } else {
                showMessages(*value.valueOrNull());
            }
        },
        FireImmediately);
    return messagesStack_;
}

// Rebuilds the whole list from the state. Empty means no items and no further page: with no items
// but a cursor, the list still shows, so that "Charger plus" can be reached.
void SupportZone::showMessages(const HelpSupportMessagesState& state) {
    if (state.items.isEmpty() && !state.nextCursor) {
        messagesStack_->setCurrentIndex(kSupportEmpty);
        return;
    }
    // The rows follow the state; the scroll position stays where the user left it.
    while (QLayoutItem* item = listColumn_->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Hidden at once because the deletion waits for the event loop; until then the old row
            // would still be drawn among the new ones. Deferring it also matters if the rebuild is
            // set off from inside a click on the row's own button.
            row->hide();
            row->deleteLater();
        }
        // takeAt() gives the item to the caller and leaves its widget alone, so both are released
        // separately. The stretch at the end has an item but no widget.
        delete item;
    }
    if (state.nextCursor) {
        auto* loadMore = new QWidget(listContent_);
        loadMore->setObjectName(u"supportLoadMore"_s);
        auto* row = new QHBoxLayout(loadMore);
        row->setContentsMargins(0, space::s4, 0, space::s4);
        // The spinner takes the button's place while a page loads, so a second request cannot be
        // clicked meanwhile.
        if (state.isLoadingMore) {
            row->addWidget(new Spinner(18, 2.0, loadMore), 0, Qt::AlignCenter);
        } else {
            auto* more = new QPushButton(u"Charger plus"_s, loadMore);
            more->setObjectName(u"supportLoadMoreButton"_s);
            TavikButtonStyles::link(this, &AppColors::accent).applyTo(more, ButtonKind::text);
            connect(more, &QPushButton::clicked, this, [this] {
                // A failed page leaves the list as it was; nothing is told.
                launch(this, [scope = scope_]() -> QCoro::Task<> {
                    try {
                        // The new items are not handled here: the list is redrawn by the listener
                        // on helpMessagesProvider. Only AppException is absorbed; other exceptions
                        // leave the coroutine.
                        co_await scope.notifier(helpMessagesProvider).loadMore();
                    } catch (const AppException&) {
                        // The row shows "Charger plus" again.
                    }
                });
            });
            row->addWidget(more, 0, Qt::AlignCenter);
        }
        listColumn_->addWidget(loadMore);
    }
    // The order of state.items is kept from top to bottom, under the row that loads more.
    for (const ChatMessageOut& message : state.items) {
        listColumn_->addWidget(supportBubble(message, listContent_));
    }
    // Takes up the spare height, so that a few messages stay at the top at their own height
    // instead of being spread over the view.
    listColumn_->addStretch(1);
    messagesStack_->setCurrentIndex(kSupportList);
}

}  // namespace tavik::help
