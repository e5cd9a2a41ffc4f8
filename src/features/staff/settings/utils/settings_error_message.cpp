/*
 * Maps a failed request to one French text and packs that mapping for the code that shows
 * failures. The exception's type is tested first, then its status code.
 */
#include "features/staff/settings/utils/settings_error_message.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"

#include <QStringList>

namespace tavik::settings {

using namespace Qt::StringLiterals;

QString settingsErrorMessage(const AppException& error) {
    if (const auto* validation = dynamic_cast<const ValidationException*>(&error)) {
        // When no field message has any text, the general message is used, so the user does not
        // get an empty explanation.
        const QStringList lines = nonBlankFieldMessages(*validation);
        if (!lines.isEmpty()) {
            return lines.join(u'\n');
        }
        return error.message();
    }
    // A missing status becomes 0, which matches no case below and so ends at the error's own
    // message.
    const int status = error.statusCode().value_or(0);
    if (status == 403) {
        return u"Vous n'avez pas les droits pour cette action."_s;
    }
    if (status == 404) {
        return u"Établissement introuvable."_s;
    }
    if (status == 409) {
        return u"Conflit avec l'état actuel des données."_s;
    }
    if (status >= 500) {
        return u"Une erreur serveur est survenue, réessayez dans un moment."_s;
    }
    return error.message();
}

FailureText settingsFailure(QString title, QString faultLine, std::optional<QString> faultText) {
    return {.title = std::move(title),
            .describe = [](const AppException& error) { return settingsErrorMessage(error); },
            .fault = std::move(faultText),
            .faultLine = std::move(faultLine)};
}

}  // namespace tavik::settings
