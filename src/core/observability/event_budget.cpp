/*
 * Limits events with token buckets that refill continuously with elapsed time. allow() first
 * samples anonymous events, then refills the buckets of the key and of the whole application, and
 * takes a token from each only when all have room. Times are seconds since construction, read from
 * a monotonic clock. Refusals are counted and now and then logged, and old keys are pruned to
 * bound the table.
 */
#include "core/observability/event_budget.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/time/system_clock.h"

#include <QRandomGenerator>

#include <algorithm>

namespace tavik {
namespace {

// Refills add up fractions, so a token that is due may come out a hair under 1; the comparisons
// allow for that.
constexpr double kTokenEpsilon = 0.000000001;
constexpr double kReportEverySeconds = 3600;

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace

const QList<BudgetStage>& EventBudget::perKeyStages() {
    // Buckets are matched to stages by index, so both lists keep one order. The first stage
    // regains a token every 1200 s, the second every 14 400 s.
    static const QList<BudgetStage> stages{{3, std::chrono::seconds(3600)},
                                           {6, std::chrono::seconds(86'400)}};
    return stages;
}

const QList<BudgetStage>& EventBudget::globalStages() {
    static const QList<BudgetStage> stages{{30, std::chrono::seconds(86'400)}};
    return stages;
}

EventBudget::EventBudget(const Clock* clock, std::function<double()> random)
    : clock_(clock != nullptr ? clock : &systemClock()),
      random_(random ? std::move(random) : [] { return QRandomGenerator::global()->generateDouble(); }),
      origin_(clock_->monotonic()) {
    for (const BudgetStage& stage : globalStages()) {
        global_.append({static_cast<double>(stage.limit), 0});
    }
}

double EventBudget::seconds() const {
    return std::chrono::duration<double>(clock_->monotonic() - origin_).count();
}

void EventBudget::refill(Bucket& bucket, const BudgetStage& stage, double t) {
    if (t > bucket.lastRefill) {
        // An empty bucket of 3 per 3600 s holds 1.5 tokens after 1800 s. The upper clamp keeps a
        // long silence from saving up more than one burst.
        const double refilled = bucket.tokens + (t - bucket.lastRefill) * stage.limit / stage.periodSeconds();
        bucket.tokens = std::clamp(refilled, 0.0, static_cast<double>(stage.limit));
    }
    bucket.lastRefill = t;
}

double EventBudget::globalTokens() {
    const double t = seconds();
    for (qsizetype i = 0; i < global_.size(); ++i) {
        refill(global_[i], globalStages().at(i), t);
    }
    return global_.isEmpty() ? 0 : global_.first().tokens;
}

bool EventBudget::allow(const QString& key, bool anonymous) {
    const double t = seconds();
    // Drawn before the key is looked up, so an event sampled out neither creates a key nor uses a
    // token.
    if (anonymous && random_() >= kAnonymousSampleRate) {
        countDrop(t);
        return false;
    }
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        // Pruning before the insertion keeps the table at kMaxKeys entries or fewer.
        if (keys_.size() >= kMaxKeys) {
            prune(t);
        }
        KeyState state;
        for (const BudgetStage& stage : perKeyStages()) {
            state.buckets.append({static_cast<double>(stage.limit), t});
        }
        state.lastSeen = t;
        it = keys_.insert(key, state);
    }
    KeyState& state = it.value();
    // Updated on refusals too, so a fault that keeps repeating never looks idle.
    state.lastSeen = t;
    for (qsizetype i = 0; i < state.buckets.size(); ++i) {
        refill(state.buckets[i], perKeyStages().at(i), t);
    }
    for (qsizetype i = 0; i < global_.size(); ++i) {
        refill(global_[i], globalStages().at(i), t);
    }
    const bool fresh = !state.lastAllowed || t - *state.lastAllowed >= kIdleSeconds;
    // The cost is a threshold, not the amount taken. With 10.5 global tokens a fresh key passes
    // and leaves 9.5, while a recently allowed key needs 11 and is refused.
    const double cost = fresh ? 1 : 1 + kNewKeyReserve;
    const bool keyHasRoom = std::all_of(state.buckets.cbegin(), state.buckets.cend(),
                                        [](const Bucket& b) { return b.tokens >= 1 - kTokenEpsilon; });
    const bool globalHasRoom = std::all_of(global_.cbegin(), global_.cend(), [cost](const Bucket& b) {
        return b.tokens >= cost - kTokenEpsilon;
    });
    if (!keyHasRoom || !globalHasRoom) {
        countDrop(t);
        return false;
    }
    // Reached only once all buckets have room, so a refusal consumes nothing. The tolerance can
    // leave a count just below zero, which the lower clamp in refill() absorbs.
    for (Bucket& bucket : state.buckets) {
        bucket.tokens -= 1;
    }
    for (Bucket& bucket : global_) {
        bucket.tokens -= 1;
    }
    state.lastAllowed = t;
    return true;
}

void EventBudget::prune(double t) {
    for (auto it = keys_.begin(); it != keys_.end();) {
        // Dropping a key unseen for a day loses nothing: its buckets would be full again and it
        // would count as fresh.
        it = t - it.value().lastSeen >= kIdleSeconds ? keys_.erase(it) : std::next(it);
    }
    if (keys_.size() < kMaxKeys) {
        return;
    }
    QList<QPair<double, QString>> bySeen;
    bySeen.reserve(keys_.size());
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it) {
        bySeen.append({it.value().lastSeen, it.key()});
    }
    std::sort(bySeen.begin(), bySeen.end());
    // Removing half, 250 of 500, spares a sort on each new key. A key removed this way starts
    // again with full buckets if it returns.
    const qsizetype remove = std::max<qsizetype>(1, keys_.size() / 2);
    for (qsizetype i = 0; i < remove; ++i) {
        keys_.remove(bySeen.at(i).second);
    }
}

void EventBudget::countDrop(double t) {
    ++droppedTotal_;
    ++droppedSinceReport_;
    if (t - lastReport_ >= kReportEverySeconds) {
        // Logged without an error, so the line itself cannot cause a report. lastReport_ starts at
        // 0, so refusals in the first hour are only counted.
        ErrorReporter::log(
            QString::number(droppedSinceReport_) +
                u" événement(s) Sentry non envoyé(s) par le plafond ou le tirage depuis une heure "
                u"(total : " +
                QString::number(droppedTotal_) + u" depuis l'ouverture)",
            log_names::kObservability);
        droppedSinceReport_ = 0;
        lastReport_ = t;
    }
}

}  // namespace tavik
