#pragma once

// The click-and-collect orders of one day: five figures, the status chips and the list, with the
// day and the settings in the header. A burst of pushed click-and-collect events reloads the day
// shown once, 400 ms after the last of them.

#include "features/staff/click_and_collect/models/click_and_collect_records.h"
#include "platform/state/state.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace tavik {
class Timer;
}

namespace tavik::click_and_collect {

class CcKpiCard;

// "ven. 6 mars", "Aujourd'hui · ven. 6 mars" on that day.
QString ccFormatDayFr(const QDate& day, const QDate& today);

// The board behind its permission gate.
class ClickAndCollectDashboardView : public QWidget {
    Q_OBJECT
  public:
    explicit ClickAndCollectDashboardView(Scope scope, QWidget* parent = nullptr);
    ~ClickAndCollectDashboardView() override;

    // Whether a reload of the shown day is waiting for the events to settle.
    bool refetchPending() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildHeader(QVBoxLayout* column);
    QWidget* buildFigures();
    QWidget* buildChips();
    void showFilter();
    void showKpis();
    void showList();
    void pickDay();
    void openDetail(const ClickAndCollectOrder& order);
    void onLiveEvent();
    void retryDay();

    Scope scope_;
    std::unique_ptr<Timer> refetch_;
    bool lastWasDesktop_ = false;
    QPushButton* dayButton_ = nullptr;
    QList<CcKpiCard*> kpiCards_;
    QWidget* kpiPlain_ = nullptr;
    QWidget* kpiSkeleton_ = nullptr;
    QList<QPushButton*> chips_;
    QVBoxLayout* listColumn_ = nullptr;
    QWidget* listContent_ = nullptr;
};

class ClickAndCollectDashboardPage : public QWidget {
    Q_OBJECT
  public:
    static const QString kDeniedMessage;

    explicit ClickAndCollectDashboardPage(Scope scope, QWidget* parent = nullptr);

    ClickAndCollectDashboardView* view() const { return view_; }

  private:
    ClickAndCollectDashboardView* view_;
};

}  // namespace tavik::click_and_collect
