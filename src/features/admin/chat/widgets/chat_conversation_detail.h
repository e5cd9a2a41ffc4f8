#pragma once

// The console's detail panel: the placeholder while nothing is selected; otherwise the
// conversation (from the loaded list, or read by its id) with its header, the follower's label and
// action, the moderation switch, the messages from oldest to newest with "Charger les messages
// plus anciens" and a delete action on each, and the composer.

#include "features/admin/chat/models/chat_admin_records.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::admin {

class ChatComposer;
class ChatMessageBubble;

// One conversation shown: rebuilt when another one is selected, updated in place otherwise.
class ChatDetailBody : public QWidget {
    Q_OBJECT
  public:
    ChatDetailBody(Scope scope, const ChatConversationAdmin& conversation, std::function<void()> onBack,
                   QWidget* parent = nullptr);

    void setConversation(const ChatConversationAdmin& conversation);
    const QString& conversationId() const { return id_; }

    KitButton* ownerButton() const { return ownerButton_; }
    QLabel* ownerLabel() const { return ownerLabel_; }
    QCheckBox* moderationBox() const { return moderation_; }
    ChatComposer* composer() const { return composer_; }
    QList<ChatMessageBubble*> bubbles() const;

  private:
    QWidget* buildHeader(std::function<void()> onBack);
    void refreshOwner();
    void refreshComposer();
    void showMessages();
    void scrollToEnd();
    void confirmTakeOver();
    void confirmDelete(const QString& messageId);

    Scope scope_;
    QString id_;
    ChatConversationAdmin conversation_;
    QLabel* name_;
    QLabel* contact_;
    QLabel* resto_;
    QLabel* ownerLabel_;
    KitButton* ownerButton_;
    QCheckBox* moderation_;
    QScrollArea* messages_;
    QPointer<QWidget> messagesContent_;
    // The list follows its end until the user moves it: its height settles over several layout
    // passes after a rebuild (wrapped bubbles take their height from their width).
    bool followEnd_ = false;
    ChatComposer* composer_;
};

class ChatConversationDetailPanel : public QWidget {
    Q_OBJECT
  public:
    ChatConversationDetailPanel(Scope scope, std::function<void()> onBack, QWidget* parent = nullptr);

    ChatDetailBody* body() const { return body_; }

  private:
    void refresh();
    void setContent(QWidget* content);
    QWidget* placeholder();
    QWidget* detailError(const QString& id);

    Scope scope_;
    std::function<void()> onBack_;
    QVBoxLayout* column_;
    QPointer<QWidget> content_;
    QPointer<ChatDetailBody> body_;
    // The detail read by its id, while the list does not hold the selection.
    std::optional<QString> detailId_;
    ProviderSubscription detail_;
    // Kept while a conversation shows: the switch and the action flags start afresh after.
    ProviderSubscription includeDeleted_;
    ProviderSubscription actions_;
};

}  // namespace tavik::admin
