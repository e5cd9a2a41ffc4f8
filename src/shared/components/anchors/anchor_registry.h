#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tavik {

// The application's one map from a section's anchor id to the marker at its head. One marker per
// id: the last one registered wins, and removing either of two markers of one id removes the entry.
class AnchorRegistry {
  public:
    static QWidget* registerAnchor(const QString& id, QWidget* marker);
    static void unregisterAnchor(const QString& id);
    // The marker of that id, or null (also when it has gone).
    static QWidget* of(const QString& id);

  private:
    static QHash<QString, QPointer<QWidget>>& map();
};

// An empty marker of no size placed just above a section heading. It enters the registry one turn
// of the event loop after it is created (a marker gone by then is never entered) and leaves it
// when destroyed.
class AnchorMarker : public QWidget {
    Q_OBJECT
  public:
    explicit AnchorMarker(QString id, QWidget* parent = nullptr);
    ~AnchorMarker() override;

    const QString& anchorId() const { return id_; }

  private:
    QString id_;
};

// Scrolls every scroll area around the marker of `id` so that the marker is at the top (400 ms,
// ease in and out) and completes when the scroll ends; an unknown id completes at once.
QCoro::Task<> scrollToAnchor(QString id);

}  // namespace tavik
