/*
 * Adapts the sales period selector to the accounting pages. The shown range sits in a shared
 * object that the base reads through a callback; a picked range goes only to the page, which must
 * call setPeriode() for the box to show it.
 */
#include "features/staff/comptabilite/widgets/periode_etats_selector.h"

namespace tavik::comptabilite {

PeriodeEtatsSelector::PeriodeEtatsSelector(const QDate& debut, const QDate& fin, OnChange onChange,
                                           QWidget* parent)
    : PeriodeEtatsSelector(std::make_shared<ventes::SalesDateRange>(ventes::SalesDateRange{debut, fin}),
                           std::move(onChange), parent) {}

// The base is constructed before shown_, so its reader captures its own shared pointer and not
// `this`. Both then point to one range.
PeriodeEtatsSelector::PeriodeEtatsSelector(std::shared_ptr<ventes::SalesDateRange> shown, OnChange onChange,
                                           QWidget* parent)
    : SalesPeriodSelector(
          [shown] { return *shown; },
          // The page decides what the new period is and shows it back (setPeriode).
          [onChange = std::move(onChange)](const QDate& debut, const QDate& fin) { onChange(debut, fin); },
          ConventionJournee::civileMinuit, parent) {
    shown_ = std::move(shown);
    setObjectName(QStringLiteral("periodeEtatsSelector"));
    showDaysInPrimaryColour();
}

// Writes into the shared range instead of replacing the pointer, otherwise the base's reader would
// keep the old days.
void PeriodeEtatsSelector::setPeriode(const QDate& debut, const QDate& fin) {
    *shown_ = ventes::SalesDateRange{debut, fin};
    refresh();
}

}  // namespace tavik::comptabilite
