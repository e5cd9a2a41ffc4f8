#pragma once

// The console's list panel: the three segments with their counts, the search field, the
// include-empty row, then the conversations of the segment (a spinner while the first page loads,
// an error with "Réessayer", "Aucune conversation", or the tiles and "Charger plus").

#include "features/admin/chat/models/chat_admin_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
struct AppColors;
}  // namespace tavik

namespace tavik::admin {

// One conversation of the list: avatar, name and time, restaurant, preview, follower; a stripe on
// its left edge tells who follows it (accent when selected).
class ChatConversationTile : public QWidget {
    Q_OBJECT
  public:
    ChatConversationTile(const ChatConversationAdmin& conversation, bool selected, bool own,
                         const QString& timeText, std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& conversationId() const { return id_; }
    bool isSelected() const { return selected_; }
    // "accent", "danger", "success" or "neutral".
    QString stripeRole() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString id_;
    bool selected_;
    bool own_;
    bool taken_;
    std::function<void()> onTap_;
};

// The filter segments' rules, for the sheet of the page that shows the list.
QString chatConversationListRules(const AppColors& c);

class ChatConversationListPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ChatConversationListPanel(Scope scope, QWidget* parent = nullptr);

    QLineEdit* searchField() const;
    QCheckBox* includeEmptyBox() const { return includeEmpty_; }
    QPushButton* segmentButton(int index) const { return segments_.value(index); }
    QList<ChatConversationTile*> tiles() const;

  private:
    QWidget* buildTopBlock();
    void refresh();
    void showList(const ChatConversationsState& state);

    Scope scope_;
    ListSearchField* search_;
    QCheckBox* includeEmpty_;
    QList<QPushButton*> segments_;
    QScrollArea* area_;
    QPointer<QWidget> content_;
};

}  // namespace tavik::admin
