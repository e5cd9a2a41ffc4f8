#pragma once

// The tables of the sales lists: a frame with curved corners holding a header row of captions and
// one row per record, each laid out in the same columns by relative width. On a phone the middle
// columns are left out, in the header as in the rows.

#include "theme/app_text_styles.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik::ventes {

struct SalesColumn {
    QString label{};
    int weight = 1;
    bool onMobile = true;
    bool alignRight = false;
    // A slot of fixed width (an action button) instead of a share of the width.
    int fixedWidth = 0;
};

// One cell of a row: a text in the body style (or the given one), or a widget of its own.
struct SalesCell {
    QString text{};
    std::optional<AppTextStyle> style{};
    QWidget* widget = nullptr;
    QString objectName{};
};

// One line of a table, 45 high, followed by a thin divider. When it is tappable the whole line
// reports a click (no highlight), except where a cell's own button takes it.
class SalesRow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 45;

    SalesRow(const QList<SalesColumn>& columns, QList<SalesCell> cells, bool mobile, bool tappable,
             QWidget* parent = nullptr);

  Q_SIGNALS:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool tappable_;
    bool pressed_ = false;
};

// The frame, its header row and its rows (no scrolling of its own).
class SalesTable : public QWidget {
    Q_OBJECT
  public:
    SalesTable(const QList<SalesColumn>& columns, bool mobile, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    const QList<SalesColumn>& columns() const { return columns_; }
    bool isMobileLayout() const { return mobile_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<SalesColumn> columns_;
    bool mobile_;
    QVBoxLayout* rows_;
};

}  // namespace tavik::ventes
