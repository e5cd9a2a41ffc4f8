#pragma once

// A square tile in the brand gradient holding one icon: the mark beside a customer sheet's or a
// loyalty form's title. Its look names the side, the corners, the icon's size and its colour role;
// with a fill role instead of the gradient and as a disc, the customer display's round marks
// (the payment's means, the thanks' tick).

#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"

#include <QWidget>

#include <optional>

namespace tavik {

struct KitIconTileLook {
    int side = 40;
    double radius = 12;
    int iconSize = 20;
    QColor AppColors::*iconColor = &AppColors::white;
    std::optional<QColor AppColors::*> fill;  // none: the brand gradient
    bool disc = false;                        // a circle of `side`, the radius unused
};

class KitIconTile : public QWidget {
    Q_OBJECT
  public:
    KitIconTile(KitIcon icon, const KitIconTileLook& look, QWidget* parent = nullptr);

    KitIcon icon() const { return icon_; }
    void setIcon(KitIcon icon);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    KitIconTileLook look_;
};

}  // namespace tavik
