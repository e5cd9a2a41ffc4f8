#pragma once

#include <QFrame>

#include "theme/app_colors.h"

namespace tavik {

// A line between two parts of a screen: `thickness` pixels of a palette colour (the divider's by
// default, or another role such as `border`), across the width, or down the height when vertical.
// It paints itself in the theme in force, with no style sheet of its own.
class KitDivider : public QFrame {
  public:
    explicit KitDivider(QWidget* parent = nullptr, QColor AppColors::*role = &AppColors::divider,
                        int thickness = 1, Qt::Orientation orientation = Qt::Horizontal);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor AppColors::*role_;
};

}  // namespace tavik
