/*
 * Builds the support console page: a header with the connection badge above either one panel or
 * two. The console follows the connection status, the width class and the selected conversation,
 * each through its own listener or event. buildLayout() replaces the frame under the header when
 * the width crosses the desktop limit, and followSelection() swaps the panel inside the narrow
 * frame. Panels belong to the frame they are built in, so dropping a frame drops its panels too.
 */
#include "features/admin/chat/pages/admin_chat_page.h"

#include "core/ws/ws_connection_status_notifier.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/state/chat_ws_bridge.h"
#include "features/admin/chat/widgets/chat_composer.h"
#include "features/admin/chat/widgets/chat_conversation_detail.h"
#include "features/admin/chat/widgets/chat_conversation_list.h"
#include "features/admin/widgets/admin_page_header.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// The list's right border on desktop widths.
class ChatPanelRule : public QWidget {
  public:
    explicit ChatPanelRule(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors(this).border); }
};

}  // namespace

ChatRealtimeBadge::ChatRealtimeBadge(QWidget* parent) : QWidget(parent) {
    setObjectName(u"chatRealtimeBadge"_s);
    setLive(false);
}

QString ChatRealtimeBadge::text() const {
    return live_ ? u"Temps réel actif"_s : u"Temps réel interrompu"_s;
}

// The new text can be wider or narrower than the old one, so updateGeometry() makes the header's
// layout ask sizeHint() again; update() alone would repaint at the old width.
void ChatRealtimeBadge::setLive(bool live) {
    live_ = live;
    setProperty("shownTexts", QStringList{text()});
    updateGeometry();
    update();
}

QFont ChatRealtimeBadge::badgeFont() const {
    return textStyles(this).labelSmall.weight(700).font();
}

QSize ChatRealtimeBadge::sizeHint() const {
    const QFontMetrics metrics(badgeFont());
    // Left margin 10, dot 7, gap 6, text, right margin 12: a text 100 px wide gives 135. The
    // height is the font's plus 8 but at least 24, so a font height of 14 gives 24 and one of 20
    // gives 28. paintEvent() draws with the same left-hand numbers.
    return {10 + 7 + 6 + metrics.horizontalAdvance(text()) + 12, qMax(24, metrics.height() + 8)};
}

QSize ChatRealtimeBadge::minimumSizeHint() const {
    return sizeHint();
}

void ChatRealtimeBadge::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(live_ ? c.successSurface : c.surfaceMuted);
    const QRectF pill = QRectF(rect()).adjusted(0, 0, 0, 0);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setBrush(live_ ? c.success : c.textTertiary);
    // In a badge 24 high the dot spans 8.5 to 15.5, centred; the text starts at 23, which is 10 +
    // 7 + 6.
    painter.drawEllipse(QRectF(10, height() / 2.0 - 3.5, 7, 7));
    painter.setFont(badgeFont());
    painter.setPen(live_ ? c.success : c.textSecondary);
    painter.drawText(QRect(23, 0, width() - 23, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

AdminChatConsole::AdminChatConsole(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"AdminChatConsole"_s);
    // The socket and the chat events follow the console for as long as it shows.
    scope_.listen(
        chatWsBridgeProvider, this, [](bool) {}, FireImmediately);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* header = new AdminPageHeader(u"Chat support"_s, nullptr, this);
    badge_ = new ChatRealtimeBadge(header);
    header->addAction(badge_);
    column_->addWidget(header);
    // FireImmediately runs the callback inside listen(), so `badge_` has to exist by now.
    scope_.listen(
        wsStaffConnectionStateProvider, this,
        [this](const WsConnectionStatus& status) {
            badge_->setLive(status == WsConnectionStatus::connected);
        },
        FireImmediately);
    // Set before the first buildLayout(), which branches on it. On narrow widths that call already
    // reads the current selection, so the listener after it needs no immediate first run.
    desktop_ = isDesktop(this);
    buildLayout();
    scope_.listen(selectedConversationIdProvider, this, [this](const auto&) { followSelection(); });
}

ChatConversationListPanel* AdminChatConsole::listPanel() const {
    return list_;
}

ChatConversationDetailPanel* AdminChatConsole::detailPanel() const {
    return detail_;
}

void AdminChatConsole::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the width crosses the limit; a resize within the same class keeps the
    // panels and what they show.
    if (isDesktop(this) != desktop_) {
        desktop_ = !desktop_;
        buildLayout();
    }
}

void AdminChatConsole::buildLayout() {
    if (layout_) {
        layout_->hide();
        layout_->deleteLater();
    }
    // deleteLater() leaves the old panels alive until the event loop runs, so the QPointers would
    // not be null yet. Without this reset followSelection() could take an old panel for the
    // current one and leave the new frame empty.
    list_ = nullptr;
    detail_ = nullptr;
    auto* frame = new QWidget(this);
    frame->setObjectName(desktop_ ? u"chatDesktopLayout"_s : u"chatCompactLayout"_s);
    column_->addWidget(frame, 1);
    layout_ = frame;
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (desktop_) {
        list_ = new ChatConversationListPanel(scope_, frame);
        list_->setFixedWidth(352);
        row->addWidget(list_);
        row->addWidget(new ChatPanelRule(frame));
        detail_ = new ChatConversationDetailPanel(scope_, nullptr, frame);
        row->addWidget(detail_, 1);
        return;
    }
    followSelection();
}

void AdminChatConsole::followSelection() {
    if (desktop_ || !layout_) {
        return;
    }
    const bool selected = scope_.read(selectedConversationIdProvider).has_value();
    if ((selected && detail_) || (!selected && list_)) {
        return;
    }
    // One panel at a time: the one not shown is destroyed, so the segment starts afresh.
    if (list_) {
        list_->hide();
        list_->deleteLater();
        list_ = nullptr;
    }
    if (detail_) {
        // The back callback below can lead here from within this very panel, so it is hidden now
        // and destroyed later rather than deleted under its own running code.
        detail_->hide();
        detail_->deleteLater();
        detail_ = nullptr;
    }
    auto* row = static_cast<QHBoxLayout*>(layout_->layout());
    if (selected) {
        detail_ = new ChatConversationDetailPanel(
            scope_,
            [scope = scope_] { scope.update(selectedConversationIdProvider, std::optional<QString>()); },
            layout_);
        row->addWidget(detail_, 1);
    } else {
        list_ = new ChatConversationListPanel(scope_, layout_);
        row->addWidget(list_, 1);
    }
}

AdminChatPage::AdminChatPage(Scope scope, QWidget* parent) : QWidget(parent) {
    setObjectName(u"AdminChatPage"_s);
    // The page's one sheet: the conversation list's filter segments and the composer's rules.
    setStyleSheet(chatConversationListRules(colors(this)) + chatComposerRules(colors(this)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    console_ = new AdminChatConsole(scope, this);
    column->addWidget(console_);
}

}  // namespace tavik::admin
