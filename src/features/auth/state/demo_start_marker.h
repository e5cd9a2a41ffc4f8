#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace tavik::auth {

// Whether the demo back-end the program was started against is still being built. The start
// script (scripts/run-app) shows the sign-in window before the demo is built, and names in
// TAVIK_DEMO_STARTING a file that stands while it builds and goes once the demo answers, or that
// reads "failed" when it could not start; without the variable the server is taken as ready.
class DemoStartMarker : public QObject {
    Q_OBJECT
  public:
    enum class Stage { ready, building, failed };

    // Watches `path` (empty: nothing to wait for).
    explicit DemoStartMarker(QString path, QObject* parent = nullptr);
    // The marker the environment names.
    static QString pathFromEnvironment();

    Stage stage() const { return stage_; }

  Q_SIGNALS:
    void stageChanged(Stage stage);

  private:
    void read();

    QString path_;
    QFileSystemWatcher* watcher_ = nullptr;
    Stage stage_ = Stage::ready;
};

}  // namespace tavik::auth
