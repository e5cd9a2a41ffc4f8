#include "shared/widgets/lazy_column.h"

#include "shared/widgets/part_rebuild.h"

#include <QEvent>
#include <QMultiHash>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidgetItem>

#include <algorithm>
#include <climits>

namespace tavik {
namespace {

// A scroll of a few rows settles in a round; a jump far along the list in a few more, as the
// rows built there show heights other than guessed.
constexpr int kLazyBuildRounds = 8;

}  // namespace

LazyColumn::LazyColumn(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LazyColumn::setSpacing(int spacing) {
    spacing_ = std::max(0, spacing);
    layOut();
}

void LazyColumn::setRowHeights(std::shared_ptr<LazyRowHeights> heights, int estimate) {
    heights_ = heights ? std::move(heights) : std::make_shared<LazyRowHeights>();
    estimate_ = std::max(1, estimate);
}

int LazyColumn::estimate() const {
    return heights_->learned > 0 ? heights_->learned : estimate_;
}

QWidget* LazyColumn::rowAt(int index) const {
    return index >= 0 && index < slots_.size() ? slots_.at(index).row : nullptr;
}

// The height a vertical box layout would give the row at the column's width.
int LazyColumn::measure(QWidget* row) const {
    const QWidgetItem item(row);
    if (item.hasHeightForWidth()) {
        return std::clamp(item.heightForWidth(width()), item.minimumSize().height(),
                          item.maximumSize().height());
    }
    return item.sizeHint().height();
}

void LazyColumn::setEntries(QList<Entry> entries) {
    QList<Slot> current = std::move(slots_);
    slots_.clear();
    slots_.reserve(entries.size());
    QMultiHash<QString, qsizetype> previous;
    previous.reserve(current.size());
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (current.at(i).row) {
            previous.insert(current.at(i).entry.key, i);
        }
    }
    built_ = 0;
    for (Entry& entry : entries) {
        Slot slot;
        for (auto it = previous.find(entry.key); it != previous.end() && it.key() == entry.key; ++it) {
            Slot& candidate = current[*it];
            if (candidate.entry.stamp == entry.stamp) {
                slot.row = std::exchange(candidate.row, nullptr);
                slot.height = candidate.height;
                previous.erase(it);
                break;
            }
        }
        if (!slot.row && entry.update) {
            const auto it = previous.find(entry.key);
            if (it != previous.end() && entry.update(current[*it].row)) {
                slot.row = std::exchange(current[*it].row, nullptr);
                slot.height = measure(slot.row);
                previous.erase(it);
            }
        }
        if (!slot.row) {
            slot.height = estimate();
        }
        slot.entry = std::move(entry);
        slots_.append(std::move(slot));
    }
    // A row gone may hold the button whose click brought the refill: deleted later.
    for (const Slot& gone : std::as_const(current)) {
        if (gone.row) {
            gone.row->hide();
            gone.row->deleteLater();
        }
    }
    layOut();
    if (isVisible()) {
        buildNearView();
    }
}

void LazyColumn::attach() {
    if (area_) {
        return;
    }
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(this)) {
            area_ = area;
            break;
        }
    }
    if (!area_) {
        return;
    }
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!building_) {
            built_ = 0;
            buildNearView();
        }
    });
    viewport_ = area_->viewport();
    viewport_->installEventFilter(this);
}

void LazyColumn::scheduleBuild() {
    if (buildPending_) {
        return;
    }
    buildPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            buildPending_ = false;
            buildNearView();
        },
        Qt::QueuedConnection);
}

void LazyColumn::buildNearView() {
    // Rows are built once the column has its width: a row built narrower would be measured and
    // placed at a width it never shows at.
    if (building_ || slots_.isEmpty() || !isVisible() || width() <= 0) {
        return;
    }
    attach();
    building_ = true;
    const int builtNow = built_;
    // From half a view above to two views below what shows: a scroll of a view finds its rows
    // built.
    int top = 0;
    int bottom = INT_MAX;
    QScrollBar* bar = nullptr;
    if (area_) {
        const int viewTop = mapFrom(area_->viewport(), QPoint(0, 0)).y();
        const int viewHeight = area_->viewport()->height();
        top = viewTop - viewHeight / 2;
        bottom = viewTop + 2 * viewHeight;
        bar = area_->verticalScrollBar();
    }
    // The first row reaching into view stays where the user sees it while rows above it are built.
    const int viewTop = area_ ? mapFrom(area_->viewport(), QPoint(0, 0)).y() : 0;
    qsizetype anchor = -1;
    int anchorY = 0;
    for (int round = 0; round < kLazyBuildRounds; ++round) {
        bool builtAny = false;
        int y = 0;
        for (qsizetype i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (y > bottom) {
                break;
            }
            if (!slot.row) {
                slot.height = estimate();
            }
            if (anchor < 0 && y + slot.height > viewTop) {
                anchor = i;
                anchorY = y;
            }
            if (!slot.row && y + slot.height >= top) {
                slot.row = slot.entry.build(this);
                // Given the column's width first: a widget shown unsized is sized to its size hint,
                // which measures the row at a width it never shows at.
                slot.row->resize(width(), slot.height);
                // Shown before it is measured: a hidden widget counts as empty to a layout, and
                // showing it polishes it with the style that sets its fonts and margins.
                slot.row->show();
                slot.height = measure(slot.row);
                heights_->learned = slot.height;
                ++built_;
                builtAny = true;
            }
            y += slot.height + spacing_;
        }
        if (!builtAny) {
            break;
        }
        layOut();
    }
    // Built as they come into view, the rows would each come last in the window's Tab order.
    if (builtNow != built_) {
        QList<QWidget*> rows;
        for (const Slot& slot : std::as_const(slots_)) {
            if (slot.row) {
                rows.append(slot.row);
            }
        }
        PartRebuild::orderTabStops(this, rows);
    }
    if (bar && anchor >= 0) {
        int y = 0;
        for (qsizetype i = 0; i < anchor; ++i) {
            y += slots_.at(i).height + spacing_;
        }
        if (y != anchorY) {
            bar->setValue(bar->value() + y - anchorY);
        }
    }
    building_ = false;
}

void LazyColumn::layOut() {
    int y = 0;
    int widest = 0;
    for (Slot& slot : slots_) {
        if (!slot.row) {
            // A row not built yet takes the height the built ones showed, not the first guess.
            slot.height = estimate();
        } else {
            const QRect place(0, y, width(), slot.height);
            if (slot.row->geometry() != place) {
                slot.row->setGeometry(place);
            }
            if (slot.row->isHidden()) {
                slot.row->show();
            }
            widest = std::max(widest, slot.row->minimumSizeHint().width());
        }
        y += slot.height + spacing_;
    }
    const int total = slots_.isEmpty() ? 0 : y - spacing_;
    // The widest built row follows its rows both ways: a row whose wide columns hide on a narrower
    // window lets the column narrow with it.
    if (total != total_ || widest != widest_) {
        total_ = total;
        widest_ = widest;
        updateGeometry();
    }
}

QSize LazyColumn::sizeHint() const {
    return {widest_, total_};
}

QSize LazyColumn::minimumSizeHint() const {
    return {widest_, total_};
}

bool LazyColumn::event(QEvent* event) {
    // A built row whose size hint changed asks its parent to lay it out again.
    if (event->type() == QEvent::LayoutRequest) {
        for (Slot& slot : slots_) {
            if (slot.row) {
                slot.height = measure(slot.row);
            }
        }
        layOut();
    }
    return QWidget::event(event);
}

bool LazyColumn::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the viewport kept at attach time: the area itself may be half destroyed when its
    // viewport's last events arrive, and must not be called then.
    if (watched == viewport_ && event->type() == QEvent::Resize) {
        scheduleBuild();
    }
    return QWidget::eventFilter(watched, event);
}

void LazyColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != width()) {
        for (Slot& slot : slots_) {
            if (slot.row) {
                slot.height = measure(slot.row);
            }
        }
    }
    layOut();
    scheduleBuild();
}

void LazyColumn::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    scheduleBuild();
}

void LazyColumn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleBuild();
}

}  // namespace tavik
