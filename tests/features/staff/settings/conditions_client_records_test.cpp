// The customer terms' records and pure rules: how each key is read, the draft's body, the merging
// of version pages, what still prevents publication, and the texts the page builds.

#include "core/utils/date_format.h"
#include "core/utils/json.h"
#include "features/staff/settings/data/conditions_client_api.h"
#include "features/staff/settings/models/conditions_client.h"
#include "features/staff/settings/models/resto.h"
#include "features/staff/settings/utils/conditions_client_texts.h"
#include "support/settings/conditions_fixtures.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <functional>

using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

// Sends a fixture object through compact JSON text and Json::parse, so that the records read what
// the project's own parser yields, as they do for the raw literals further down.
Json conditionsJsonOf(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Reads the shared fixture in full. The counts and values expected here are those of
// test::conditionsEtatJson(), so a change to that fixture has to be carried over to this test.
TEST(ConditionsClientRecords, ReadsTheWholeState) {
    const ConditionsClientEtat etat =
        ConditionsClientEtat::fromJson(conditionsJsonOf(test::conditionsEtatJson()));
    EXPECT_EQ(etat.manquants.size(), 3);
    // The two kinds of missing items are told apart here. The difference matters further down,
    // where a filled draft field can take a passage off the list but not a required field.
    EXPECT_TRUE(etat.manquants[0].estEmplacement());
    EXPECT_FALSE(etat.manquants[1].estEmplacement());
    ASSERT_EQ(etat.gabarit.emplacements.size(), 4);
    EXPECT_TRUE(etat.gabarit.emplacements[1].obligatoire);
    // A required passage without a value is still read as a passage; its value is absent rather
    // than an empty text.
    EXPECT_FALSE(etat.gabarit.emplacements[1].valeur.has_value());
    EXPECT_EQ(etat.gabarit.champsRequis.size(), 3);
    EXPECT_EQ(etat.mediateur.mediateurNom, u"CM2C"_s);
    EXPECT_FALSE(etat.mediateur.mediateurEmail.has_value());
    // ASSERT stops the test here, because the next lines dereference the optional.
    ASSERT_TRUE(etat.versionActive.has_value());
    EXPECT_EQ(etat.versionActive->numero, 2);
    // QDateTime compares instants, so this holds in whatever time zone the test runs.
    EXPECT_EQ(etat.versionActive->publishedAt, QDateTime(QDate(2026, 9, 14), QTime(14, 5), Qt::UTC));
    EXPECT_EQ(etat.brouillon.completions.size(), 1);
    EXPECT_EQ(etat.nbVersions, 2);
}

// Each row gives a raw JSON text and what reading it must do. Lists and objects of the wrong type
// read as empty or absent, and so do unreadable dates. A plain text or boolean of the wrong type
// makes the whole read fail.
TEST(ConditionsClientRecords, ReadsEachKeyByItsRule) {
    struct ConditionsReadCase {
        const char* what;
        QByteArray json;
        // False means that fromJson must throw JsonError; the row then leaves check empty.
        bool reads;
        std::function<void(const ConditionsClientEtat&)> check;
    };
    const std::vector<ConditionsReadCase> cases{
        {"no gabarit", R"({})", true,
         [](const ConditionsClientEtat& e) {
             // An empty object is enough to read a state: the template comes out with empty lists
             // and an empty warning, not as an error.
             EXPECT_TRUE(e.gabarit.avertissement.isEmpty());
             EXPECT_TRUE(e.gabarit.emplacements.isEmpty());
             EXPECT_TRUE(e.gabarit.champsRequis.isEmpty());
             EXPECT_FALSE(e.versionActive.has_value());
             EXPECT_FALSE(e.mediateur.mediateurNom.has_value());
         }},
        {"gabarit not an object", R"({"gabarit": "x", "mediateur": 3})", true,
         [](const ConditionsClientEtat& e) { EXPECT_TRUE(e.gabarit.emplacements.isEmpty()); }},
        {"manquants as a text", R"({"manquants": "siret"})", true,
         [](const ConditionsClientEtat& e) { EXPECT_TRUE(e.manquants.isEmpty()); }},
        {"manquants mixing objects and texts",
         R"({"manquants": ["siret", {"type": "champ", "cle": "siret"}, 4]})", true,
         [](const ConditionsClientEtat& e) {
             // Of the three entries only the object is kept. The text "siret" and the number 4 are
             // dropped without failing the read, and the size is asserted before the first item is
             // indexed.
             ASSERT_EQ(e.manquants.size(), 1);
             EXPECT_EQ(e.manquants[0].cle, u"siret"_s);
         }},
        {"numero 3.0, published_at empty, name of spaces",
         R"({"version_active": {"id": "v3", "numero": 3.0, "published_at": "", "published_by_nom": "   "}})",
         true,
         [](const ConditionsClientEtat& e) {
             ASSERT_TRUE(e.versionActive.has_value());
             // A number written 3.0 reads as the integer 3. In the same row the empty date and the
             // name made of spaces read as absent, while urlHtml, which the row leaves out,
             // becomes an empty text.
             EXPECT_EQ(e.versionActive->numero, 3);
             EXPECT_FALSE(e.versionActive->publishedAt.has_value());
             EXPECT_FALSE(e.versionActive->publishedByNom.has_value());
             EXPECT_TRUE(e.versionActive->urlHtml.isEmpty());
         }},
        {"numero missing, published_at a word", R"({"version_active": {"published_at": "hier"}})", true,
         [](const ConditionsClientEtat& e) {
             // A missing number falls back to 0, and a date that cannot be read gives no date
             // instead of an exception.
             EXPECT_EQ(e.versionActive->numero, 0);
             EXPECT_FALSE(e.versionActive->publishedAt.has_value());
         }},
        {"version_active not an object", R"({"version_active": "v2"})", true,
         [](const ConditionsClientEtat& e) { EXPECT_FALSE(e.versionActive.has_value()); }},
        {"valeur and exemple of spaces",
         R"({"gabarit": {"emplacements": [{"cle": "a", "valeur": "  ", "exemple": " ", "obligatoire": true}]}})",
         true,
         [](const ConditionsClientEtat& e) {
             ASSERT_EQ(e.gabarit.emplacements.size(), 1);
             // Spaces alone do not count as a value, so this required passage still reads as
             // unfilled.
             EXPECT_FALSE(e.gabarit.emplacements[0].valeur.has_value());
             EXPECT_FALSE(e.gabarit.emplacements[0].exemple.has_value());
         }},
        {"valeur trimmed", R"({"gabarit": {"emplacements": [{"cle": "a", "valeur": " Sans frais. "}]}})",
         true,
         [](const ConditionsClientEtat& e) {
             // Outer spaces are removed on reading: " Sans frais. " becomes "Sans frais.".
             EXPECT_EQ(e.gabarit.emplacements[0].valeur, u"Sans frais."_s);
         }},
        {"stored draft drops blank and non-text values",
         R"({"brouillon": {"completions": {"a": " x ", "b": "  ", "c": 4}, "updated_at": "2026-01-02T10:00:00Z"}})",
         true,
         [](const ConditionsClientEtat& e) {
             // Three completions go in and one comes out: "a" is trimmed to "x", "b" is blank and
             // "c" is a number.
             ASSERT_EQ(e.brouillon.completions.size(), 1);
             EXPECT_EQ(e.brouillon.completions[0], (QPair<QString, QString>(u"a"_s, u"x"_s)));
             EXPECT_TRUE(e.brouillon.updatedAt.has_value());
         }},
        {"a mediator value of another type reads as absent", R"({"mediateur": {"mediateur_nom": 12}})", true,
         [](const ConditionsClientEtat& e) { EXPECT_FALSE(e.mediateur.mediateurNom.has_value()); }},
        {"a number where a text is expected", R"({"apercu_markdown": 12})", false, {}},
        {"a text where a boolean is expected", R"({"identique_a_la_version_active": "oui"})", false, {}},
        {"a passage's obligatoire as a text",
         R"({"gabarit": {"emplacements": [{"obligatoire": "oui"}]}})",
         false,
         {}},
        {"publiable as a number", R"({"publiable": 1})", false, {}},
    };
    for (const ConditionsReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows that must fail end here. Going on would call an empty std::function, which throws
        // std::bad_function_call.
        if (!c.reads) {
            EXPECT_THROW(ConditionsClientEtat::fromJson(Json::parse(c.json)), JsonError);
            continue;
        }
        c.check(ConditionsClientEtat::fromJson(Json::parse(c.json)));
    }
}

TEST(ConditionsClientRecords, AFullVersionKeepsItsNumberAndDocument) {
    const auto version =
        ConditionsClientVersion::fromJson(conditionsJsonOf(test::conditionsVersionJson(4, u"# Version 4"_s)));
    EXPECT_EQ(version.numero, 4);
    EXPECT_EQ(version.contenuMarkdown, u"# Version 4"_s);
    // A boolean sent as a text is refused in a single version too, as it is in the whole state.
    EXPECT_THROW(ConditionsClientVersion::fromJson(Json::parse(R"({"numero": 1, "est_active": "oui"})")),
                 JsonError);
}

// Reading a stored draft drops blank passages, but sending one keeps their keys with a null value,
// so the body still names each passage it was given.
TEST(ConditionsClientRecords, TheDraftBodySendsEveryPassageBlankAsNull) {
    const Json body = ConditionsClientApi::buildBrouillonBody(
        {{u"a"_s, u" x "_s}, {u"b"_s, u"   "_s}, {u"c"_s, QString()}, {u"d"_s, u"Texte\nsur deux lignes"_s}});
    // Comparing the whole text also fixes the order of the keys. "b" holds three spaces and "c" a
    // null QString, and both become null; the line break inside "d" is kept, escaped as \n.
    EXPECT_EQ(body.toText(),
              uR"({"completions":{"a":"x","b":null,"c":null,"d":"Texte\nsur deux lignes"}})"_s);
    // Without any passage the completions object is still sent, empty.
    EXPECT_EQ(ConditionsClientApi::buildBrouillonBody({}).toText(), uR"({"completions":{}})"_s);
}

TEST(ConditionsClientRecords, AFurtherPageAddsTheVersionsNotListedYet) {
    // Builds a page from version numbers alone. The id comes from the number, so version 3 is the
    // same version on whichever page it appears.
    const auto page = [](std::initializer_list<int> numeros, int total, int offset) {
        ConditionsClientVersionsPage out{.total = total, .offset = offset, .limit = 20};
        for (int numero : numeros) {
            out.items.append({.id = u"v%1"_s.arg(numero), .numero = numero});
        }
        return out;
    };
    // Version 3 is on both pages and must be listed once: 5, 4, 3 followed by 3, 2, 1 gives 5, 4,
    // 3, 2, 1, with the order of the pages kept.
    const ConditionsClientVersionsPage merged = page({5, 4, 3}, 5, 0).plus(page({3, 2, 1}, 6, 2));
    QList<qint64> numeros;
    for (const auto& item : merged.items) {
        numeros.append(item.numero);
    }
    EXPECT_EQ(numeros, (QList<qint64>{5, 4, 3, 2, 1}));
    // The total and the offset are those of the page added last, 6 and 2, and not sums or counts
    // of the merged items.
    EXPECT_EQ(merged.total, 6);
    EXPECT_EQ(merged.offset, 2);
    // The same page twice lists nothing twice.
    EXPECT_EQ(merged.plus(page({3, 2, 1}, 6, 2)).items.size(), 5);
}

TEST(ConditionsClientTexts, TheMissingItemsShrinkAsPassagesAreFilled) {
    // The required field stands between the two passages, so the expected lists also check that
    // the remaining items keep their order.
    const QList<ConditionsClientManquant> manquants{{.type = u"emplacement"_s, .cle = u"retard"_s},
                                                    {.type = u"champ"_s, .cle = u"siret"_s},
                                                    {.type = u"emplacement"_s, .cle = u"acompte"_s}};
    struct EffectifsCase {
        const char* what;
        QList<QPair<QString, QString>> champs;
        QStringList cles;
    };
    // Only a passage with a filled field goes away. "15 minutes" for retard leaves siret and
    // acompte, three spaces leave all three items, and a field named siret removes nothing,
    // because that item is of type champ.
    const std::vector<EffectifsCase> cases{
        {"no field", {}, {u"retard"_s, u"siret"_s, u"acompte"_s}},
        {"blank field", {{u"retard"_s, u"   "_s}}, {u"retard"_s, u"siret"_s, u"acompte"_s}},
        {"filled passage", {{u"retard"_s, u"15 minutes"_s}}, {u"siret"_s, u"acompte"_s}},
        {"a field named like a required field",
         {{u"siret"_s, u"123"_s}},
         {u"retard"_s, u"siret"_s, u"acompte"_s}},
        {"both passages", {{u"acompte"_s, u"20 €"_s}, {u"retard"_s, u"x"_s}}, {u"siret"_s}},
    };
    for (const EffectifsCase& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList cles;
        for (const auto& item : manquantsEffectifs(manquants, c.champs)) {
            cles.append(item.cle);
        }
        EXPECT_EQ(cles, c.cles);
    }
}

// Goes from the details of a refusal to the sentence shown: libellesManquants picks the usable
// labels, then publicationRefuseeTexte joins them, or falls back to a general sentence when there
// are none.
TEST(ConditionsClientTexts, ARefusedPublicationListsTheLabelsSent) {
    struct LibellesCase {
        const char* what;
        const char* details;
        QStringList libelles;
        QString texte;
    };
    // Blank labels are skipped, but a kept label is not trimmed. " SIRET " therefore shows with
    // its own spaces in the expected sentence.
    const std::vector<LibellesCase> cases{
        {"two labels",
         R"({"manquants": [{"libelle": "Numéro SIRET"}, {"libelle": "Retard d'un client"}]})",
         {u"Numéro SIRET"_s, u"Retard d'un client"_s},
         u"À compléter avant de publier : Numéro SIRET, Retard d'un client."_s},
        {"blank, missing, non-text labels and non-objects skipped",
         R"({"manquants": [{"libelle": "  "}, {}, {"libelle": 3}, "siret", {"libelle": " SIRET "}]})",
         {u" SIRET "_s},
         u"À compléter avant de publier :  SIRET ."_s},
        {"manquants not a list",
         R"({"manquants": "siret"})",
         {},
         u"Il reste des éléments à compléter avant de publier."_s},
        {"no details", nullptr, {}, u"Il reste des éléments à compléter avant de publier."_s},
    };
    for (const LibellesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A null pointer in the row stands for a refusal that came without details, which differs
        // from details whose list cannot be used; both end in the general sentence.
        const std::optional<Json> details = c.details ? std::optional(Json::parse(c.details)) : std::nullopt;
        EXPECT_EQ(libellesManquants(details), c.libelles);
        EXPECT_EQ(publicationRefuseeTexte(libellesManquants(details)), c.texte);
    }
}

TEST(ConditionsClientTexts, CountsTheMarkersLeftInADocument) {
    // Two markers share a line and the third follows a line break, so the count must run over the
    // whole text and not stop at one per line.
    EXPECT_EQ(marqueursRestants(u"[À COMPLÉTER : a] x [À COMPLÉTER : b]\n[À COMPLÉTER : c]"_s), 3);
    EXPECT_EQ(marqueursRestants(u"Début [À COMPLÉTER : retard] fin"_s), 1);
    // Neither the plain words "à compléter" nor a bracketed marker without accents is counted.
    EXPECT_EQ(marqueursRestants(u"Rien à compléter. [A COMPLETER : sans accents]"_s), 0);
    EXPECT_EQ(bandeauMarqueursTexte(3),
              u"3 passages encore à compléter : ce document ne peut pas être publié en l'état. Cherchez « À "
              u"COMPLÉTER » dans le texte ci-dessous."_s);
    // One marker takes the singular; only the start of the sentence is compared.
    EXPECT_TRUE(bandeauMarqueursTexte(1).startsWith(u"1 passage encore"_s));
    EXPECT_EQ(blocManquantsTitre(1), u"Il reste 1 élément à compléter avant de publier"_s);
    EXPECT_EQ(blocManquantsTitre(2), u"Il reste 2 éléments à compléter avant de publier"_s);
}

TEST(ConditionsClientTexts, ShowsTheValueTakenOverFromOtherSettings) {
    // Each record built here has a phone number with outer spaces and a blank SIRET, so the rows
    // about those two keys can leave the address empty.
    const auto resto = [](QString adresse, std::optional<QString> cp, std::optional<QString> ville) {
        Resto r;
        r.adresse = std::move(adresse);
        r.codePostal = std::move(cp);
        r.ville = std::move(ville);
        r.telephone = u"  01 42 36 18 52 "_s;
        r.siret = u"   "_s;
        return r;
    };
    const ConditionsClientMediateur mediateur{.mediateurNom = u"CM2C"_s};
    struct ValeurCase {
        const char* what;
        QString cle;
        std::optional<Resto> resto;
        std::optional<QString> valeur;
    };
    // Address parts are trimmed and the missing ones leave no separator behind: a street and a
    // town give "12 rue Montorgueil, Paris", and a postcode alone gives "75001" without a comma.
    // Unknown keys and blank values give no value.
    const std::vector<ValeurCase> cases{
        {"street and town", u"adresse_complete"_s, resto(u" 12 rue Montorgueil "_s, std::nullopt, u"Paris"_s),
         u"12 rue Montorgueil, Paris"_s},
        {"street, postcode and town", u"adresse_complete"_s,
         resto(u"12 rue Montorgueil"_s, u"75001"_s, u"Paris"_s), u"12 rue Montorgueil, 75001 Paris"_s},
        {"postcode alone", u"adresse_complete"_s, resto(QString(), u"75001"_s, u" "_s), u"75001"_s},
        {"nothing", u"adresse_complete"_s, resto(u"  "_s, std::nullopt, std::nullopt), std::nullopt},
        {"phone trimmed", u"telephone"_s, resto({}, {}, {}), u"01 42 36 18 52"_s},
        {"blank SIRET", u"siret"_s, resto({}, {}, {}), std::nullopt},
        {"no record", u"telephone"_s, std::nullopt, std::nullopt},
        {"mediator without record", u"mediateur_nom"_s, std::nullopt, u"CM2C"_s},
        {"unknown key", u"capital"_s, resto({}, {}, {}), std::nullopt},
    };
    for (const ValeurCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A row without a record passes a null pointer. The mediator's name must still be found
        // then, since it comes from the other argument.
        EXPECT_EQ(valeurAffichee(c.cle, c.resto ? &*c.resto : nullptr, mediateur), c.valeur);
    }
}

TEST(ConditionsClientTexts, DescribesAPublishedVersion) {
    // Neither a date, a name nor estActive is set. The texts must then say that the date is
    // unknown, leave out "par", and treat the version as no longer in force.
    const ConditionsClientVersionResume sansDate{.id = u"v3"_s, .numero = 3};
    EXPECT_EQ(statutVersionTexte(sansDate), u"Version 3, publiée le date inconnue."_s);
    EXPECT_EQ(ligneVersionTexte(sansDate), u"Publiée le date inconnue"_s);
    EXPECT_EQ(
        sousTitreVersion(sansDate),
        u"Publiée le date inconnue. Ce n'est plus la version en vigueur : elle reste consultable pour les "
        u"clients qui l'ont acceptée."_s);

    const QDateTime at(QDate(2026, 9, 14), QTime(14, 5), Qt::UTC);
    const ConditionsClientVersionResume active{.id = u"v2"_s,
                                               .numero = 2,
                                               .publishedAt = at,
                                               .estActive = true,
                                               .publishedByNom = u"Camille Moreau"_s};
    // The expected date comes from the formatter itself, so the sentences below are compared with
    // what it returns on this machine.
    const QString date = formatFRDateHourMin(at.toString(Qt::ISODateWithMs));
    EXPECT_EQ(dateVersion(active), date);
    // Checks the formatter's result on its own; without this, an empty date would satisfy the
    // comparisons around it.
    EXPECT_TRUE(date.contains(u"/09/2026 à "_s)) << date.toStdString();
    EXPECT_EQ(statutVersionTexte(active), u"Version 2, publiée le "_s + date + u" par Camille Moreau."_s);
    EXPECT_EQ(sousTitreVersion(active),
              u"Publiée le "_s + date + u" par Camille Moreau. C'est la version en vigueur."_s);
}

TEST(ConditionsClientTexts, AMediatorsWebSiteNeedsAScheme) {
    // An empty site is accepted, so the field may be left blank.
    for (const QString& site : {QString(), u"https://www.cm2c.net"_s, u"http://mediateur.example"_s}) {
        EXPECT_TRUE(siteMediateurAccepte(site)) << site.toStdString();
    }
    // Refused in turn: no scheme, a scheme other than http or https, and an upper-case scheme, as
    // the comparison is case-sensitive.
    for (const QString& site : {u"www.cm2c.net"_s, u"ftp://x.fr"_s, u"HTTPS://CM2C.NET"_s}) {
        EXPECT_FALSE(siteMediateurAccepte(site)) << site.toStdString();
    }
}

}  // namespace
}  // namespace tavik::settings
