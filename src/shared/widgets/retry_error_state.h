#pragma once

// A failed load in place of what it should have shown: an error icon, the message centred under
// it and a filled "Réessayer" button with a refresh icon that runs the retry.

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik {

class RetryErrorState : public QWidget {
    Q_OBJECT
  public:
    RetryErrorState(const QString& message, std::function<void()> retry, QWidget* parent = nullptr);

    QLabel* message() const { return message_; }

  private:
    QLabel* message_;
};

}  // namespace tavik
