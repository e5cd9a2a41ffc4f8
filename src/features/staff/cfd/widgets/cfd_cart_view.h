#pragma once

#include "features/staff/cfd/models/cfd_snapshot.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik {
class LazyColumn;
class ScaleDownLabel;
}  // namespace tavik

namespace tavik::cfd {

// The cart being rung up: its lines in the order received, and its total in very large type. The
// lines are built as they come into view, and a new snapshot keeps those that did not change.
class CfdCartView : public QWidget {
    Q_OBJECT
  public:
    explicit CfdCartView(QWidget* parent = nullptr);

    void setData(const CfdCartData& data);

  private:
    QWidget* lines_;
    LazyColumn* rows_;
    ScaleDownLabel* total_;
};

}  // namespace tavik::cfd
