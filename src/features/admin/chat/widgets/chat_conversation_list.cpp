#include "features/admin/chat/widgets/chat_conversation_list.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/utils/chat_formats.h"
#include "features/admin/chat/widgets/chat_views.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> consoleUserId(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    return user ? std::optional<QString>(user->id) : std::nullopt;
}

QColor segmentDotColor(const AppColors& c, ChatConvFilter filter) {
    switch (filter) {
        case ChatConvFilter::nonPrises:
            return c.danger;
        case ChatConvFilter::mes:
            return c.success;
        case ChatConvFilter::toutes:
            break;
    }
    return c.textTertiary;
}

QPixmap segmentDot(const QColor& color) {
    QPixmap dot(QSize(7, 7) * 2);
    dot.setDevicePixelRatio(2);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, 7, 7));
    return dot;
}

QWidget* centredChatText(const QString& text, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    textStyles(parent).bodyMedium.withColor(color).applyTo(label);
    return label;
}

}  // namespace

ChatConversationTile::ChatConversationTile(const ChatConversationAdmin& conversation, bool selected, bool own,
                                           const QString& timeText, std::function<void()> onTap,
                                           QWidget* parent)
    : QWidget(parent),
      id_(conversation.id),
      selected_(selected),
      own_(own),
      taken_(conversation.takenInChargeBy.has_value()),
      onTap_(std::move(onTap)) {
    setObjectName(u"chatConversationTile-"_s + conversation.id);
    setCursor(Qt::PointingHandCursor);
    // One conversation of the list, the open one checked: opened from the keyboard as by a tap.
    makeAccessibleChoice(this, [this] {
        if (onTap_) {
            const auto tap = onTap_;
            tap();
        }
    });
    setAccessibleChosen(this, selected);
    showKeyboardRing(this, radius::tag);
    setAccessibleName(conversation.user.firstName + u' ' + conversation.user.lastName);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s12, space::s14, space::s12);
    row->setSpacing(space::s12);
    row->addWidget(new ChatAvatar(conversation.user.firstName, conversation.user.lastName,
                                  conversation.user.id, 38, this),
                   0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(space::lineGap);
    auto* top = new QHBoxLayout;
    top->setSpacing(space::s8);
    auto* name = new ElidedLabel(conversation.user.firstName + u' ' + conversation.user.lastName, 1, this);
    name->setObjectName(u"chatTileName"_s);
    name->setTextStyle(textStyles(this).bodyMedium.weight(700).withColor(c.textPrimary));
    top->addWidget(name, 1);
    auto* time = new QLabel(timeText, this);
    time->setObjectName(u"chatTileTime"_s);
    textStyles(this).bodySmall.withColor(c.textTertiary).applyTo(time);
    top->addWidget(time);
    column->addLayout(top);
    const QString resto = conversation.user.restoName.value_or(conversation.user.restoId.value_or(u"—"_s));
    auto* restoLabel = new ElidedLabel(resto, 1, this);
    restoLabel->setObjectName(u"chatTileResto"_s);
    restoLabel->setTextStyle(textStyles(this).bodySmall.weight(600).withColor(c.textSecondary));
    column->addWidget(restoLabel);
    if (conversation.lastMessagePreview && !conversation.lastMessagePreview->isEmpty()) {
        auto* preview = new ElidedLabel(*conversation.lastMessagePreview, 2, this);
        preview->setObjectName(u"chatTilePreview"_s);
        preview->setTextStyle(textStyles(this).bodySmall.withColor(c.textSecondary));
        column->addWidget(preview);
    }
    if (conversation.takenInChargeBy) {
        auto* follower = new QLabel(
            own ? u"Suivi par vous"_s : u"Suivi par "_s + conversation.takenInChargeBy->firstName, this);
        follower->setObjectName(u"chatTileFollower"_s);
        textStyles(this).labelSmall.weight(700).withColor(own ? c.success : c.accent).applyTo(follower);
        column->addWidget(follower);
    }
    row->addLayout(column, 1);
}

QString ChatConversationTile::stripeRole() const {
    if (selected_) {
        return u"accent"_s;
    }
    if (!taken_) {
        return u"danger"_s;
    }
    return own_ ? u"success"_s : u"neutral"_s;
}

void ChatConversationTile::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.fillRect(rect(), selected_ ? c.accentSoft : c.surface);
    const QString role = stripeRole();
    const QColor stripe = role == u"accent"_s    ? c.accent
                          : role == u"danger"_s  ? c.danger
                          : role == u"success"_s ? c.success
                                                 : c.border;
    painter.fillRect(QRect(0, 0, 4, height()), stripe);
    painter.fillRect(QRect(0, height() - 1, width(), 1), c.divider);
}

void ChatConversationTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

QString chatConversationListRules(const AppColors& c) {
    return u"#chatSegmentBar { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; } "
           "#chatSegmentBar QPushButton { background: transparent; border: 1px solid transparent; "
           "border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 6px 4px; color: %4; } "
           "#chatSegmentBar QPushButton:checked { background: %2; border: 1px solid %3; }\n"_s.arg(
               sheetColor(c.surfaceMuted), sheetColor(c.surface), sheetColor(c.border),
               sheetColor(c.textPrimary));
}

ChatConversationListPanel::ChatConversationListPanel(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"chatConversationListPanel"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBlock());
    area_ = verticalScrollArea(this);
    area_->setObjectName(u"chatConversationList"_s);
    column->addWidget(area_, 1);

    const auto follow = [this](const auto&) { refresh(); };
    scope_.listen(chatFilterProvider, this, follow);
    scope_.listen(selectedConversationIdProvider, this, follow);
    scope_.listen(currentUserProvider, this, follow);
    scope_.listen(chatConversationsProvider, this, follow);
    scope_.listen(chatIncludeEmptyProvider, this, [this](bool value) {
        const QSignalBlocker quiet(includeEmpty_);
        includeEmpty_->setChecked(value);
    });
    refresh();
}

QWidget* ChatConversationListPanel::buildTopBlock() {
    const AppColors& c = colors(this);
    auto* block = new QWidget(this);
    block->setObjectName(u"chatListTop"_s);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(space::s14, space::s12, space::s14, space::s10);
    column->setSpacing(space::s10);

    auto* bar = new QWidget(block);
    bar->setObjectName(u"chatSegmentBar"_s);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(space::trackInset, space::trackInset, space::trackInset, space::trackInset);
    barRow->setSpacing(space::trackInset);
    for (const ChatConvFilter filter : kChatConvFilters) {
        auto* button = new QPushButton(bar);
        button->setObjectName(u"chatSegment"_s);
        button->setCursor(Qt::PointingHandCursor);
        button->setCheckable(true);
        button->setIcon(QIcon(segmentDot(segmentDotColor(c, filter))));
        button->setIconSize(QSize(7, 7));
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        textStyles(this).labelMedium.weight(700).withColor(c.textPrimary).applyTo(button);
        connect(button, &QPushButton::clicked, this,
                [this, filter] { scope_.update(chatFilterProvider, filter); });
        barRow->addWidget(button, 1);
        segments_.append(button);
    }
    column->addWidget(bar);

    const auto applySearch = [this](const QString& text) { scope_.update(chatSearchProvider, text); };
    search_ = new ListSearchField(u"Rechercher resto, nom, email"_s, scope_.read(chatSearchProvider), nullptr,
                                  applySearch, nullptr, ListSearchOptions::asTyped(), block);
    search_->edit()->setObjectName(u"chatSearch"_s);
    column->addWidget(search_);

    includeEmpty_ = new QCheckBox(u"Inclure les conversations vides"_s, block);
    includeEmpty_->setObjectName(u"chatIncludeEmpty"_s);
    includeEmpty_->setChecked(scope_.read(chatIncludeEmptyProvider));
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(includeEmpty_);
    connect(includeEmpty_, &QCheckBox::toggled, this,
            [this](bool checked) { scope_.update(chatIncludeEmptyProvider, checked); });
    column->addWidget(includeEmpty_);
    return block;
}

QLineEdit* ChatConversationListPanel::searchField() const {
    return search_->edit();
}

QList<ChatConversationTile*> ChatConversationListPanel::tiles() const {
    return content_ ? content_->findChildren<ChatConversationTile*>() : QList<ChatConversationTile*>{};
}

void ChatConversationListPanel::refresh() {
    const AsyncValue<ChatConversationsState> value = scope_.read(chatConversationsProvider);
    const std::optional<QString> userId = consoleUserId(scope_);
    const ChatConvFilter filter = scope_.read(chatFilterProvider);
    const QList<ChatConversationAdmin> loaded =
        value.hasValue() && !value.isLoading() ? value.valueOrNull()->items : QList<ChatConversationAdmin>{};
    for (int i = 0; i < segments_.size(); ++i) {
        const ChatConvFilter segment = kChatConvFilters[i];
        segments_[i]->setText(labelOf(segment) + u"  "_s +
                              QString::number(segmentCount(loaded, segment, userId)));
        segments_[i]->setChecked(segment == filter);
    }

    auto* content = new QWidget(area_);
    content->setObjectName(u"chatListContent"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const AppColors& c = colors(this);
    if (value.isLoading() || (!value.hasValue() && !value.hasError())) {
        column->addStretch(1);
        column->addWidget(new Spinner(28, 2.5, content), 0, Qt::AlignCenter);
        column->addStretch(1);
    } else if (value.hasError()) {
        column->addStretch(1);
        auto* icon = new QLabel(content);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 32, c.danger));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addSpacing(space::s8);
        column->addWidget(
            centredChatText(u"Impossible de charger les conversations."_s, c.textPrimary, content));
        auto* retry = new QPushButton(u"Réessayer"_s, content);
        retry->setObjectName(u"chatListRetry"_s);
        retry->setFlat(true);
        retry->setCursor(Qt::PointingHandCursor);
        textStyles(this).labelLarge.weight(600).withColor(c.accent).applyTo(retry);
        connect(retry, &QPushButton::clicked, this,
                [this] { launch(this, scope_.notifier(chatConversationsProvider).refresh()); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(1);
    } else {
        showList(*value.valueOrNull());
        return;
    }
    area_->setWidget(content);
    content_ = content;
}

void ChatConversationListPanel::showList(const ChatConversationsState& state) {
    const AppColors& c = colors(this);
    const std::optional<QString> userId = consoleUserId(scope_);
    const QList<ChatConversationAdmin> kept =
        applySegment(state.items, scope_.read(chatFilterProvider), userId);
    const std::optional<QString> selected = scope_.read(selectedConversationIdProvider);
    const QDateTime now = scope_.read(clockProvider)->now();
    const int scrolled = area_->verticalScrollBar()->value();

    auto* content = new QWidget(area_);
    content->setObjectName(u"chatListContent"_s);
    area_->setWidget(content);
    content_ = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* counter = new QLabel(conversationCountText(int(kept.size())), content);
    counter->setObjectName(u"chatListCounter"_s);
    counter->setContentsMargins(space::s16, space::s10, space::s16, space::s6);
    textStyles(this).bodySmall.weight(700).withColor(c.textSecondary).applyTo(counter);
    column->addWidget(counter);
    if (kept.isEmpty()) {
        column->addSpacing(space::s24);
        auto* none = centredChatText(u"Aucune conversation"_s, c.textTertiary, content);
        none->setObjectName(u"chatListEmpty"_s);
        column->addWidget(none);
        column->addStretch(1);
        return;
    }
    for (const ChatConversationAdmin& conversation : kept) {
        const QString time =
            conversation.lastMessageAt ? formatChatTime(*conversation.lastMessageAt, now) : u"—"_s;
        column->addWidget(new ChatConversationTile(
            conversation, selected == conversation.id, isOwnConversation(conversation, userId), time,
            [this, id = conversation.id] {
                scope_.update(selectedConversationIdProvider, std::optional<QString>(id));
            },
            content));
    }
    if (state.nextCursor) {
        auto* footer = new QWidget(content);
        footer->setObjectName(u"chatListFooter"_s);
        auto* row = new QHBoxLayout(footer);
        row->setContentsMargins(0, space::s10, 0, space::s10);
        if (state.isLoadingMore) {
            row->addWidget(new Spinner(20, 2.0, footer), 0, Qt::AlignCenter);
        } else {
            auto* more = new QPushButton(u"Charger plus"_s, footer);
            more->setObjectName(u"chatListLoadMore"_s);
            more->setFlat(true);
            more->setCursor(Qt::PointingHandCursor);
            textStyles(this).labelLarge.weight(600).withColor(c.accent).applyTo(more);
            connect(more, &QPushButton::clicked, this, [this] {
                launch(this, [scope = scope_]() -> QCoro::Task<> {
                    try {
                        co_await scope.notifier(chatConversationsProvider).loadMore();
                    } catch (...) {
                        // The footer offers "Charger plus" again; the list stays as it is.
                    }
                });
            });
            row->addWidget(more, 0, Qt::AlignCenter);
        }
        column->addWidget(footer);
    }
    column->addStretch(1);
    area_->verticalScrollBar()->setValue(scrolled);
}

}  // namespace tavik::admin
