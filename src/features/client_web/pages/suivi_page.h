#pragma once

// The guest's order tracking ("/client/suivi"): the lines still being prepared, each with its
// estimated wait when the restaurant shows estimates and a way to ask for its cancellation; and,
// away from table service, the items waiting at the counter with their pick-up codes, the
// guest's own first, then the table's other members (unless the order was paid before it was
// made). Both lists pull down to reload (F5 too). The back button goes to the cart.

#include "core/models/shared_cart.h"
#include "features/client_web/utils/suivi_rules.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class PullToRefresh;
class SegmentedControl;
struct RouteState;
}  // namespace tavik

namespace tavik::client_web {

class SuiviPrepCard;

class SuiviPage : public QWidget {
    Q_OBJECT
  public:
    explicit SuiviPage(Scope scope, const RouteState* route = nullptr, QWidget* parent = nullptr);

    bool showsPrepView() const { return showsPrep_; }
    void setShowsPrepView(bool prep);
    QList<SuiviPrepCard*> prepCards() const { return prepCards_; }
    // What each view shows now: its loading, error or content widget.
    QWidget* shownPrepBody() const;
    QWidget* shownServedBody() const;
    QWidget* prepContent() const;
    QWidget* servedContent() const;
    SegmentedControl* viewSwitch() const { return switch_; }
    PullToRefresh* prepPull() const { return prepPull_; }
    PullToRefresh* servedPull() const { return servedPull_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct ViewStack {
        KitPageStates* stack = nullptr;
        QWidget* loading = nullptr;
        QWidget* error = nullptr;
        QScrollArea* content = nullptr;
    };

    ViewStack buildViewStack(const QString& name, std::function<void()> retry, QWidget* parent);
    void refreshSession();
    void watchShownView();
    void showPrep(const AsyncValue<SharedCartResp>& value);
    void showServed(const AsyncValue<SharedCartResp>& value);
    void fillPrep(const SharedCartResp& cart);
    void fillServed(const SharedCartResp& cart);
    void reapplyPrepOptions();
    void openDetails(const Items& line);
    void askCancellation(const Items& line);
    void pull(bool prep);

    Scope scope_;
    SuiviSessionFacts facts_;
    bool showsPrep_ = true;
    QLabel* title_;
    QLabel* tableLine_;
    QWidget* takeaway_;
    QWidget* switchRow_;
    SegmentedControl* switch_;
    QStackedWidget* views_;
    ViewStack prep_;
    ViewStack served_;
    PullToRefresh* prepPull_ = nullptr;
    PullToRefresh* servedPull_ = nullptr;
    ProviderSubscription prepSubscription_;
    ProviderSubscription servedSubscription_;
    QWidget* prepEmpty_ = nullptr;
    QVBoxLayout* prepCardsLayout_ = nullptr;
    QList<SuiviPrepCard*> prepCards_;
    std::optional<SharedCartResp> shownPrep_;
};

}  // namespace tavik::client_web
