#pragma once

// The period control of the journal's filter bar: "Toutes les dates" or the chosen days; a tap
// opens the date-range dialog (civil days) and gives the confirmed days to the journal's filter.

#include "features/staff/comptabilite/journal/widgets/journal_bouton_filtre.h"
#include "platform/state/scope.h"

#include <QDate>

#include <optional>

namespace tavik::comptabilite {

class JournalPeriodeSelector : public JournalBoutonFiltre {
    Q_OBJECT
  public:
    JournalPeriodeSelector(Scope scope, QWidget* parent = nullptr);

    // The filter's days; dd/MM/yy when `compact` (a phone-width screen).
    void setPeriode(const std::optional<QDate>& debut, const std::optional<QDate>& fin, bool compact);

  private:
    void choisir();

    Scope scope_;
    std::optional<QDate> debut_;
    std::optional<QDate> fin_;
};

}  // namespace tavik::comptabilite
