// Which accounts the picker offers and which consumers the consumer list keeps, in which order,
// and the billing day's text.

#include "features/staff/clients_pro/utils/clients_pro_search.h"

#include <gtest/gtest.h>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;

// Passes hand-built accounts and consumers to the search functions and to the billing day's
// formatter, with no widget and no back-end. Most checks are tables of cases run by one loop.
// ids() and noms() reduce a result to a list of strings, so each comparison covers both which
// entries are kept and their order.
ClientPro account(const QString& id, const QString& raison, StatutClientPro statut = StatutClientPro::actif) {
    ClientPro c;
    c.id = id;
    c.codeCourt = id.toUpper();
    c.raisonSociale = raison;
    c.contactEmail = id + u"@exemple.fr"_s;
    c.statut = statut;
    return c;
}

QStringList ids(const QList<ClientPro>& clients) {
    QStringList out;
    for (const ClientPro& c : clients) {
        out.append(c.id);
    }
    return out;
}

// Keeps the last name only, so consumers used in these cases need distinct last names to be told
// apart.
QStringList noms(const QList<ClientProConsommateur>& consommateurs) {
    QStringList out;
    for (const ClientProConsommateur& c : consommateurs) {
        out.append(c.nom);
    }
    return out;
}

TEST(OfferedClientsPro, KeepsActiveAccountsMatchingTheQueryByCompanyName) {
    ClientPro phone = account(u"tel"_s, u"Bureau Tel"_s);
    phone.contactTelephone = u"01 42 33 18 90"_s;
    ClientPro town = account(u"ville"_s, u"Ville Co"_s);
    town.ville = u"Lyon"_s;
    const QList<ClientPro> all{account(u"z"_s, u"zinc"_s),
                               account(u"e"_s, u"Éditions"_s),
                               account(u"a"_s, u"Atelier Lumière"_s),
                               account(u"b"_s, u"Atelier bloqué"_s, StatutClientPro::bloque),
                               account(u"i"_s, u"Atelier fermé"_s, StatutClientPro::inactif),
                               phone,
                               town};
    struct Case {
        QString query;
        QStringList expected;
    };
    // The empty query keeps five of the seven accounts: the blocked and the inactive one go
    // whatever is typed, which is why "ATELIER" finds one Atelier out of three. Case and outer
    // spaces are ignored but accents count, so "lumiere" misses "Lumière". The town is not
    // searched, hence nothing for "lyon".
    const Case cases[] = {
        // Accented initials after "z": code order, no collation.
        {u""_s, {u"a"_s, u"tel"_s, u"ville"_s, u"z"_s, u"e"_s}},
        {u"  ATELIER  "_s, {u"a"_s}},
        {u"bloqué"_s, {}},
        {u"lumiere"_s, {}},
        {u"33 18"_s, {u"tel"_s}},
        {u"lyon"_s, {}},
        {u"ZINC"_s, {u"z"_s}},
    };
    for (const Case& c : cases) {
        // The cases share one EXPECT line, so the query is added to the failure message to tell
        // them apart.
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(ids(offeredClientsPro(all, c.query)), c.expected);
    }
    EXPECT_TRUE(offeredClientsPro({account(u"b"_s, u"B"_s, StatutClientPro::bloque)}, {}).isEmpty());
}

TEST(FilteredConsommateurs, SearchesLastNameFirstAndSortsByCodeOrder) {
    ClientProConsommateur jean{.id = u"1"_s, .nom = u"Dupont"_s, .prenom = u"Jean"_s};
    jean.telephone = u"06 11 22 33 44"_s;
    ClientProConsommateur zola{.id = u"2"_s, .nom = u"Zola"_s};
    // Inactive, yet expected in the results: unlike accounts in the picker, consumers are not
    // dropped for their status.
    ClientProConsommateur emile{.id = u"3"_s, .nom = u"Émile"_s, .actif = false};
    const QList<ClientProConsommateur> all{emile, jean, zola};
    struct Case {
        QString query;
        QStringList expected;
    };
    // The text searched holds the last name before the first, so "dupont jean" matches and "jean
    // dupont" does not. Spaces inside a number count too: "0611" is not found in "06 11 22 33 44".
    const Case cases[] = {
        {u"   "_s, {u"Dupont"_s, u"Zola"_s, u"Émile"_s}},
        {u"dupont jean"_s, {u"Dupont"_s}},
        {u"jean dupont"_s, {}},
        {u"06 11"_s, {u"Dupont"_s}},
        {u"0611"_s, {}},
        {u"émile"_s, {u"Émile"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(noms(filteredConsommateurs(all, c.query)), c.expected);
    }
    // Initials put the first name first, the reverse of the search: Jean Dupont gives "JD". With
    // no first name, one letter is left.
    EXPECT_EQ(consommateurInitials(zola), u"Z"_s);
    EXPECT_EQ(consommateurInitials(jean), u"JD"_s);
}

TEST(FormatJourFacturation, NamesTheWeekdayOfAWeeklyAccountAndTheDayOtherwise) {
    struct Case {
        FrequenceFacturation frequence;
        std::optional<qint64> jour;
        QString expected;
    };
    // Weekly days count from Monday as 1, so 3 is Wednesday and 7 Sunday. A weekly 9 names no
    // weekday and falls back to "Le 9", the form a monthly account gets for its day; no day at all
    // gives "Non précisé".
    const Case cases[] = {
        {FrequenceFacturation::mensuelle, std::nullopt, u"Non précisé"_s},
        {FrequenceFacturation::hebdomadaire, 3, u"Mercredi"_s},
        {FrequenceFacturation::hebdomadaire, 7, u"Dimanche"_s},
        {FrequenceFacturation::hebdomadaire, 9, u"Le 9"_s},
        {FrequenceFacturation::mensuelle, 3, u"Le 3"_s},
    };
    for (const Case& c : cases) {
        ClientPro client = account(u"a"_s, u"A"_s);
        client.frequenceFacturation = c.frequence;
        client.jourFacturation = c.jour;
        EXPECT_EQ(formatJourFacturation(client), c.expected);
    }
}

}  // namespace
}  // namespace tavik::clients_pro
