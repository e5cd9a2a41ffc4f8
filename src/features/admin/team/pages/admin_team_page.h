#pragma once

#include "features/admin/team/models/admin_team_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace tavik::admin {

class AdminMemberTile;
class AdminPendingRequestCard;

// The publisher's own staff accounts, for the super-administrator: the account requests waiting
// for their e-mailed code, the members with their activation, and the request of a new account.
class AdminTeamPage : public QWidget {
    Q_OBJECT
  public:
    explicit AdminTeamPage(Scope scope, QWidget* parent = nullptr);

    QPushButton* createButton() const { return create_; }
    AdminPendingRequestCard* requestCard(const QString& id) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void show(const AsyncValue<AdminTeamList>& value);
    QWidget* buildContent(const AdminTeamList& team);
    void setBody(QWidget* content);
    void follow();
    void openCreateSheet();
    void confirm(const AdminAccountRequest& request, const QString& code);
    void cancel(const AdminAccountRequest& request);
    void toggle(const UserModel& member);

    Scope scope_;
    QPushButton* create_;
    QVBoxLayout* bodyColumn_;
    QPointer<QWidget> body_;
    QList<AdminPendingRequestCard*> requests_;
    QList<AdminMemberTile*> members_;
    // The codes typed on each request's card, kept across reloads of the list.
    QHash<QString, QString> typedCodes_;
};

}  // namespace tavik::admin
