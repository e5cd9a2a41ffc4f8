/*
 * Turns the shared rows of `clientProFields` into the wizard's own flat list. `wizardFields` keeps
 * the rows that have a `creation` part, in the shared order, and `clientProFormFields` holds its
 * result for the life of the program. `clientProFormField` looks a key up in that same list.
 */
#include "features/staff/clients_pro/utils/client_pro_form_fields.h"

namespace tavik::clients_pro {

namespace {

QList<ClientProFormField> wizardFields() {
    QList<ClientProFormField> fields;
    for (const ClientProField& row : clientProFields()) {
        if (!row.creation) {
            continue;
        }
        const ClientProCreationUse& use = *row.creation;
        // The wizard's summary name and check win over the row's, each on its own: a row can
        // override one and keep the other.
        fields.append({.key = row.spec.key,
                       .etape = use.etape,
                       .place = use.place,
                       .sending = use.sending,
                       .caption = use.caption,
                       .hint = use.hint,
                       .help = use.help,
                       .initial = use.initial,
                       .inputHints = row.spec.input.hints,
                       .summaryLabel = use.summaryLabel ? use.summaryLabel : row.summaryLabel,
                       .check = use.check ? use.check : row.spec.check,
                       .copiedFrom = use.copiedFrom});
    }
    return fields;
}

}  // namespace

const QList<ClientProFormField>& clientProFormFields() {
    static const QList<ClientProFormField> fields = wizardFields();
    return fields;
}

// The pointer aims into the static list, which nothing modifies once built, so callers may keep
// it; test it for null first.
const ClientProFormField* clientProFormField(const QString& key) {
    for (const ClientProFormField& row : clientProFormFields()) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace tavik::clients_pro
