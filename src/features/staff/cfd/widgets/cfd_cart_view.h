#pragma once

#include "features/staff/cfd/models/cfd_snapshot.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik {
class ScaleDownLabel;
}

namespace tavik::cfd {

// The cart being rung up: its lines in the order received, and its total in very large type.
class CfdCartView : public QWidget {
    Q_OBJECT
  public:
    explicit CfdCartView(QWidget* parent = nullptr);

    void setData(const CfdCartData& data);

  private:
    QWidget* lines_;
    QVBoxLayout* linesColumn_;
    ScaleDownLabel* total_;
};

}  // namespace tavik::cfd
