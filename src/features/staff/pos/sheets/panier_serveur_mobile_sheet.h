#pragma once

#include "core/models/order_preview.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik::pos {

class PosCartLinesView;

// The phone till's cart, a sheet from the bottom: "Commande", the place, the lines with their
// controls, the total, "Encaisser maintenant" and "Envoyer en préparation" (offline, "Encaisser
// maintenant et servir", as the desktop cart). It closes itself once the order is sent or its
// payment opens.
class PanierServeurMobileSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 750;

    explicit PanierServeurMobileSheet(Scope scope, QWidget* parent = nullptr);

    PosCartLinesView* lines() const { return lines_; }
    QSize sizeHint() const override;

  private:
    void showPreview(const OrderPreview& preview);
    void encaisser();
    void emptyCart();
    void sendToPreparation();

    Scope scope_;
    QLabel* chip_;
    QPushButton* bin_;
    QStackedWidget* stack_;
    PosCartLinesView* lines_;
    QLabel* total_;
};

QCoro::Task<> showPanierServeurMobileSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
