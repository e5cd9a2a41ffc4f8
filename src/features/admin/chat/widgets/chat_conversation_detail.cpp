#include "features/admin/chat/widgets/chat_conversation_detail.h"

#include "core/state/current_context_providers.h"
#include "features/admin/chat/state/chat_actions_notifier.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/state/chat_messages_notifier.h"
#include "features/admin/chat/utils/chat_formats.h"
#include "features/admin/chat/widgets/chat_composer.h"
#include "features/admin/chat/widgets/chat_confirm_dialog.h"
#include "features/admin/chat/widgets/chat_views.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

std::optional<UserModel> chatViewer(const Scope& scope) {
    return scope.read(currentUserProvider);
}

QLabel* chatCentredLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    WrapLabel* label = kitLabel(text, style, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

IconButton* chatBackButton(const std::function<void()>& onBack, QWidget* parent) {
    auto* back = new IconButton(KitIcon::arrowBack, u"Retour"_s, parent);
    back->setObjectName(u"chatDetailBack"_s);
    QObject::connect(back, &QToolButton::clicked, parent, [onBack] { onBack(); });
    return back;
}

QPushButton* chatTextButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    textStyles(parent).labelLarge.weight(600).withColor(colors(parent).accent).applyTo(button);
    return button;
}

}  // namespace

ChatDetailBody::ChatDetailBody(Scope scope, const ChatConversationAdmin& conversation,
                               std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(conversation.id), conversation_(conversation) {
    setObjectName(u"chatDetailBody"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader(std::move(onBack)));

    auto* strip = new QWidget(this);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(space::s16, space::s6, space::s16, space::s6);
    moderation_ = new QCheckBox(u"Afficher les messages supprimés"_s, strip);
    moderation_->setObjectName(u"chatModeration"_s);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(moderation_);
    moderation_->setChecked(scope_.read(chatIncludeDeletedProvider));
    connect(moderation_, &QCheckBox::toggled, this,
            [this](bool checked) { scope_.update(chatIncludeDeletedProvider, checked); });
    stripRow->addWidget(moderation_);
    stripRow->addStretch(1);
    column->addWidget(strip);

    messages_ = verticalScrollArea(this);
    messages_->setObjectName(u"chatMessages"_s);
    QScrollBar* bar = messages_->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (followEnd_) {
            bar->setValue(maximum);
        }
    });
    // A wheel, a drag or a key moving the list: the reader's place is kept until the next change.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { followEnd_ = false; });
    column->addWidget(messages_, 1);

    const std::optional<UserModel> viewer = chatViewer(scope_);
    composer_ = new ChatComposer(
        viewer ? viewer->firstName : QString(),
        [this](const QString& text) { launch(this, scope_.notifier(chatActionsProvider).send(id_, text)); },
        this);
    column->addWidget(composer_);

    scope_.listen(chatMessagesProvider(id_), this, [this](const auto&) { showMessages(); });
    scope_.listen(chatActionsProvider, this, [this](const ChatActionsState&) {
        refreshOwner();
        refreshComposer();
        showMessages();
    });
    scope_.listen(chatIncludeDeletedProvider, this, [this](bool value) {
        const QSignalBlocker quiet(moderation_);
        moderation_->setChecked(value);
    });
    setConversation(conversation);
    showMessages();
}

QWidget* ChatDetailBody::buildHeader(std::function<void()> onBack) {
    const AppColors& c = colors(this);
    auto* header = new QWidget(this);
    header->setObjectName(u"chatDetailHeader"_s);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(onBack ? space::s8 : space::s16, space::s12, space::s16, space::s12);
    row->setSpacing(space::s12);
    if (onBack) {
        row->addWidget(chatBackButton(onBack, header), 0, Qt::AlignTop);
    }
    row->addWidget(new ChatAvatar(conversation_.user.firstName, conversation_.user.lastName,
                                  conversation_.user.id, 44, header),
                   0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(space::s2);
    name_ = new ElidedLabel(QString(), 1, header);
    name_->setObjectName(u"chatDetailName"_s);
    static_cast<ElidedLabel*>(name_)->setTextStyle(
        textStyles(this).bodyLarge.weight(700).withColor(c.textPrimary));
    lines->addWidget(name_);
    contact_ = new ElidedLabel(QString(), 1, header);
    contact_->setObjectName(u"chatDetailContact"_s);
    static_cast<ElidedLabel*>(contact_)->setTextStyle(textStyles(this).bodySmall.withColor(c.textSecondary));
    lines->addWidget(contact_);
    resto_ = new ElidedLabel(QString(), 1, header);
    resto_->setObjectName(u"chatDetailResto"_s);
    static_cast<ElidedLabel*>(resto_)->setTextStyle(
        textStyles(this).bodySmall.weight(600).withColor(c.textSecondary));
    lines->addWidget(resto_);
    row->addLayout(lines, 1);

    auto* owner = new QVBoxLayout;
    owner->setSpacing(space::s6);
    ownerLabel_ = new QLabel(header);
    ownerLabel_->setObjectName(u"chatOwnerLabel"_s);
    ownerLabel_->setAlignment(Qt::AlignRight);
    ownerLabel_->setWordWrap(true);
    owner->addWidget(ownerLabel_, 0, Qt::AlignRight);
    ownerButton_ = new KitButton(QString(), header);
    ownerButton_->setObjectName(u"chatOwnerButton"_s);
    ownerButton_->setCursor(Qt::PointingHandCursor);
    connect(ownerButton_, &QPushButton::clicked, this, [this] {
        const std::optional<UserModel> viewer = chatViewer(scope_);
        if (!conversation_.takenInChargeBy) {
            launch(this, scope_.notifier(chatActionsProvider).take(id_));
        } else if (isOwnConversation(conversation_,
                                     viewer ? std::optional<QString>(viewer->id) : std::nullopt)) {
            launch(this, scope_.notifier(chatActionsProvider).release(id_));
        } else {
            confirmTakeOver();
        }
    });
    owner->addWidget(ownerButton_, 0, Qt::AlignRight);
    row->addLayout(owner);
    return header;
}

void ChatDetailBody::setConversation(const ChatConversationAdmin& conversation) {
    conversation_ = conversation;
    const ChatConversationUserInfo& user = conversation.user;
    name_->setText(user.firstName + u' ' + user.lastName);
    contact_->setText(user.email.value_or(u"—"_s) + u" · "_s + user.role);
    resto_->setText(user.restoName.value_or(user.restoId.value_or(u"—"_s)));
    refreshOwner();
    refreshComposer();
}

void ChatDetailBody::refreshOwner() {
    const AppColors& c = colors(this);
    const std::optional<UserModel> viewer = chatViewer(scope_);
    const bool own =
        isOwnConversation(conversation_, viewer ? std::optional<QString>(viewer->id) : std::nullopt);
    const ChatActionsState flags = scope_.read(chatActionsProvider);
    const QString since = conversation_.takenInChargeAt
                              ? u" depuis "_s + formatChatHourMinute(*conversation_.takenInChargeAt)
                              : QString();
    if (!conversation_.takenInChargeBy) {
        ownerLabel_->setText(u"Non prise en charge"_s);
        textStyles(this).bodySmall.weight(700).withColor(c.danger).applyTo(ownerLabel_);
        ownerButton_->setFullText(u"Prendre en charge"_s);
        ownerButton_->setIcon(QIcon());
        TavikButtonStyles::small().applyTo(ownerButton_, ButtonKind::filled);
        ownerButton_->setBusy(flags.isTaking);
        ownerButton_->setEnabled(!flags.isTaking);
    } else if (own) {
        ownerLabel_->setText(u"Vous suivez"_s + since);
        textStyles(this).bodySmall.weight(700).withColor(c.success).applyTo(ownerLabel_);
        ownerButton_->setFullText(u"Relâcher"_s);
        ownerButton_->setIcon(QIcon());
        TavikButtonStyles::small().applyTo(ownerButton_, ButtonKind::outlined);
        ownerButton_->setBusy(flags.isReleasing);
        ownerButton_->setEnabled(!flags.isReleasing);
    } else {
        const QString follower = conversation_.takenInChargeBy->firstName;
        ownerLabel_->setText(u"Suivie par "_s + follower + since);
        textStyles(this).bodySmall.weight(700).withColor(c.accent).applyTo(ownerLabel_);
        ownerButton_->setFullText(u"Reprendre à la place de "_s + follower);
        ownerButton_->setIcon(flags.isTaking
                                  ? QIcon()
                                  : kitIconForButton(KitIcon::warningTriangle, 16, c.danger, c.textTertiary));
        TavikButtonStyles::small().applyTo(ownerButton_, ButtonKind::outlined);
        ownerButton_->setBusy(flags.isTaking);
        ownerButton_->setEnabled(!flags.isTaking);
    }
}

void ChatDetailBody::refreshComposer() {
    const std::optional<UserModel> viewer = chatViewer(scope_);
    const bool own =
        isOwnConversation(conversation_, viewer ? std::optional<QString>(viewer->id) : std::nullopt);
    const QString reason =
        conversation_.takenInChargeBy
            ? u"Prenez d'abord la conversation en charge — ou reprenez-la à la place de "_s +
                  conversation_.takenInChargeBy->firstName + u"."_s
            : u"Prenez d'abord la conversation en charge pour pouvoir répondre."_s;
    composer_->setState(own, scope_.read(chatActionsProvider).isSending, own ? QString() : reason);
}

QList<ChatMessageBubble*> ChatDetailBody::bubbles() const {
    return messagesContent_ ? messagesContent_->findChildren<ChatMessageBubble*>()
                            : QList<ChatMessageBubble*>{};
}

void ChatDetailBody::showMessages() {
    const AppColors& c = colors(this);
    const AsyncValue<ChatMessagesState> value = scope_.read(chatMessagesProvider(id_));
    const bool deleting = scope_.read(chatActionsProvider).isDeleting;
    auto* content = new QWidget(messages_);
    content->setObjectName(u"chatMessagesContent"_s);
    messages_->setWidget(content);
    messagesContent_ = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    column->setSpacing(space::s12);
    if (value.isLoading() || (!value.hasValue() && !value.hasError())) {
        column->addStretch(1);
        column->addWidget(new Spinner(24, 2.0, content), 0, Qt::AlignCenter);
        column->addStretch(1);
        return;
    }
    if (value.hasError()) {
        column->addStretch(1);
        auto* icon = new QLabel(content);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 28, c.danger));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(chatCentredLabel(u"Impossible de charger les messages."_s,
                                           textStyles(this).bodyMedium.withColor(c.textPrimary), content));
        auto* retry = chatTextButton(u"Réessayer"_s, u"chatMessagesRetry"_s, content);
        connect(retry, &QPushButton::clicked, this,
                [this] { launch(this, scope_.notifier(chatMessagesProvider(id_)).refresh()); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(1);
        return;
    }
    const ChatMessagesState& state = *value.valueOrNull();
    if (state.items.isEmpty() && !state.nextCursor) {
        column->addStretch(1);
        column->addWidget(chatCentredLabel(u"Aucun message dans cette conversation."_s,
                                           textStyles(this).bodyMedium.withColor(c.textTertiary), content));
        column->addStretch(1);
        return;
    }
    if (state.nextCursor) {
        if (state.isLoadingMore) {
            column->addWidget(new Spinner(18, 2.0, content), 0, Qt::AlignHCenter);
        } else {
            auto* older =
                chatTextButton(u"Charger les messages plus anciens"_s, u"chatMessagesOlder"_s, content);
            connect(older, &QPushButton::clicked, this, [this] {
                launch(this, [scope = scope_, id = id_]() -> QCoro::Task<> {
                    try {
                        co_await scope.notifier(chatMessagesProvider(id)).loadMore();
                    } catch (...) {
                        // The button is usable again; the list stays as it was.
                    }
                });
            });
            column->addWidget(older, 0, Qt::AlignHCenter);
        }
    }
    for (const ChatMessage& message : state.items) {
        std::function<void()> onDelete;
        if (!deleting) {
            onDelete = [this, id = message.id] { confirmDelete(id); };
        }
        column->addWidget(new ChatMessageBubble(message, onDelete, content));
    }
    column->addStretch(1);
    if (!state.items.isEmpty()) {
        scrollToEnd();
    }
}

void ChatDetailBody::scrollToEnd() {
    followEnd_ = true;
    QScrollBar* bar = messages_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void ChatDetailBody::confirmTakeOver() {
    const ChatStaffInfo follower = conversation_.takenInChargeBy.value_or(ChatStaffInfo{});
    const QString joined = follower.firstName + u' ' + follower.lastName;
    const QString name = joined.trimmed();
    launch(this, [this, name]() -> QCoro::Task<> {
        QPointer<ChatDetailBody> self(this);
        auto asking =
            askChatConfirmation(this, u"Reprendre la conversation ?"_s,
                                u"Vous allez remplacer "_s + name +
                                    u" sur cette conversation. L'utilisateur verra votre prénom à la "
                                    "place. Confirmer ?"_s,
                                u"Reprendre"_s);
        const bool confirmed = co_await asking;
        if (confirmed && self) {
            launch(self, self->scope_.notifier(chatActionsProvider).take(self->id_));
        }
    });
}

void ChatDetailBody::confirmDelete(const QString& messageId) {
    launch(this, [this, messageId]() -> QCoro::Task<> {
        QPointer<ChatDetailBody> self(this);
        auto asking = askChatConfirmation(this, u"Supprimer ce message ?"_s,
                                          u"Le user verra « Message supprimé » à la place. Le contenu "
                                          u"original est conservé en base pour audit "
                                          "interne mais ne sera plus visible côté gérant."_s,
                                          u"Supprimer"_s);
        const bool confirmed = co_await asking;
        if (confirmed && self) {
            launch(self, self->scope_.notifier(chatActionsProvider).deleteMessage(self->id_, messageId));
        }
    });
}

ChatConversationDetailPanel::ChatConversationDetailPanel(Scope scope, std::function<void()> onBack,
                                                         QWidget* parent)
    : QWidget(parent), scope_(scope), onBack_(std::move(onBack)) {
    setObjectName(u"chatConversationDetailPanel"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scope_.listen(selectedConversationIdProvider, this, [this](const auto&) { refresh(); });
    scope_.listen(selectedConversationProvider, this, [this](const auto&) { refresh(); });
    refresh();
}

void ChatConversationDetailPanel::setContent(QWidget* content) {
    if (content_ == content) {
        return;
    }
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    column_->addWidget(content, 1);
    content_ = content;
}

QWidget* ChatConversationDetailPanel::placeholder() {
    const AppColors& c = colors(this);
    auto* view = new QWidget(this);
    view->setObjectName(u"chatDetailPlaceholder"_s);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s24);
    if (onBack_) {
        column->addWidget(chatBackButton(onBack_, view), 0, Qt::AlignLeft);
    }
    column->addStretch(1);
    auto* icon = new QLabel(view);
    icon->setPixmap(kitIconPixmap(KitIcon::speechBubble, 40, c.textTertiary));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(space::s10);
    column->addWidget(chatCentredLabel(u"Sélectionne une conversation à gauche pour la consulter."_s,
                                       textStyles(this).bodyLarge.weight(600).withColor(c.textPrimary),
                                       view));
    auto* hint = chatCentredLabel(
        u"Les conversations rouges (non prises en charge) attendent une réponse. Les vertes "
        "sont celles que vous suivez personnellement."_s,
        textStyles(this).bodySmall.withColor(c.textSecondary), view);
    hint->setMaximumWidth(380);
    hint->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* hintRow = new QHBoxLayout;
    hintRow->addStretch(1);
    hintRow->addWidget(hint, 10);
    hintRow->addStretch(1);
    column->addLayout(hintRow);
    column->addStretch(2);
    return view;
}

QWidget* ChatConversationDetailPanel::detailError(const QString& id) {
    const AppColors& c = colors(this);
    auto* view = new QWidget(this);
    view->setObjectName(u"chatDetailError"_s);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s24);
    if (onBack_) {
        column->addWidget(chatBackButton(onBack_, view), 0, Qt::AlignLeft);
    }
    column->addStretch(1);
    auto* icon = new QLabel(view);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 32, c.danger));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(chatCentredLabel(u"Impossible de charger la conversation."_s,
                                       textStyles(this).bodyMedium.withColor(c.textPrimary), view));
    auto* retry = chatTextButton(u"Réessayer"_s, u"chatDetailRetry"_s, view);
    connect(retry, &QPushButton::clicked, this,
            [this, id] { scope_.invalidate(selectedConversationDetailProvider(id)); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return view;
}

void ChatConversationDetailPanel::refresh() {
    const std::optional<QString> id = scope_.read(selectedConversationIdProvider);
    if (!id) {
        detail_ = {};
        detailId_.reset();
        includeDeleted_ = {};
        actions_ = {};
        body_ = nullptr;
        setContent(placeholder());
        return;
    }
    if (!includeDeleted_.isActive()) {
        includeDeleted_ = scope_.listen(chatIncludeDeletedProvider, [](bool) {});
        actions_ = scope_.listen(chatActionsProvider, [](const ChatActionsState&) {});
    }
    std::optional<ChatConversationAdmin> conversation = scope_.read(selectedConversationProvider);
    if (conversation) {
        detail_ = {};
        detailId_.reset();
    } else {
        if (detailId_ != id) {
            detailId_ = id;
            detail_ = scope_.listen(selectedConversationDetailProvider(*id), [this](const auto&) {
                QTimer::singleShot(0, this, [this] { refresh(); });
            });
        }
        const AsyncValue<ChatConversationAdmin> read = scope_.read(selectedConversationDetailProvider(*id));
        if (read.hasError() && !read.isLoading()) {
            body_ = nullptr;
            setContent(detailError(*id));
            return;
        }
        if (!read.hasValue() || read.isLoading()) {
            body_ = nullptr;
            auto* waiting = new QWidget(this);
            auto* column = new QVBoxLayout(waiting);
            column->addWidget(new Spinner(28, 2.5, waiting), 0, Qt::AlignCenter);
            setContent(waiting);
            return;
        }
        conversation = *read.valueOrNull();
    }
    if (body_ && body_->conversationId() == conversation->id) {
        body_->setConversation(*conversation);
        return;
    }
    auto* body = new ChatDetailBody(scope_, *conversation, onBack_, this);
    body_ = body;
    setContent(body);
}

}  // namespace tavik::admin
