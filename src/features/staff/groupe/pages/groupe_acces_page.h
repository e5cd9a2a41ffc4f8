#pragma once

// "/staff/groupe/acces": for the owner of a group, who is attached to which establishment with
// which role; attaches a member, changes a role or removes an attachment, each change reloading
// the members, the establishments and the user's own establishments. A grid on desktop widths,
// one card per member elsewhere.
//
//   new GroupeAccesPage(scope)

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace tavik::groupe {

class GroupeApi;
struct GroupeMembre;
struct GroupeEtablissementRef;

class GroupeAccesPage : public QWidget {
    Q_OBJECT
  public:
    explicit GroupeAccesPage(Scope scope, QWidget* parent = nullptr);

    // The flows of a cell and of "Rattacher", for the views.
    void actionsCellule(const GroupeMembre& membre, const GroupeEtablissementRef& etablissement);
    void rattacher(std::optional<GroupeMembre> membre, std::optional<GroupeEtablissementRef> etablissement);

  private:
    void showRole();
    void showTitle();
    QCoro::Task<> detacher(GroupeMembre membre, GroupeEtablissementRef etablissement);
    QCoro::Task<> executer(std::function<QCoro::Task<>(GroupeApi&)> request, QString succes);

    Scope scope_;
    QLabel* title_;
    QStackedWidget* stack_;
    QWidget* body_ = nullptr;
};

}  // namespace tavik::groupe
