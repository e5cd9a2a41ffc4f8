#pragma once

#include "features/staff/ventes/models/ticket_z.h"
#include "platform/state/async_value.h"
#include "shared/widgets/sales_list_page.h"

#include <optional>

namespace tavik {
class ListSearchField;
}  // namespace tavik

namespace tavik::ventes {

// The Z tickets of the current restaurant over a period (the latest 100), searched on the device
// by number, operator and till, with the banner of the sessions closed without their Z ticket and
// a help button. A row opens the Z ticket above the list.
class TicketsZPage : public SalesListPage {
    Q_OBJECT
  public:
    explicit TicketsZPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }

  protected:
    void render() override;

  private:
    void show(const AsyncValue<QList<TicketZListItem>>& value, bool relayout);
    void openTicketZ(const QString& id);

    ListSearchField* search_;
    std::optional<AsyncValue<QList<TicketZListItem>>> value_;
};

}  // namespace tavik::ventes
