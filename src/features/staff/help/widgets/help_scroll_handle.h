#pragma once

// The scroll position of a chat zone, owned by the help page so that it outlives the zone's
// views: the zone attaches its scrolling list, the page asks for the end after a send.

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;

namespace tavik::help {

class HelpScrollHandle : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    void attach(QAbstractScrollArea* area) { area_ = area; }
    bool isAttached() const { return !area_.isNull(); }
    QAbstractScrollArea* area() const { return area_; }

    // After the next layout, glides the attached list to its end over 250 ms; nothing when no
    // list is attached by then (the zone was left).
    void scrollToBottom();

  private:
    QPointer<QAbstractScrollArea> area_;
};

}  // namespace tavik::help
