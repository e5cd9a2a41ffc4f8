#pragma once

// "/admin/chat": the support console. The header "Chat support" with the real-time badge, then on
// desktop widths the list panel beside the detail panel, and on narrower ones the list or, once a
// conversation is opened, its detail with a back button. While shown it keeps the staff socket
// open and the chat events applied.

#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavik::admin {

class ChatConversationDetailPanel;
class ChatConversationListPanel;

// "Temps réel actif" with a green dot while the staff socket is greeted, "Temps réel interrompu"
// otherwise.
class ChatRealtimeBadge : public QWidget {
    Q_OBJECT
  public:
    explicit ChatRealtimeBadge(QWidget* parent = nullptr);

    void setLive(bool live);
    bool isLive() const { return live_; }
    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont badgeFont() const;

    bool live_ = false;
};

class AdminChatConsole : public QWidget {
    Q_OBJECT
  public:
    explicit AdminChatConsole(Scope scope, QWidget* parent = nullptr);

    ChatConversationListPanel* listPanel() const;
    ChatConversationDetailPanel* detailPanel() const;
    ChatRealtimeBadge* realtimeBadge() const { return badge_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildLayout();
    void followSelection();

    Scope scope_;
    ChatRealtimeBadge* badge_;
    QVBoxLayout* column_;
    QPointer<QWidget> layout_;
    QPointer<ChatConversationListPanel> list_;
    QPointer<ChatConversationDetailPanel> detail_;
    bool desktop_ = false;
};

class AdminChatPage : public QWidget {
    Q_OBJECT
  public:
    explicit AdminChatPage(Scope scope, QWidget* parent = nullptr);

    AdminChatConsole* console() const { return console_; }

  private:
    AdminChatConsole* console_;
};

}  // namespace tavik::admin
