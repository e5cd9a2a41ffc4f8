#include "features/staff/groupe/utils/groupe_error_message.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/api/validation_errors.h"

#include <QHash>
#include <QStringList>

namespace tavik::groupe {

using namespace Qt::StringLiterals;

namespace {

const QHash<QString, QString>& messagesParCode() {
    static const QHash<QString, QString> messages{
        {u"GROUPE_ROLE_REQUIRED"_s, u"Cette vue est réservée aux propriétaires et superviseurs du groupe."_s},
        {u"GROUPE_ROLE_INSUFFISANT"_s, u"Votre rôle dans le groupe ne permet pas cette action."_s},
        {u"GROUPE_LECTURE_SEULE_STAFF"_s, u"Les comptes Tavik n'ont accès aux groupes qu'en lecture."_s},
        {u"GROUPE_NOT_FOUND"_s, u"Groupe introuvable."_s},
        {u"GROUPE_ID_REQUIRED"_s,
         u"Votre établissement n'est rattaché à aucun groupe. Contactez le support."_s},
        {u"RESTO_HORS_GROUPE"_s, u"Cet établissement n'appartient pas à votre groupe."_s},
        {u"USER_HORS_GROUPE"_s, u"Cette personne ne fait pas partie de votre groupe."_s},
        {u"LINK_ROLE_ADMIN_INTERDIT"_s,
         u"Le rôle Administrateur ne peut pas être attribué par un rattachement."_s},
        {u"LINK_DEJA_EXISTANT"_s, u"Cette personne est déjà rattachée à cet établissement."_s},
        {u"LINK_NOT_FOUND"_s, u"Ce rattachement est introuvable (il a peut-être déjà été supprimé)."_s},
        {u"LINK_ACTIF_NON_SUPPRIMABLE"_s,
         u"C'est l'établissement où cette personne travaille actuellement : basculez-la d'abord sur un autre "
         u"établissement, puis retirez le rattachement."_s},
    };
    return messages;
}

}  // namespace

QString groupeErrorMessage(const AppException& error) {
    if (error.code()) {
        const auto known = messagesParCode().constFind(*error.code());
        if (known != messagesParCode().cend()) {
            return *known;
        }
    }
    if (const auto* validation = dynamic_cast<const ValidationException*>(&error)) {
        const QStringList lines = nonBlankFieldMessages(*validation);
        return lines.isEmpty() ? u"Valeurs invalides, vérifiez la saisie."_s : lines.join(u'\n');
    }
    const std::optional<int> status = error.statusCode();
    if (!status) {
        return unexpectedFailureMessage();
    }
    switch (*status) {
        case 400:
            return u"Requête invalide, vérifiez la saisie."_s;
        case 403:
            return u"Vous n'avez pas les droits pour cette action."_s;
        case 404:
            return u"Ressource introuvable."_s;
        case 409:
            return u"Conflit avec l'état actuel du groupe."_s;
        case 422:
            return u"Valeurs invalides, vérifiez la saisie."_s;
        default:
            break;
    }
    return *status >= 500 ? u"Une erreur serveur est survenue, réessayez dans un moment."_s
                          : unexpectedFailureMessage();
}

QString groupeErrorMessageOr(const std::exception_ptr& error, const QString& fallback) {
    return failureMessage(
        error, {.describe = [](const AppException& e) { return groupeErrorMessage(e); }, .fault = fallback});
}

}  // namespace tavik::groupe
