#pragma once

#include "shared/utils/painted_text.h"

#include <QLabel>

#include <array>
#include <memory>

namespace tavik {

// A label that remembers its height at the last few widths until its text, font, style or room
// changes. A word-wrapped QLabel lays its text out again at every question of its layouts (a
// column asks each row's minimum and preferred heights, at each width, on each pass), which is most
// of the cost of laying a list out; rows and cards with wrapped texts are built from this one.
// A plain text also knows the width it takes on one line: at any width beyond it the answer is
// its one-line height, without a layout (a page asks at five or six widths, most of them wide).
// A plain text is shaped once for all its measures (its size hints lay it out at three to five
// widths, each shaping it again in a QLabel): every answer is the one QLabel gives. So is a
// selectable wrapped text, which QLabel lays out in a text document twice for each width it is
// asked about.
class WrapLabel : public QLabel {
    Q_OBJECT
  public:
    explicit WrapLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
    explicit WrapLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;

  private:
    struct Remembered {
        int width = -1;
        int height = 0;
    };
    // What the heights were measured for, besides the font and style (whose changes are events).
    struct Shape {
        QString text;
        bool wrap = false;
        int margin = 0;
        int indent = 0;
        int minimumWidth = 0;
        int minimumHeight = 0;
        int maximumWidth = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        bool operator==(const Shape&) const = default;
    };
    // The narrowest width at which the text stands on one line, and its height there; a width of
    // -1 until measured, and of -2 where the label's own measure must answer (rich or
    // interactive text, an indent, a frame, a buddy).
    struct OneLine {
        int width = -1;
        int height = 0;
    };
    void forget() const;
    // Forgets what was measured when what it was measured for changed.
    void refresh() const;
    bool measuresAsPlainText() const;
    // Whether QLabel measures the text through a text document (a selectable text).
    bool measuresAsDocument() const;
    // The size of the text as its document adjusts it, for the preferred size.
    QSize documentSize() const;
    int unwrappedWidthFor(int width) const;
    // QLabel's size of its text for a width (-1: its preferred width), from the text shaped once;
    // for a label measured as plain text only.
    QSize sizeForWidth(int width) const;
    QSize textSize(int width) const;

    mutable Shape shape_;
    mutable std::array<Remembered, 8> heights_{};
    mutable int next_ = 0;
    mutable OneLine oneLine_;
    mutable std::shared_ptr<ShapedText> shaped_;
    // The size hints, once measured (an empty size until then).
    mutable QSize sizeHint_;
    mutable QSize minimumSizeHint_;
};

}  // namespace tavik
