#include "core/api/error_texts.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"

#include <QStringList>

namespace tavik {

QString errorText(const AppException& error, const ErrorTexts& texts) {
    if (const std::optional<QString>& code = error.code()) {
        for (const auto& [known, text] : texts.codes) {
            if (*code == known) {
                return text.value_or(error.message());
            }
        }
    }
    if (texts.validation) {
        if (const auto* validation = dynamic_cast<const ValidationException*>(&error)) {
            const QStringList lines = nonBlankFieldMessages(*validation);
            return lines.isEmpty() ? *texts.validation : lines.join(u'\n');
        }
    }
    if (const std::optional<int> status = error.statusCode()) {
        for (const auto& [known, text] : texts.statuses) {
            if (*status == known) {
                return text;
            }
        }
        if (*status >= 500 && texts.server) {
            return *texts.server;
        }
    }
    return error.message();
}

}  // namespace tavik
