#pragma once

// Receives QGuiApplication::applicationStateChanged by its signature, so that the logic layer does
// not link QtGui. Private to app_lifecycle.cpp.

#include <QObject>

#include <functional>

namespace tavik {

class AppLifecycleRelay final : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<void(int state)>;
    explicit AppLifecycleRelay(Handler handler) : handler_(std::move(handler)) {}

  public Q_SLOTS:
    void onApplicationStateChanged(Qt::ApplicationState state) { handler_(static_cast<int>(state)); }

  private:
    Handler handler_;
};

}  // namespace tavik
