#include "shared/widgets/day_picker_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"

#include "theme/context_extensions.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

DayPickerSheet::DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last, QWidget* parent)
    : DayPickerSheet(initial, first, last, DayPickerTexts{}, parent) {}

DayPickerSheet::DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last,
                               const DayPickerTexts& texts, QWidget* parent)
    : KitCard(Fill::surface, 420, 20, parent) {
    setObjectName(u"dayPickerSheet"_s);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 12);
    if (!texts.help.isEmpty()) {
        auto* help = new QLabel(texts.help, body);
        help->setObjectName(u"dayPickerHelp"_s);
        help->setWordWrap(true);
        textStyles(this).labelMedium.withColor(colors(this).textSecondary).applyTo(help);
        column->addWidget(help);
    }
    calendar_ = new QCalendarWidget(body);
    calendar_->setObjectName(u"dayPickerCalendar"_s);
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar_->setDateRange(first, last);
    calendar_->setSelectedDate(std::clamp(initial, first, last));
    column->addWidget(calendar_);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = texts.confirm;
    footer.onPrimary = [this] { closeTavikModal(this, calendar_->selectedDate()); };
    footer.onCancel = [this] { closeTavikModal(this); };
    column->addWidget(new TavikSheetFooter(footer, body));
    connect(calendar_, &QCalendarWidget::activated, this,
            [this](const QDate& day) { closeTavikModal(this, day); });
    setContent(body);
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
