#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {
class ScaleDownLabel;
}

namespace tavik::cfd {

// Nothing to show: the restaurant's name, when known, above "Bienvenue".
class CfdIdleView : public QWidget {
    Q_OBJECT
  public:
    explicit CfdIdleView(QWidget* parent = nullptr);

    void setRestaurantName(const std::optional<QString>& name);

  private:
    ScaleDownLabel* name_;
    QLabel* welcome_;
};

}  // namespace tavik::cfd
