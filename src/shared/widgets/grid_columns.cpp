#include "shared/widgets/grid_columns.h"

#include <QEvent>
#include <QGridLayout>
#include <QLayoutItem>
#include <QWidgetItem>

#include <algorithm>

namespace tavik {
namespace {

// Stands for every cell of one column in the layout that places the columns: a grid layout gives
// a column the largest minimum and preferred widths of its cells, so one item carrying them places
// the column as all the cells would.
class ColumnWitness : public QLayoutItem {
  public:
    explicit ColumnWitness(const GridColumns::Column& column) : column_(column) {}

    QSize sizeHint() const override { return {column_.hint, 0}; }
    QSize minimumSize() const override { return {column_.minimum, 0}; }
    // As a widget that may grow: the cells are such widgets.
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, 0}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return false; }
    void setGeometry(const QRect& rect) override { geometry_ = rect; }
    QRect geometry() const override { return geometry_; }

  private:
    GridColumns::Column column_;
    QRect geometry_;
};

}  // namespace

GridColumns::GridColumns(int spacing, std::function<QList<Column>()> measure)
    : spacing_(spacing), measure_(std::move(measure)) {}

GridColumns::~GridColumns() = default;

void GridColumns::forget() {
    grid_.reset();
    columns_.clear();
    placedWidth_ = -1;
}

void GridColumns::ensureMeasured() const {
    if (grid_) {
        return;
    }
    columns_ = measure_();
    grid_ = std::make_unique<QGridLayout>();
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(spacing_);
    grid_->setVerticalSpacing(0);
    for (int i = 0; i < columns_.size(); ++i) {
        grid_->addItem(new ColumnWitness(columns_.at(i)), 0, i);
        grid_->setColumnStretch(i, columns_.at(i).stretch);
    }
    placedWidth_ = -1;
}

QList<GridColumns::Place> GridColumns::placesAt(int width) const {
    ensureMeasured();
    if (width != placedWidth_) {
        // Qt's grid places the columns (minimums, preferences and stretches together), so that the
        // rows stand where one grid of every cell would put them.
        grid_->setGeometry(QRect(0, 0, width, 1));
        places_.clear();
        for (int i = 0; i < columns_.size(); ++i) {
            const QRect cell = grid_->cellRect(0, i);
            places_.append({cell.x(), cell.width()});
        }
        placedWidth_ = width;
    }
    return places_;
}

int GridColumns::minimumWidth() const {
    ensureMeasured();
    return grid_->minimumSize().width();
}

int GridColumns::hintWidth() const {
    ensureMeasured();
    return grid_->sizeHint().width();
}

GridColumnsRow::GridColumnsRow(std::shared_ptr<const GridColumns> columns, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GridColumnsRow::addCell(QWidget* cell) {
    cell->setParent(this);
    cells_.append(cell);
}

void GridColumnsRow::setLineBelow(QWidget* line, int spacing) {
    line->setParent(this);
    line_ = line;
    lineSpacing_ = spacing;
}

// As a grid's row: the tallest of the cells at their columns' widths.
int GridColumnsRow::cellsHeight(const QList<GridColumns::Place>& places) const {
    int height = 0;
    for (qsizetype i = 0; i < cells_.size() && i < places.size(); ++i) {
        const QWidgetItem item(cells_.at(i));
        height = std::max(height, item.hasHeightForWidth() ? item.heightForWidth(places.at(i).width)
                                                           : item.sizeHint().height());
    }
    return height;
}

int GridColumnsRow::heightForWidth(int width) const {
    int height = cellsHeight(columns_->placesAt(width));
    if (line_) {
        height += lineSpacing_ + QWidgetItem(line_).sizeHint().height();
    }
    return height;
}

QSize GridColumnsRow::sizeHint() const {
    const int width = columns_->hintWidth();
    return {width, heightForWidth(width)};
}

QSize GridColumnsRow::minimumSizeHint() const {
    return {columns_->minimumWidth(), 0};
}

void GridColumnsRow::place() {
    const QList<GridColumns::Place> places = columns_->placesAt(width());
    const int height = cellsHeight(places);
    for (qsizetype i = 0; i < cells_.size() && i < places.size(); ++i) {
        QWidgetItem(cells_.at(i)).setGeometry(QRect(places.at(i).x, 0, places.at(i).width, height));
    }
    if (line_) {
        const int lineHeight = QWidgetItem(line_).sizeHint().height();
        QWidgetItem(line_).setGeometry(QRect(0, height + lineSpacing_, width(), lineHeight));
    }
}

bool GridColumnsRow::event(QEvent* event) {
    // A cell whose size hint changed asks for its row to be measured and placed again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void GridColumnsRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

}  // namespace tavik
