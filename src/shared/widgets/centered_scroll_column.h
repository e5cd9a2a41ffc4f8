#pragma once

// The scrolling body of a settings page: one column of cards at most `maxWidth` wide, centred,
// 24 apart, with room around it; only the vertical direction scrolls.

#include <QScrollArea>

class QVBoxLayout;

namespace tavik {

class CenteredScrollColumn : public QScrollArea {
    Q_OBJECT
  public:
    explicit CenteredScrollColumn(int maxWidth, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }

  private:
    QVBoxLayout* column_;
};

}  // namespace tavik
