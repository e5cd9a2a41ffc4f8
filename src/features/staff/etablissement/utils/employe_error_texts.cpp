/*
 * Picks the French text for a refused employee request from its error code. A missing code is read
 * as an empty text, matches no case and ends with the exception's own message, as does a
 * validation error when withValidation is false.
 */
#include "features/staff/etablissement/utils/employe_error_texts.h"

#include "core/api/app_exception.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QString employeErrorDescription(const AppException& error, bool withValidation) {
    const QString code = error.code().value_or(QString());
    if (code == u"FORBIDDEN"_s || code == u"USERS_FORBIDDEN"_s) {
        return u"Vous n'avez pas les droits pour cette action."_s;
    }
    if (code == u"USER_NOT_FOUND"_s) {
        return u"Employé introuvable."_s;
    }
    if (withValidation && code == u"VALIDATION_ERROR"_s) {
        return u"Veuillez vérifier les informations saisies."_s;
    }
    return error.message();
}

}  // namespace tavik::etablissement
