#include "features/admin/widgets/admin_status_displays.h"

#include "theme/context_extensions.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

AdminStatusDisplay prospectStatutDisplay(const QWidget* context, const QString& status) {
    const AppColors& c = colors(context);
    if (status == u"NEW") {
        return {c.warning, u"À traiter"_s};
    }
    if (status == u"HANDLED") {
        return {c.success, u"Traitée"_s};
    }
    return {std::nullopt, status};
}

AdminStatusDisplay outboxStatutDisplay(const QWidget* context, const QString& status) {
    const AppColors& c = colors(context);
    if (status == u"FAILED") {
        return {c.danger, u"En échec"_s};
    }
    if (status == u"PENDING") {
        return {c.warning, u"En attente"_s};
    }
    if (status == u"IN_PROGRESS") {
        return {std::nullopt, u"En cours"_s};
    }
    if (status == u"DONE") {
        return {c.success, u"Générée"_s};
    }
    return {std::nullopt, status};
}

}  // namespace tavik::admin
