#pragma once

#include "features/admin/models/admin_lead.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include "features/admin/widgets/admin_result_slot.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::admin {

// The contact requests left on the public site, 25 a page: by status and period of reception, a
// table on desktop widths or cards below; a tap opens the request's sheet.
class AdminProspectsPage : public QWidget {
    Q_OBJECT
  public:
    explicit AdminProspectsPage(Scope scope, QWidget* parent = nullptr);

    const AdminLeadsFilter& filter() const { return filter_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setFilter(AdminLeadsFilter filter);
    void watch();
    void show(const AsyncValue<AdminLeadListResponse>& value);
    void showRows(const AdminLeadListResponse& page);
    void choisirPeriode();
    void open(const AdminLeadRow& lead);
    void placeFilters();

    Scope scope_;
    AdminLeadsFilter filter_;
    QWidget* filtersCard_;
    KitDropDown* statut_;
    QWidget* periode_;
    QLabel* periodeText_;
    QPushButton* effacer_;
    AdminResultSlot result_;
    ProviderSubscription subscription_;
    std::optional<AdminLeadListResponse> shown_;
    bool shownDesktop_ = false;
    std::optional<bool> filtersDesktop_;
};

}  // namespace tavik::admin
