#pragma once

#include "features/admin/models/admin_outbox.h"
#include "platform/state/scope.h"

#include <QWidget>

class QLabel;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::admin {

// One queued accounting item in full: the cause, its dates and attempts, and its technical
// references with the payload written out; "Relancer" retries it and closes the sheet.
class AdminOutboxEntrySheet : public QWidget {
    Q_OBJECT
  public:
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  public:
    static constexpr int kWidth = 560;

    AdminOutboxEntrySheet(Scope scope, AdminOutboxEntry entry, bool phone, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }
    QLabel* references() const { return references_; }

  private:
    Scope scope_;
    AdminOutboxEntry entry_;
    TavikSheetFooter* footer_;
    QLabel* references_;
    bool phone_ = false;
};

// Retries an item from a card or the sheet and says how it went: "Écriture générée", "Toujours en
// échec" with its new cause, or "Relance impossible". Nothing shows once `context` is gone.
QCoro::Task<> relancerEcriture(QWidget* context, Scope scope, QString id);

}  // namespace tavik::admin
