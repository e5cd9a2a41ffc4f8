#pragma once

// The kit field a declared field makes: a `KitTextField` captioned with the declared caption, showing
// its hint, help, information icon and limits, taking its input hints, its check as the field's
// validation.
//
//   KitTextField* nom = makeKitField(spec, card, {.look = KitTextField::Look::standard});

#include "core/forms/field_spec.h"
#include "shared/components/kit_text_field.h"

namespace tavik {

// `base` gives what the form's page decides (look, caption style, spacing); the declaration fills the
// rest. The edit is named `base.objectName` when given, else after the key.
KitTextField::Config kitFieldConfig(const QString& key, const QString& caption, const FieldInput& input,
                                    KitTextField::Config base = {});

// The information icon beside the caption, when the declaration gives one.
void addFieldInfo(KitTextField* field, const FieldInput& input);

template <class Record>
KitTextField* makeKitField(const FieldSpec<Record>& spec, QWidget* parent, KitTextField::Config base = {}) {
    auto* made =
        new KitTextField(kitFieldConfig(spec.key, spec.caption, spec.input, std::move(base)), parent);
    if (spec.check) {
        made->setValidation(spec.check);
    }
    addFieldInfo(made, spec.input);
    return made;
}

}  // namespace tavik
