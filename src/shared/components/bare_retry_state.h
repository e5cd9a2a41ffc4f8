#pragma once

#include <QWidget>

#include <functional>

namespace tavik {

// An error icon, the message and "Réessayer", centred; the button runs `retry`. The bare variant
// of RetryErrorState (shared/widgets) that the establishment's and the reservation settings'
// pages show: no margins of its own, a larger message, no icon on the button.
class BareRetryState : public QWidget {
    Q_OBJECT
  public:
    BareRetryState(const QString& message, std::function<void()> retry, QWidget* parent = nullptr);
};

}  // namespace tavik
