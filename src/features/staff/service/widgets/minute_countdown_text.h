#pragma once

// A text that counts down to a moment in minutes: "2 min", then "1 min" through the last minute,
// then "maintenant". It holds one one-shot timer, woken when a whole number of minutes remains
// and every second in the last minute, and none once it reads "maintenant".
//
//   auto* eta = new MinuteCountdownText(clock, this);
//   eta->setSeconds(run.etaSeconds.value_or(0));   // the same value again lets it run on

#include <QDateTime>
#include <QLabel>

#include <memory>
#include <optional>

namespace tavik {
class Clock;
class Timer;
}  // namespace tavik

namespace tavik::service {

class MinuteCountdownText : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 15;

    MinuteCountdownText(std::shared_ptr<Clock> clock, QWidget* parent = nullptr,
                        QString underMinuteLabel = QStringLiteral("1 min"),
                        QString nowLabel = QStringLiteral("maintenant"));

    // Starts counting `seconds` from now (or to `endAt` when given), unless the countdown already
    // counts that same value.
    void setSeconds(qint64 seconds, std::optional<QDateTime> endAt = std::nullopt);
    qint64 remainingSeconds() const { return remainingSeconds_; }
    bool waiting() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  private:
    void reset(const QDateTime& endAt);
    void tick();
    void scheduleNextTick();
    qint64 secondsLeft() const;

    std::shared_ptr<Clock> clock_;
    QString underMinuteLabel_;
    QString nowLabel_;
    std::optional<qint64> seconds_;
    QDateTime endAt_;
    qint64 remainingSeconds_ = 0;
    Timer* timer_ = nullptr;
};

}  // namespace tavik::service
