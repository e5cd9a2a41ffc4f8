#pragma once

// The top bar of a staff page: its title (inset 24 on a desktop-wide window, 64 below, where the
// shell's menu button sits), the actions at the right, and a one-pixel divider under it.

#include <QWidget>

class QHBoxLayout;

namespace tavik {

class ElidedLabel;

class PageHeaderBar : public QWidget {
    Q_OBJECT
  public:
    explicit PageHeaderBar(const QString& title, QWidget* parent = nullptr);

    void addAction(QWidget* action);
    ElidedLabel* title() const { return title_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeTitle();
    QHBoxLayout* row_;
    ElidedLabel* title_;
};

}  // namespace tavik
