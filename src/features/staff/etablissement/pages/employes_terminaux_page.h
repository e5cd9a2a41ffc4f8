#pragma once

// "/staff/etablissement/employes-terminaux": the restaurant's accounts, employees on one tab and
// shared terminals on the other. Each tab shows its summary and "Nouveau" to holders of its
// permission, then its table; a row opens the detail page. Both lists load with the page.
//
//   new EmployesTerminauxPage(scope)

#include "core/models/device_model.h"
#include "core/models/user_model.h"
#include "platform/state/state.h"

#include <QWidget>

#include <functional>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace tavik::etablissement {

class EmployesTerminauxPage : public QWidget {
    Q_OBJECT

  public:
    explicit EmployesTerminauxPage(Scope scope, QWidget* parent = nullptr);
    ~EmployesTerminauxPage() override;

    // Where a row or a creation goes; by default the router pushes the path.
    void setNavigator(std::function<void(const QString&)> navigate) { navigate_ = std::move(navigate); }
    QTabBar* tabBar() const { return tabs_; }
    // Asks the tab's list and summary again (pull to refresh, F5).
    void refreshTab(int index);

  private:
    struct Tab;
    void buildTab(Tab& tab, int index);
    void showUsers(const AsyncValue<QList<UserModel>>& value);
    void showDevices(const AsyncValue<QList<DeviceModel>>& value);
    void fillUsers(const QList<UserModel>& users);
    void fillDevices(const QList<DeviceModel>& devices);
    void onNouvelAppareil();
    void onNouvelEmploye();
    void go(const QString& path);

    Scope scope_;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    std::unique_ptr<Tab> employes_;
    std::unique_ptr<Tab> appareils_;
    std::function<void(const QString&)> navigate_;
};

}  // namespace tavik::etablissement
