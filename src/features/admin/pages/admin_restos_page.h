#pragma once

#include "features/admin/models/admin_resto_row.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include "features/admin/widgets/admin_result_slot.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class ListSearchField;
}

namespace tavik::admin {

// Every client restaurant, 25 a page: a search (350 ms after the last keystroke, from the first
// page), a table on desktop widths or cards below, the range and the page buttons. A click opens
// the restaurant above the list, which keeps its search and page.
class AdminRestosPage : public QWidget {
    Q_OBJECT
  public:
    explicit AdminRestosPage(Scope scope, QWidget* parent = nullptr);

    const AdminRestosFilter& filter() const { return filter_; }
    ListSearchField* searchField() const { return search_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setFilter(AdminRestosFilter filter);
    void watch();
    void show(const AsyncValue<AdminRestoListResponse>& value);
    void showRows(const AdminRestoListResponse& page);
    void open(const QString& id);

    Scope scope_;
    AdminRestosFilter filter_;
    ListSearchField* search_;
    AdminResultSlot result_;
    ProviderSubscription subscription_;
    std::optional<AdminRestoListResponse> shown_;
    bool shownDesktop_ = false;
};

}  // namespace tavik::admin
