#pragma once

#include <QApplication>

namespace tavik {

// The application object. An exception that an event handler lets escape is reported as uncaught
// (logged and, when crash reporting is on, captured) instead of crossing Qt's event loop, and the
// event counts as not handled.
class TavikApplication : public QApplication {
    Q_OBJECT

  public:
    TavikApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tavik
