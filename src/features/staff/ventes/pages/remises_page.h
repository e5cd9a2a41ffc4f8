#pragma once

#include "features/staff/ventes/models/remise.h"
#include "platform/state/async_value.h"
#include "shared/widgets/sales_list_page.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik {
class KitFilterChips;
class ListSearchField;
}  // namespace tavik

namespace tavik::ventes {

// The discounts given in the current restaurant, fifty at a time, with a period, a search and a
// filter by usage. A row opens the discount's details; a discount not used yet is deleted at once
// from its row; "Créer une remise" opens the creation on an order and reads the list again after.
class RemisesPage : public SalesListPage {
    Q_OBJECT
  public:
    explicit RemisesPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    const std::optional<QString>& deletingId() const { return deletingId_; }

  protected:
    void render() override;

  private:
    void show(const AsyncValue<RemiseListResponse>& value, bool relayout);
    void openRemiseDetail(const Remise& remise);
    void openCreateRemise();
    void deleteRemise(const Remise& remise);
    QCoro::Task<> runDeletion(Remise remise);

    QWidget* dataParts_;
    KitFilterChips* chips_;
    ListSearchField* search_;
    std::optional<AsyncValue<RemiseListResponse>> value_;
    std::optional<QString> deletingId_;
};

}  // namespace tavik::ventes
