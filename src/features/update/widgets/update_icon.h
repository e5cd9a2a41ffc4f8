#pragma once

#include <QWidget>

namespace tavik::update {

// The update symbol: a circular arrow around a downward arrow, in the accent colour.
class UpdateIcon : public QWidget {
    Q_OBJECT

  public:
    explicit UpdateIcon(int size, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::update
