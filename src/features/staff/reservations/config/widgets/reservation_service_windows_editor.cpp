/*
 * Draws one row per service window and turns each edit into a new list for the owner. The handlers
 * copy windows_, alter the copy and pass it to change; windows_ itself is replaced only in
 * setWindows, so the owner must call setWindows back for an edit to be kept. Rows are tied to
 * windows by position: the index is in the object names and captured by the handlers. setWindows
 * reuses the rows when it can and rebuilds them otherwise, and a resize moves each row between its
 * one-line and two-line forms.
 */
#include "features/staff/reservations/config/widgets/reservation_service_windows_editor.h"

#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/styled_label.h"
#include "shared/components/time_picker_dialog.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

ReservationTimeField::ReservationTimeField(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFont(textStyles(this).bodyLarge.font());
}

QSize ReservationTimeField::sizeHint() const {
    const QFontMetrics metrics(font());
    // Side margins of 12, a gap of 8 and a clock of 18 add 50 to the text: a text 40 wide asks for
    // 90.
    return {metrics.horizontalAdvance(text()) + 12 + 8 + 18 + 12, 46};
}

QSize ReservationTimeField::minimumSizeHint() const {
    // The side margins shrink first on a narrow row.
    const QFontMetrics metrics(font());
    // It reads well down to the height of the fields beside it in a row.
    return {metrics.horizontalAdvance(text()) + 6 + 4 + 18 + 6, 40};
}

void ReservationTimeField::setMuted(bool muted) {
    // Muting changes the text colour alone; the field stays enabled and clickable.
    muted_ = muted;
    update();
}

void ReservationTimeField::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? c.accent : c.border, 1));
    painter.setBrush(c.surfaceRaised);
    drawRounded(painter, box, radius::chip);
    painter.setPen(isEnabled() && !muted_ ? c.textPrimary : c.textSecondary);
    painter.setFont(font());
    // The margins drop from 12 to 6 as soon as the field is narrower than its hint. For a text 40
    // wide the minimum is 74, and the text box is then 74 - 6 - (6 + 18 + 4) = 40, so the text
    // still fits exactly.
    const int side = width() >= sizeHint().width() ? 12 : 6;
    const QRect textBox = rect().adjusted(side, 0, -(side + 18 + 4), 0);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    paintKitIcon(painter, KitIcon::clock, QRectF(width() - side - 18, (height() - 18) / 2.0, 18, 18),
                 isEnabled() ? c.textSecondary : c.textTertiary);
}

ReservationServiceWindowsEditor::ReservationServiceWindowsEditor(Changed onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
    setObjectName(u"serviceWindowsEditor"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    empty_ = styledLabel(u"Aucune plage de service configurée."_s,
                         textStyles(this).bodyMedium.withColor(colors(this).textSecondary), this,
                         u"serviceWindowsEmpty"_s, StyledLabelWrap::words);
    column->addWidget(empty_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(space::s8);
    column->addLayout(rows_);
    add_ = rulesButton(u"Ajouter une plage"_s, KitIcon::plus, ButtonKind::text, this, u"serviceWindowsAdd"_s);
    // The new window goes at the end with fixed starting values. No row appears here: it comes
    // when the owner passes the longer list to setWindows.
    connect(add_, &QPushButton::clicked, this, [this] {
        QList<ReservationServiceWindow> next = windows_;
        next.append({.weekday = 0, .start = u"12:00"_s, .end = u"14:00"_s});
        change(std::move(next));
    });
    column->addWidget(add_, 0, Qt::AlignLeft);
}

void ReservationServiceWindowsEditor::setWindows(const QList<ReservationServiceWindow>& windows,
                                                 bool canEdit) {
    // The row count is compared too, because the stored list alone does not prove that its rows
    // are on screen.
    if (windows == windows_ && canEdit == canEdit_ && rows_->count() == windows.size()) {
        return;
    }
    // A changed day or time keeps the number of rows and is shown in place. Going from 3 windows
    // to 4, or a change of canEdit, rebuilds everything below, since enabled states and indexes
    // are set only there.
    if (canEdit == canEdit_ && !windows.isEmpty() && rows_->count() == windows.size()) {
        // The same rows: each follows its window in place (a day's list answering its own choice
        // is not deleted from inside its signal, and keeps the focus).
        windows_ = windows;
        for (int i = 0; i < windows_.size(); ++i) {
            QWidget* box = rows_->itemAt(i)->widget();
            if (auto* day = box ? box->findChild<KitDropDown*>(u"windowDay_%1"_s.arg(i)) : nullptr) {
                // The owner's value is being shown, not chosen by the user, so the list must not
                // announce it.
                const QSignalBlocker quiet(day);
                // A weekday out of range, such as -1, shows the first entry, while windows_ keeps
                // -1 and hands it on until the user picks a day.
                day->setCurrentIndex(windows_[i].weekday >= 0 && windows_[i].weekday < kWeekdayCount
                                         ? windows_[i].weekday
                                         : 0);
            }
            for (const bool start : {true, false}) {
                const QString name = (start ? u"windowStart_%1"_s : u"windowEnd_%1"_s).arg(i);
                if (auto* bound = box ? box->findChild<ReservationTimeField*>(name) : nullptr) {
                    bound->setText(start ? windows_[i].start : windows_[i].end);
                    bound->updateGeometry();
                }
            }
        }
        return;
    }
    windows_ = windows;
    canEdit_ = canEdit;
    // A click on a bin can lead here from inside the row being removed, so the row is hidden at
    // once and deleted later, after its button's signal has ended.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    empty_->setVisible(windows_.isEmpty());
    add_->setEnabled(canEdit_);
    for (int i = 0; i < windows_.size(); ++i) {
        // This reference is valid only while windows_ is left alone, so the handlers capture the
        // index instead and read the list again when they run.
        const ReservationServiceWindow& window = windows_[i];
        auto* box = new QWidget(this);
        box->setObjectName(u"serviceWindow_%1"_s.arg(i));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(space::s8);
        // The day's list is named above it; the time fields beside it line up with the list.
        auto* dayField = new QWidget(box);
        auto* dayColumn = new QVBoxLayout(dayField);
        dayColumn->setContentsMargins(0, 0, 0, 0);
        dayColumn->setSpacing(space::s4);
        auto* dayCaption =
            styledLabel(u"Jour"_s, textStyles(this).labelLarge.withColor(colors(this).textSecondary),
                        dayField, u"windowDayLabel_%1"_s.arg(i));
        dayColumn->addWidget(dayCaption);
        auto* day = new KitDropDown(dayField);
        day->setObjectName(u"windowDay_%1"_s.arg(i));
        day->setAccessibleName(u"Jour"_s);
        day->setMinimumHeight(46);
        dayColumn->addWidget(day);
        // Entries are added in weekday order, so the index given by activated is the weekday
        // itself.
        for (int weekday = 0; weekday < kWeekdayCount; ++weekday) {
            day->addItem(weekdayLabel(weekday), weekday);
        }
        day->setCurrentIndex(window.weekday >= 0 && window.weekday < kWeekdayCount ? window.weekday : 0);
        day->setEnabled(canEdit_);
        connect(day, &KitDropDown::activated, this, [this, i](int index) {
            QList<ReservationServiceWindow> next = windows_;
            // The index dates from when the row was built, and the list may have become shorter
            // since.
            if (i < next.size()) {
                next[i].weekday = index;
                change(std::move(next));
            }
        });
        // arrangeWindowRow finds the parts by position: day, start, end, bin. It does nothing
        // unless there are exactly four, so a new part must be added in both places.
        QList<QWidget*> parts{dayField};
        for (const bool start : {true, false}) {
            auto* bound = new ReservationTimeField(start ? window.start : window.end, box);
            bound->setObjectName((start ? u"windowStart_%1"_s : u"windowEnd_%1"_s).arg(i));
            bound->setEnabled(canEdit_);
            connect(bound, &QPushButton::clicked, this, [this, i, start] { pickTime(i, start); });
            parts << bound;
        }
        auto* remove = new IconButton(KitIcon::trash, u"Supprimer la plage"_s, box);
        remove->setObjectName(u"windowRemove_%1"_s.arg(i));
        remove->setIconColor(colors(this).error);
        remove->setEnabled(canEdit_);
        connect(remove, &QToolButton::clicked, this, [this, i] {
            QList<ReservationServiceWindow> next = windows_;
            if (i < next.size()) {
                next.removeAt(i);
                change(std::move(next));
            }
        });
        parts << remove;
        // The property holds plain pointers to descendants of the box, which live as long as the
        // box does.
        box->setProperty("windowParts", QVariant::fromValue(parts));
        // Placed now, because a new row does not by itself resize the editor and resizeEvent might
        // not run.
        arrangeWindowRow(box, narrow());
        rows_->addWidget(box);
    }
}

bool ReservationServiceWindowsEditor::narrow() const {
    return width() < kNarrowBelow;
}

void ReservationServiceWindowsEditor::arrangeWindowRow(QWidget* box, bool narrow) {
    auto* grid = static_cast<QGridLayout*>(box->layout());
    const auto parts = box->property("windowParts").value<QList<QWidget*>>();
    // windowNarrow is 1 for the narrow form and 2 for the wide one. A property not yet set reads
    // as 0, which matches neither, so the first call always places the parts.
    if (parts.size() != 4 || box->property("windowNarrow").toInt() == (narrow ? 1 : 2)) {
        return;
    }
    box->setProperty("windowNarrow", narrow ? 1 : 2);
    for (QWidget* part : parts) {
        // This frees the old cells without deleting the widgets, which keep their parent and
        // state.
        grid->removeWidget(part);
    }
    if (narrow) {
        // The day on its own line, the two times and the bin under it.
        grid->addWidget(parts[0], 0, 0, 1, 3);
        grid->addWidget(parts[1], 1, 0);
        grid->addWidget(parts[2], 1, 1);
        grid->addWidget(parts[3], 1, 2);
        // All four columns are written because stretches outlast the widgets: column 2 has 2 in
        // the wide form and must return to 0 for the bin.
        const int stretches[] = {1, 1, 0, 0};
        for (int column = 0; column < 4; ++column) {
            grid->setColumnStretch(column, stretches[column]);
        }
    } else {
        grid->addWidget(parts[0], 0, 0);
        for (int column = 1; column < 4; ++column) {
            // The day field is taller by its caption, so the other parts sit at the bottom to line
            // up with its list.
            grid->addWidget(parts[column], 0, column, Qt::AlignBottom);
        }
        const int stretches[] = {3, 2, 2, 0};
        for (int column = 0; column < 4; ++column) {
            grid->setColumnStretch(column, stretches[column]);
        }
    }
}

void ReservationServiceWindowsEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This runs at each step of a resize but costs little: going from 500 to 450 moves nothing,
    // and only crossing 440 places the parts again.
    for (int i = 0; i < rows_->count(); ++i) {
        if (QWidget* box = rows_->itemAt(i)->widget()) {
            arrangeWindowRow(box, narrow());
        }
    }
}

void ReservationServiceWindowsEditor::change(QList<ReservationServiceWindow> next) {
    // The list is not stored here, so an owner that refuses the edit can simply pass its own list
    // back.
    onChanged_(next);
}

void ReservationServiceWindowsEditor::pickTime(int index, bool start) {
    if (!canEdit_ || index >= windows_.size()) {
        return;
    }
    const QString current = start ? windows_[index].start : windows_[index].end;
    // A bound that cannot be read as a time opens the picker at 12:00; the stored text stays
    // unchanged unless a time is picked.
    const QTime initial = parseTimeOfDay(current).value_or(QTime(12, 0));
    launch(this, [this, index, start, initial]() -> QCoro::Task<> {
        QPointer<ReservationServiceWindowsEditor> alive(this);
        auto picking = showTimePickerDialog(this, initial);
        const std::optional<QTime> picked = co_await picking;
        // The editor may be destroyed or its list shortened while the dialog is open. alive is
        // tested before windows_, since reading a member of a destroyed editor would be invalid. A
        // dialog closed without a time changes nothing.
        if (!picked || !alive || index >= windows_.size()) {
            co_return;
        }
        // Copied after the wait, so edits received while the dialog was open are not overwritten
        // by an older list.
        QList<ReservationServiceWindow> next = windows_;
        (start ? next[index].start : next[index].end) = picked->toString(u"HH:mm"_s);
        change(std::move(next));
    });
}

}  // namespace tavik::reservations
