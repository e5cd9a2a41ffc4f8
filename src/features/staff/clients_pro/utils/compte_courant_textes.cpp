/*
 * Reads one customer's aged balance line into an amount and a sentence. Both functions take the
 * same nullable async value and test it before reading the line, but the amount has a single empty
 * result where the sentence tells failure from loading.
 */
#include "features/staff/clients_pro/utils/compte_courant_textes.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

std::optional<double> partFactureeNonReglee(const ClientProBalanceValue* balance) {
    if (!balance || balance->hasError() || !balance->hasValue()) {
        return std::nullopt;
    }
    const std::optional<BalanceAgeeLigne>& ligne = balance->value();
    if (!ligne) {
        return 0.0;
    }
    bool ok = false;
    const double value = QString(ligne->totalDu).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QString precisionFacturesImpayees(const ClientProBalanceValue* balance) {
    if (!balance || balance->hasError()) {
        return u"montant indisponible pour le moment"_s;
    }
    if (!balance->hasValue()) {
        return u"lecture des factures en cours…"_s;
    }
    const std::optional<BalanceAgeeLigne>& ligne = balance->value();
    if (!ligne || ligne->nbFacturesImpayees == 0) {
        return u"aucune facture impayée"_s;
    }
    const qint64 n = ligne->nbFacturesImpayees;
    qint64 enRetard = 0;
    for (const FactureImpayee& f : ligne->factures) {
        // An invoice at 0 days is not late, so the sentence can end with "dont 0 en retard".
        if (f.joursRetard > 0) {
            ++enRetard;
        }
    }
    return u"%1 %2, dont %3 en retard"_s.arg(n).arg(n == 1 ? u"facture"_s : u"factures"_s).arg(enRetard);
}

}  // namespace tavik::clients_pro
