/*
 * Sorts a refused save into messages by form field: validation errors are mapped and filtered, and
 * two "already exists" codes become a message on the number.
 */
#include "features/staff/etablissement/utils/table_field_errors.h"

#include "core/api/validation_errors.h"

using namespace Qt::StringLiterals;

namespace tavik::etablissement {

FormFieldErrors tableFieldErrors(const AppException& error) {
    if (const auto* invalid = dynamic_cast<const ValidationException*>(&error)) {
        // The server's numero_comptoir is renamed before the filter below, which would otherwise
        // drop it.
        FormFieldErrors errors = mapValidationErrors(*invalid, {{u"numero_comptoir"_s, table_keys::numero}});
        // Only what the form shows: a key of no field stays in the toast.
        for (auto it = errors.begin(); it != errors.end();) {
            const bool shown = it.key() == table_keys::numero || it.key() == table_keys::etage ||
                               it.key() == table_keys::nbPlaces;
            // erase returns the following entry, so the iterator moves exactly once either way.
            it = shown ? std::next(it) : errors.erase(it);
        }
        return errors;
    }
    const QString code = error.code().value_or(QString());
    if (code == u"TABLE_NUMERO_ALREADY_EXISTS"_s || code == u"TABLE_ALREADY_EXISTS"_s) {
        return {{table_keys::numero, kTableNumeroTaken}};
    }
    return {};
}

}  // namespace tavik::etablissement
