#pragma once

// The small bold pills of the stock-take screens: a text in one colour on a rounded box of the
// same colour at 12 % (the status of a count, the difference of a line). A change of text or
// colour repaints this pill only.

#include "features/staff/stocks/models/stock_inventory_count.h"

#include <QColor>
#include <QLabel>

namespace tavik::stocks {

class InventaireTintPill : public QLabel {
    Q_OBJECT
  public:
    explicit InventaireTintPill(QWidget* parent = nullptr);

    void setTone(const QString& text, const QColor& colour);
    const QColor& colour() const { return colour_; }

    // "Validé" in the success colour, else "En cours" in the warning colour.
    void showStatut(InventoryCountStatut statut);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

}  // namespace tavik::stocks
