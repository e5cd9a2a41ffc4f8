// The staff navigation table, the rule that highlights the entry owning a location, and how the
// sidebar writes people and establishments.

#include "features/staff/shell/data/sidebar_entries.h"
#include "features/staff/shell/utils/sidebar_names.h"
#include "shared/components/etablissement_pastille.h"

#include <gtest/gtest.h>

namespace tavik::shell {
namespace {

using namespace Qt::StringLiterals;

// Checks the navigation table and the text rules of the sidebar without building a widget. Two
// helpers walk the sections, each entry before its sub-entries: one looks an entry up by label,
// the other gathers the labels highlighted on a location. The tests compare titles, order and
// registered paths, run a list of locations through the highlight rule, then feed names with stray
// spaces to the functions that write people and establishments. There is no fixture: each test
// reads the table and calls the functions directly.
const EntryDef* entryLabelled(const QString& label) {
    for (const SidebarSection& section : kSidebarSections()) {
        for (const EntryDef& entry : section.entries) {
            if (entry.label == label) {
                return &entry;
            }
            for (const EntryDef& sub : entry.subEntries.value_or(QList<EntryDef>{})) {
                if (sub.label == label) {
                    return &sub;
                }
            }
        }
    }
    return nullptr;
}

// The labels of every entry that would be highlighted on `location`.
QStringList activeOn(const QString& location) {
    QStringList active;
    for (const SidebarSection& section : kSidebarSections()) {
        for (const EntryDef& entry : section.entries) {
            if (isSidebarEntryActive(entry.routePath, location)) {
                active << entry.label;
            }
            // value_or turns an entry without sub-entries into an empty list, so this loop runs
            // zero times for it. A group row passes std::nullopt to the rule above and stays out
            // of the result, while its sub-entries are still tested one by one.
            for (const EntryDef& sub : entry.subEntries.value_or(QList<EntryDef>{})) {
                if (isSidebarEntryActive(sub.routePath, location)) {
                    active << sub.label;
                }
            }
        }
    }
    return active;
}

TEST(SidebarTableTest, EightSectionsInOrderWithTheirRegisteredPaths) {
    QStringList titles;
    for (const SidebarSection& section : kSidebarSections()) {
        titles << section.title;
    }
    EXPECT_EQ(titles, (QStringList{u"EXPLOITATION"_s, u"VENTES"_s, u"CLIENTS PRO"_s, u"ÉTABLISSEMENT"_s,
                                   u"STOCKS"_s, u"ACHATS"_s, u"COMPTABILITÉ"_s, u"GÉNÉRAL"_s}));
    const QSet<QString>& paths = sidebarRoutePaths();
    // A set holds a path once however many entries carry it, so this counts distinct paths and
    // changes when a route joins or leaves the table. The pseudo-route of the theme switch is part
    // of it; the Tavik Admin path is kept outside.
    EXPECT_EQ(paths.size(), 43);
    EXPECT_TRUE(paths.contains(kThemeTogglePath));
    EXPECT_TRUE(paths.contains(u"/staff/achats/factures/echeancier"_s));
    EXPECT_TRUE(paths.contains(u"/staff/stocks/articles-inventaire"_s));
    EXPECT_FALSE(paths.contains(u"/admin/dashboard"_s));
    EXPECT_EQ(kTavikAdminEntry().routePath, u"/admin/dashboard"_s);
    EXPECT_EQ(kTavikAdminEntry().label, u"Tavik Admin"_s);

    // The two groups: no route of their own, sub-entries drawn without icon, in order.
    const EntryDef* factures = entryLabelled(u"Factures"_s);
    ASSERT_NE(factures, nullptr);
    EXPECT_FALSE(factures->routePath.has_value());
    QStringList subs;
    for (const EntryDef& sub : *factures->subEntries) {
        EXPECT_TRUE(sub.hideIcon);
        subs << sub.label;
    }
    EXPECT_EQ(subs, (QStringList{u"Factures d'achat"_s, u"Factures d'avoir"_s,
                                 u"Factures reçues (e-facturation)"_s, u"Échéancier paiements"_s}));
    EXPECT_EQ(entryLabelled(u"Inventaire"_s)->subEntries->size(), 2);
    EXPECT_FALSE(entryLabelled(u"Catalogue"_s)->hideIcon);

    QStringList retracted;
    for (const EntryDef& entry : kRetractedEntries()) {
        retracted << entry.label;
        // Each quick entry of the retracted sidebar must equal the entry found under the same
        // label in the sections, so the two lists cannot drift apart.
        EXPECT_EQ(entry, *entryLabelled(entry.label));
    }
    EXPECT_EQ(retracted,
              (QStringList{u"Map live"_s, u"POS - Prise de commande"_s, u"Préparation"_s, u"Service"_s,
                           u"Réservations"_s, u"Paramètres"_s, u"Besoin d'aide ?"_s, u"Mode sombre"_s}));
    EXPECT_TRUE(factures->toString().startsWith(u"EntryDef(icon: "_s));
    // The label sought belongs to the second sub-entry, which shows that toString descends into
    // the children of a group.
    EXPECT_TRUE(factures->toString().contains(u"label: Factures d'avoir"_s));
}

TEST(SidebarTableTest, TheEntryOwningALocationIsTheMostSpecificRegisteredOne) {
    // Whole lists are compared, so a second highlighted entry fails a case. On
    // /staff/clients-pro/balance-agee the parent Clients pro must give way to Suivi clients pro,
    // while /staff/clients-pro/c-42 has no entry of its own and falls back to the parent.
    // /staff/dashboards highlights nothing because a path matches by whole segments, and
    // /staff/Dashboard because case counts.
    const struct {
        QString location;
        QStringList active;
    } cases[] = {
        {u"/staff/pos/mobile"_s, {u"POS - Prise de commande"_s}},
        {u"/staff/clients-pro/balance-agee"_s, {u"Suivi clients pro"_s}},
        {u"/staff/clients-pro/c-42"_s, {u"Clients pro"_s}},
        {u"/staff/etablissement/catalogue/happy-hour"_s, {u"Happy Hour"_s}},
        {u"/staff/etablissement/catalogue/produit/p1"_s, {u"Catalogue"_s}},
        {u"/staff/achats/factures/achats/f-12"_s, {u"Factures d'achat"_s}},
        {u"/staff/achats/factures-recues"_s, {u"Factures reçues (e-facturation)"_s}},
        {u"/staff/dashboards"_s, {}},
        {u"/staff/parametres/mon-compte"_s, {u"Paramètres"_s}},
        {u"/staff"_s, {}},
        {u"/staff/Dashboard"_s, {}},
        {u"/admin/dashboard"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        EXPECT_EQ(activeOn(c.location), c.active);
    }
    // A group row owns nothing; the theme switch only its own pseudo-route, which never occurs.
    EXPECT_FALSE(isSidebarEntryActive(std::nullopt, u"/staff/achats/factures/achats"_s));
    EXPECT_TRUE(isSidebarEntryActive(kThemeTogglePath, kThemeTogglePath));
    EXPECT_FALSE(isSidebarEntryActive(kThemeTogglePath, u"/staff/aide"_s));
}

TEST(SidebarNamesTest, PeopleAndEstablishmentsAreWrittenFromTheirTrimmedNames) {
    // The names are joined as they come: the space after Léa and the separator give two spaces.
    // Two empty names leave no lone separator behind.
    EXPECT_EQ(sidebarFullName(u"Léa "_s, u"roux"_s), u"Léa  roux"_s);
    EXPECT_EQ(sidebarInitials(u"Léa "_s, u"roux"_s), u"LR"_s);
    // Here each part is trimmed before use, and a last name made of spaces adds neither initial
    // nor full stop.
    EXPECT_EQ(sidebarAbbreviatedName(u" Léa "_s, u"roux"_s), u"Léa R."_s);
    EXPECT_EQ(sidebarAbbreviatedName(u"Hugo"_s, u"  "_s), u"Hugo"_s);
    EXPECT_EQ(sidebarFullName({}, {}), QString());
    EXPECT_EQ(sidebarInitials({}, {}), QString());
    EXPECT_EQ(sidebarInitials({}, u"martin"_s), u"M"_s);

    // Two words or more give the first letters of the first two, a single word its first two
    // letters, a single letter itself, and a blank name a question mark. A tab separates words but
    // an apostrophe does not: l'Auberge, du, port gives LD and not LA.
    const struct {
        QString nom;
        QString monogramme;
    } badges[] = {
        {u"Le Petit Comptoir"_s, u"LP"_s},
        {u"  chez   marcel  "_s, u"CM"_s},
        {u"Comptoir"_s, u"CO"_s},
        {u"z"_s, u"Z"_s},
        {u"   "_s, u"?"_s},
        {QString(), u"?"_s},
        {u"Établissement"_s, u"ÉT"_s},
        {u"l'Auberge\tdu port"_s, u"LD"_s},
    };
    for (const auto& b : badges) {
        SCOPED_TRACE(b.nom.toStdString());
        EXPECT_EQ(etablissementMonogramme(b.nom), b.monogramme);
    }
}

}  // namespace
}  // namespace tavik::shell
