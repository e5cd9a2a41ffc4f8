#pragma once

#include "shared/components/kit_icon.h"

#include <QAbstractButton>

namespace tavik {

// A choice among a few, as a rounded chip holding an icon and its label: outlined on the surface,
// or tinted with a primary border and icon when it is the chosen one. Checkable; the owner keeps
// one chip checked in a group. The label is drawn as given ("&" shows as "&").
class IconChoiceChip : public QAbstractButton {
    Q_OBJECT
  public:
    IconChoiceChip(KitIcon icon, const QString& label, QWidget* parent = nullptr);

    KitIcon icon() const { return icon_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
};

}  // namespace tavik
