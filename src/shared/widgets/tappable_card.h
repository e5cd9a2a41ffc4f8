#pragma once

// A list row drawn as a bordered, rounded card that darkens a little under the pointer and while
// pressed, and runs its tap action when released over it. Subclasses lay their content inside.

#include <QWidget>

#include <functional>

namespace tavik {

class TappableCard : public QWidget {
    Q_OBJECT
  public:
    explicit TappableCard(std::function<void()> onTap, double radius = 16, QWidget* parent = nullptr);

  protected:
    // Without the veil the card looks the same under the pointer and while pressed (a card whose
    // tinted parts the veil would blend into its ground).
    void setFeedbackVeil(bool shown);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    std::function<void()> onTap_;
    double radius_;
    bool hovered_ = false;
    bool pressed_ = false;
    bool veil_ = true;
};

}  // namespace tavik
