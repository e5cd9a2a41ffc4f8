#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

#include "shared/widgets/date_range/date_range_model.h"

class QLabel;
class QVBoxLayout;

namespace tavik {

class Clock;
class DateRangeChip;
class DateRangeMonthGrid;
class DateRangePresetOption;
class KitCard;

// The calendar dialog of the date-range picker: the selection as two dates ("Début", "Fin"), the
// seven ready-made periods, one or two months, "Effacer" and "Appliquer". Its layout follows the
// width it is given: two months beside a list of periods from 700, one month under a row of period
// pills below. It closes its modal itself: "Appliquer" with the range, the cross with nothing.
class DateRangePicker : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDesktopMinWidth = 700;
    static constexpr int kMaxWidth = 920;

    DateRangePicker(std::optional<QDateTime> start, std::optional<QDateTime> end,
                    ConventionJournee convention, std::shared_ptr<Clock> clock, QWidget* parent = nullptr);
    ~DateRangePicker() override;

    const DateRangeModel& model() const { return model_; }
    bool isDesktopLayout() const;
    // The page in use ("dateRangeDesktop" or "dateRangeMobile"), to find its parts.
    QWidget* currentPage() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void applied(const tavik::DateRangeSelection& range);
    void dismissed();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Page;

    QDateTime now() const;
    void buildDesktop(Page& page);
    void buildMobile(Page& page);
    void addButtons(Page& page, QVBoxLayout* column);
    void connectPage(Page& page);
    void refresh();
    void apply();
    void dismiss();

    DateRangeModel model_;
    std::shared_ptr<Clock> clock_;
    KitCard* card_;
    std::unique_ptr<Page> desktop_;
    std::unique_ptr<Page> mobile_;
};

// Opens the picker over the window of `context` (a bottom sheet on a phone-width window, a dialog
// elsewhere) and completes with the chosen range, or nothing when it is closed without "Appliquer".
// The clock comes from the provider scope of `context` (the system clock without one).
QCoro::Task<std::optional<DateRangeSelection>> showDateRangePicker(
    QWidget* context, std::optional<QDateTime> start, std::optional<QDateTime> end,
    ConventionJournee convention = ConventionJournee::commerciale6h);

}  // namespace tavik
