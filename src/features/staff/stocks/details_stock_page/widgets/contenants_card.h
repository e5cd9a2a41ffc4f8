#pragma once

// The containers of an article on its detail page: each with its capacity and default badge,
// added, edited and deleted by those who manage stock.

#include "core/models/inventory_item.h"
#include "features/staff/stocks/details_stock_page/widgets/details_card.h"
#include "features/staff/stocks/models/inventory_container_type.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <functional>

class QLabel;

namespace tavik::stocks {

// One container: name (with "PAR DÉFAUT"), "Contenance : 6.0 u"; with `onEdit`, a tap edits it and
// a bin deletes it.
class ContenantRow : public QWidget {
    Q_OBJECT
  public:
    ContenantRow(const InventoryContainerType& contenant, const QString& unite, std::function<void()> onEdit,
                 std::function<void()> onDelete, QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void()> onEdit_;
};

class ContenantsCard : public DetailsCard {
    Q_OBJECT
  public:
    ContenantsCard(Scope scope, QString itemId, QString unite, InventoryItem article,
                   QWidget* parent = nullptr);
    // The article as reloaded after an edit: its unit shows in the header and the rows.
    void setArticle(const InventoryItem& article);

  private:
    void show(const AsyncValue<QList<InventoryContainerType>>& value);
    void openModal(std::optional<InventoryContainerType> editing);
    void remove(const InventoryContainerType& contenant);

    Scope scope_;
    QString itemId_;
    QString unite_;
    QLabel* uniteLine_ = nullptr;
    InventoryItem article_;
    bool manage_;
    QVBoxLayout* body_;
};

}  // namespace tavik::stocks
