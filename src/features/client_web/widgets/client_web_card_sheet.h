#pragma once

// The transparent body of a customer sheet holding one card: the card takes the width it is
// allowed (up to `maxCardWidth`, `sideMargin` from the window's sides), centred, at the bottom of
// the sheet or in the middle of a sheet as tall as the window. The sheets are opened with
// TavikModalOptions::transparentSheet, so the card is all that shows.

#include <QWidget>

class QBoxLayout;

namespace tavik::client_web {

class ClientWebCardSheet : public QWidget {
    Q_OBJECT
  public:
    enum class Placement {
        bottom,      // as tall as its card, at the bottom of the window
        fullHeight,  // as tall as the window, the card in its middle
    };

    // `card` is taken; `maxHeight` bounds the card (none: 0) for a body that scrolls inside it.
    ClientWebCardSheet(QWidget* card, int maxCardWidth, int sideMargin, int bottomMargin, Placement placement,
                       QWidget* parent = nullptr);

    QWidget* card() const { return card_; }
    void setMaxCardHeightFactor(double factor) { maxHeightFactor_ = factor; }

    bool hasHeightForWidth() const override { return placement_ == Placement::bottom; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int sideFor(int width) const;
    int heightCap() const;

    QWidget* card_;
    QBoxLayout* layout_;
    int maxCardWidth_;
    int sideMargin_;
    int bottomMargin_;
    Placement placement_;
    double maxHeightFactor_ = 0;
};

}  // namespace tavik::client_web
