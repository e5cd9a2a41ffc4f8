/*
 * Wraps the reason sheet in a confirmation card, opens it as a centred modal and suspends the
 * calling coroutine until it closes, then passes the modal's result on unchanged, so callers must
 * handle an empty optional.
 */
#include "features/staff/service/widgets/service_raison_dialog.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/set_raison_sheet.h"
#include "shared/components/tavik_modal.h"

namespace tavik::service {

QCoro::Task<std::optional<QString>> showServiceRaisonSheet(QWidget* context, Scope scope,
                                                           bool isCancelRequest) {
    auto* sheet = new SetRaisonSheet(scope, isCancelRequest, SetRaisonSheet::Variant::service);
    TavikModalOptions options;
    options.barrierDismissible = false;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<QString>(context, std::make_unique<ConfirmDialogCard>(sheet), options);
    co_return co_await shown;
}

}  // namespace tavik::service
