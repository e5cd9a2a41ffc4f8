/*
 * Builds the confirmation for closing a fiscal year from a summary worked out beforehand, and
 * returns the user's answer as a bool. The constructor turns the summary into texts and decides
 * from cloturable whether a refusal is shown and whether the primary button has an action.
 * demanderClotureExercice() opens the dialog and suspends until it closes; the dialog itself does
 * not close the year.
 */
#include "features/staff/comptabilite/socle_compta/sheets/cloture_exercice_dialog.h"

#include "core/utils/date_format.h"
#include "features/staff/comptabilite/socle_compta/utils/socle_compta_format.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// An amount and its sign kept on one line.
QString euros(qint64 centimes) {
    return formatCentimesEuros(centimes) + u"\u00A0€"_s;
}

}  // namespace

ClotureExerciceDialog::ClotureExerciceDialog(const ClotureExercice& bilan, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"clotureExerciceDialog"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setMaximumWidth(kLargeur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#clotureExerciceDialog { background: %1; border-radius: " TAVIK_SHEET_RADIUS(
                      sheet) "; }"_s.arg(sheetColor(c.surfaceRaised)));
    // The year is read in local time, since a start held in UTC can fall in the year before:
    // 2024-12-31 at 23:00 UTC is 1 January 2025 in France, so the dialog names 2025.
    const int annee = bilan.exercice.dateDebut.toLocalTime().date().year();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);

    AppTextStyle titre = t.titleMedium.weight(700).withColor(c.textPrimary);
    titre.size = 18;
    column->addWidget(
        kitLabel(u"Clôturer l'exercice %1 ?"_s.arg(annee), titre, this, u"clotureExerciceTitre"_s));
    // arg() replaces every occurrence of the lowest placeholder, so the first call fills each %1
    // and the second each %2. For 2025, a late piece is announced at 01/01/2026.
    column->addWidget(new KitNotice(
        {.kind = KitNotice::Kind::information,
         .icon = KitIcon::infoCircle,
         .text =
             u"La clôture arrête les livres de %1 : leurs écritures ne changent plus et ne se contre-passent "
             "plus, une pièce de %1 arrivée ensuite est comptabilisée au 01/01/%2, et les à-nouveaux de %2 "
             "deviennent définitifs. Une clôture ne s'annule pas."_s.arg(annee)
                 .arg(annee + 1),
         .objectName = u"clotureExerciceExplication"_s},
        this));

    // The sign chooses the wording and the amount is printed without it: -15000 cents reads as a
    // loss of 15000 cents. Zero counts as a profit.
    const qint64 resultat = montantEnCentimes(bilan.resultat);
    QStringList chiffres{
        u"Écritures de l'exercice : %1"_s.arg(bilan.nbEcritures),
        u"Total débit : "_s + euros(montantEnCentimes(bilan.totalDebit)),
        u"Total crédit : "_s + euros(montantEnCentimes(bilan.totalCredit)),
        resultat >= 0 ? u"Résultat : bénéfice de "_s + euros(resultat)
                      : u"Résultat : perte de "_s + euros(-resultat),
    };
    if (bilan.nbBrouillons > 0) {
        chiffres << u"Brouillons hors des livres : %1 (validés plus tard, ils seront comptabilisés en %2)"_s
                        .arg(bilan.nbBrouillons)
                        .arg(annee + 1);
    }
    column->addWidget(kitLabel(chiffres.join(u'\n'), t.bodyMedium.withColor(c.textPrimary), this,
                               u"clotureExerciceChiffres"_s));

    // The reason from the summary comes first, or a general sentence if there is none, then one
    // bullet line for each pending item.
    if (!bilan.cloturable) {
        QString texte = bilan.motif.value_or(u"Cet exercice ne peut pas être clôturé."_s);
        for (const ComptabilisationEnSuspens& piece : bilan.enSuspens) {
            texte += u"\n• "_s + piece.ligne();
        }
        column->addWidget(new KitNotice({.kind = KitNotice::Kind::error,
                                         .icon = KitIcon::warningTriangle,
                                         .text = texte,
                                         .title = u"Clôture impossible pour l'instant"_s,
                                         .objectName = u"clotureExerciceRefus"_s},
                                        this));
    }

    column->addSpacing(space::s4);
    // An empty action leaves the primary button nothing to run when the year cannot be closed, so
    // this dialog then has no path that returns true.
    footer_ = new TavikSheetFooter(
        {.primaryLabel = u"Clôturer l'exercice"_s,
         .onPrimary = bilan.cloturable ? TavikSheetFooter::Action([this] { closeTavikModal(this, true); })
                                       : TavikSheetFooter::Action(),
         .onCancel = [this] { closeTavikModal(this); }},
        this);
    column->addWidget(footer_);
}

// The summary is taken by value, so the coroutine has its own copy. The bool asked for here must
// match the value the dialog passes to closeTavikModal(). Closing without a value, as cancelling
// does, counts as false.
QCoro::Task<bool> demanderClotureExercice(QWidget* context, ClotureExercice bilan) {
    auto asking = showTavikModal<bool>(
        context, std::make_unique<ClotureExerciceDialog>(bilan),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    const std::optional<bool> confirme = co_await asking;
    co_return confirme.value_or(false);
}

}  // namespace tavik::comptabilite
