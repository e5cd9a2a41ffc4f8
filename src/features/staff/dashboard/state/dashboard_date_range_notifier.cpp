/*
 * Holds the day range the dashboard shows. The build returns today's business day at once and
 * queues hydrate, which reads the stored preset or pair of days and publishes it unless the user
 * has chosen in the meantime; set publishes a choice first and stores it afterwards. The shared
 * restoration object links the two sides: plageDashboardPreteProvider waits for its signal before
 * handing out a range. Presets are resolved and recognised under the same business-day convention,
 * so a stored preset means the same days in both directions.
 */
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

#include <QCoro/QCoroSignal>
#include <QMetaObject>

namespace tavik::dashboard {

namespace {

const QString kRangeLogName = QStringLiteral("dashboardDateRangeProvider");

// Writes the ten-character form that parseDashboardStoredDay reads back.
QString dashboardDayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// A value that cannot be read counts as absent, so one bad key does not stop the others: with an
// unreadable preset, the two stored days are still tried.
std::optional<QString> lireChaineDashboard(const PreferenceStore& store, const QString& key) {
    try {
        return store.getString(key);
    } catch (...) {
        ErrorReporter::log(kRangeLogName + QStringLiteral(": valeur persistee inexploitable (") + key + u')',
                           log_names::kTavik, std::current_exception());
        return std::nullopt;
    }
}

}  // namespace

void DashboardRangeRestoration::markFinished() {
    if (!finished_) {
        // Set before the signal goes out, so that a slot asking isFinished already gets true.
        finished_ = true;
        Q_EMIT finished();
    }
}

PlageJours plageDuPresetDashboard(PresetPlage preset, const QDateTime& now) {
    return joursDuPreset(preset, now, ConventionJournee::commerciale6h);
}

bool jourDashboardPlausible(const QDate& day, const QDateTime& now) {
    const QDate today = jourReference(now, ConventionJournee::commerciale6h);
    // The year is that of the business day: at 02:00 on 1 January 2025 the business day is still
    // 31 December 2024, so the latest plausible day is 31 December 2024.
    return day >= kDebutHistorique && day <= QDate(today.year(), 12, 31);
}

std::optional<QDate> parseDashboardStoredDay(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    // Only the first ten characters give the day, with no time zone conversion:
    // "2024-03-05T23:30:00Z" stays 5 March wherever the device is.
    QDate day = QDate::fromString(trimmed.left(10), Qt::ISODate);
    if (!day.isValid()) {
        return std::nullopt;
    }
    // Anything after the day must complete a valid date-time, so "2024-03-05abc" is refused
    // instead of being read as 5 March.
    if (trimmed.size() > 10 && !QDateTime::fromString(trimmed, Qt::ISODateWithMs).isValid()) {
        return std::nullopt;
    }
    return day;
}

PlageJours DashboardDateRangeNotifier::build(Ref& ref) {
    clock_ = ref.read(clockProvider);
    hydratation_ = std::make_shared<DashboardRangeRestoration>();
    // Each build starts its own restoration, so a choice noted during an earlier one must not
    // count against it.
    chosenDuringRestoration_ = false;
    // Read back right after creation, so that the default range is there at once. The restoration
    // may outlive this notifier (a build waiting for it holds it): the call then only lets the
    // waiting build go on.
    const std::weak_ptr<void> alive = retain();
    const std::weak_ptr<DashboardRangeRestoration> restoration = hydratation_;
    // The restoration is the context object, so Qt drops the queued call if it is destroyed first.
    // The captured pointers are weak, so the pending call keeps nothing alive by itself.
    QMetaObject::invokeMethod(
        hydratation_.get(),
        [this, alive, restoration] {
            // The lambda holds a bare this, so alive is tested before any member is touched.
            if (alive.expired()) {
                if (const auto waiting = restoration.lock()) {
                    waiting->markFinished();
                }
                return;
            }
            hydrate();
        },
        Qt::QueuedConnection);
    return plageDuPresetDashboard(PresetPlage::aujourdHui, clock_->now());
}

void DashboardDateRangeNotifier::hydrate() {
    if (!mounted()) {
        return;
    }
    // Keeps the object alive and makes sure that the restoration this call began with is the one
    // marked finished, even if hydratation_ is replaced meanwhile.
    const std::shared_ptr<DashboardRangeRestoration> restoration = hydratation_;
    try {
        store_ = ref().read(preferenceStoreProvider);
        const QDateTime now = clock_->now();
        std::optional<PlageJours> restored;
        const std::optional<QString> presetName = lireChaineDashboard(*store_, kPresetKey);
        // The preset goes before the two days and is worked out afresh: "today" chosen on Monday
        // gives Tuesday when read back on Tuesday, though the stored days still say Monday.
        if (const auto preset = presetName ? presetPlageFromValueName(*presetName) : std::nullopt) {
            restored = plageDuPresetDashboard(*preset, now);
        } else {
            const auto from = parseDashboardStoredDay(lireChaineDashboard(*store_, kFromKey));
            const auto to = parseDashboardStoredDay(lireChaineDashboard(*store_, kToKey));
            // With either day missing or unparsable, the default range stays and nothing more is
            // logged here.
            if (from && to) {
                if (*from > *to) {
                    ErrorReporter::log(
                        kRangeLogName + QStringLiteral(": plage persistee incoherente (from > to)"),
                        log_names::kTavik);
                } else if (jourDashboardPlausible(*from, now) && jourDashboardPlausible(*to, now)) {
                    restored = PlageJours{*from, *to};
                } else {
                    ErrorReporter::log(
                        kRangeLogName + QStringLiteral(": plage persistee hors fenetre plausible"),
                        log_names::kTavik);
                }
            }
        }
        // The user's own choice, made while this was being read, is the newer one.
        if (restored && !chosenDuringRestoration_) {
            publier(*restored);
        }
    } catch (...) {
        ErrorReporter::log(kRangeLogName + QStringLiteral(": restauration depuis les preferences impossible"),
                           log_names::kTavik, std::current_exception());
    }
    // Reached after a caught failure as well as after success, so a build waiting for the signal
    // goes on with the default range when the preferences cannot be read.
    restoration->markFinished();
}

void DashboardDateRangeNotifier::publier(const PlageJours& range) {
    // An unchanged range is not set again, so restoring "today" over the default of today
    // publishes nothing.
    if (mounted() && state() != range) {
        setState(range);
    }
}

void DashboardDateRangeNotifier::set(PlageJours range) {
    if (!mounted()) {
        return;
    }
    if (hydratation_ && !hydratation_->isFinished()) {
        chosenDuringRestoration_ = true;
    }
    const PlageJours days{range.premier, range.dernier};
    const QDateTime now = clock_->now();
    const std::optional<PresetPlage> preset =
        detectePreset(days.premier, days.dernier, now, ConventionJournee::commerciale6h);
    // Published before the writes, so a storage failure is only logged and the chosen range stays
    // in use for this session.
    publier(days);
    try {
        // A choice may come before hydrate has run, when store_ is still empty.
        if (!store_) {
            store_ = ref().read(preferenceStoreProvider);
        }
        // The days are written even when a preset matches: hydrate falls back on them if the
        // preset name is not recognised.
        store_->setString(kFromKey, dashboardDayText(days.premier));
        store_->setString(kToKey, dashboardDayText(days.dernier));
        if (preset) {
            store_->setString(kPresetKey, valueName(*preset));
        } else {
            // A preset left over from an earlier choice would win over the two days at the next
            // start, since hydrate looks at it first.
            store_->remove(kPresetKey);
        }
    } catch (...) {
        ErrorReporter::log(kRangeLogName + QStringLiteral(": enregistrement dans les preferences impossible"),
                           log_names::kTavik, std::current_exception());
    }
}

const NotifierProvider<DashboardDateRangeNotifier> dashboardDateRangeProvider{"dashboardDateRangeProvider"};

const FutureProvider<PlageJours> plageDashboardPreteProvider{
    "plageDashboardPreteProvider", [](Ref& ref) -> QCoro::Task<PlageJours> {
        const PlageJours range = ref.watch(dashboardDateRangeProvider);
        // Held as a shared pointer across the wait, so the signal's sender outlives the suspension
        // even if the notifier goes away.
        const std::shared_ptr<DashboardRangeRestoration> restoration =
            ref.notifier(dashboardDateRangeProvider).hydratation();
        // The signal is emitted only once, so waiting for it after the fact would never end; the
        // flag has to be tested first.
        if (restoration && !restoration->isFinished()) {
            co_await qCoro(restoration.get(), &DashboardRangeRestoration::finished);
        }
        co_return range;
    }};

const StateProvider<QString> dashboardGranularityProvider{"dashboardGranularityProvider", AutoDispose,
                                                          [](Ref&) { return QStringLiteral("auto"); }};

}  // namespace tavik::dashboard
