#pragma once

// "/staff/etablissement/catalogue/happy-hour": the restaurant's happy hour, one rule per day of
// the week (start and end time) and the tables it applies to. Every change is sent at once and the
// changed list fetched again; the times chosen for a day stay until the page closes.
//
//   new HappyHourPage(scope)

#include "features/staff/etablissement/catalogue/models/happy_hour.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QTime>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik::etablissement {

class HappyHourCardHeader;
class HappyHourDayRow;
class HappyHourInfoSection;

class HappyHourPage : public QWidget {
    Q_OBJECT

  public:
    explicit HappyHourPage(Scope scope, QWidget* parent = nullptr);

    HappyHourDayRow* dayRow(WeekDay day) const { return rows_.value(day); }
    HappyHourInfoSection* infoSection() const { return info_; }
    HappyHourCardHeader* tablesHeader() const { return tablesHeader_; }

    // The row actions.
    void pickTime(WeekDay day, bool start);
    void saveDay(WeekDay day);
    void deleteRule(WeekDay day);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void render(const AsyncValue<QList<HappyHour>>& value);
    void buildData();
    QWidget* buildHeader();
    QWidget* buildDaysCard();
    QWidget* buildTablesCard();
    void setTablesOpen(bool open);
    void refreshRow(WeekDay day);
    void refreshLayout();
    std::optional<HappyHour> ruleOf(WeekDay day) const;
    bool isNarrow() const;
    QCoro::Task<> pickTimeTask(WeekDay day, bool start);
    QCoro::Task<> saveDayTask(WeekDay day);
    QCoro::Task<> deleteRuleTask(HappyHour rule);
    // Awaits a save or a deletion: its toast, then the rules fetched again.
    QCoro::Task<> sendChange(QCoro::Task<> request, QString successTitle, QString logLine);

    Scope scope_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* data_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* titleGap_ = nullptr;
    HappyHourInfoSection* info_ = nullptr;
    HappyHourCardHeader* tablesHeader_ = nullptr;
    QVBoxLayout* tablesBody_ = nullptr;
    QWidget* tablesContent_ = nullptr;
    QMap<WeekDay, HappyHourDayRow*> rows_;
    // The loaded rules; none while they are not available.
    std::optional<QList<HappyHour>> rules_;
    QMap<WeekDay, QTime> chosenStart_;
    QMap<WeekDay, QTime> chosenEnd_;
    // The days whose rule is on its way to the server: a second tap on their save sends nothing.
    QList<WeekDay> savingDays_;
};

}  // namespace tavik::etablissement
