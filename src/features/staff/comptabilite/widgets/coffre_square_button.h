#pragma once

// A bordered square icon control of the vault (the import control, the rows' menu): the icon in
// the muted text colour, a soft fill under the pointer, faded when disabled.

#include "shared/components/kit_icon.h"

#include <QToolButton>

namespace tavik::comptabilite {

class CoffreSquareButton : public QToolButton {
    Q_OBJECT
  public:
    CoffreSquareButton(KitIcon icon, const QString& toolTip, int side, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {side_, side_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    int side_;
};

}  // namespace tavik::comptabilite
