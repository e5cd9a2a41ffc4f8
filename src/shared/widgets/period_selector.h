#pragma once

// The period box in the header of a list or a dashboard: "Période", the first and last day (or
// "Sélectionnez" for an open period) and a chevron. A tap opens the date-range picker on the
// current period; a range applied while the box is still shown is handed to `apply`.

#include "core/utils/business_day.h"
#include "shared/widgets/date_range/date_range_model.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik {

// The days a period box shows; an open period when either is missing.
struct PeriodDays {
    std::optional<QDate> start{};
    std::optional<QDate> end{};
};

class PeriodSelector : public QWidget {
    Q_OBJECT
  public:
    using ReadRange = std::function<PeriodDays()>;
    using ApplyRange = std::function<void(const DateRangeSelection&)>;

    PeriodSelector(ReadRange read, ApplyRange apply, ConventionJournee convention, QWidget* parent = nullptr);

    // Shows the period as it is now.
    void refresh();
    QString periodText() const;
    // Opens the picker, as a tap does.
    void openPicker();
    // The days in the primary colour once both are set ("Sélectionnez" keeps the text colour).
    void showDaysInPrimaryColour();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ReadRange read_;
    ApplyRange apply_;
    ConventionJournee convention_;
    QLabel* period_;
    bool primaryDays_ = false;
};

}  // namespace tavik
