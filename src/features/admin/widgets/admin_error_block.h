#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tavik::admin {

// A failed load in the back office: the error icon and the message (by default "Impossible de
// charger les données.") on the pale error background; "Réessayer" only with an action.
class AdminErrorBlock : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kDefaultMessage = QStringLiteral("Impossible de charger les données.");

    explicit AdminErrorBlock(std::function<void()> onRetry, const QString& message = kDefaultMessage,
                             QWidget* parent = nullptr);

    QLabel* message() const { return message_; }
    // None without an action.
    QPushButton* retryButton() const { return retry_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* message_;
    QPushButton* retry_ = nullptr;
};

}  // namespace tavik::admin
