#pragma once

// "/staff/groupe": the group view. For one business day (a rail of the last seven), the figures
// of every establishment of the group side by side with the group's totals and the average per
// establishment: a table on desktop widths, cards elsewhere. A tap on an establishment the user is
// linked to switches the whole application to it, after a confirmation; owners reach the access
// page from the header.
//
//   new GroupeDashboardPage(scope)

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik::groupe {

struct GroupeDashboardEtablissement;

class GroupeDashboardPage : public QWidget {
    Q_OBJECT
  public:
    explicit GroupeDashboardPage(Scope scope, QWidget* parent = nullptr);

    // The tap of a row or a card.
    void onEtablissement(const GroupeDashboardEtablissement& etablissement);

  private:
    void showHeader();
    void showRail();
    void showRole();
    QCoro::Task<> confirmerEtBasculer(QString restoId, QString nom);

    Scope scope_;
    QLabel* title_;
    QPushButton* acces_;
    QHBoxLayout* rail_;
    QWidget* railHost_;
    QStackedWidget* stack_;
    QWidget* body_ = nullptr;
};

}  // namespace tavik::groupe
