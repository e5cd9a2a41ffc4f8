/*
 * Holds the fixed catalogue of settings tabs and finds the tab a location belongs to. The grouped
 * list is the single source: the flat list is derived from it and the lookup walks it directly, so
 * a tab added there reaches both. Each list is built on first use and then returned by reference
 * to the same static object.
 */
#include "features/staff/settings/data/settings_tabs.h"

namespace tavik::settings {

using namespace Qt::StringLiterals;

const QList<SettingsGroupDef>& kSettingsGroups() {
    static const QList<SettingsGroupDef> groups{
        {u"ÉTABLISSEMENT"_s,
         {
             {u"/staff/parametres/informations"_s, u"Informations"_s, u"storefront"_s,
              u"Nom, adresse et logo de l'établissement"_s},
             {u"/staff/parametres/legal-fiscal"_s, u"Légal & fiscal"_s, u"bank"_s,
              u"SIRET, TVA et mentions légales"_s},
             {u"/staff/parametres/preferences"_s, u"Préférences"_s, u"sliders"_s,
              u"Comportements appliqués aux commandes et aux clients"_s},
             {u"/staff/parametres/conges"_s, u"Congés"_s, u"calendar"_s,
              u"Fermetures exceptionnelles : congés, jours fériés"_s},
             {u"/staff/parametres/conditions-client"_s, u"Conditions client"_s, u"handshake"_s,
              u"Conditions de vente et de réservation de votre établissement"_s},
             {u"/staff/parametres/personnalisation"_s, u"Personnalisation"_s, u"palette"_s,
              u"Logo et bas de page de vos documents"_s},
         }},
        {u"PAIEMENTS"_s,
         {
             {u"/staff/parametres/stripe"_s, u"Stripe"_s, u"creditCard"_s,
              u"Compte Stripe Connect et encaissement"_s},
             {u"/staff/parametres/virements-fournisseurs"_s, u"Virements fournisseurs"_s, u"wallet"_s,
              u"Paiement des factures fournisseurs par virement"_s},
             {u"/staff/parametres/facturation-electronique"_s, u"Facturation électronique"_s, u"receipt"_s,
              u"Connexion à votre plateforme agréée"_s},
         }},
        {u"COMPTE & ACCÈS"_s,
         {
             {u"/staff/parametres/mon-compte"_s, u"Mon compte"_s, u"person"_s,
              u"Profil, e-mail et mot de passe"_s},
             {u"/staff/parametres/permissions"_s, u"Permissions"_s, u"shield"_s,
              u"Rôles et accès de l'équipe"_s},
         }},
    };
    return groups;
}

const QList<SettingsTabDef>& kSettingsFlatTabs() {
    // The lambda runs once, on the first call, and copies the tabs of each group: 6 + 3 + 2
    // entries.
    static const QList<SettingsTabDef> flat = [] {
        QList<SettingsTabDef> all;
        for (const SettingsGroupDef& group : kSettingsGroups()) {
            all += group.tabs;
        }
        return all;
    }();
    return flat;
}

// The added slash keeps a route from matching a longer sibling: "/staff/parametres/stripe/x"
// matches the "/staff/parametres/stripe" route, "/staff/parametres/stripes" does not.
bool settingsLocationMatches(const QString& location, const QString& route) {
    return location == route || location.startsWith(route + u'/');
}

// The search stops at the first match, so a route nested under another one would have to be listed
// before it.
SettingsActiveTab resolveActiveSettingsTab(const QString& location) {
    for (const SettingsGroupDef& group : kSettingsGroups()) {
        for (const SettingsTabDef& tab : group.tabs) {
            if (settingsLocationMatches(location, tab.route)) {
                return {group, tab};
            }
        }
    }
    // first() needs a non-empty list, so the catalogue must keep at least one group, and its first
    // group at least one tab.
    const SettingsGroupDef& first = kSettingsGroups().first();
    return {first, first.tabs.first()};
}

}  // namespace tavik::settings
