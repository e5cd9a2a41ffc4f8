#include "shared/widgets/day_picker_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

DayPickerSheet::DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last, QWidget* parent)
    : KitCard(Fill::surface, 420, 20, parent) {
    setObjectName(u"dayPickerSheet"_s);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 12);
    calendar_ = new QCalendarWidget(body);
    calendar_->setObjectName(u"dayPickerCalendar"_s);
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar_->setDateRange(first, last);
    calendar_->setSelectedDate(std::clamp(initial, first, last));
    column->addWidget(calendar_);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"OK"_s;
    footer.onPrimary = [this] { closeTavikModal(this, calendar_->selectedDate()); };
    footer.onCancel = [this] { closeTavikModal(this); };
    column->addWidget(new TavikSheetFooter(footer, body));
    connect(calendar_, &QCalendarWidget::activated, this,
            [this](const QDate& day) { closeTavikModal(this, day); });
    setContent(body);
}

QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown =
        showTavikModal<QDate>(context, std::make_unique<DayPickerSheet>(initial, first, last), options);
    co_return co_await shown;
}

}  // namespace tavik
