#pragma once

#include "features/staff/ventes/models/remboursement.h"
#include "platform/state/async_value.h"
#include "shared/widgets/sales_list_page.h"

#include <optional>

namespace tavik {
class ListSearchField;
}  // namespace tavik

namespace tavik::ventes {

// The refunds of the current restaurant over a period, fifty at a time, with a search. Read only:
// refunds are made from the table bill.
class RemboursementsPage : public SalesListPage {
    Q_OBJECT
  public:
    explicit RemboursementsPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }

  protected:
    void render() override;

  private:
    void show(const AsyncValue<RemboursementListResponse>& value, bool relayout);

    ListSearchField* search_;
    std::optional<AsyncValue<RemboursementListResponse>> value_;
};

}  // namespace tavik::ventes
