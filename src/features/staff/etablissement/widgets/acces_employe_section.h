#pragma once

// The "Accès" tab of the employee page: where the employee is signed in now, closing every open
// session, the departure (deactivation handed in by the page), and how a request for personal
// data is handled. Only holders of usersManage see it.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::etablissement {

struct UserActiveSessions;

class AccesEmployeSection : public QWidget {
    Q_OBJECT
  public:
    using Deactivation = std::function<QCoro::Task<>()>;
    AccesEmployeSection(Scope scope, QString userId, bool isActive, Deactivation deactivate,
                        QWidget* parent = nullptr);

    void setActive(bool active);
    void deconnecterToutesLesSessions();
    void quitterEtablissement();

  private:
    void showSessions(const QWidget* anchor);
    QWidget* sessionsContent(const UserActiveSessions& sessions);

    Scope scope_;
    QString userId_;
    bool active_;
    Deactivation deactivate_;
    bool disconnecting_ = false;
    bool leaving_ = false;
    QVBoxLayout* sessionsBody_ = nullptr;
    QWidget* sessionsShown_ = nullptr;
    QStackedWidget* cutStack_ = nullptr;
    KitButton* disconnect_ = nullptr;
    KitButton* leave_ = nullptr;
};

}  // namespace tavik::etablissement
