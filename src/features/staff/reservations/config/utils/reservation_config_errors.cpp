/*
 * Picks one French text for a failed request by going from the most precise sign to the vaguest
 * and stopping at the first that fits. The code comes before the status because one status can
 * cover several causes. The two functions end differently: the booking rules fall back on the
 * error's own message, the tables on a fixed sentence.
 */
#include "features/staff/reservations/config/utils/reservation_config_errors.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"

#include <QHash>
#include <QStringList>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

QString reservationConfigErrorMessage(const AppException& error) {
    // Built once, on the first call, then shared by later ones.
    static const QHash<QString, QString> byCode{
        {u"RESERVATION_CONFIG_HOLD_STAFF_REQUIRES_HOLD"_s,
         u"L'empreinte doit être activée avant de pouvoir l'exiger pour les réservations prises par "
         u"l'équipe."_s},
        {u"RESERVATION_CONFIG_HOLD_LINK_TTL_INVALID"_s,
         u"La durée de validité du lien doit être comprise entre 15 minutes et 48 heures."_s},
        {u"RESERVATION_CONFIG_LATE_CANCEL_REQUIRES_HOLD"_s,
         u"L'empreinte bancaire doit être activée avant de pouvoir débiter une annulation tardive."_s},
        {u"RESERVATION_CONFIG_LATE_CANCEL_DELAY_INVALID"_s,
         u"Le délai d'annulation gratuite doit être compris entre 15 minutes et 7 jours."_s},
    };
    const QString invalid = u"Configuration invalide, vérifiez les valeurs saisies."_s;
    if (error.code()) {
        const auto known = byCode.constFind(*error.code());
        // A code not listed here is no dead end: the checks below still apply.
        if (known != byCode.constEnd()) {
            return *known;
        }
    }
    // The cast gives null for any other kind of error. It stands before the status checks so that
    // the field messages, one per line, win over the general sentence, which serves when all of
    // them are blank.
    if (const auto* validation = dynamic_cast<const ValidationException*>(&error)) {
        const QStringList lines = nonBlankFieldMessages(*validation);
        return lines.isEmpty() ? invalid : lines.join(u'\n');
    }
    // An error without a status counts as 0, which matches no branch and so reaches the last line.
    const int status = error.statusCode().value_or(0);
    if (status == 403) {
        return u"Vous n'avez pas les droits pour modifier la configuration."_s;
    }
    if (status == 404) {
        return u"Configuration de réservation introuvable."_s;
    }
    if (status == 409) {
        return u"Conflit avec l'état actuel de la configuration."_s;
    }
    if (status == 422) {
        return invalid;
    }
    if (status >= 500) {
        return u"Une erreur serveur est survenue, réessayez dans un moment."_s;
    }
    return error.message();
}

QString reservableTablesErrorMessage(const AppException& error) {
    // A missing code never equals the text, so it needs no test of its own.
    if (error.code() == u"RESERVATION_TABLE_NOT_FOUND"_s) {
        return u"Table introuvable."_s;
    }
    const int status = error.statusCode().value_or(0);
    if (status == 403) {
        return u"Vous n'avez pas l'autorisation de configurer les tables réservables."_s;
    }
    if (status == 409) {
        return u"Conflit avec l'état actuel des tables. Rafraîchissez et réessayez."_s;
    }
    if (status == 422) {
        return u"Données invalides, réessayez."_s;
    }
    if (status >= 500) {
        return u"Une erreur serveur est survenue. Réessayez dans un moment."_s;
    }
    // Reached by any other status, such as 400, and by errors without one.
    return u"Modification non enregistrée, réessayez."_s;
}

}  // namespace tavik::reservations
