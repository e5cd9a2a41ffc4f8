/*
 * Joins the faulty fields, in the order of `errors`, into one toast sentence; a key without a row
 * or summary label stands for itself, and no errors leave the bare prefix.
 */
#include "features/staff/clients_pro/utils/update_client_pro_checks.h"

#include "features/staff/clients_pro/utils/client_pro_fields.h"

#include <QStringList>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString profileErrorsSummary(const ClientProFieldErrors& errors) {
    QStringList items;
    for (const auto& [key, message] : errors) {
        const ClientProField* row = clientProField(key);
        items << (row && row->summaryLabel ? *row->summaryLabel : key);
    }
    return u"Champs à corriger : "_s + items.join(u", "_s);
}

}  // namespace tavik::clients_pro
