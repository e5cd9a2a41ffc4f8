#pragma once

// A choice among several in the customer sheets (a reason for calling a waiter, a language): a
// rounded card, tinted and outlined in the accent colour while chosen; a tap reports it.

#include <QWidget>

#include <functional>

class QPainter;

namespace tavik::client_web {

class ClientWebChoiceTile : public QWidget {
    Q_OBJECT
  public:
    explicit ClientWebChoiceTile(QWidget* parent = nullptr);

    bool isChosen() const { return chosen_; }
    void setChosen(bool chosen);

    std::function<void()> onTap;

  protected:
    // What the tile draws over its card (an icon, a check), once the card is painted.
    virtual void paintDecoration(QPainter& painter) { (void)painter; }
    virtual void chosenChanged() {}
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool chosen_ = false;
};

// A tap on a sheet or page beside its fields takes the keyboard focus away.
void releaseKeyboardFocus(QWidget* root);

}  // namespace tavik::client_web
