#pragma once

#include <QObject>

#include <functional>

class QAbstractScrollArea;
class QEvent;

namespace tavik {

class Spinner;

// Pull to refresh on a scrolling list: dragging the list down past its top with a finger (through
// QScroller, which lets even a short list be pulled), or turning the wheel up twice more once it is
// at the top, asks the owner to reload. A ring turns at the top of the list from the request until
// the owner calls finish() (its new data arrived, or failed). The page's F5 calls refresh() too.
class PullToRefresh : public QObject {
    Q_OBJECT
  public:
    // How far a finger pulls past the top, and how much wheel turning past it, before a reload.
    static constexpr qreal kPullDistance = 64.0;
    static constexpr int kWheelDistance = 240;  // two notches of a standard wheel

    PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh);

    // Starts a reload unless one is running.
    void refresh();
    void finish();
    bool isRefreshing() const { return refreshing_; }
    Spinner* indicator() const { return indicator_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool atTop() const;
    void placeIndicator();

    QAbstractScrollArea* area_;
    std::function<void()> onRefresh_;
    Spinner* indicator_;
    bool refreshing_ = false;
    qreal pulled_ = 0;
    int wheelPast_ = 0;
    quint64 lastWheelAt_ = 0;
    bool burstFromTop_ = false;
};

}  // namespace tavik
