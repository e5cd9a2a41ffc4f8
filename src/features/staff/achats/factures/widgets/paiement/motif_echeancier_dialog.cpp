/*
 * Asks for the reason before a settled payment is reversed, on a card shown as a centered modal.
 * The dialog hands the field's rules to ReasonSheet and lays out the title, the warning, the field
 * and the footer. "Contre-passer" goes through the inherited confirm(), while "Retour" closes the
 * modal without a value. askMotifEcheancier awaits that outcome and passes it to its caller.
 */
#include "features/staff/achats/factures/widgets/paiement/motif_echeancier_dialog.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {
constexpr int kMotifLongueurMax = 500;
}

// The base gets the whole field description before the body runs, so the body only places the
// field. The minimum of 3 appears in the check, its message and the hint: change all three
// together.
MotifEcheancierDialog::MotifEcheancierDialog(QWidget* parent)
    : ReasonSheet(
          {.reason = {.key = u"motif"_s,
                      .check = reasonAtLeast(3, u"Le motif est obligatoire (3 caractères minimum)."_s),
                      .input = {.hint = u"Motif (obligatoire, 3 caractères minimum)"_s,
                                .maxLength = kMotifLongueurMax,
                                .maxLines = 2}},
           .field = {.objectName = u"motifEcheancier"_s,
                     .look = KitTextField::Look::standard,
                     .spacing = space::s8,
                     .fixedLinesMargin = 18},
           .errorClearsOnEdit = true},
          parent) {
    setObjectName(u"motifEcheancierDialog"_s);
    setMaximumWidth(420);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s8);
    auto* titre = new WrapLabel(u"Annuler ce paiement réglé ?"_s, this);
    titre->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.error).applyTo(titre);
    column->addWidget(titre);
    auto* texte = new WrapLabel(
        u"Une écriture comptable inverse sera générée (contre-passation) et la facture repassera "
        u"à régler. Indiquez le motif de l'annulation."_s,
        this);
    texte->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(texte);
    column->addWidget(texte);
    column->addSpacing(space::s8);
    // The field has no caption: its placeholder says what to type.
    placeReasonField(column)->edit()->setAccessibleName(u"Motif"_s);
    column->addSpacing(space::s16);
    // The footer is a child of this dialog and is destroyed with it, so its callbacks can capture
    // this. An empty std::any is how a cancel differs from a reason.
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Contre-passer"_s,
                                            .onPrimary = [this] { confirm(); },
                                            .cancelLabel = u"Retour"_s,
                                            .onCancel = [this] { closeTavikModal(this, std::any()); },
                                            .primaryColor = c.error},
                                           this));
}

QCoro::Task<std::optional<QString>> askMotifEcheancier(QWidget* context) {
    // The card is moved into the modal call, so nothing here may use it afterwards.
    auto card = std::make_unique<ConfirmDialogCard>(new MotifEcheancierDialog());
    auto asking = showTavikModal<QString>(
        context, std::move(card), {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
