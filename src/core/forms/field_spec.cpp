#include "core/forms/field_spec.h"

namespace tavik {

void writeAsTyped(Json& body, std::string_view key, const QString& text) {
    body.set(key, text);
}

void writeTrimmed(Json& body, std::string_view key, const QString& text) {
    body.set(key, text.trimmed());
}

void writeTrimmedWhenPresent(Json& body, std::string_view key, const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        body.set(key, trimmed);
    }
}

void writeTrimmedOrNull(Json& body, std::string_view key, const QString& text) {
    const QString trimmed = text.trimmed();
    body.set(key, trimmed.isEmpty() ? Json() : Json(trimmed));
}

}  // namespace tavik
