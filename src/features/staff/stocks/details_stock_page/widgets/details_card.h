#pragma once

// The frame of the detail page's cards: the theme's surface, a 1-px border and rounded corners,
// holding a column.

#include <QWidget>

class QVBoxLayout;

namespace tavik::stocks {

class DetailsCard : public QWidget {
    Q_OBJECT
  public:
    explicit DetailsCard(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* column_;
};

// Replaces what `layout` holds by `widget` (null: nothing); the former widgets go at once from the
// tree and are deleted once their own events are done.
void replaceCardBody(QVBoxLayout* layout, QWidget* widget);

}  // namespace tavik::stocks
