/*
 * Provides the visible pieces of a date-range picker: a date field that reads typed days, a preset
 * button drawn as a row or a pill, and a month grid painted by hand. The field and the grid do not
 * change the range themselves; they emit the day typed or tapped, and the receiver decides what it
 * does. The new state comes back through `setDate`, `setActive`, `setSelected` and `setMonth`. The
 * grid holds a read-only pointer to the model and asks it for each day's position and availability
 * while painting, so the model must outlive its use by the grid.
 */
#include "shared/widgets/date_range/date_range_parts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "shared/components/kit_text_field.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

QFont monospaced(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

// Monday first, matching the columns that `monthCells` lays out.
constexpr const char16_t* kWeekdays[] = {u"L", u"M", u"M", u"J", u"V", u"S", u"D"};

}  // namespace

// ---- chip ----

DateRangeChip::DateRangeChip(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    field_ = new KitTextField({.label = label,
                               .maxLength = 10,
                               .hints = Qt::ImhPreferNumbers,
                               .placeholder = QStringLiteral("jj/mm/aaaa"),
                               .look = KitTextField::Look::framed,
                               .caption = KitTextField::Caption::light,
                               .errorMaxLines = 1},
                              this);
    field_->lineEdit()->setFont(monospaced(15));
    column->addWidget(field_);
    field_->onChanged([this](const QString&) { readTyped(false); });
    field_->onSubmitted([this] { readTyped(true); });
    // Leaving the field counts as finishing, like submitting it. If both arrive for one entry, the
    // second stops at the modified check in `readTyped` once a day was taken, so the day is
    // emitted once.
    connect(field_->lineEdit(), &QLineEdit::editingFinished, this, [this] { readTyped(true); });
    field_->onClicked([this] { Q_EMIT activated(); });
}

void DateRangeChip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        field_->lineEdit()->setFocus(Qt::MouseFocusReason);
        Q_EMIT activated();
    }
    QWidget::mouseReleaseEvent(event);
}

QString DateRangeChip::text() const {
    return field_->text();
}

void DateRangeChip::setDate(const QString& date) {
    shown_ = date;
    // A text the user is still editing is kept: with the focus in the field and "12/0" typed, a
    // refresh does not wipe it. Otherwise the new date replaces the text, clears the error and is
    // marked as not typed.
    if (!field_->lineEdit()->hasFocus() || !field_->lineEdit()->isModified()) {
        field_->setText(date);
        field_->setError(std::nullopt);
        field_->lineEdit()->setModified(false);
    }
}

void DateRangeChip::setActive(bool active) {
    // Acts only on a change, so repeating the same state does not pull the focus back from another
    // widget.
    if (active_ != active) {
        active_ = active;
        // The active end holds the focus: its box takes the focus outline, and a day typed goes there.
        if (active && window()->isActiveWindow() && !field_->lineEdit()->hasFocus()) {
            field_->lineEdit()->setFocus(Qt::OtherFocusReason);
        }
    }
}

// A whole day typed is taken at once; a text left unfinished says so when the field is left, and
// the picker's day comes back.
void DateRangeChip::readTyped(bool finished) {
    // Only text edited by the user is read; a date placed by `setDate` is unmodified and must not
    // come back as typed input.
    if (!field_->lineEdit()->isModified()) {
        return;
    }
    const QString typed = field_->text().trimmed();
    const bool whole = typed.size() == 8 || typed.size() == 10 || finished;
    if (!whole) {
        return;
    }
    if (const std::optional<QDate> day = typedDay(typed)) {
        // Cleared before the signal: a receiver that answers with `setDate` can then replace the
        // text although the field still has the focus, turning "1/12/26" into the full date.
        // Whether the day can be picked is not checked here; the receiver decides.
        field_->lineEdit()->setModified(false);
        field_->setError(std::nullopt);
        Q_EMIT dayTyped(*day);
    } else if (finished) {
        field_->setError(QStringLiteral("Date attendue : jj/mm/aaaa"));
    }
}

// ---- preset ----

DateRangePresetOption::DateRangePresetOption(PresetPlage preset, Shape shape, QWidget* parent)
    : QAbstractButton(parent), preset_(preset), shape_(shape) {
    setText(presetLabel(preset));
    setCursor(Qt::PointingHandCursor);
    // A row takes the width offered to it, while a pill keeps the width of its label.
    setSizePolicy(shape == Shape::row ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DateRangePresetOption::setSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        update();
    }
}

QSize DateRangePresetOption::sizeHint() const {
    // Measured at the selected weight, so a pill keeps its width when it is selected and its text
    // turns bolder.
    const QFontMetrics metrics(textStyles(this).bodySmall.weight(600).font());
    if (shape_ == Shape::row) {
        return {148, 38};
    }
    // The text is centred when painted, so the 28 extra pixels leave 14 on each side.
    return {metrics.horizontalAdvance(text()) + 28, 34};
}

void DateRangePresetOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const AppTextStyle body = textStyles(this).bodySmall;
    const QRectF area = QRectF(rect());
    if (shape_ == Shape::row) {
        // Selection wins over hover: a selected row keeps its tint and side bar under the mouse.
        if (selected_) {
            painter.fillRect(area, withOpacity(c.primary, 0.08));
            painter.fillRect(QRectF(0, 0, 3, height()), c.primary);
        } else if (underMouse()) {
            painter.fillRect(area, c.surfaceMuted);
        }
        painter.setFont(selected_ ? body.weight(600).font() : body.font());
        painter.setPen(selected_ ? c.primary : c.textPrimary);
        painter.drawText(area.adjusted(16, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        return;
    }
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget. At the hinted height of 34 the pill is 33 high, with a radius of 16.5.
    const QRectF pill = area.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = pill.height() / 2;
    QPainterPath path;
    path.addRoundedRect(pill, radius, radius);
    if (selected_) {
        painter.fillPath(path, withOpacity(c.primary, 0.10));
    }
    painter.setPen(QPen(selected_ ? c.primary : c.border, 1));
    painter.drawPath(path);
    painter.setFont(selected_ ? body.weight(600).font() : body.font());
    painter.setPen(selected_ ? c.primary : c.textSecondary);
    painter.drawText(area, Qt::AlignCenter, text());
}

// ---- month grid ----

DateRangeMonthGrid::DateRangeMonthGrid(const DateRangeModel* model, std::function<QDateTime()> now,
                                       QWidget* parent)
    : QWidget(parent), model_(model), now_(std::move(now)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DateRangeMonthGrid::setMonth(const QDate& month) {
    const QDate first(month.year(), month.month(), 1);
    if (first != month_) {
        month_ = first;
        // The number of weeks may differ between months, so the layout must ask for the height
        // again.
        updateGeometry();
    }
    // Repainted even for the same month, because the model's selection may have changed since the
    // last paint.
    update();
}

QSize DateRangeMonthGrid::sizeHint() const {
    // Four weeks is the least a month can fill (28 days from a Monday), and also the height kept
    // when an invalid month gives no cells. A month of 42 cells takes six rows.
    const int rows = std::max<int>(4, int(monthCells(month_).size() / 7));
    return {7 * 44, kHeaderHeight + rows * kCellHeight};
}

QSize DateRangeMonthGrid::minimumSizeHint() const {
    return {7 * 30, sizeHint().height()};
}

QRect DateRangeMonthGrid::cellRect(const QDate& day) const {
    const QList<std::optional<QDate>> cells = monthCells(month_);
    // The same geometry as in `paintEvent`; the two must change together, or a click would pick a
    // day other than the one drawn under it.
    const double cellWidth = width() / 7.0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i] == day) {
            const int column = int(i % 7);
            const int row = int(i / 7);
            return QRectF(column * cellWidth, kHeaderHeight + row * kCellHeight, cellWidth, kCellHeight)
                .toRect();
        }
    }
    // A day outside the shown month gets an empty rectangle, which contains no point.
    return {};
}

void DateRangeMonthGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Read once per paint, so that the ring of today and the greyed days agree across the grid
    // even around midnight.
    const QDateTime now = now_();
    const QDate today = DateRangeModel::today(now);
    const double cellWidth = width() / 7.0;

    painter.setFont(t.labelMedium.font());
    painter.setPen(c.textSecondary);
    for (int d = 0; d < 7; ++d) {
        painter.drawText(QRectF(d * cellWidth, 0, cellWidth, kHeaderHeight), Qt::AlignCenter,
                         QString::fromUtf16(kWeekdays[d]));
    }

    const QList<std::optional<QDate>> cells = monthCells(month_);
    const QColor band = withOpacity(c.primary, 0.10);
    // Shrinks with narrow cells: at the minimum width a cell is 30 wide and the disc at most 28.
    const double circle = std::min<double>(kCircle, cellWidth - 2);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (!cells[i]) {
            continue;
        }
        const QDate day = *cells[i];
        // `i / 7` is divided as an integer before the conversion, which gives the row: cell 9 sits
        // in column 2 of row 1.
        const QRectF cell(double(i % 7) * cellWidth, kHeaderHeight + double(i / 7) * kCellHeight, cellWidth,
                          kCellHeight);
        const QRectF disc(cell.center().x() - circle / 2, cell.center().y() - circle / 2, circle, circle);
        const DayPos position = model_->dayPosition(day);
        const bool selectable = model_->isSelectable(day, now);
        // The band of the range behind the day: half for an end, whole in between.
        const QRectF bandRect(cell.left(), disc.top(), cell.width(), disc.height());
        // The bands of neighbouring cells meet edge to edge and the disc is drawn over them
        // afterwards. A single day gets no band.
        if (position == DayPos::middle) {
            painter.fillRect(bandRect, band);
        } else if (position == DayPos::start) {
            painter.fillRect(bandRect.adjusted(cell.width() / 2, 0, 0, 0), band);
        } else if (position == DayPos::end) {
            painter.fillRect(bandRect.adjusted(0, 0, -cell.width() / 2, 0), band);
        }
        const bool filled =
            position == DayPos::start || position == DayPos::end || position == DayPos::single;
        const bool isToday = day == today;
        if (filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.primary);
            painter.drawEllipse(disc);
        } else if (isToday) {
            painter.setPen(QPen(c.primary, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
        }
        // The order matters: a day at an end of the range stays white on its disc even when it is
        // today or cannot be picked, which can happen with a range given by the caller.
        QColor ink = c.textPrimary;
        if (filled) {
            ink = c.white;
        } else if (isToday) {
            ink = c.primary;
        } else if (!selectable) {
            ink = withOpacity(c.textSecondary, 0.35);
        }
        painter.setPen(ink);
        painter.setFont(isToday || filled ? t.bodyMedium.weight(600).font() : t.bodyMedium.font());
        painter.drawText(disc, Qt::AlignCenter, QString::number(day.day()));
    }
}

void DateRangeMonthGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (const std::optional<QDate>& cell : monthCells(month_)) {
        // The whole cell reacts, not just the disc.
        if (cell && cellRect(*cell).contains(event->position().toPoint())) {
            // The clock is read again here, so the bounds are those at the click and not at the
            // last paint. A day that cannot be picked ends the search without a signal.
            if (model_->isSelectable(*cell, now_())) {
                Q_EMIT dayTapped(*cell);
            }
            return;
        }
    }
}

}  // namespace tavik
