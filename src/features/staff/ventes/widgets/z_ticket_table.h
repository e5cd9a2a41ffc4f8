#pragma once

// The tables of a Z ticket's cards: a grey band of headings over rows of cells, each column by its
// weight. A figure is read whole: each column is at least as wide as its widest figure or word, a
// designation wraps on its words, and a table whose columns do not fit its width (a phone's)
// reads as rows instead: each row's first cell as its title over one line per other column, the
// heading at the left and the value at the right.

#include "theme/app_text_styles.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik::ventes {

struct ZHeaderCell {
    QString label;
    bool alignRight = false;
    int flex = 1;
};

// One row of a table, in both forms; what the caller adds below its cells (a payment mode's bar)
// shows under either.
class ZTableRow : public QWidget {
    Q_OBJECT
  public:
    void addBelow(QWidget* widget);

  private:
    friend class ZTable;
    ZTableRow(const QList<ZHeaderCell>& heads, const QStringList& texts, const AppTextStyle& style,
              const QList<std::optional<QColor>>& colours, QWidget* parent);
    void showAsRows(bool asRows);

    QWidget* columns_;
    QWidget* lines_;
    QVBoxLayout* column_;
    // The cells of the columns' form, by column: their least width is the column's.
    QList<QWidget*> cells_;
};

class ZTable : public QWidget {
    Q_OBJECT
  public:
    ZTable(QList<ZHeaderCell> heads, QWidget* parent);

    // A row of cells in `style`; a cell in its own colour where `colours` gives one.
    ZTableRow* addRow(const QStringList& texts, const AppTextStyle& style,
                      const QList<std::optional<QColor>>& colours = {});
    void addDivider();
    // A row of its own making, the same in either form (the fiscal seal's hashes): it lines up
    // under the headings by the same margins and weights.
    void addWidget(QWidget* row);

    // Whether the rows read as a title over label–value lines at the current width.
    bool readsAsRows() const { return asRows_; }
    // The least width at which the columns keep every figure and word whole.
    int columnsWidth() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Widens the columns to what `texts` need in `style`.
    void measure(const QStringList& texts, const AppTextStyle& style);
    void applyColumnWidths();
    void showAsRows(bool asRows);

    QList<ZHeaderCell> heads_;
    QVBoxLayout* column_;
    QWidget* band_;
    QWidget* bandDivider_;
    QList<QWidget*> bandCells_;
    QList<ZTableRow*> rows_;
    QList<int> least_;  // each column's least width
    bool asRows_ = false;
};

}  // namespace tavik::ventes
