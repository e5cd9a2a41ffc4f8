#include "features/staff/clients_pro/utils/create_client_pro_checks.h"

#include "features/staff/clients_pro/utils/client_pro_form_fields.h"

#include <QStringList>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;


ClientProFieldErrors validateClientSide(const ClientProFormTexts& t) {
    ClientProFieldErrors errors;
    for (const ClientProFormField& field : clientProFormFields()) {
        if (!field.check) {
            continue;
        }
        if (std::optional<QString> message = field.check(t.value(field.key))) {
            errors.append({field.key, *message});
        }
    }
    return errors;
}

std::optional<int> etapeForField(const QString& key) {
    const ClientProFormField* field = clientProFormField(key);
    return field ? std::optional<int>(field->etape) : std::nullopt;
}

QString globalErrorMessage(const ClientProFieldErrors& errors) {
    QStringList items;
    for (const auto& [key, message] : errors) {
        const ClientProFormField* field = clientProFormField(key);
        if (field && field->summaryLabel) {
            items << *field->summaryLabel + u" (étape "_s + QString::number(field->etape) + u')';
        }
    }
    return u"Champs à corriger : "_s + items.join(u", "_s);
}

ClientProCreation clientProCreationFrom(const ClientProFormTexts& t, const ClientProFormChoices& choices) {
    ClientProCreation c;
    for (const ClientProFormField& field : clientProFormFields()) {
        if (choices.sameAddress && field.place == ClientProFieldPlace::adresseFacturation) {
            continue;
        }
        const QString& source = field.copiedFrom ? *field.copiedFrom : field.key;
        if (t.contains(source)) {
            c.values.insert(field.key, t.value(source));
        }
    }
    if (choices.frequence) {
        c.values.insert(u"frequence_facturation"_s, wireCode(*choices.frequence));
    }
    if (choices.jour && choices.frequence != FrequenceFacturation::manuelle) {
        c.values.insert(u"jour_facturation"_s, QString::number(*choices.jour));
    }
    if (choices.moyen) {
        c.values.insert(u"moyen_paiement_prefere"_s, wireCode(*choices.moyen));
    }
    return c;
}

}  // namespace tavik::clients_pro
