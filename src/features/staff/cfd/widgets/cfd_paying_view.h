#pragma once

#include "features/staff/cfd/models/cfd_snapshot.h"

#include <QWidget>

class QLabel;

namespace tavik {
class KitIconTile;
class ScaleDownLabel;
}  // namespace tavik

namespace tavik::cfd {

// A payment under way: the method's icon, the amount in huge type, the method and what to do.
class CfdPayingView : public QWidget {
    Q_OBJECT
  public:
    explicit CfdPayingView(QWidget* parent = nullptr);

    void setData(const CfdPayingData& data);

  private:
    KitIconTile* badge_;
    ScaleDownLabel* amount_;
    QLabel* method_;
    QLabel* hint_;
};

}  // namespace tavik::cfd
