#include "features/staff/achats/bc/widgets/confirmer_envoi_bc.h"

#include "features/staff/achats/bc/utils/envoi_bc.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"

namespace tavik::achats {

QCoro::Task<std::optional<bool>> confirmerNouvelEnvoiBc(QWidget* context, BonCommande bon) {
    const QuestionNouvelEnvoiBc texts = questionNouvelEnvoiBc(bon);
    auto* dialog = new ConfirmDialog(
        ConfirmQuestion{.title = texts.title, .message = texts.message, .confirmLabel = texts.confirmLabel},
        {}, {});
    dialog->setObjectName(QStringLiteral("confirmerNouvelEnvoiBc"));
    dialog->footer()->setOnPrimary([dialog] { closeTavikModal(dialog, true); });
    dialog->footer()->setOnCancel([dialog] { closeTavikModal(dialog, false); });
    auto asking = showTavikModal<bool>(context, std::make_unique<ConfirmDialogCard>(dialog),
                                       {.variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
