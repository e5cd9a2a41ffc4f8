#pragma once

#include "shared/layouts/placed_layout.h"

namespace tavik {

// A row of two groups pushed to its ends and centred on each other when both fit side by side
// (with `horizontal` between them); otherwise the second drops below the first, `vertical` under
// it, at the start of its line plus `wrappedIndent`. A group wider than the line is shrunk to it.
class EndsWrapLayout : public PlacedLayout {
    Q_OBJECT
  public:
    explicit EndsWrapLayout(QWidget* parent = nullptr, int horizontal = 12, int vertical = 8,
                            int wrappedIndent = 0);

    // Whether both groups share one line at that content width.
    bool fitsOnOneLine(int contentWidth) const;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;

  protected:
    QList<QRect> place(int contentWidth, int* height) const override;

  private:
    int horizontal_;
    int vertical_;
    int wrappedIndent_;
};

}  // namespace tavik
