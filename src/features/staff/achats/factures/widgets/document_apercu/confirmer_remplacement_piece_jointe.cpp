/*
 * Asks whether the attached document may be replaced and reports the answer as an optional bool.
 * The card wraps a confirm dialog whose two footer buttons close the modal with true or false, and
 * the awaiting coroutine hands that value on. Closing the modal without a button leaves the
 * optional empty, so a caller can tell a refusal from a dismissal.
 */
#include "features/staff/achats/factures/widgets/document_apercu/confirmer_remplacement_piece_jointe.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

ConfirmDialog* questionRemplacement() {
    return new ConfirmDialog(
        ConfirmQuestion{.title = u"Remplacer la pièce jointe ?"_s,
                        .message =
                            u"Le formulaire repart de zéro avec le nouveau justificatif : fournisseur, "
                            u"dates, lignes de TVA et montants déjà saisis seront perdus."_s,
                        .confirmLabel = u"Remplacer quand même"_s},
        {}, {});
}

}  // namespace

// The static_cast is unchecked: it holds as long as the content given to ConfirmDialogCard is the
// ConfirmDialog built by questionRemplacement().
ConfirmerRemplacementPieceJointe::ConfirmerRemplacementPieceJointe(QWidget* parent)
    : ConfirmDialogCard(questionRemplacement(), parent), dialog_(static_cast<ConfirmDialog*>(content())) {
    setObjectName(u"confirmerRemplacementPieceJointe"_s);
    // The dialog was built with empty callbacks, so these two handlers carry the answer. The bool
    // they pass must stay the type that showTavikModal is instantiated with below.
    dialog_->footer()->setOnPrimary([this] { closeTavikModal(this, true); });
    dialog_->footer()->setOnCancel([this] { closeTavikModal(this, false); });
}

QCoro::Task<std::optional<bool>> askPieceJointeReplacement(QWidget* context) {
    auto asking = showTavikModal<bool>(context, std::make_unique<ConfirmerRemplacementPieceJointe>(),
                                       {.variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
