#pragma once

// The period the dashboard shows, kept for the application's whole life and on the device: today's
// business day at first, then the stored choice once it has been read back. A choice matching a
// preset is stored as that preset, so that it follows the calendar; any other as two fixed days.

#include "core/utils/business_day.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class Clock;
class PreferenceStore;
}  // namespace tavik

namespace tavik::dashboard {

// Emits `finished` once, when the stored range has been read back (or found missing or unusable).
class DashboardRangeRestoration : public QObject {
    Q_OBJECT
  public:
    bool isFinished() const { return finished_; }
    void markFinished();

  Q_SIGNALS:
    void finished();

  private:
    bool finished_ = false;
};

class DashboardDateRangeNotifier : public Notifier<PlageJours> {
  public:
    static inline const QString kPresetKey = QStringLiteral("dashboard_preset");
    static inline const QString kFromKey = QStringLiteral("dashboard_date_from");
    static inline const QString kToKey = QStringLiteral("dashboard_date_to");

    PlageJours build(Ref& ref) override;

    // A range the user chose: published at once, then stored. A choice made while the stored one is
    // still being read back wins over it.
    void set(PlageJours range);

    // The restoration started at creation; ends normally whatever happens inside it.
    std::shared_ptr<DashboardRangeRestoration> hydratation() const { return hydratation_; }

  private:
    void hydrate();
    void publier(const PlageJours& range);

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<PreferenceStore> store_;
    std::shared_ptr<DashboardRangeRestoration> hydratation_;
    bool chosenDuringRestoration_ = false;
};

// The days of a preset at `now`, business days starting at 06:00.
PlageJours plageDuPresetDashboard(PresetPlage preset, const QDateTime& now);
// Between 1 January 2020 and 31 December of the current business day's year.
bool jourDashboardPlausible(const QDate& day, const QDateTime& now);
// The calendar day written at the start of an ISO 8601 date or date-time, or nothing.
std::optional<QDate> parseDashboardStoredDay(const std::optional<QString>& text);

extern const NotifierProvider<DashboardDateRangeNotifier> dashboardDateRangeProvider;
// The range, once the stored one has been read back; every dashboard request reads it.
extern const FutureProvider<PlageJours> plageDashboardPreteProvider;
// "day", "week", "month" or "auto"; back to "auto" when no screen listens.
extern const StateProvider<QString> dashboardGranularityProvider;

}  // namespace tavik::dashboard
