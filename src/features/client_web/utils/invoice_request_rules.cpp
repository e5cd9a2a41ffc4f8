#include "features/client_web/utils/invoice_request_rules.h"

#include "core/utils/facture_client_rules.h"

namespace tavik::client_web {

QString invoiceNomErrorKey(const QString& text) {
    return text.isEmpty() ? QStringLiteral("clientWebRequestInvoiceNomRequired") : QString();
}

QString invoiceAdresseErrorKey(const QString& text) {
    return text.isEmpty() ? QStringLiteral("clientWebRequestInvoiceAdresseRequired") : QString();
}

QString invoiceVilleErrorKey(const QString& text) {
    return text.isEmpty() ? QStringLiteral("clientWebRequestInvoiceVilleRequired") : QString();
}

QString invoiceCodePostalErrorKey(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("clientWebRequestInvoiceCpRequired");
    }
    return isCodePostalValide(text) ? QString() : QStringLiteral("clientWebRequestInvoiceCpInvalid");
}

QString invoiceEmailErrorKey(const QString& text) {
    return !text.isEmpty() && isEmailValide(text) ? QString()
                                                  : QStringLiteral("clientWebRequestInvoiceEmailInvalid");
}

bool invoiceTvaNumberAccepted(const QString& text) {
    return isTvaIntraValide(text);
}

bool invoiceSiretAccepted(const QString& text) {
    return isSiretValide(text);
}

QString invoiceCompanyNumbersErrorKey(const QString& tva, const QString& siret) {
    if (!invoiceTvaNumberAccepted(tva)) {
        return QStringLiteral("clientWebRequestInvoiceTvaInvalid");
    }
    if (!invoiceSiretAccepted(siret)) {
        return QStringLiteral("clientWebRequestInvoiceSiretInvalid");
    }
    return {};
}

}  // namespace tavik::client_web
