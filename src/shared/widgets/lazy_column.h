#pragma once

// A column of many rows inside a scroll area (a long list, the rows of one section of it): only the
// rows near the view are built; the others take their place at the height built rows were seen to
// take, and are built as scrolling brings them near. A refill keeps the built rows whose key and
// stamp did not change, so that a reload of the same answer builds nothing.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;

namespace tavik {

// The height rows of one kind were seen to take, shared by the columns of one list (its sections)
// so that a section not built yet is placed at the height of those already seen.
struct LazyRowHeights {
    int learned = 0;
};

class LazyColumn : public QWidget {
    Q_OBJECT
  public:
    struct Entry {
        // The row's identity across refills.
        QString key;
        // What the row shows: a built row of the same key and stamp is kept by a refill.
        size_t stamp = 0;
        std::function<QWidget*(QWidget* parent)> build;
        // Brings a built row of the same key up to date in place, when it can (true): a change of
        // a figure is a new text, not a new row.
        std::function<bool(QWidget* row)> update = {};
    };

    explicit LazyColumn(QWidget* parent = nullptr);

    void setSpacing(int spacing);
    // The height of rows not built yet until a built row shows theirs; shared with other columns.
    void setRowHeights(std::shared_ptr<LazyRowHeights> heights, int estimate);
    void setEntries(QList<Entry> entries);

    int count() const { return int(slots_.size()); }
    // The row at `index`, or null while it is not built.
    QWidget* rowAt(int index) const;
    // Rows built by the last refill or scroll (the others were kept or are not built).
    int builtByLastChange() const { return built_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Slot {
        Entry entry;
        QWidget* row = nullptr;
        int height = 0;
    };

    int estimate() const;
    int measure(QWidget* row) const;
    void attach();
    void scheduleBuild();
    void buildNearView();
    // Places the built rows and returns the column's height.
    void layOut();

    QList<Slot> slots_;
    std::shared_ptr<LazyRowHeights> heights_ = std::make_shared<LazyRowHeights>();
    int estimate_ = 48;
    int spacing_ = 0;
    int total_ = 0;
    int widest_ = 0;
    int built_ = 0;
    bool buildPending_ = false;
    bool building_ = false;
    QPointer<QScrollArea> area_;
    QPointer<QWidget> viewport_;
};

}  // namespace tavik
