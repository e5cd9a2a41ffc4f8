#pragma once

// Stands where an action needs the right to charge a card: "Réservé au gérant".

#include <QWidget>

namespace tavik::reservations {

class ReserveAuGerantHint : public QWidget {
    Q_OBJECT
  public:
    explicit ReserveAuGerantHint(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::reservations
