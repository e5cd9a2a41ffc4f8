#pragma once

#include "features/staff/cfd/models/cfd_snapshot.h"

#include <QWidget>

class QLabel;

namespace tavik {
class ScaleDownLabel;
}

namespace tavik::cfd {

// The payment went through: "Merci !", the amount accepted and, when there is some, the change.
class CfdThanksView : public QWidget {
    Q_OBJECT
  public:
    explicit CfdThanksView(QWidget* parent = nullptr);

    void setData(const CfdThanksData& data);

  private:
    QLabel* accepted_;
    QWidget* changeCard_;
    ScaleDownLabel* change_;
};

}  // namespace tavik::cfd
