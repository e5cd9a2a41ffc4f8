#include "features/staff/clients_pro/utils/update_client_pro_checks.h"

#include "features/staff/clients_pro/utils/client_pro_profile_fields.h"

#include <QStringList>

#include <algorithm>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

ClientProFieldErrors validateClientProProfile(const ClientProFormTexts& t) {
    ClientProFieldErrors errors;
    for (const ClientProProfileField& field : clientProProfileFields()) {
        if (field.check) {
            if (const std::optional<QString> message = field.check(t.value(field.key))) {
                errors.append({field.key, *message});
            }
        }
    }
    return errors;
}

QString profileErrorsSummary(const ClientProFieldErrors& errors) {
    QStringList items;
    const auto& fields = clientProProfileFields();
    for (const auto& error : errors) {
        const QString& key = error.first;
        const auto row = std::find_if(fields.cbegin(), fields.cend(),
                                      [&key](const ClientProProfileField& f) { return f.key == key; });
        items << (row != fields.cend() && row->summaryLabel ? *row->summaryLabel : key);
    }
    return u"Champs à corriger : "_s + items.join(u", "_s);
}

ClientProUpdate clientProUpdateFrom(const ClientProFormTexts& t, const ClientProProfileChoices& choices) {
    ClientProUpdate u;
    for (const ClientProProfileField& field : clientProProfileFields()) {
        u.texts.insert(field.key, t.value(field.key));
    }
    u.frequenceFacturation = choices.frequence;
    if (choices.frequence != FrequenceFacturation::manuelle) {
        u.jourFacturation = choices.jour;
    }
    u.moyenPaiementPrefere = choices.moyen;
    return u;
}

}  // namespace tavik::clients_pro
