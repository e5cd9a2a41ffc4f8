#pragma once

#include "features/staff/pos/models/past_order.h"
#include "platform/state/state.h"
#include "shared/widgets/order_pick_sheet_frame.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitButton;
struct AppColors;
}  // namespace tavik

namespace tavik::pos {

// The restaurant's recent orders, open and closed, 15 at a time ("Charger plus"), narrowed on the
// device to open or closed ones; a card closes the sheet with its order.
class PastOrdersSheet : public OrderPickSheetFrame {
    Q_OBJECT
  public:
    PastOrdersSheet(Scope scope, QString restoId, QWidget* parent = nullptr);

    QPushButton* loadMoreButton() const { return loadMore_; }

  private:
    void showState();
    void loadMore();

    Scope scope_;
    QString restoId_;
    QList<KitButton*> filters_;
    QVBoxLayout* cards_;
    QPushButton* loadMore_;
};

// "Commande #57 • Table 12".
QString pastOrderTitle(const PastOrder& order);
// The badge "OUVERTE" or "FERMEE" of an order, in its colours: a lone badge carries the rules
// itself (a sheet of its own).
void showPastOrderStatus(QLabel* badge, const PastOrder& order);
// The badges' rules under `selector`, in the colours of their "open" property.
QString pastOrderStatusRules(const QString& selector, const AppColors& c);
// "12,50 €", or "- €" for an amount of 0 or less.
QString pastOrderAmount(const PastOrder& order);

QCoro::Task<std::optional<PastOrder>> showPastOrdersPicker(QWidget* context, Scope scope, QString restoId);

}  // namespace tavik::pos
