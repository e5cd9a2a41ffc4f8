#pragma once

// One movement of the movements list, and the valued totals cards above it.

#include "features/staff/stocks/models/stock_movement.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik::stocks {

// The type's tile, the article and its type (with the motive), then the value, the containers,
// the signed quantity and the time. On a phone the tile, containers and time are left out.
class MouvementStockRow : public QWidget {
    Q_OBJECT
  public:
    MouvementStockRow(const StockMovement& movement, bool mobile, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// "5.0caisse": the count in its plain decimal form, then the container's name; each part empty
// when absent.
QString movementContainersText(const StockMovement& movement);
// "-2,5kg".
QString movementQuantityText(const StockMovement& movement);

// A totals card: its label in capitals, the amount (a decimal text; unreadable shows 0,00 €), an
// optional note, and the period's days under it.
class MouvementsStockStatCard : public QWidget {
    Q_OBJECT
  public:
    MouvementsStockStatCard(const QString& label, const QString& amount, const std::optional<QString>& note,
                            const std::optional<QDateTime>& start, const std::optional<QDateTime>& end,
                            bool mobile, QWidget* parent = nullptr);

    QLabel* amountLabel() const { return amount_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* amount_;
};

}  // namespace tavik::stocks
