#pragma once

// The countdown ring of a launched kitchen line: the cooking time still to run, redrawn on the
// shared one-second tick while the line is shown, measured from the server's launch time.

#include "features/staff/kds/utils/kds_timer_face.h"
#include "platform/state/scope.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace tavik {
class Clock;
}

namespace tavik::kds {

// One ring arc from twelve o'clock, clockwise, stroke only with round ends, inside its box.
class KdsRingPainter {
  public:
    KdsRingPainter(double progress, QColor color, double strokeWidth)
        : progress_(progress), color_(std::move(color)), strokeWidth_(strokeWidth) {}

    void paint(QPainter& painter, const QRectF& box) const;
    // Whether this painter draws something else than `old`.
    bool shouldRepaint(const KdsRingPainter& old) const;
    double progress() const { return progress_; }

  private:
    double progress_;
    QColor color_;
    double strokeWidth_;
};

// The "DM Mono" face, or the system's monospace when it is missing.
QFont kdsMonoFont(double pixelSize, int weight, double letterSpacing);

class KdsItemTimer : public QWidget {
  public:
    KdsItemTimer(Scope scope, double width, double height, QString launchedAt, qint64 tempsCuisson,
                 QWidget* parent = nullptr);

    // New inputs from a rebuilt line: the launch time is read again only when one of them changed.
    void setInputs(const QString& launchedAt, qint64 tempsCuisson);
    // The face as it would be drawn now.
    KdsTimerFace face() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void onTick();

    std::shared_ptr<Clock> clock_;
    double width_;
    double height_;
    QString launchedAt_;
    qint64 tempsCuisson_;
    std::optional<QDateTime> launchedAtTime_;
    KdsTimerFace painted_;
};

}  // namespace tavik::kds
