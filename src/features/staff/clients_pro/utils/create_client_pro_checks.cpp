/*
 * Links request keys to the wizard's steps through the shared rows. Both functions treat a key
 * without a row, or whose row has no `creation` part, as belonging to no step.
 */
#include "features/staff/clients_pro/utils/create_client_pro_checks.h"

#include "features/staff/clients_pro/utils/client_pro_fields.h"

#include <QStringList>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

std::optional<int> etapeForField(const QString& key) {
    const ClientProField* row = clientProField(key);
    return row && row->creation ? std::optional<int>(row->creation->etape) : std::nullopt;
}

QString globalErrorMessage(const ClientProFieldErrors& errors) {
    QStringList items;
    // The summary follows the order of `errors`, not that of the steps. A field without a summary
    // name is left out of it.
    for (const auto& [key, message] : errors) {
        const ClientProField* row = clientProField(key);
        if (!row || !row->creation) {
            continue;
        }
        const std::optional<QString>& label =
            row->creation->summaryLabel ? row->creation->summaryLabel : row->summaryLabel;
        if (label) {
            items << *label + u" (étape "_s + QString::number(row->creation->etape) + u')';
        }
    }
    return u"Champs à corriger : "_s + items.join(u", "_s);
}

}  // namespace tavik::clients_pro
