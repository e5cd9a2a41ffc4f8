#pragma once

// The waiters' service page: the runs ready to serve ("À servir") and the customers' requests
// ("Demandes"), both kept current by pushed events and replayed when the page opens connected and
// whenever the pages are refreshed. Runs are filtered by the waiter's tables; lines, runs or whole
// orders are marked served; requests are accepted, forwarded, handled or refused with a reason,
// and a payment demand opens the table's bill.

#include "core/ws/inbox/ws_service_inbox_item.h"
#include "core/ws/page_refresh_registry.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/exploitation/models/addition_route_args.h"
#include "features/staff/service/models/service_table.h"
#include "platform/state/scope.h"

#include <QSet>
#include <QWidget>

#include <exception>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik {
class Clock;
class KitButton;
}  // namespace tavik

namespace tavik::service {

class ServiceDispatchView;
class ServiceInboxView;
class ServiceTableFilterPanel;

class ServicePage : public QWidget {
    Q_OBJECT
  public:
    explicit ServicePage(Scope scope, QWidget* parent = nullptr);
    ~ServicePage() override;

    // The pushed events counted as operator activity, in the order the hook is registered.
    static const QStringList& activityEvents();

    bool demandesShown() const { return showDemandes_; }
    bool filterOpen() const { return filterOpen_; }
    const QList<Table>& selectedTables() const { return selectedTables_; }
    const QString& onglet() const { return onglet_; }
    const QSet<QString>& encaissementsEnCours() const { return encaissementsEnCours_; }
    ServiceDispatchView* dispatchView() const { return dispatchView_; }
    ServiceInboxView* inboxView() const { return inboxView_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildToggle();
    void afterFirstFrame();
    void registerWsActivityHook();
    void showToggle();
    void showDispatch();
    void showInbox();
    void showFilter();
    void placeFilter();
    void setDemandesShown(bool shown);
    void openFilter();
    void closeFilter();

    void refreshTables();
    void selectAllTables();
    void selectMesTables();
    void toggleTable(const Table& table);
    void saveMesTables();

    void markServi(const QString& commandeId, const QStringList& ids);
    void onRefuse(const WsServiceInboxItem& item);
    void onPrimary(const WsServiceInboxItem& item);
    void refuseWithReason(const WsServiceInboxItem& item, bool isCancelRequest);
    void encaisserDepuisDemande(const WsServiceInboxItem& item);
    void openBill(const exploitation::AdditionRouteArgs& args);
    void toastForError(const std::exception_ptr& error);
    QString reviewedFromDeviceId() const;

    Scope scope_;
    std::shared_ptr<Clock> clock_;
    bool filterOpen_ = false;
    QList<Table> selectedTables_;
    bool showDemandes_ = false;
    QString onglet_;
    QSet<QString> encaissementsEnCours_;
    WsHandlerRegistration activity_;
    PageRefreshRegistration refresh_;

    KitButton* demandesSegment_ = nullptr;
    KitButton* aServirSegment_ = nullptr;
    QLabel* demandesBadge_ = nullptr;
    QLabel* aServirBadge_ = nullptr;
    QWidget* header_ = nullptr;
    QStackedWidget* body_ = nullptr;
    ServiceDispatchView* dispatchView_ = nullptr;
    ServiceInboxView* inboxView_ = nullptr;
    QWidget* filterScrim_ = nullptr;
    ServiceTableFilterPanel* filterPanel_ = nullptr;
};

}  // namespace tavik::service
