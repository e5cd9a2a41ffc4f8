#pragma once

// The state of the supplier form: the request in flight, the message under each field (keyed by
// the field's server key) and a message for the whole form.

#include <QMap>
#include <QString>

#include <optional>

namespace tavik::achats {

struct FournisseurFormState {
    bool isSubmitting = false;
    QMap<QString, QString> fieldErrors{};
    std::optional<QString> globalError{};

    bool operator==(const FournisseurFormState&) const = default;
    QString toString() const;
};

size_t qHash(const FournisseurFormState& state, size_t seed = 0);

}  // namespace tavik::achats
