/*
 * Turns the raw fields of an order into the French wording shared by the list row, the detail
 * dialog and the status badge, without keeping any state.
 */
#include "features/staff/click_and_collect/utils/click_and_collect_texts.h"

#include "core/utils/date_format.h"

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;

QString ccFormatHourMinute(const QDateTime& instant) {
    // The quotes make the middle h a literal letter; unquoted, Qt would read it as the hour again.
    return instant.toLocalTime().toString(u"HH'h'mm"_s);
}

QString ccFormatDateTime(const QDateTime& instant) {
    // Made local before the date is taken, so date and time belong to the same day: 23:30 UTC on 6
    // March becomes 7 March, 00h30, one hour to the east. The second conversion, in
    // ccFormatHourMinute, leaves a local time unchanged.
    const QDateTime local = instant.toLocalTime();
    return formatDateNumeriqueFr(local.date()) + u" à "_s + ccFormatHourMinute(local);
}

QString ccClientLine(const ClickAndCollectOrder& order) {
    QString line = order.numeroCommandeCode.value_or(u"Commande"_s);
    const QString name = order.clientNom.value_or(QString()).trimmed();
    if (!name.isEmpty()) {
        line += u" · "_s + name;
    }
    return line;
}

QString ccStatusLabel(const QString& statutCc) {
    if (statutCc == "EN_ATTENTE"_L1) {
        return u"En attente"_s;
    }
    if (statutCc == "EN_PREPARATION"_L1) {
        return u"En préparation"_s;
    }
    if (statutCc == "PRETE"_L1) {
        return u"Prête"_s;
    }
    if (statutCc == "RECUPEREE"_L1) {
        return u"Récupérée"_s;
    }
    return statutCc;
}

FailureText clickAndCollectBoardFailureText() {
    return {.codes = {{u"CLICK_COLLECT_NOT_ENABLED"_s,
                       u"Le Click & Collect n'est pas activé pour cet établissement."_s},
                      {u"CLICK_COLLECT_NOT_FOUND"_s, u"Configuration Click & Collect introuvable."_s}},
            .forbidden = u"Vous n'avez pas les droits pour consulter ces commandes."_s,
            .server = u"Une erreur serveur est survenue, réessayez dans un moment."_s,
            .fault = u"Une erreur est survenue."_s};
}

}  // namespace tavik::click_and_collect
