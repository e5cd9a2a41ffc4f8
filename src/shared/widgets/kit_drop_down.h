#pragma once

// The kit's drop-down, for every choice list of the screens. Closed, it never takes the wheel,
// focused or not: the wheel scrolls the page (WheelScrollPolicy); open, its list scrolls. Its list opens
// as tall as its entries need, within the window and never past one of its edges: a long list
// scrolls inside the window rather than running off it. A choice longer than the field shows
// cut with "…", never run under the arrow.

#include <QComboBox>

namespace tavik {

class KitDropDown : public QComboBox {
    Q_OBJECT
  public:
    explicit KitDropDown(QWidget* parent = nullptr);

    void showPopup() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fitPopupInWindow();
};

// A combo box the kit did not make (one inside a dialog of Qt): its rows and its popup's surface in
// the drop-down's look, every entry shown without scrolling.
void dressAsKitDropDown(QComboBox* box);

}  // namespace tavik
