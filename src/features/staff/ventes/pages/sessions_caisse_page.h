#pragma once

#include "core/models/session_caisse.h"
#include "platform/state/async_value.h"
#include "shared/widgets/sales_list_page.h"

#include <optional>

class QVBoxLayout;

namespace tavik::ventes {

// The history of the current restaurant's cash sessions, fifty at a time, filtered by status and
// by the day of opening. A row opens the session above the list.
class SessionsCaissePage : public SalesListPage {
    Q_OBJECT
  public:
    explicit SessionsCaissePage(Scope scope, QWidget* parent = nullptr);

  protected:
    void render() override;

  private:
    void show(const AsyncValue<SessionCaisseListResponse>& value, bool relayout);
    void showStatusChips();
    void openSession(const QString& id);

    QVBoxLayout* chipsHolder_;
    std::optional<AsyncValue<SessionCaisseListResponse>> value_;
};

}  // namespace tavik::ventes
