/*
 * Adds up one consumer's lines out of the whole account's and words the result. The state of the
 * load is settled first, then the lines are read in a single pass that gathers both totals, the
 * count and the latest date.
 */
#include "features/staff/clients_pro/utils/consommateur_encours.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QStringList consommateurEncoursTexts(const AsyncValue<QList<LigneEncoursClientPro>>& lignes,
                                     const QString& consommateurId) {
    // A failed load that is being retried does not show the failure: it shows the earlier lines if
    // there are some, else the loading text.
    if (lignes.hasError() && !lignes.isLoading()) {
        return {u"Montant indisponible pour le moment."_s};
    }
    if (!lignes.hasValue()) {
        return {u"Calcul en cours…"_s};
    }
    double ttc = 0;
    double ht = 0;
    int count = 0;
    QDateTime latest;
    for (const LigneEncoursClientPro& ligne : *lignes.valueOrNull()) {
        if (ligne.idConsommateurPro != consommateurId) {
            continue;
        }
        ttc += ligne.montantTtc;
        ht += ligne.montantHt;
        ++count;
        // The first matching line always sets the date, since `latest` starts invalid.
        if (!latest.isValid() || ligne.dateConsommation > latest) {
            latest = ligne.dateConsommation;
        }
    }
    if (count == 0) {
        return {u"Aucune consommation en attente de facturation."_s};
    }
    const QString when = formatDateNumeriqueFr(latest);
    return {formatPriceDoubleToFrench(ttc) + u" TTC"_s, u"soit "_s + formatPriceDoubleToFrench(ht) + u" HT"_s,
            count == 1 ? QString(u"1 consommation, la dernière le "_s + when)
                       : QString(QString::number(count) + u" consommations, la dernière le "_s + when)};
}

}  // namespace tavik::clients_pro
