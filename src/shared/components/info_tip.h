#pragma once

// A small information icon whose text shows in a tooltip above it when it is tapped (after
// 100 ms, for 1.5 s) or pressed from the keyboard, and on hover.

#include <QLabel>

namespace tavik {

class InfoTip : public QLabel {
    Q_OBJECT
  public:
    explicit InfoTip(const QString& text, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The text above the icon, after 100 ms, for 1.5 s.
    void showTip();
};

}  // namespace tavik
