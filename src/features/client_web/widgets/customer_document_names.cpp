/*
 * Gives each download name a candidate and a fixed fallback, and lets the shared base-name cleaner
 * choose, so both follow one rule.
 */
#include "features/client_web/widgets/customer_document_names.h"

#include "shared/utils/safe_file_name.h"

namespace tavik::client_web {

QString receiptImageFileName(const QString& numeroCommande) {
    return safeBaseName(QStringLiteral("ticket-%1.png").arg(numeroCommande), QStringLiteral("ticket.png"));
}

QString invoicePdfFileName(const QString& serverFileName) {
    return safeBaseName(serverFileName, QStringLiteral("facture.pdf"));
}

}  // namespace tavik::client_web
