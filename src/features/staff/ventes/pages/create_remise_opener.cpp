/*
 * Gives the provider its default opener, which shows an information toast pointing to the order's
 * bill and completes at once, so a caller awaiting it goes on without any sheet.
 */
#include "features/staff/ventes/pages/create_remise_opener.h"

#include "shared/components/toast/toast.h"

namespace tavik::ventes {

const Provider<CreateRemiseOpener> createRemiseOpenerProvider{
    "createRemiseOpenerProvider", [](Ref&) -> CreateRemiseOpener {
        return [](QWidget* context) -> QCoro::Task<> {
            Toast::info(context, QStringLiteral("Créer une remise"),
                        QStringLiteral("La création d'une remise se fait depuis l'addition de la commande."));
            co_return;
        };
    }};

}  // namespace tavik::ventes
