#pragma once

// The columns of a table whose rows are separate widgets (rows built as they come into view, in a
// `LazyColumn`): placed at a width as one grid layout holding every row would place them, from
// each column's narrowest and widest cell, without a widget for each cell of the rows not built.

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QGridLayout;

namespace tavik {

class GridColumns {
  public:
    struct Column {
        // The widest of the column's cells' minimum widths and of their preferred widths.
        int minimum = 0;
        int hint = 0;
        int stretch = 0;
    };
    struct Place {
        int x = 0;
        int width = 0;
    };

    // `measure` works the columns out from every row; it is asked when a row is first placed and
    // again after `forget` (the rows' fonts are known once they are polished).
    GridColumns(int spacing, std::function<QList<Column>()> measure);
    ~GridColumns();
    GridColumns(const GridColumns&) = delete;
    GridColumns& operator=(const GridColumns&) = delete;

    void forget();
    QList<Place> placesAt(int width) const;
    int minimumWidth() const;
    int hintWidth() const;

  private:
    void ensureMeasured() const;

    int spacing_;
    std::function<QList<Column>()> measure_;
    mutable std::unique_ptr<QGridLayout> grid_;
    mutable QList<Column> columns_;
    mutable int placedWidth_ = -1;
    mutable QList<Place> places_;
};

// One row of such a table: its cells (one per column, in order) placed in the shared columns, at
// the height of its tallest cell, with an optional line under them as a grid's next row would
// place it.
class GridColumnsRow : public QWidget {
    Q_OBJECT
  public:
    GridColumnsRow(std::shared_ptr<const GridColumns> columns, QWidget* parent = nullptr);

    void addCell(QWidget* cell);
    void setLineBelow(QWidget* line, int spacing);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int cellsHeight(const QList<GridColumns::Place>& places) const;
    void place();

    std::shared_ptr<const GridColumns> columns_;
    QList<QWidget*> cells_;
    QWidget* line_ = nullptr;
    int lineSpacing_ = 0;
};

}  // namespace tavik
