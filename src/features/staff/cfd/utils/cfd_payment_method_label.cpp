/*
 * Turns a payment code into a label by exact lookup in a fixed table, and otherwise reshapes the
 * code itself. A blank code gives an empty text.
 */
#include "features/staff/cfd/utils/cfd_payment_method_label.h"

namespace tavik::cfd {

QString cfdPaymentMethodLabel(const QString& code) {
    const QString upper = code.trimmed().toUpper();
    if (upper.isEmpty()) {
        return {};
    }
    struct Known {
        const char16_t* code;
        const char16_t* label;
    };
    // Matching ignores case but not accents, so accented and plain spellings need a row each.
    static const Known known[] = {
        {u"CB", u"Carte bancaire"},
        {u"CARTE", u"Carte bancaire"},
        {u"CARTE_BANCAIRE", u"Carte bancaire"},
        {u"TAP_TO_PAY", u"Sans contact"},
        {u"ESPECES", u"Espèces"},
        {u"ESPÈCES", u"Espèces"},
        {u"TICKET_RESTAURANT", u"Ticket restaurant"},
        {u"TICKET_RESTO", u"Ticket restaurant"},
        {u"COMPTE_PRO", u"Compte pro"},
        {u"CHEQUE", u"Chèque"},
        {u"CHÈQUE", u"Chèque"},
        {u"VIREMENT", u"Virement"},
    };
    for (const Known& k : known) {
        if (upper == QStringView(k.code)) {
            return QString::fromUtf16(k.label);
        }
    }
    QString pretty = upper.toLower().replace(u'_', u' ').trimmed();
    // A code made of underscores, such as "__", trims to nothing here and is returned unchanged;
    // the test also keeps pretty[0] below within range.
    if (pretty.isEmpty()) {
        return upper;
    }
    pretty[0] = pretty[0].toUpper();
    return pretty;
}

}  // namespace tavik::cfd
