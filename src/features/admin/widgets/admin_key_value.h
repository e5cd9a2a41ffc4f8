#pragma once

#include "theme/app_metrics.h"

#include <QWidget>

class QLabel;

namespace tavik::admin {

// One line of a detail view: the label in a 160 px column (12 pt, secondary colour, wrapping),
// 12 px, then the child or else the value (14 pt semi-bold). 7 px above and below. At a phone's
// width the label stands above the child or the value.
class AdminKeyValue : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLabelWidth = 160;
    static constexpr int kGap = space::item;

    // With a child the value is ignored.
    AdminKeyValue(const QString& label, const QString& value, QWidget* child = nullptr,
                  QWidget* parent = nullptr);

    QLabel* labelWidget() const { return label_; }
    // None when a child is shown.
    QLabel* valueWidget() const { return value_; }

  private:
    QLabel* label_;
    QLabel* value_ = nullptr;
};

}  // namespace tavik::admin
