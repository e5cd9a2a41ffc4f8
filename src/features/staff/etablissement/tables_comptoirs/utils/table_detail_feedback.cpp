/*
 * Turns a failed table request into a toast's title, text and tone. tableDetailErrorFeedback tests
 * the error in a fixed order, kind first, then the known codes, then status 409, and the first
 * match wins. Where a branch allows it, tableServerMessage lets the server's wording replace the
 * local text. Nothing is stored between calls, and each path returns a filled title and message.
 */
#include "features/staff/etablissement/tables_comptoirs/utils/table_detail_feedback.h"

#include "core/api/app_exception.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

const QString kTableGenericFailure = u"Une erreur est survenue. Réessayez plus tard."_s;

// The whole text must be equal, case included, so a default message with one more word counts as
// the server's own.
bool isAppErrorDefaultMessage(const QString& text) {
    namespace m = app_error_messages;
    for (const char16_t* known : {m::kNetwork, m::kUnauthorized, m::kForbidden, m::kNotFound, m::kConflict,
                                  m::kValidation, m::kServer, m::kUnknown}) {
        if (text == QStringView(known)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString tableServerMessage(const AppException& error, const QString& fallback) {
    const QString trimmed = error.message().trimmed();
    if (trimmed.isEmpty() || isAppErrorDefaultMessage(trimmed)) {
        return fallback;
    }
    return trimmed;
}

TableDetailFeedback tableDetailErrorFeedback(const AppException& error) {
    using Tone = TableDetailFeedbackTone;
    if (error.kind() == AppErrorKind::validation) {
        return {u"Valeurs invalides"_s,
                u"Vérifiez le numéro, l'étage et le nombre de places saisis (le nombre de places doit être "
                u"d'au moins 1)."_s,
                Tone::error};
    }
    // A missing code becomes an empty string, which matches none of the codes below and also fails
    // the 409 test, so such an error ends on the generic text.
    const QString code = error.code().value_or(QString());
    if (code == u"TABLE_HAS_ACTIVE_ORDER"_s || code == u"TABLE_NOT_DELETABLE"_s) {
        return {u"Impossible"_s,
                u"Une commande est en cours sur cet emplacement. Fermez-la avant de le supprimer."_s,
                Tone::error};
    }
    if (code == u"TABLE_HAS_HISTORY"_s) {
        return {
            u"Suppression impossible"_s,
            tableServerMessage(error,
                               u"Des commandes ont déjà été enregistrées sur cet emplacement : elles font "
                               u"partie de votre historique de ventes, qui doit être conservé. Vous pouvez "
                               u"simplement ne plus l'utiliser."_s),
            Tone::info};
    }
    if (code == u"TABLE_NOT_FOUND"_s) {
        return {u"Introuvable"_s, u"Cet emplacement n'existe plus."_s, Tone::error};
    }
    if (code == u"TABLE_LINKED"_s) {
        return {
            u"Table rassemblée"_s,
            tableServerMessage(error, u"Cette table est rassemblée avec d'autres. Séparez-les d'abord."_s),
            Tone::info};
    }
    // A conflict whose code is not listed above may still show the server's explanation. With
    // another status, say 500 and an unlisted code, the server's message is dropped for the
    // generic text.
    if (error.statusCode() == 409 && !code.isEmpty()) {
        return {u"Impossible"_s, tableServerMessage(error, kTableGenericFailure), Tone::error};
    }
    return {u"Impossible"_s, kTableGenericFailure, Tone::error};
}

}  // namespace tavik::etablissement
