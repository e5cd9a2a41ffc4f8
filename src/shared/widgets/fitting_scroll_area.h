#pragma once

#include <QScrollArea>

namespace tavik {

// A scroll area as tall as its body for a width, so a dialog or sheet takes the room its body needs
// and scrolls only when the window is shorter (a plain scroll area caps its size hint far lower).
class FittingScrollArea : public QScrollArea {
  public:
    // Scrolls downwards only, over the sheet's own background: every row fits the sheet's width.
    explicit FittingScrollArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    // A body that grows or shrinks (rows loaded later) resizes the dialog holding the area.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavik
