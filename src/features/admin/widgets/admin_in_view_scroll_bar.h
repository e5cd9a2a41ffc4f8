#pragma once

#include <QObject>
#include <QPointer>

class QScrollArea;
class QScrollBar;

namespace tavik::admin {

// A table wider than its page scrolls sideways with its own bar, under its last row. When that row is
// below the visible part of the page that scrolls the table up and down, a second bar stands for it
// at the bottom of the page's visible part, over the table, in step with the first both ways: the
// columns on the right stay in reach without scrolling down to the end of the table first.
class AdminInViewScrollBar : public QObject {
    Q_OBJECT
  public:
    // Follows `table` for its lifetime; the page is the nearest scroll area around it, once placed.
    static AdminInViewScrollBar* follow(QScrollArea* table);

    // The bar at the bottom of the page, once the table is placed in one.
    QScrollBar* bar() const { return bar_; }

    ~AdminInViewScrollBar() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit AdminInViewScrollBar(QScrollArea* table);
    void attach();
    void place();

    QScrollArea* table_;
    QPointer<QScrollArea> page_;
    QPointer<QScrollBar> bar_;
};

}  // namespace tavik::admin
