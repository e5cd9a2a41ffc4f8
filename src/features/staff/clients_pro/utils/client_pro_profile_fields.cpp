/*
 * Turns the shared rows that have a `profile` part into the profile form's flat list, ordered by
 * place. The list is built and sorted on the first call, then shared by later ones.
 * `clientProProfileText` applies a field's reader to an account.
 */
#include "features/staff/clients_pro/utils/client_pro_profile_fields.h"

#include <algorithm>

namespace tavik::clients_pro {

namespace {

QList<ClientProProfileField> profileFields() {
    QList<ClientProProfileField> fields;
    for (const ClientProField& row : clientProFields()) {
        if (!row.profile) {
            continue;
        }
        const ClientProProfileUse& use = *row.profile;
        fields.append({.key = row.spec.key,
                       .place = use.place,
                       .caption = row.spec.caption,
                       .width = use.width,
                       .read = row.spec.read,
                       .sending = use.sending,
                       .inputHints = row.spec.input.hints,
                       .summaryLabel = row.summaryLabel,
                       .check = row.spec.check});
    }
    // The sort must be stable: rows of one place compare equal and have to keep their shared
    // order. Places rank as their enum declares them, so moving an enumerator moves its fields.
    std::stable_sort(
        fields.begin(), fields.end(),
        [](const ClientProProfileField& a, const ClientProProfileField& b) { return a.place < b.place; });
    return fields;
}

}  // namespace

const QList<ClientProProfileField>& clientProProfileFields() {
    static const QList<ClientProProfileField> fields = profileFields();
    return fields;
}

QString clientProProfileText(const ClientProFiche& account, const ClientProProfileField& field) {
    // A field without a reader starts empty; calling an empty `std::function` would throw.
    return field.read ? field.read(account) : QString();
}

}  // namespace tavik::clients_pro
