/*
 * Turns a failed reservation request into one French sentence, and pulls from the failed answer's
 * body the details that some refusals carry. The sentence is chosen in a fixed order: network
 * failure, then the server's error code, then the HTTP status, then the exception's own message.
 * The detail readers share one path: check the code, parse the body as a JSON object, and take
 * each field only if it has the expected type. The sentences that quote a time go through the
 * public readers, so the text and a dialog built on the same failure agree. Apart from one
 * constant table of texts, no state is kept.
 */
#include "features/staff/reservations/state/reservation_error_message.h"

#include "core/api/app_exception.h"
#include "core/utils/json_reader.h"
#include "core/utils/money.h"

#include <QHash>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// The failed answer's body when it is a JSON object.
std::optional<Json> failedBodyObject(const AppException& error) {
    // Three cases end in none here or below: no HTTP answer behind the exception, a blank body,
    // and a body that is not a JSON object. Callers therefore have a single "no details" case to
    // handle.
    const HttpFailure* cause = error.cause();
    if (!cause || cause->body.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // A body that is not JSON, such as a proxy's HTML page, makes the parse throw. The error is
    // dropped because this runs while another failure is being described, and that one must still
    // reach the user.
    try {
        Json body = Json::parse(QByteArrayView(cause->body));
        if (body.isObject()) {
            return body;
        }
    } catch (const JsonError&) {
    }
    return std::nullopt;
}

// Takes the optional straight from failedBodyObject, so callers need not test the body first. A
// value that is not a string counts as absent, and so does a string that parseInstant cannot read.
std::optional<QDateTime> bodyInstant(const std::optional<Json>& body, std::string_view key) {
    if (!body) {
        return std::nullopt;
    }
    const JsonView value = (*body)[key];
    if (!value.isString()) {
        return std::nullopt;
    }
    return json::parseInstant(value.toUtf8());
}

// The hour and minute are padded to two digits in the device's time zone: five past nine gives "09
// h 05".
QString localHourMinuteForError(const QDateTime& moment) {
    const QTime t = moment.toLocalTime().time();
    return u"%1 h %2"_s.arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// Keeps the seconds, for waits short enough that a time cut to the minute would come too early:
// 20:15:40 shown as 20:15 would invite a retry 40 seconds before it is allowed.
QString localHourMinuteSecondForError(const QDateTime& moment) {
    const QTime t = moment.toLocalTime().time();
    return u"%1:%2:%3"_s.arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

// An exception without a code matches nothing; the first test also guards the dereference.
bool hasCode(const AppException& error, QStringView code) {
    return error.code() && *error.code() == code;
}

// Fixed sentences by server code, built on the first call and kept for the life of the program.
// Three codes are absent because reservationCodeTextWithDetails answers them before the lookup:
// RESERVATION_NO_SHOW_TOO_EARLY, RESERVATION_HOLD_AMOUNT_MISMATCH and
// RESERVATION_HOLD_LINK_COOLDOWN. An entry added here for one of them would never be used.
const QHash<QString, QString>& reservationCodeTexts() {
    static const QHash<QString, QString> texts = {
        {u"RESERVATION_TABLE_CONFLICT"_s, u"Cette table est déjà réservée sur ce créneau."_s},
        {u"RESERVATION_TABLE_TOO_SMALL"_s, u"La table choisie est trop petite pour ce groupe."_s},
        {u"RESERVATION_HAS_PAID_DEPOSIT"_s, u"Impossible de modifier : un acompte a déjà été encaissé."_s},
        {u"RESERVATION_COMBINATION_INVALID"_s, u"Combinaison de tables invalide."_s},
        {u"RESERVATION_HOLD_MISSING"_s, u"Cette réservation n'a pas d'empreinte bancaire enregistrée."_s},
        {u"RESERVATION_NOT_MARKED_NO_SHOW"_s,
         u"Marquez d'abord la réservation « Ne s'est pas présenté » avant de débiter."_s},
        {u"RESERVATION_HOLD_MANDATE_TOO_OLD"_s,
         u"L'autorisation signée par le client ne couvre pas le débit d'une annulation tardive : seule une "
         u"absence non annulée peut être débitée sur cette empreinte."_s},
        {u"RESERVATION_HOLD_ALREADY_CHARGED"_s, u"Cette empreinte a déjà été débitée."_s},
        {u"RESERVATION_HOLD_NOT_CHARGEABLE"_s,
         u"Cette empreinte a été libérée ou a expiré : aucun débit possible."_s},
        {u"RESERVATION_HOLD_CHARGE_WINDOW_EXPIRED"_s,
         u"La fenêtre de débit de 7 jours après la réservation est dépassée."_s},
        {u"RESERVATION_HOLD_CONFIRMATION_REQUIRED"_s, u"Le débit doit être confirmé explicitement."_s},
        {u"RESERVATION_HOLD_CHARGE_IN_PROGRESS"_s,
         u"Un débit est déjà en cours sur cette empreinte. Patientez quelques secondes puis rouvrez la "
         u"réservation."_s},
        {u"RESERVATION_HOLD_NOT_AVAILABLE"_s,
         u"Le paiement en ligne n'est pas disponible : terminez la configuration Stripe de votre établissement."_s},
        {u"RESERVATION_HOLD_MAX_ATTEMPTS"_s,
         u"Nombre maximal de tentatives de débit atteint (3). Libérez l'empreinte ou réclamez le règlement "
         u"directement au client."_s},
        {u"RESERVATION_NO_SHOW_TABLE_SERVED"_s,
         u"Une commande est ouverte sur la table de cette réservation : le groupe semble être attablé. "
         u"Vérifiez "
         u"avant de marquer l'absence."_s},
        {u"RESERVATION_HOLD_TABLE_SERVED"_s,
         u"Une commande est ouverte sur la table de cette réservation : le débit d'une absence est "
         u"impossible "
         u"tant que la table est servie. Clôturez l'addition en cours, puis réessayez."_s},
        {u"RESERVATION_HOLD_TABLE_SERVED_AFTER_NO_SHOW"_s,
         u"Une commande a été servie puis réglée sur la table de cette réservation pendant son créneau : le "
         u"groupe est peut-être venu. S'il est venu, libérez l'empreinte au lieu de la débiter."_s},
        {u"RESERVATION_HOLD_NOT_RELEASABLE"_s, u"Cette empreinte ne peut plus être libérée."_s},
        {u"RESERVATION_HOLD_NOT_REFUNDABLE"_s, u"Seul un débit effectué peut être marqué remboursé."_s},
        {u"RESERVATION_HOLD_CONSENT_REQUIRED"_s, u"Le client n'a pas accepté l'empreinte bancaire."_s},
        {u"RESERVATION_HOLD_EMAIL_REQUIRED"_s,
         u"Une adresse e-mail est obligatoire pour enregistrer une empreinte bancaire (envoi du reçu en cas "
         u"de "
         u"débit)."_s},
        {u"RESERVATION_CONFIG_DEPOSIT_AND_HOLD_EXCLUSIVE"_s,
         u"L'acompte et l'empreinte bancaire ne peuvent pas être activés en même temps. Désactivez l'un pour "
         u"activer l'autre."_s},
        {u"RESERVATION_HOLD_LINK_NOT_ENABLED"_s,
         u"L'empreinte bancaire n'est pas activée pour cet établissement. Créez la réservation sans "
         u"empreinte, ou "
         u"activez-la dans la configuration des réservations."_s},
        {u"RESERVATION_HOLD_LINK_TOO_LATE"_s,
         u"Le créneau est trop proche pour envoyer un lien d'empreinte (il faut au moins 20 minutes). Créez "
         u"la "
         u"réservation sans empreinte."_s},
        {u"RESERVATION_HOLD_LINK_REQUIRED"_s,
         u"La politique de l'établissement exige une empreinte bancaire pour cette réservation. Cochez « "
         u"Envoyer "
         u"un lien d'empreinte par SMS » pour continuer."_s},
        {u"RESERVATION_HOLD_LINK_MAX_SENDS"_s,
         u"3 SMS ont déjà été envoyés pour cette réservation : aucun nouvel envoi n'est possible. Confirmez "
         u"sans "
         u"empreinte, ou annulez la réservation."_s},
        {u"RESERVATION_HOLD_LINK_PHONE_LIMIT"_s,
         u"Trop de SMS envoyés à ce numéro dans la dernière heure. Réessayez plus tard, ou confirmez sans "
         u"empreinte."_s},
        {u"RESERVATION_HOLD_LINK_RESTO_LIMIT"_s,
         u"Le plafond quotidien de SMS de l'établissement est atteint. Réessayez demain, ou confirmez sans "
         u"empreinte."_s},
        {u"RESERVATION_HOLD_LINK_CARD_IN_PROGRESS"_s,
         u"Le client est en train d'enregistrer sa carte : patientez quelques instants puis rouvrez la "
         u"réservation."_s},
        {u"RESERVATION_PENDING_CARD_LOCKED"_s,
         u"Réservation en attente d'empreinte : le créneau, les couverts et les tables sont figés tant que "
         u"le "
         u"client n'a pas enregistré sa carte. Renvoyez un lien après modification, ou confirmez sans "
         u"empreinte."_s},
    };
    return texts;
}

// The texts that read a detail of the body.
std::optional<QString> reservationCodeTextWithDetails(const AppException& error) {
    // A missing code becomes an empty string, which matches no branch and no table entry, so the
    // result is none and the caller moves on to the HTTP status.
    const QString code = error.code().value_or(QString());
    if (code == u"RESERVATION_NO_SHOW_TOO_EARLY") {
        // Each of the three branches has a second sentence without the detail, so an unreadable
        // body costs only the time or the amount, not the explanation.
        if (const auto at = reservationNoShowAvailableAt(error)) {
            return u"Trop tôt pour marquer une absence : possible à partir de %1."_s.arg(
                localHourMinuteForError(*at));
        }
        return u"Trop tôt pour marquer une absence : le délai de sécurité après l'heure de la réservation "
               u"n'est "
               u"pas écoulé."_s;
    }
    if (code == u"RESERVATION_HOLD_AMOUNT_MISMATCH") {
        const std::optional<Json> body = failedBodyObject(error);
        // The amount is quoted only when it is a JSON number; the same figure sent as a string
        // falls through to the general sentence.
        if (body && (*body)["expected_amount_ttc"].isNumber()) {
            return u"Le montant de l'empreinte est de %1. Rouvrez la réservation pour confirmer ce montant."_s
                .arg(formatPriceDoubleToFrench((*body)["expected_amount_ttc"].toDouble(), true));
        }
        return u"Le montant confirmé ne correspond pas au montant de l'empreinte. Rouvrez la réservation "
               u"pour "
               u"relire le montant exact."_s;
    }
    if (code == u"RESERVATION_HOLD_LINK_COOLDOWN") {
        if (const auto at = reservationHoldLinkRetryAt(error)) {
            return u"Un SMS vient d'être envoyé pour cette réservation. Nouvel envoi possible à %1."_s.arg(
                localHourMinuteSecondForError(*at));
        }
        return u"Un SMS vient d'être envoyé pour cette réservation. Patientez deux minutes avant un nouvel "
               u"envoi."_s;
    }
    const auto found = reservationCodeTexts().constFind(code);
    // Both calls return the same static table, which is what makes comparing their iterators
    // valid; a table returned by value would break this.
    if (found != reservationCodeTexts().constEnd()) {
        return *found;
    }
    return std::nullopt;
}

// The order matters. A 409 carrying RESERVATION_HOLD_ALREADY_CHARGED says that the imprint was
// already charged; with the status tested first, it would only say that the action is impossible
// in the current state.
QString reservationAppErrorMessage(const AppException& error) {
    if (error.kind() == AppErrorKind::network) {
        return u"Connexion impossible, vérifiez votre réseau."_s;
    }
    if (const auto text = reservationCodeTextWithDetails(error)) {
        return *text;
    }
    // Reached when the code is missing or has no text. A failure without a status counts as 0 and
    // so takes the default branch, the exception's own message.
    switch (error.statusCode().value_or(0)) {
        case 403:
            return u"Vous n'avez pas l'autorisation pour cette action."_s;
        case 404:
            return u"Réservation introuvable."_s;
        case 409:
            return u"Action impossible dans l'état actuel de la réservation."_s;
        case 422:
            return u"Données invalides, vérifiez le téléphone et le créneau."_s;
        default:
            return error.message();
    }
}

// Shared by the two "table served" refusals, which differ only in the code they pass. None means
// that the failure is not an AppException or has another code; a match always gives a value,
// perhaps with default fields.
std::optional<ReservationTableServedDetails> tableServedDetailsFor(const std::exception& error,
                                                                   QStringView code) {
    const auto* app = dynamic_cast<const AppException*>(&error);
    if (!app || !hasCode(*app, code)) {
        return std::nullopt;
    }
    ReservationTableServedDetails details;
    const std::optional<Json> body = failedBodyObject(*app);
    if (!body) {
        // The code alone is enough to open a confirmation, so a missing body still gives a result:
        // both flags false, no times and empty lists.
        return details;
    }
    // Only a JSON true sets a flag. A missing value, a string "true" or the number 1 all leave it
    // false.
    details.arrivedBeforeNoShow =
        (*body)["arrived_before_no_show"].isBool() && (*body)["arrived_before_no_show"].toBool();
    details.commandeClosed = (*body)["commande_closed"].isBool() && (*body)["commande_closed"].toBool();
    details.commandeOpenedAt = bodyInstant(body, "commande_opened_at");
    details.openCommandeOpenedAt = bodyInstant(body, "open_commande_opened_at");
    const JsonView paid = (*body)["paid_commandes"];
    if (paid.isArray()) {
        for (qsizetype i = 0; i < paid.size(); ++i) {
            const JsonView item = paid.at(i);
            // An entry that is not an object, or whose arrival cannot be read, is skipped without
            // losing the others: three entries with one bad time give two times. The list can thus
            // be shorter than the array and its positions do not match.
            if (item.isObject() && item["arrived_at"].isString()) {
                if (const auto at = json::parseInstant(item["arrived_at"].toUtf8())) {
                    details.paidCommandesArrivedAt.append(*at);
                }
            }
        }
    }
    const JsonView numeros = (*body)["table_numeros"];
    if (numeros.isArray()) {
        for (qsizetype i = 0; i < numeros.size(); ++i) {
            // Table numbers are text in this body, so a JSON number is skipped. The conflict body
            // read in reservationConflictDetails has it the other way round, with numbers only.
            if (numeros.at(i).isString()) {
                details.tableNumeros.append(numeros.at(i).toString());
            }
        }
    }
    return details;
}

}  // namespace

// The code and status texts need an AppException; every other exception gets the general sentence,
// and its technical what() text is never shown.
QString reservationErrorMessage(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppException*>(&error)) {
        return reservationAppErrorMessage(*app);
    }
    return u"Une erreur est survenue, réessayez"_s;
}

// Rethrowing is the only way to see the type behind an exception_ptr. A null pointer skips the
// throw, and something thrown that is not a std::exception is swallowed; both end at the last
// line.
QString reservationErrorMessage(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& e) {
        return reservationErrorMessage(e);
    } catch (...) {
    }
    return u"Une erreur est survenue, réessayez"_s;
}

// The lambda captures nothing, so the returned value can outlive this call. It goes directly to
// the AppException version because that is the type it is handed.
FailureText reservationFailureText(QString title, QString where) {
    return {.title = std::move(title),
            .describe = [](const AppException& error) { return reservationAppErrorMessage(error); },
            .where = std::move(where)};
}

// Unlike the "table served" readers, this gives none when the body is unreadable. With an object
// body, a list that is missing or of the wrong type is simply left empty.
std::optional<ReservationConflictDetails> reservationConflictDetails(const AppException& error) {
    if (!hasCode(error, u"RESERVATION_TABLE_CONFLICT")) {
        return std::nullopt;
    }
    const std::optional<Json> body = failedBodyObject(error);
    if (!body) {
        return std::nullopt;
    }
    ReservationConflictDetails details;
    const JsonView alternatives = (*body)["alternatives"];
    if (alternatives.isArray()) {
        for (qsizetype i = 0; i < alternatives.size(); ++i) {
            if (alternatives.at(i).isString()) {
                details.alternatives.append(alternatives.at(i).toString());
            }
        }
    }
    const JsonView numeros = (*body)["conflicting_table_numeros"];
    if (numeros.isArray()) {
        for (qsizetype i = 0; i < numeros.size(); ++i) {
            const JsonView n = numeros.at(i);
            // Keeps whole numbers only, by comparing the value with itself after truncation: 12.0
            // stays 12 and is kept, while 12.5 becomes 12, differs and is dropped.
            if (n.isNumber() && n.toDouble() == static_cast<double>(static_cast<qint64>(n.toDouble()))) {
                details.conflictingTableNumeros.append(static_cast<int>(n.toInt64()));
            }
        }
    }
    return details;
}

std::optional<ReservationTableServedDetails> reservationTableServedDetails(const std::exception& error) {
    return tableServedDetailsFor(error, u"RESERVATION_NO_SHOW_TABLE_SERVED");
}

// Each of these two readers gives none for the other's code, so a caller can try both on one
// failure and at most one answers.
std::optional<ReservationTableServedDetails> reservationTableServedAfterNoShowDetails(
    const std::exception& error) {
    return tableServedDetailsFor(error, u"RESERVATION_HOLD_TABLE_SERVED_AFTER_NO_SHOW");
}

// None covers another code as well as an absent or unreadable time, so a caller that needs to tell
// these apart must look at the code itself. The same holds for reservationNoShowAvailableAt.
std::optional<QDateTime> reservationHoldLinkRetryAt(const AppException& error) {
    if (!hasCode(error, u"RESERVATION_HOLD_LINK_COOLDOWN")) {
        return std::nullopt;
    }
    return bodyInstant(failedBodyObject(error), "retry_at");
}

std::optional<QDateTime> reservationNoShowAvailableAt(const AppException& error) {
    if (!hasCode(error, u"RESERVATION_NO_SHOW_TOO_EARLY")) {
        return std::nullopt;
    }
    return bodyInstant(failedBodyObject(error), "available_at");
}

}  // namespace tavik::reservations
