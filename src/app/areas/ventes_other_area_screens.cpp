#include "features/staff/ventes/widgets/ventes_other_area_screens.h"

#include "features/staff/exploitation/sheets/create_remise_standalone_sheet.h"

namespace tavik::ventes {

const Provider<CreateRemiseOpener> createRemiseOpenerProvider{
    "createRemiseOpenerProvider", [](Ref&) -> CreateRemiseOpener {
        return [](QWidget* context, Scope scope) -> QCoro::Task<> {
            auto creating = exploitation::showCreateRemiseStandaloneSheet(context, scope);
            co_await creating;
        };
    }};

}  // namespace tavik::ventes
