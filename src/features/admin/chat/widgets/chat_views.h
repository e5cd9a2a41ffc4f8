#pragma once

// The small views of the support console: the avatar disc with initials, the attachment chip and
// the bubble of one message with its sender line, deleted look, hour and delete action.

#include "features/admin/chat/models/chat_admin_records.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik {
class RowIconButton;
}

namespace tavik::admin {

// A disc of `size` in the avatar colour of `seed`, with the person's initials.
class ChatAvatar : public QWidget {
    Q_OBJECT
  public:
    ChatAvatar(const QString& firstName, const QString& lastName, const QString& seed, int size,
               QWidget* parent = nullptr);

    const QString& initials() const { return initials_; }
    int colorIndex() const { return colorIndex_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString initials_;
    int colorIndex_;
};

// A file attached to a message: a paper-clip and the name on one line, at most 160 wide, on an
// outlined badge.
QWidget* chatAttachmentBadge(const QString& fileName, QWidget* parent);

// One message: the staff's on the right, the user's on the left, at most 480 wide. The delete
// button stands beside it towards the middle while the message is not deleted and `onDelete` is
// given.
class ChatMessageBubble : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxBubbleWidth = 480;
    static constexpr int kMinBubbleWidth = 80;

    ChatMessageBubble(const ChatMessage& message, std::function<void()> onDelete, QWidget* parent = nullptr);

    RowIconButton* deleteButton() const { return delete_; }
    const QString& messageId() const { return messageId_; }
    // Narrower than its bubble's width of the moment: a narrowed window shrinks the bubble.
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString messageId_;
    QWidget* bubble_ = nullptr;
    int naturalWidth_ = 0;
    RowIconButton* delete_ = nullptr;
};

}  // namespace tavik::admin
