#include "features/staff/clients_pro/utils/update_client_pro_checks.h"

#include "core/utils/decimal_text.h"
#include "core/utils/validators.h"

#include <QStringList>

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

ClientProFieldErrors validateClientProProfile(const ClientProFormTexts& t) {
    const std::pair<QString, std::optional<QString>> checks[] = {
        {u"raison_sociale"_s, Validators::requis(u"Raison sociale"_s)(t.value(u"raison_sociale"_s))},
        {u"contact_email"_s, Validators::email()(t.value(u"contact_email"_s))},
        {u"contact_telephone"_s, Validators::telephone()(t.value(u"contact_telephone"_s))},
        {u"encours_max_eur"_s, Validators::decimalPositif(false)(t.value(u"encours_max_eur"_s))},
        {u"delai_paiement_jours"_s,
         Validators::plage(u"Délai de paiement"_s, 60)(t.value(u"delai_paiement_jours"_s))},
    };
    ClientProFieldErrors errors;
    for (const auto& [key, message] : checks) {
        if (message) {
            errors.append({key, *message});
        }
    }
    return errors;
}

QString profileErrorsSummary(const ClientProFieldErrors& errors) {
    static const QHash<QString, QString> names{{u"raison_sociale"_s, u"Raison sociale"_s},
                                               {u"contact_email"_s, u"E-mail"_s},
                                               {u"contact_telephone"_s, u"Téléphone"_s},
                                               {u"encours_max_eur"_s, u"Encours max"_s},
                                               {u"delai_paiement_jours"_s, u"Délai de paiement"_s}};
    QStringList items;
    for (const auto& [key, message] : errors) {
        items << names.value(key, key);
    }
    return u"Champs à corriger : "_s + items.join(u", "_s);
}

ClientProUpdate clientProUpdateFrom(const ClientProFormTexts& t, const ClientProProfileChoices& choices) {
    ClientProUpdate u;
    u.raisonSociale = t.value(u"raison_sociale"_s);
    u.codeNaf = t.value(u"code_naf"_s);
    u.adresseLigne1 = t.value(u"adresse_ligne1"_s);
    u.adresseLigne2 = t.value(u"adresse_ligne2"_s);
    u.codePostal = t.value(u"code_postal"_s);
    u.ville = t.value(u"ville"_s);
    u.pays = t.value(u"pays"_s);
    u.facturationAdresseLigne1 = t.value(u"facturation_adresse_ligne1"_s);
    u.facturationAdresseLigne2 = t.value(u"facturation_adresse_ligne2"_s);
    u.facturationCodePostal = t.value(u"facturation_code_postal"_s);
    u.facturationVille = t.value(u"facturation_ville"_s);
    u.facturationPays = t.value(u"facturation_pays"_s);
    u.contactNom = t.value(u"contact_nom"_s);
    u.contactEmail = t.value(u"contact_email"_s);
    u.contactTelephone = t.value(u"contact_telephone"_s);
    u.notesInternes = t.value(u"notes_internes"_s);
    const QString plafond = t.value(u"encours_max_eur"_s).trimmed();
    if (!plafond.isEmpty()) {
        u.encoursMaxEur = parseTypedDecimal(plafond);
    }
    if (const std::optional<double> delai = parseTypedDecimal(t.value(u"delai_paiement_jours"_s).trimmed());
        delai && *delai == std::floor(*delai)) {
        u.delaiPaiementJours = qint64(*delai);
    }
    u.frequenceFacturation = choices.frequence;
    if (choices.frequence != FrequenceFacturation::manuelle) {
        u.jourFacturation = choices.jour;
    }
    u.moyenPaiementPrefere = choices.moyen;
    return u;
}

}  // namespace tavik::clients_pro
