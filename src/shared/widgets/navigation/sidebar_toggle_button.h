#pragma once

#include "shared/components/kit_icon.h"

#include <QAbstractButton>

namespace tavik {

// A 40 px square button of a sidebar's header (the staff's and the publisher's), with 14 px
// corners, a thin border when asked and the icon in the secondary text colour.
class SidebarToggleButton : public QAbstractButton {
    Q_OBJECT
  public:
    SidebarToggleButton(KitIcon icon, int iconSize, bool bordered, const QString& toolTip,
                        QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    int iconSize_;
    bool bordered_;
};

}  // namespace tavik
