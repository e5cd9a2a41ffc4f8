#pragma once

// The state of the supplier form: the request in flight, the message under each field (keyed by
// the field's server key) and a message for the whole form.

#include "core/state/form_state.h"

#include <QString>

namespace tavik::achats {

struct FournisseurFormState : FormState<> {
    QString toString() const;
};

}  // namespace tavik::achats
