/*
 * Builds the navigation tables on first use and answers questions from them. Each accessor keeps
 * its result in a function-local static, so the references it returns stay valid while the program
 * runs. The sections are the source: the retracted list is copied out of them by label, and the
 * route set is collected from their entries and sub-entries. isSidebarEntryActive weighs a route
 * against that set, so that a location goes to its most specific entry.
 */
#include "features/staff/shell/data/sidebar_entries.h"

#include <QHash>

namespace tavik::shell {

using namespace Qt::StringLiterals;

namespace {

EntryDef routeEntry(SidebarIcon icon, const QString& label, const QString& path) {
    return EntryDef{.icon = icon, .label = label, .routePath = path};
}

EntryDef subEntry(SidebarIcon icon, const QString& label, const QString& path) {
    return EntryDef{.icon = icon, .label = label, .routePath = path, .hideIcon = true};
}

// A group row: no route of its own, its icon shared by its sub-entries (drawn on the group only).
EntryDef groupEntry(SidebarIcon icon, const QString& label, QList<std::pair<QString, QString>> children) {
    QList<EntryDef> subs;
    for (const auto& [childLabel, path] : children) {
        subs.append(subEntry(icon, childLabel, path));
    }
    // routePath stays unset, so isSidebarEntryActive is false for the group row itself and
    // sidebarRoutePaths collects only its children's routes.
    return EntryDef{.icon = icon, .label = label, .subEntries = std::move(subs)};
}

QList<SidebarSection> buildSections() {
    using I = SidebarIcon;
    // Labels also serve as lookup keys: kRetractedEntries finds its entries by their exact text,
    // so a label used there has to be changed in both places.
    return {
        {u"EXPLOITATION"_s,
         {routeEntry(I::dashboard, u"Tableau de bord"_s, u"/staff/dashboard"_s),
          routeEntry(I::liveTv, u"Map live"_s, u"/staff/exploitation/map-live"_s),
          routeEntry(I::addShoppingCart, u"POS - Prise de commande"_s, u"/staff/pos"_s),
          routeEntry(I::soupKitchen, u"Préparation"_s, u"/staff/kds/preparation"_s),
          routeEntry(I::roomService, u"Service"_s, u"/staff/service"_s),
          routeEntry(I::event, u"Réservations"_s, u"/staff/exploitation/reservations"_s),
          routeEntry(I::takeout, u"Click & Collect"_s, u"/staff/exploitation/click-and-collect"_s),
          routeEntry(I::loyalty, u"Fidélité"_s, u"/staff/exploitation/fidelite"_s)}},
        {u"VENTES"_s,
         {routeEntry(I::receipt, u"Tickets d'addition"_s, u"/staff/ventes/tickets-addition"_s),
          routeEntry(I::summarize, u"Tickets Z"_s, u"/staff/ventes/tickets-z"_s),
          routeEntry(I::savings, u"Sessions de caisse"_s, u"/staff/ventes/sessions-caisse"_s),
          routeEntry(I::currencyExchange, u"Remboursements"_s, u"/staff/ventes/remboursements"_s),
          routeEntry(I::discount, u"Remises"_s, u"/staff/ventes/remises"_s),
          routeEntry(I::volunteerActivism, u"Pourboires du personnel"_s, u"/staff/ventes/pourboires"_s)}},
        {u"CLIENTS PRO"_s,
         {routeEntry(I::business, u"Clients pro"_s, u"/staff/clients-pro"_s),
          routeEntry(I::agedBalance, u"Suivi clients pro"_s, u"/staff/clients-pro/balance-agee"_s),
          routeEntry(I::reminders, u"Relances auto"_s, u"/staff/clients-pro/relances-auto"_s),
          routeEntry(I::sentInvoices, u"Factures émises (e-facturation)"_s,
                     u"/staff/clients-pro/e-factures-emises"_s)}},
        {u"ÉTABLISSEMENT"_s,
         {routeEntry(I::menuBook, u"Catalogue"_s, u"/staff/etablissement/catalogue"_s),
          routeEntry(I::happyHour, u"Happy Hour"_s, u"/staff/etablissement/catalogue/happy-hour"_s),
          routeEntry(I::tables, u"Tables & Comptoirs"_s, u"/staff/etablissement/tables-comptoirs"_s),
          routeEntry(I::qrCode, u"QR codes"_s, u"/staff/etablissement/qr-codes"_s),
          routeEntry(I::people, u"Employés & Terminaux"_s, u"/staff/etablissement/employes-terminaux"_s)}},
        {u"STOCKS"_s,
         {routeEntry(I::stockDashboard, u"Tableau de bord stock"_s, u"/staff/stocks/dashboard"_s),
          routeEntry(I::movements, u"Mouvements"_s, u"/staff/stocks/mouvements"_s),
          groupEntry(I::inventory, u"Inventaire"_s,
                     {{u"Articles d'inventaire"_s, u"/staff/stocks/articles-inventaire"_s},
                      {u"Relevés d'inventaire"_s, u"/staff/stocks/inventaires"_s}})}},
        {u"ACHATS"_s,
         {routeEntry(I::suppliers, u"Fournisseurs"_s, u"/staff/achats/fournisseurs"_s),
          routeEntry(I::purchaseOrders, u"Bons de commande"_s, u"/staff/achats/bons-commande"_s),
          groupEntry(I::invoices, u"Factures"_s,
                     {{u"Factures d'achat"_s, u"/staff/achats/factures/achats"_s},
                      {u"Factures d'avoir"_s, u"/staff/achats/factures/avoir"_s},
                      {u"Factures reçues (e-facturation)"_s, u"/staff/achats/factures-recues"_s},
                      {u"Échéancier paiements"_s, u"/staff/achats/factures/echeancier"_s}})}},
        {u"COMPTABILITÉ"_s,
         {routeEntry(I::accountingExport, u"Export comptable"_s, u"/staff/comptabilite/export-compta"_s),
          routeEntry(I::vatReturn, u"TVA CA3"_s, u"/staff/comptabilite/tva-ca3"_s),
          routeEntry(I::journals, u"Journaux et écritures"_s, u"/staff/comptabilite/journaux-ecritures"_s),
          routeEntry(I::archives, u"Archives scellées"_s, u"/staff/comptabilite/archives"_s),
          routeEntry(I::balance, u"Balance et grand livre"_s, u"/staff/comptabilite/balance"_s),
          routeEntry(I::eventLog, u"Journal des évènements"_s, u"/staff/comptabilite/journal-evenements"_s)}},
        {u"GÉNÉRAL"_s,
         {routeEntry(I::settings, u"Paramètres"_s, u"/staff/parametres"_s),
          routeEntry(I::info, u"Informations Tavik"_s, u"/staff/informations-tavik"_s),
          routeEntry(I::liveHelp, u"Besoin d'aide ?"_s, u"/staff/aide"_s),
          routeEntry(I::brightness, u"Mode sombre"_s, kThemeTogglePath)}},
    };
}

// Compares exact text and returns the first match among the top-level entries; a sub-entry such as
// "Relevés d'inventaire" is not found. The pointer refers into the static section table and
// therefore stays valid.
const EntryDef* findByLabel(const QString& label) {
    for (const SidebarSection& section : kSidebarSections()) {
        for (const EntryDef& entry : section.entries) {
            if (entry.label == label) {
                return &entry;
            }
        }
    }
    return nullptr;
}

QString optionalText(const std::optional<QString>& value) {
    return value ? *value : u"null"_s;
}

}  // namespace

QString EntryDef::toString() const {
    // An absent list prints as null, while a present but empty one prints as [].
    QString subs = u"null"_s;
    if (subEntries) {
        QStringList parts;
        for (const EntryDef& sub : *subEntries) {
            parts << sub.toString();
        }
        subs = u"["_s + parts.join(u", "_s) + u"]"_s;
    }
    // The multi-argument form of arg replaces the markers in a single pass, so a label that itself
    // contains "%3" is left as it is.
    return u"EntryDef(icon: %1, label: %2, routePath: %3, hideIcon: %4, subEntries: %5)"_s.arg(
        QString::number(int(icon)), label, optionalText(routePath), hideIcon ? u"true"_s : u"false"_s, subs);
}

size_t qHash(const EntryDef& entry, size_t seed) {
    // Covers the same fields as the defaulted equality, so equal entries hash alike. The
    // has_value() flags feed in the difference between an absent route and an empty one, which
    // value_or alone would merge.
    size_t h = qHashMulti(seed, int(entry.icon), entry.label, entry.routePath.value_or(QString()),
                          entry.routePath.has_value(), entry.hideIcon, entry.subEntries.has_value());
    if (entry.subEntries) {
        for (const EntryDef& sub : *entry.subEntries) {
            // Each sub-entry's hash seeds the next, so their order counts, as it does when the
            // lists are compared.
            h = qHash(sub, h);
        }
    }
    return h;
}

const QList<SidebarSection>& kSidebarSections() {
    static const QList<SidebarSection> sections = buildSections();
    return sections;
}

// Its route is not in sidebarRoutePaths, yet isSidebarEntryActive works for it: the path asked
// about need not be registered, and no registered route lies below "/admin/dashboard".
const EntryDef& kTavikAdminEntry() {
    static const EntryDef entry = routeEntry(SidebarIcon::shield, u"Tavik Admin"_s, u"/admin/dashboard"_s);
    return entry;
}

const QList<EntryDef>& kRetractedEntries() {
    static const QList<EntryDef> entries = [] {
        QList<EntryDef> list;
        // The order is significant because kRetractedUpperCount splits the list by position: the
        // first five, "Map live" to "Réservations", form the upper part, and "Paramètres" opens
        // the lower one.
        for (const QString& label :
             {u"Map live"_s, u"POS - Prise de commande"_s, u"Préparation"_s, u"Service"_s, u"Réservations"_s,
              u"Paramètres"_s, u"Besoin d'aide ?"_s, u"Mode sombre"_s}) {
            // The result is dereferenced without a test, so each label above must name a top-level
            // entry of the sections.
            list.append(*findByLabel(label));
        }
        return list;
    }();
    return entries;
}

const QSet<QString>& sidebarRoutePaths() {
    static const QSet<QString> paths = [] {
        QSet<QString> set;
        for (const SidebarSection& section : kSidebarSections()) {
            for (const EntryDef& entry : section.entries) {
                if (entry.routePath) {
                    set.insert(*entry.routePath);
                }
                // value_or turns an absent list into an empty one, and the loop keeps that
                // temporary alive until it ends.
                for (const EntryDef& sub : entry.subEntries.value_or(QList<EntryDef>{})) {
                    if (sub.routePath) {
                        set.insert(*sub.routePath);
                    }
                }
            }
        }
        return set;
    }();
    return paths;
}

bool isSidebarEntryActive(const std::optional<QString>& path, const QString& current) {
    if (!path) {
        return false;
    }
    // An exact match settles the question before any other route is considered.
    if (current == *path) {
        return true;
    }
    // The added slash keeps the match on whole segments: "/staff/pos" covers "/staff/pos/mobile"
    // but not "/staff/posts".
    if (!current.startsWith(*path + u'/')) {
        return false;
    }
    for (const QString& other : sidebarRoutePaths()) {
        // Only a longer route can be more specific, and this also skips the entry's own path. The
        // set has no order, but none is needed, since a single better match decides.
        if (other.size() <= path->size()) {
            continue;
        }
        // For "/staff/etablissement/catalogue/happy-hour", the Catalogue route passes the prefix
        // test above, but the longer Happy Hour route equals the location, so Catalogue is not
        // active. For "/staff/etablissement/catalogue/x" no longer route matches, and Catalogue
        // stays active.
        if (current == other || current.startsWith(other + u'/')) {
            return false;
        }
    }
    return true;
}

}  // namespace tavik::shell
