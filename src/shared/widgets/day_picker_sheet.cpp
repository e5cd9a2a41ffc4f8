#include "shared/widgets/day_picker_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

#include "theme/context_extensions.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

// Whether a day cell belongs to the month on show: the calendar's model fills its weeks with the
// days of the months either side, which read before the month's first "1" and after its second.
bool inShownMonth(const QModelIndex& index) {
    if (!index.isValid() || index.row() == 0) {
        return false;
    }
    const QAbstractItemModel* model = index.model();
    int firsts = 0;
    for (int row = 1; row <= index.row(); ++row) {
        const int lastColumn = row == index.row() ? index.column() : model->columnCount() - 1;
        for (int column = 0; column <= lastColumn; ++column) {
            firsts += model->index(row, column).data().toInt() == 1 ? 1 : 0;
        }
    }
    return firsts == 1;
}

// The days of the months either side are not drawn (as in the date-range picker's months), so
// a click on their empty cells chooses nothing.
class OtherMonthClickFilter final : public QObject {
  public:
    explicit OtherMonthClickFilter(QTableView* days) : QObject(days), days_(days) {}

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                const QModelIndex cell =
                    days_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                return cell.isValid() && cell.row() > 0 && !inShownMonth(cell);
            }
            default:
                return false;
        }
    }

  private:
    QTableView* days_;
};

// The kit's day cells, as the date-range picker draws its months: the chosen day on a round disc of the
// accent, a soft disc under the pointer, a ring with the keyboard focus, the days that cannot be chosen
// faded; the weekday names small and secondary. The calendar's model says which days are out of bounds (not
// enabled) and which lie in the months beside the shown one (their own colour).
class KitDayCellDelegate final : public QStyledItemDelegate {
  public:
    explicit KitDayCellDelegate(QWidget* calendar) : QStyledItemDelegate(calendar), calendar_(calendar) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const AppColors& c = colors(calendar_);
        const bool header = index.row() == 0;
        if (!header && !inShownMonth(index)) {
            return;
        }
        const bool enabled = (cell.state & QStyle::State_Enabled) && (index.flags() & Qt::ItemIsEnabled);
        const bool selected = !header && enabled && (cell.state & QStyle::State_Selected);
        const bool hovered = !header && enabled && (cell.state & QStyle::State_MouseOver);
        const bool focused = !header && (cell.state & QStyle::State_HasFocus) && calendar_->hasFocus();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF box = cell.rect;
        const qreal side = std::max(0.0, std::min(box.width(), box.height()) - 4);
        const QRectF disc(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        if (selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(c.primary);
            painter->drawEllipse(disc);
        } else if (hovered) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(c.accentSoft);
            painter->drawEllipse(disc);
        }
        if (focused && !selected) {
            painter->setPen(QPen(c.primary, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(disc.adjusted(1, 1, -1, -1));
        }
        QColor ink = c.textPrimary;
        const QVariant given = index.data(Qt::ForegroundRole);
        if (header) {
            ink = c.textSecondary;
        } else if (selected) {
            ink = c.onPrimary;
        } else if (!enabled) {
            ink = c.textTertiary;
            ink.setAlphaF(0.55);
        } else if (given.canConvert<QBrush>() && given.value<QBrush>().style() != Qt::NoBrush) {
            ink = given.value<QBrush>().color();
        }
        const AppTextStyles& t = textStyles(calendar_);
        const QFont font = header     ? t.labelMedium.font()
                           : selected ? t.bodyMedium.weight(600).font()
                                      : t.bodyMedium.font();
        painter->setFont(font);
        painter->setPen(ink);
        painter->drawText(box, Qt::AlignCenter, cell.text);
        painter->restore();
    }

  private:
    QWidget* calendar_;
};

QString monthTitle(int year, int month) {
    const QString name = QLocale(QLocale::French, QLocale::France).standaloneMonthName(month);
    return name.left(1).toUpper() + name.mid(1) + u' ' + QString::number(year);
}

}  // namespace

DayPickerSheet::DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last, QWidget* parent)
    : DayPickerSheet(initial, first, last, DayPickerTexts{}, parent) {}

DayPickerSheet::DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last,
                               const DayPickerTexts& texts, QWidget* parent)
    : KitCard(Fill::surface, 420, 20, parent) {
    setObjectName(u"dayPickerSheet"_s);
    const AppColors& c = colors(this);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s12);
    column->setSpacing(space::s8);
    if (!texts.help.isEmpty()) {
        auto* help = new QLabel(texts.help, body);
        help->setObjectName(u"dayPickerHelp"_s);
        help->setWordWrap(true);
        textStyles(this).labelMedium.withColor(c.textSecondary).applyTo(help);
        column->addWidget(help);
    }

    // The month line: the kit's round chevrons either side of the month's name.
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    previous_ = new IconButton(KitIcon::chevronLeft, u"Mois précédent"_s, body);
    previous_->setObjectName(u"dayPickerPrevious"_s);
    previous_->setAccessibleName(u"Mois précédent"_s);
    next_ = new IconButton(KitIcon::chevronRight, u"Mois suivant"_s, body);
    next_->setObjectName(u"dayPickerNext"_s);
    next_->setAccessibleName(u"Mois suivant"_s);
    month_ = new QLabel(body);
    month_->setObjectName(u"dayPickerMonth"_s);
    month_->setAlignment(Qt::AlignCenter);
    textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(month_);
    head->addWidget(previous_);
    head->addWidget(month_, 1);
    head->addWidget(next_);
    column->addLayout(head);

    calendar_ = new QCalendarWidget(body);
    calendar_->setObjectName(u"dayPickerCalendar"_s);
    calendar_->setNavigationBarVisible(false);
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar_->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    // The weekend in the ink of the other days, not the stock red; the weekday names in the
    // delegate's secondary ink.
    QTextCharFormat plain;
    plain.setForeground(c.textPrimary);
    calendar_->setWeekdayTextFormat(Qt::Saturday, plain);
    calendar_->setWeekdayTextFormat(Qt::Sunday, plain);
    QTextCharFormat names;
    names.setForeground(c.textSecondary);
    calendar_->setHeaderTextFormat(names);
    calendar_->setDateRange(first, last);
    calendar_->setSelectedDate(std::clamp(initial, first, last));
    if (auto* days = calendar_->findChild<QTableView*>()) {
        days->setItemDelegate(new KitDayCellDelegate(calendar_));
        days->viewport()->installEventFilter(new OtherMonthClickFilter(days));
        // On the card's surface, not the stock calendar's white table.
        days->viewport()->setAutoFillBackground(false);
        days->setFrameShape(QFrame::NoFrame);
        days->setStyleSheet(u"QTableView { background: %1; }"_s.arg(sheetColor(c.surface)));
        days->setMouseTracking(true);
        days->viewport()->setAttribute(Qt::WA_Hover);
    }
    // Six weeks of round cells under the weekday names, whatever the stock calendar measures.
    calendar_->setMinimumSize(7 * 40, 6 * 38 + 30);
    column->addWidget(calendar_);
    connect(previous_, &QAbstractButton::clicked, calendar_, &QCalendarWidget::showPreviousMonth);
    connect(next_, &QAbstractButton::clicked, calendar_, &QCalendarWidget::showNextMonth);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { showPage(); });
    showPage();

    TavikSheetFooter::Config footer;
    footer.primaryLabel = texts.confirm;
    footer.onPrimary = [this] { closeTavikModal(this, calendar_->selectedDate()); };
    footer.onCancel = [this] { closeTavikModal(this); };
    column->addWidget(new TavikSheetFooter(footer, body));
    connect(calendar_, &QCalendarWidget::activated, this,
            [this](const QDate& day) { closeTavikModal(this, day); });
    setContent(body);
}

QString DayPickerSheet::shownMonth() const {
    return month_->text();
}

void DayPickerSheet::showPage() {
    const int year = calendar_->yearShown();
    const int month = calendar_->monthShown();
    month_->setText(monthTitle(year, month));
    // No way to a month that holds no day to choose.
    const QDate start(year, month, 1);
    previous_->setEnabled(start > calendar_->minimumDate());
    next_->setEnabled(start.addMonths(1) <= calendar_->maximumDate());
}

QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last) {
    return showDayPicker(context, initial, first, last, DayPickerTexts{});
}

QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last,
                                                DayPickerTexts texts) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<QDate>(context, std::make_unique<DayPickerSheet>(initial, first, last, texts),
                                       options);
    co_return co_await shown;
}

}  // namespace tavik
