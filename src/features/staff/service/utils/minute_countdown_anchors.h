#pragma once

// The end moments of the countdowns a list shows, kept across refills of the list: a countdown
// keeps its end while its run keeps the same estimate, and restarts only when the estimate
// changes.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

namespace tavik::service {

class MinuteCountdownAnchors {
  public:
    // The end of the countdown `key`: the one kept when its estimate is still `seconds`,
    // otherwise `now` plus `seconds` (0 when negative), then kept.
    QDateTime endFor(const QString& key, qint64 seconds, const QDateTime& now);
    // Forgets the countdowns no longer shown.
    void keepOnly(const QSet<QString>& keys);
    qsizetype size() const { return anchors_.size(); }

  private:
    struct Anchor {
        qint64 seconds = 0;
        QDateTime endAt;
    };
    QHash<QString, Anchor> anchors_;
};

}  // namespace tavik::service
