#pragma once

// The scrolling body of a settings page: one column of cards at most `maxWidth` wide, centred (or
// against the start edge, for the pages whose column stands at the top left), 24 apart, with room
// around it; only the vertical direction scrolls.

#include <QScrollArea>

class QVBoxLayout;

namespace tavik {

class CenteredScrollColumn : public QScrollArea {
    Q_OBJECT
  public:
    enum class Placement { centred, start };

    explicit CenteredScrollColumn(int maxWidth, QWidget* parent = nullptr,
                                  Placement placement = Placement::centred);

    QVBoxLayout* column() const { return column_; }

  private:
    QVBoxLayout* column_;
};

}  // namespace tavik
