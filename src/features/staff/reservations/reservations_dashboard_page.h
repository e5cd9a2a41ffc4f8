#pragma once

// The reservation book's main page: one day of bookings as a list of rows or, on desktop, as the
// planning; the day's figures, the status chips and the search above; in the header the view
// switch, the figures toggle, the day, the booking rules and the creation of a booking. Pushed
// reservation events reload the day; two of them also raise a toast.

#include "core/ws/page_refresh_registry.h"
#include "features/staff/reservations/models/reservation.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class KitButton;
class KitFilterChips;
class KitKpiCard;
class ListSearchField;
class SegmentedControl;
}  // namespace tavik

namespace tavik::reservations {

class ReservationTimeline;

// "Aujourd'hui · mer. 18 mars", "lun. 5 janv.".
QString reservationsDayText(const QDate& day, const QDate& today);

// The page's content behind its permission gate.
class ReservationsDashboardView : public QWidget {
    Q_OBJECT
  public:
    enum class DashboardView { liste, planning };

    explicit ReservationsDashboardView(Scope scope, QWidget* parent = nullptr);
    ~ReservationsDashboardView() override;

    DashboardView dashboardView() const { return view_; }
    void setDashboardView(DashboardView view);
    // The body shown: the planning only on a desktop-wide window.
    bool showsPlanning() const;
    QLineEdit* searchField() const;
    ReservationTimeline* timeline() const { return timeline_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildHeader(QVBoxLayout* column);
    QWidget* buildTopArea();
    void showFilter();
    void showKpis();
    void showVisibility();
    void showList();
    void placeBody();
    void pickDay();
    void openDetail(const Reservation& reservation);
    void openCreation(std::optional<QDateTime> slotUtc, std::optional<QString> tableId);
    void onPushedEvent();
    QWidget* listContent(const AsyncValue<QList<Reservation>>& value);

    Scope scope_;
    DashboardView view_ = DashboardView::liste;
    PageRefreshRegistration refresh_;
    bool lastWasDesktop_ = false;

    SegmentedControl* segments_ = nullptr;
    QPushButton* kpiToggle_ = nullptr;
    KitButton* dayButton_ = nullptr;
    QWidget* topArea_ = nullptr;
    QWidget* kpiRow_ = nullptr;
    QList<KitKpiCard*> kpiCards_;
    QWidget* kpiSkeleton_ = nullptr;
    KitFilterChips* statusChips_ = nullptr;
    ListSearchField* search_ = nullptr;
    QStackedWidget* bodies_ = nullptr;
    QScrollArea* listScroll_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QWidget* listContent_ = nullptr;
    QWidget* planningBody_ = nullptr;
    QVBoxLayout* planningColumn_ = nullptr;
    KitPageStates* planningContent_ = nullptr;
    ReservationTimeline* timeline_ = nullptr;
    QWidget* planningError_ = nullptr;
    QLabel* planningErrorText_ = nullptr;
    QWidget* planningLoading_ = nullptr;
};

class ReservationsDashboardPage : public QWidget {
    Q_OBJECT
  public:
    static const QString kDeniedMessage;

    explicit ReservationsDashboardPage(Scope scope, QWidget* parent = nullptr);

    ReservationsDashboardView* view() const { return view_; }

  private:
    ReservationsDashboardView* view_;
};

}  // namespace tavik::reservations
