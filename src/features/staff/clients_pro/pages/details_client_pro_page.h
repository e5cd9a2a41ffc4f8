#pragma once

// One professional customer's page: the identity bar (initial, company, e-mail and telephone) and
// five tabs (profile and figures, uninvoiced consumption, consumers, invoices, aged balance). A
// tab is built when it is selected and dropped when another is.

#include "features/staff/clients_pro/models/client_pro_overview.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QLabel;
class QTabBar;
class QVBoxLayout;

namespace tavik {
class ElidedLabel;
}

namespace tavik::clients_pro {

// What the identity bar shows.
struct IdentityBarTexts {
    QString initial;
    QString title;
    QString firstLine;   // empty: not shown
    QString secondLine;  // empty: not shown
    bool operator==(const IdentityBarTexts&) const = default;
};
IdentityBarTexts identityBarTextsOf(const AsyncValue<ClientProOverview>& overview);

class DetailsClientProPage : public QWidget {
    Q_OBJECT
  public:
    DetailsClientProPage(Scope scope, QString clientProId, QWidget* parent = nullptr);

    QTabBar* tabs() const { return tabs_; }
    QWidget* currentTab() const { return tab_; }
    void selectTab(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void showIdentity(const AsyncValue<ClientProOverview>& overview);
    void showTab(int index);

    Scope scope_;
    QString clientProId_;
    QLabel* initial_ = nullptr;
    ElidedLabel* title_ = nullptr;
    ElidedLabel* firstLine_ = nullptr;
    ElidedLabel* secondLine_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QVBoxLayout* tabHost_ = nullptr;
    QWidget* tab_ = nullptr;
};

}  // namespace tavik::clients_pro
