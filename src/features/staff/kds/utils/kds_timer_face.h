#pragma once

// What a launched kitchen line's countdown shows at a given time: the ring's colour and share,
// the centre label and the caption. Colours are named by their role; the theme gives each one.

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::kds {

// Ready (green), running (blue), under a minute left (orange), under 30 s (red), the plain label.
enum class KdsTimerTone { ready, running, soon, late, label };

struct KdsTimerFace {
    // False: nothing is drawn (no readable launch time, or no cooking time).
    bool shown = false;
    bool done = false;
    qint64 elapsed = 0;
    qint64 remaining = 0;
    // The share of the ring drawn: the part of the cooking time still to run (full when done).
    double ringShare = 0;
    KdsTimerTone ringTone = KdsTimerTone::running;
    KdsTimerTone labelTone = KdsTimerTone::label;
    // "✓", or the remaining time ("1m05").
    QString label;
    // "PRÊT" or "CUISSON".
    QString caption;
};

KdsTimerFace kdsTimerFace(const std::optional<QDateTime>& launchedAt, qint64 tempsCuisson,
                          const QDateTime& now);

// A number of seconds as the timer writes it: "0s", "45s", "2m", "2m05".
QString formatKdsTime(qint64 seconds);

// The line's launch time read leniently; none when it is not a date-time.
std::optional<QDateTime> parseKdsLaunchTime(const QString& launchedAt);

}  // namespace tavik::kds
