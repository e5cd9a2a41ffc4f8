#pragma once

#include "features/staff/cfd/models/cfd_snapshot.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavik {
class ScaleDownLabel;
}

namespace tavik::cfd {

// The bill of a table as it is being settled: one card per customer with the lines chosen for the
// payment highlighted, and what is selected, paid and left to pay.
class CfdBillView : public QWidget {
    Q_OBJECT
  public:
    explicit CfdBillView(QWidget* parent = nullptr);

    void setData(const CfdBillData& data);

  private:
    QWidget* sections_;
    QVBoxLayout* sectionsColumn_;
    QWidget* summary_;
};

// The summary under the bill: "Déjà payé" when something was paid, the highlighted box with the
// selection (or what is left to pay), and what is left to pay under a selection.
class CfdBillSummary : public QWidget {
    Q_OBJECT
  public:
    explicit CfdBillSummary(const CfdBillData& data, QWidget* parent = nullptr);
};

}  // namespace tavik::cfd
