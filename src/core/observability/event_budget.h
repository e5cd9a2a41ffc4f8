#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tavik {

class Clock;

// One rate limit: `limit` events per `period`, also the bucket's capacity.
struct BudgetStage {
    int limit = 0;
    std::chrono::seconds period{0};

    double periodSeconds() const { return static_cast<double>(period.count()); }
};

// How many crash reports may leave: each fault (budget key) a burst of 3 refilling 3 an hour and
// at most 6 a day; the whole application a burst of 30 refilling 30 a day, of which the last 10
// go only to faults not reported during the past day; events without a signed-in identity
// sampled at 10 %. One budget per run, never saved.
class EventBudget {
  public:
    static constexpr int kNewKeyReserve = 10;
    static constexpr double kAnonymousSampleRate = 0.1;
    static constexpr int kMaxKeys = 500;
    static constexpr double kIdleSeconds = 86'400;
    static const QList<BudgetStage>& perKeyStages();
    static const QList<BudgetStage>& globalStages();

    // `clock` gives the monotonic reading (it must outlive the budget); `random` a uniform draw
    // in [0, 1). Defaults: the system clock and Qt's global generator.
    explicit EventBudget(const Clock* clock = nullptr, std::function<double()> random = {});

    // Whether an event of `key` may be sent; consumes budget when it answers true. A refusal is
    // counted, and the first refusal an hour or more after the previous count line writes a new one.
    bool allow(const QString& key, bool anonymous);

    qint64 droppedTotal() const { return droppedTotal_; }
    qint64 droppedSinceReport() const { return droppedSinceReport_; }
    qsizetype keyCount() const { return keys_.size(); }
    bool hasKey(const QString& key) const { return keys_.contains(key); }
    // Tokens left in the global bucket after a refill at the current reading.
    double globalTokens();

  private:
    struct Bucket {
        double tokens = 0;
        double lastRefill = 0;
    };
    struct KeyState {
        QList<Bucket> buckets;
        double lastSeen = 0;
        std::optional<double> lastAllowed;
    };

    double seconds() const;
    static void refill(Bucket& bucket, const BudgetStage& stage, double t);
    void prune(double t);
    void countDrop(double t);

    const Clock* clock_;
    std::function<double()> random_;
    std::chrono::milliseconds origin_;
    QHash<QString, KeyState> keys_;
    QList<Bucket> global_;
    qint64 droppedTotal_ = 0;
    qint64 droppedSinceReport_ = 0;
    double lastReport_ = 0;
};

}  // namespace tavik
