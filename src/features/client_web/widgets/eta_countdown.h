#pragma once

// The estimated wait of one line being prepared, counted down second by second: "Temps estimé",
// the time left ("1m35", "45s") and a bar filled at the share already waited; from 30 seconds
// down, "Servi dans un instant". It paints its texts (a tracking page holds one per line) and
// ticks on the application's clock, so that tests move it with the fake clock.
//
//   auto* eta = new EtaCountdown(scope.read(clockProvider), line.serviceTpsEstimation, card);
//   eta->setSeconds(newEstimate);  // the same value keeps the running countdown

#include <QStringList>
#include <QWidget>

#include <memory>

namespace tavik {
class Clock;
class Timer;
}  // namespace tavik

namespace tavik::client_web {

class EtaCountdown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList shownTexts READ shownTexts)
  public:
    // At or below this many seconds the time gives way to the almost-ready text.
    static constexpr qint64 kAlmostReadySeconds = 30;

    EtaCountdown(std::shared_ptr<Clock> clock, qint64 seconds, QWidget* parent = nullptr);

    // A new estimate restarts the countdown from it; the same one changes nothing.
    void setSeconds(qint64 seconds);
    qint64 initialSeconds() const { return initial_; }
    qint64 remainingSeconds() const { return remaining_; }
    bool isRunning() const;

    // "0s" below one second, "45s" under a minute, "3m" on whole minutes, "3m05" otherwise.
    static QString formatTime(qint64 seconds);
    // The share of the initial time already waited, within 0..1; 0 when the initial is below 1.
    static double elapsedShare(qint64 initial, qint64 remaining);

    QStringList shownTexts() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void startTimer();
    void tick();
    void retranslate();

    std::shared_ptr<Clock> clock_;
    Timer* timer_ = nullptr;
    qint64 initial_ = 0;
    qint64 remaining_ = 0;
    QString estimatedLabel_;
    QString almostReadyLabel_;
};

}  // namespace tavik::client_web
