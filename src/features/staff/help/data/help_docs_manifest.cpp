/*
 * Holds the fixed table of help documents that ties each id to its place, its title and its
 * Markdown asset.
 */
#include "features/staff/help/data/help_docs_manifest.h"

namespace tavik::help {

using namespace Qt::StringLiterals;

// The list is built on the first call and then shared, so the returned reference stays valid
// between calls.
const QList<HelpDocEntry>& helpDocsManifest() {
    // Keep three things in step when adding an entry: its position in the list, its order number
    // and the number in its asset name. HelpDoc::parse prefers the title given here to the "# "
    // line of the document.
    static const QList<HelpDocEntry> manifest{
        {u"demarrer"_s, 1, u"Démarrer avec Tavik"_s, u"assets/docs/01-demarrer.md"_s},
        {u"configurer-etablissement"_s, 2, u"Configurer mon établissement"_s,
         u"assets/docs/02-configurer-etablissement.md"_s},
        {u"service-en-salle"_s, 3, u"Le service en salle"_s, u"assets/docs/03-service-en-salle.md"_s},
        {u"commande-client"_s, 4, u"La commande client (QR)"_s, u"assets/docs/04-commande-client.md"_s},
        {u"reservations"_s, 5, u"Les réservations"_s, u"assets/docs/05-reservations.md"_s},
        {u"catalogue"_s, 6, u"Le catalogue"_s, u"assets/docs/06-catalogue.md"_s},
        {u"stocks"_s, 7, u"Les stocks"_s, u"assets/docs/07-stocks.md"_s},
        {u"achats"_s, 8, u"Les achats"_s, u"assets/docs/08-achats.md"_s},
        {u"ventes-clients-pro"_s, 9, u"Ventes et clients pro"_s, u"assets/docs/09-ventes-clients-pro.md"_s},
        {u"facturation-electronique"_s, 10, u"La facturation électronique"_s,
         u"assets/docs/10-facturation-electronique.md"_s},
        {u"comptabilite"_s, 11, u"La comptabilité"_s, u"assets/docs/11-comptabilite.md"_s},
        {u"aide-support"_s, 12, u"Aide et support"_s, u"assets/docs/12-aide-support.md"_s},
        {u"mode-hors-ligne"_s, 13, u"Le mode hors-ligne (coupure internet)"_s,
         u"assets/docs/13-mode-hors-ligne.md"_s},
    };
    return manifest;
}

}  // namespace tavik::help
