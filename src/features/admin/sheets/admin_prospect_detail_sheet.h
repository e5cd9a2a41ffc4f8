#pragma once

#include "features/admin/models/admin_lead.h"
#include "platform/state/scope.h"

#include <QWidget>

class QPushButton;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::admin {

// One prospect in full: contact, establishment, message and how it was handled; marks it handled
// or back to handle, and lets a super-administrator erase it for good (after a confirmation).
class AdminProspectDetailSheet : public QWidget {
    Q_OBJECT
  public:
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  public:
    static constexpr int kWidth = 560;

    AdminProspectDetailSheet(Scope scope, AdminLeadRow lead, bool phone, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }
    // None unless the user is a super-administrator.
    QPushButton* eraseButton() const { return erase_; }

  private:
    void basculerStatut();
    void supprimer();

    Scope scope_;
    AdminLeadRow lead_;
    TavikSheetFooter* footer_;
    QPushButton* erase_ = nullptr;
    bool phone_ = false;
};

}  // namespace tavik::admin
