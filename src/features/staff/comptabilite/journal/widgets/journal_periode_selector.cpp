/*
 * Shows the filter's days on a button and, on a click, runs the date dialog as a coroutine. The
 * choice takes a detour: choisir gives it to the filter's notifier and leaves the button as it is,
 * while debut_, fin_ and the caption change in setPeriode.
 */
#include "features/staff/comptabilite/journal/widgets/journal_periode_selector.h"

#include "core/utils/date_format.h"
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"
#include "platform/async/launch.h"
#include "shared/widgets/date_range/date_range_picker.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

JournalPeriodeSelector::JournalPeriodeSelector(Scope scope, QWidget* parent)
    : JournalBoutonFiltre(u"Période"_s, u"Toutes les dates"_s, parent), scope_(scope) {
    setObjectName(u"journalPeriodeSelector"_s);
    connect(this, &QAbstractButton::clicked, this, [this] { choisir(); });
}

void JournalPeriodeSelector::setPeriode(const std::optional<QDate>& debut, const std::optional<QDate>& fin,
                                        bool compact) {
    debut_ = debut;
    fin_ = fin;
    // A range needs both ends; with one missing, the text is that of no range.
    if (!debut || !fin) {
        setValeur(u"Toutes les dates"_s);
        return;
    }
    setValeur(formatDateNumeriqueFr(*debut, compact) + u" → "_s + formatDateNumeriqueFr(*fin, compact));
}

void JournalPeriodeSelector::choisir() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<JournalPeriodeSelector> alive(this);
        const std::optional<QDateTime> debut =
            debut_ ? std::optional(debut_->startOfDay()) : std::optional<QDateTime>();
        const std::optional<QDateTime> fin =
            fin_ ? std::optional(fin_->startOfDay()) : std::optional<QDateTime>();
        auto picking = showDateRangePicker(this, debut, fin, ConventionJournee::civileMinuit);
        const std::optional<DateRangeSelection> choisie = co_await picking;
        // The button may be destroyed while the dialog is open, so the guarded pointer is tested
        // before scope_ is touched. An empty choice leaves the filter unchanged.
        if (!alive || !choisie) {
            co_return;
        }
        scope_.notifier(journalFiltreProvider).setPeriode(choisie->start.date(), choisie->end.date());
    });
}

}  // namespace tavik::comptabilite
