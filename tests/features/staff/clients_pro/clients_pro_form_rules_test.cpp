// The list page's filter and order, the new account wizard's fields (their checks and how the
// request carries each), and what a consumer's detail says of its uninvoiced consumption.

#include "features/staff/clients_pro/state/clients_pro_filter_notifier.h"
#include "features/staff/clients_pro/utils/client_pro_fields.h"
#include "features/staff/clients_pro/utils/clients_pro_search.h"
#include "features/staff/clients_pro/utils/consommateur_encours.h"
#include "features/staff/clients_pro/utils/create_client_pro_checks.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <stdexcept>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;

// The short code and the e-mail are derived from the id, so a query found in the id can match
// through them too. The telephone, town and SIRET stay unset unless a test fills them.
ClientPro filterAccount(const QString& id, const QString& raison, StatutClientPro statut) {
    ClientPro c;
    c.id = id;
    c.codeCourt = id.toUpper();
    c.raisonSociale = raison;
    c.contactEmail = id + u"@exemple.fr"_s;
    c.statut = statut;
    return c;
}

TEST(FilterClientsPro, AStatusAndAQueryNarrowTogetherAndAccentsSortAfterZ) {
    // This is the one account with a telephone, so the query "33 18" can only match through it.
    ClientPro phone = filterAccount(u"tel"_s, u"Bureau Tel"_s, StatutClientPro::bloque);
    phone.contactTelephone = u"01 42 33 18 90"_s;
    // Neither the id nor the name contains the town, so a match on "villeurbanne" could only come
    // from the town field.
    ClientPro town = filterAccount(u"lyon"_s, u"Traiteur"_s, StatutClientPro::actif);
    town.ville = u"Villeurbanne"_s;
    town.siret = u"81234567800012"_s;
    // Listed out of order on purpose of the sort: the expected order is by name, Atelier Bois,
    // Atelier Lumière, Bureau Tel and so on. É has a higher character code than z, which puts
    // Éditions du Quai after zinc bar.
    const QList<ClientPro> all{
        filterAccount(u"zinc"_s, u"zinc bar"_s, StatutClientPro::actif),
        filterAccount(u"edq"_s, u"Éditions du Quai"_s, StatutClientPro::actif),
        filterAccount(u"atl"_s, u"Atelier Lumière"_s, StatutClientPro::actif),
        filterAccount(u"atb"_s, u"Atelier Bois"_s, StatutClientPro::bloque),
        filterAccount(u"gal"_s, u"Galerie fermée"_s, StatutClientPro::inactif),
        phone,
        town,
    };
    struct FilterCase {
        QString query;
        ClientsProStatutFilter statut;
        QStringList expected;
    };
    // The first cases narrow by status alone, then by query alone, then by both. " ATELIER " shows
    // that outer spaces and capitals do not count. With the inactive status, "atelier" finds
    // nothing, since the one closed account is Galerie fermée.
    const FilterCase cases[] = {
        {u""_s,
         ClientsProStatutFilter::tous,
         {u"atb"_s, u"atl"_s, u"tel"_s, u"gal"_s, u"lyon"_s, u"zinc"_s, u"edq"_s}},
        {u""_s, ClientsProStatutFilter::actif, {u"atl"_s, u"lyon"_s, u"zinc"_s, u"edq"_s}},
        {u" ATELIER "_s, ClientsProStatutFilter::tous, {u"atb"_s, u"atl"_s}},
        {u"atelier"_s, ClientsProStatutFilter::bloque, {u"atb"_s}},
        {u"atelier"_s, ClientsProStatutFilter::inactif, {}},
        {u"33 18"_s, ClientsProStatutFilter::tous, {u"tel"_s}},        // the telephone is searched
        {u"villeurbanne"_s, ClientsProStatutFilter::tous, {}},         // the town is not
        {u"812345678"_s, ClientsProStatutFilter::actif, {u"lyon"_s}},  // the SIRET is
        {u"editions"_s, ClientsProStatutFilter::tous, {}},             // no accent folding
        {u"GAL"_s, ClientsProStatutFilter::tous, {u"gal"_s}},          // the short code is
    };
    for (const FilterCase& c : cases) {
        QStringList ids;
        // statutOf turns the page's choice into the status to keep. For tous it has to give a
        // value that narrows nothing, as the first case expects all seven accounts.
        for (const ClientPro& kept : filterClientsPro(all, c.query, statutOf(c.statut))) {
            ids << kept.id;
        }
        // Lists are compared, so the order counts as much as the accounts kept. The text added
        // names the failing case, since the loop runs them all in one test.
        EXPECT_EQ(ids, c.expected) << c.query.toStdString() << " / " << int(c.statut);
    }
}

TEST(FilterClientsPro, OnlyASearchOrAStatusMakesTheEmptyListAMissedSearch) {
    EXPECT_FALSE(ClientsProFilterState{}.narrows());
    // Spaces alone do not narrow, in step with the filter, which trims the query. Otherwise a
    // blank search over an empty list would be reported as a search without a match.
    EXPECT_FALSE((ClientsProFilterState{.searchQuery = u"   "_s}).narrows());
    EXPECT_TRUE((ClientsProFilterState{.searchQuery = u"x"_s}).narrows());
    EXPECT_TRUE((ClientsProFilterState{.statutFilter = ClientsProStatutFilter::bloque}).narrows());
}

// A form that passes: each case changes one field.
ClientProFormTexts validForm() {
    // The three empty texts are optional fields and must pass as they are. Others, such as siren
    // and contact_telephone, have no entry at all, and a missing entry must pass the same way.
    return {{u"raison_sociale"_s, u"Zinc & Co"_s},
            {u"adresse_ligne1"_s, u"3 rue du Mail"_s},
            {u"code_postal"_s, u"75002"_s},
            {u"ville"_s, u"Paris"_s},
            {u"pays"_s, u"France"_s},
            {u"contact_email"_s, u"compta@zinc.fr"_s},
            {u"siret"_s, QString()},
            {u"encours_max_eur"_s, QString()},
            {u"delai_paiement_jours"_s, QString()}};
}

TEST(CreateClientProChecks, EachFieldRuleWithItsMessage) {
    // message is the one expected for the key, or nullopt when the text must be accepted.
    struct CheckCase {
        QString key;
        QString typed;
        std::optional<QString> message;
    };
    // Digits are counted without their separators: "732 829 320 00054" has 9 + 5 = 14 and passes,
    // "7328293200005" has 13 and fails. The SIREN accepts dots the same way. The ceiling takes a
    // decimal comma and 0 but no negative, while the term takes whole days with both ends, 0 and
    // 60, included.
    const CheckCase cases[] = {
        {u"siret"_s, u"732 829 320 00054"_s, std::nullopt},
        {u"siret"_s, u"7328293200005"_s, u"Le SIRET doit contenir 14 chiffres."_s},
        {u"siret"_s, u"   "_s, std::nullopt},
        {u"siren"_s, u"732.829.320"_s, std::nullopt},
        {u"siren"_s, u"73282932"_s, u"Le SIREN doit contenir 9 chiffres."_s},
        {u"raison_sociale"_s, u"  "_s, u"Le champ « Raison sociale » est requis."_s},
        {u"code_postal"_s, u""_s, u"Le champ « Code postal » est requis."_s},
        {u"contact_email"_s, u""_s, u"Le champ « E-mail » est requis."_s},
        {u"contact_email"_s, u"compta@zinc"_s, u"Adresse e-mail invalide."_s},
        {u"contact_telephone"_s, u"12"_s, u"Numéro de téléphone invalide."_s},
        {u"contact_telephone"_s, u"07 12 34 56 78"_s, std::nullopt},
        {u"encours_max_eur"_s, u"1500,50"_s, std::nullopt},
        {u"encours_max_eur"_s, u"0"_s, std::nullopt},
        {u"encours_max_eur"_s, u"-1"_s, u"Doit être un nombre positif ou nul."_s},
        {u"encours_max_eur"_s, u"mille"_s, u"Doit être un nombre."_s},
        {u"delai_paiement_jours"_s, u"75"_s, u"« Délai de paiement » doit être compris entre 0 et 60."_s},
        {u"delai_paiement_jours"_s, u"60"_s, std::nullopt},
        {u"delai_paiement_jours"_s, u"0"_s, std::nullopt},
        {u"delai_paiement_jours"_s, u"15,5"_s, u"« Délai de paiement » doit être un nombre entier."_s},
        {u"delai_paiement_jours"_s, u"trente"_s, u"« Délai de paiement » doit être un nombre."_s},
    };
    for (const CheckCase& c : cases) {
        // A new copy for each case, so a fault put in by one case cannot reach the next.
        ClientProFormTexts texts = validForm();
        texts.insert(c.key, c.typed);
        const ClientProFieldErrors errors = checkFields(clientProCreationSpecs(), texts);
        if (c.message) {
            // The whole list of errors is compared: the changed field must be the only one to
            // complain, and only once.
            EXPECT_EQ(errors, (ClientProFieldErrors{{c.key, *c.message}})) << c.typed.toStdString();
        } else {
            EXPECT_TRUE(errors.isEmpty()) << c.typed.toStdString();
        }
    }
}

TEST(CreateClientProChecks, FaultsComeInCheckOrderAndTheSummaryNamesTheirSteps) {
    ClientProFormTexts texts = validForm();
    // The e-mail is emptied before the name, yet the name's error comes first below: errors follow
    // the order of the specs, not that of the edits.
    texts.insert(u"contact_email"_s, QString());
    texts.insert(u"raison_sociale"_s, QString());
    const ClientProFieldErrors errors = checkFields(clientProCreationSpecs(), texts);
    // Stops the test here if the count is wrong, because first() needs a list that is not empty.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.first().first, u"raison_sociale"_s);
    EXPECT_EQ(etapeForField(errors.first().first), 1);
    // The summary is built from each field's label and step, in the order of the errors. The
    // errors' own messages do not appear in it.
    EXPECT_EQ(globalErrorMessage(errors),
              u"Champs à corriger : Raison sociale (étape 1), E-mail (étape 2)"_s);

    EXPECT_EQ(etapeForField(u"facturation_email"_s), 2);
    EXPECT_EQ(etapeForField(u"jour_facturation"_s), 3);
    // The establishment is part of the request but is not typed in the wizard, so it has no step.
    EXPECT_EQ(etapeForField(u"id_resto"_s), std::nullopt);
}

// Writes into a bare object instead of a creation request, so the body holds only what the specs
// write, without id_resto. No check is run: a text that checkFields would refuse is written all
// the same.
Json creationBody(const ClientProFormTexts& texts) {
    Json body = Json::object();
    writeFields(clientProCreationSpecs(), texts, body);
    return body;
}

TEST(CreateClientProValues, EachFieldIsSentAsItsRowSays) {
    ClientProFormTexts texts = validForm();
    texts.insert(u"siret"_s, u"732 829 320 00054"_s);
    // The outer spaces are dropped and the comma is read as the decimal mark, so the number sent
    // is 1500.5.
    texts.insert(u"encours_max_eur"_s, u" 1500,50 "_s);
    texts.insert(u"delai_paiement_jours"_s, u"45"_s);
    texts.insert(u"facturation_ville"_s, u" Lyon "_s);
    texts.insert(u"contact_nom"_s, u"   "_s);
    texts.insert(kFrequenceFacturationKey, u"MENSUELLE"_s);
    texts.insert(kJourFacturationKey, u"5"_s);
    Json body = creationBody(texts);
    // The check counts digits only, but the text sent is the one typed: the separators are not
    // removed on the way.
    EXPECT_EQ(body["siret"].toString(), u"732 829 320 00054"_s);  // inner spaces kept
    EXPECT_EQ(body["encours_max_eur"].toDouble(), 1500.5);
    EXPECT_EQ(body["delai_paiement_jours"].toInt64(), 45);
    EXPECT_EQ(body["facturation_ville"].toString(), u"Lyon"_s);
    EXPECT_EQ(body["frequence_facturation"].toString(), u"MENSUELLE"_s);
    EXPECT_EQ(body["jour_facturation"].toInt64(), 5);
    // A country that was typed goes out as it is. FR only replaces a blank one and is no
    // translation of France.
    EXPECT_EQ(body["pays"].toString(), u"France"_s);
    EXPECT_FALSE(body.contains("contact_nom")) << "a blank text is not sent";

    // Blanks: no ceiling, no day, the term and the country by default.
    for (const QString& key :
         {u"encours_max_eur"_s, u"delai_paiement_jours"_s, u"pays"_s, kJourFacturationKey}) {
        // The texts are emptied, not removed, which is what a cleared input leaves. The blanks
        // split in two groups below: the ceiling and the day disappear from the body, the term and
        // the country take their defaults.
        texts.insert(key, QString());
    }
    body = creationBody(texts);
    EXPECT_FALSE(body.contains("jour_facturation"));
    EXPECT_FALSE(body.contains("encours_max_eur"));
    EXPECT_EQ(body["delai_paiement_jours"].toInt64(), 30);
    EXPECT_EQ(body["pays"].toString(), u"FR"_s);
}

// Every row of the form is a key the request knows the step of, and every field the wizard
// types is sent under its key.
TEST(CreateClientProValues, EachRowOfTheFormIsOneKeyOfTheRequest) {
    ClientProFormTexts texts = validForm();
    for (const ClientProField& row : clientProFields()) {
        // Rows without a creation part belong to the profile alone, such as adresse_ligne2, and
        // the wizard's steps do not cover them.
        if (row.creation) {
            // The step is reachable from the row and from etapeForField. Both must agree, or the
            // summary would send the user to the wrong step.
            EXPECT_EQ(etapeForField(row.spec.key), row.creation->etape) << row.spec.key.toStdString();
            // Blank fields have to be filled, since most blanks would be missing from the body.
            // "1" can be written by the number rows as well as by the text rows, and it need not
            // pass the checks because none is run here.
            if (texts.value(row.spec.key).isEmpty()) {
                texts.insert(row.spec.key, u"1"_s);
            }
        }
    }
    const Json body = creationBody(texts);
    // The other half of the rule: once each field has a text, no spec may fail to write its key.
    for (const FieldSpec<ClientProFiche>& spec : clientProCreationSpecs()) {
        EXPECT_TRUE(body.contains(spec.key.toStdString())) << spec.key.toStdString();
    }
}

// One table feeds both forms: each keeps its own key order (the wizard's request, the profile's
// update place by place), and a key both forms type shares its check unless the wizard adds its
// own (a required e-mail there, any valid one in the profile).
TEST(CreateClientProValues, OneTableGivesEachFormItsKeysInItsOrder) {
    // Joins the keys in the order of the specs, so one comparison covers both the set of keys and
    // their order.
    const auto keysOf = [](const QList<FieldSpec<ClientProFiche>>& specs) {
        QStringList keys;
        for (const FieldSpec<ClientProFiche>& spec : specs) {
            keys << spec.key;
        }
        return keys.join(u' ');
    };
    EXPECT_EQ(keysOf(clientProCreationSpecs()),
              u"raison_sociale siret siren numero_tva_intracommunautaire code_naf adresse_ligne1 code_postal "
              u"ville pays contact_nom contact_email contact_telephone facturation_adresse_ligne1 "
              u"facturation_code_postal facturation_ville facturation_pays facturation_email encours_max_eur "
              u"delai_paiement_jours frequence_facturation jour_facturation moyen_paiement_prefere "
              u"notes_internes"_s);
    // The wizard has 23 keys and the profile 21. The profile drops siret, siren, the VAT number
    // and facturation_email, and adds the second line of both addresses: 23 - 4 + 2 = 21. This is
    // also the key order of an update's body.
    EXPECT_EQ(
        keysOf(clientProProfileSpecs()),
        u"raison_sociale code_naf adresse_ligne1 adresse_ligne2 code_postal ville pays "
        u"facturation_adresse_ligne1 facturation_adresse_ligne2 facturation_code_postal facturation_ville "
        u"facturation_pays contact_nom contact_email contact_telephone encours_max_eur "
        u"delai_paiement_jours notes_internes frequence_facturation jour_facturation moyen_paiement_prefere"_s);
    // Finds the check of one key in one form. An unknown key gives an empty validator, the same
    // result as a field that has no check.
    const auto checkOf = [](const QList<FieldSpec<ClientProFiche>>& specs, const QString& key) {
        for (const FieldSpec<ClientProFiche>& spec : specs) {
            if (spec.key == key) {
                return spec.check;
            }
        }
        return FieldValidator();
    };
    // The same empty e-mail gets two answers: refused by the wizard, accepted by the profile. The
    // profile still refuses a text that is not an address.
    EXPECT_TRUE(checkOf(clientProCreationSpecs(), u"contact_email"_s)(QString()).has_value());
    EXPECT_FALSE(checkOf(clientProProfileSpecs(), u"contact_email"_s)(QString()).has_value());
    EXPECT_TRUE(checkOf(clientProProfileSpecs(), u"contact_email"_s)(u"pas-une-adresse"_s).has_value());
    EXPECT_EQ(globalErrorMessage({{u"encours_max_eur"_s, u"x"_s}}),
              u"Champs à corriger : Plafond de crédit (étape 3)"_s);
    // No check is attached to this field in the profile. The key list above shows that the key
    // exists there, so the empty validator does not come from a failed search.
    EXPECT_FALSE(checkOf(clientProProfileSpecs(), u"adresse_ligne1"_s));
}

// The id joins consumer and date, which keeps it distinct as long as one consumer has no two lines
// at the same instant. The Z at the end of a date makes Qt read it as UTC.
LigneEncoursClientPro encoursLigne(const QString& consommateur, double ttc, double ht, const QString& date) {
    LigneEncoursClientPro l;
    l.id = consommateur + date;
    l.idClientPro = u"cp"_s;
    l.idConsommateurPro = consommateur;
    l.montantTtc = ttc;
    l.montantHt = ht;
    l.dateConsommation = QDateTime::fromString(date, Qt::ISODate);
    return l;
}

TEST(ConsommateurEncoursTexts, LinesSummedNoneLoadingOrFailed) {
    // The latest line of c2, on the 14th, is not its last in the list: taking the last one would
    // give the 12th. Its sums are 30 + 0.1 + 0.2 = 30.30 with tax and 27.27 + 0.09 + 0.18 = 27.54
    // without.
    const QList<LigneEncoursClientPro> lignes{
        encoursLigne(u"c1"_s, 12.0, 10.0, u"2026-12-10T12:45:00Z"_s),
        encoursLigne(u"c2"_s, 30.0, 27.27, u"2026-12-11T12:45:00Z"_s),
        encoursLigne(u"c2"_s, 0.1, 0.09, u"2026-12-14T23:30:00Z"_s),
        encoursLigne(u"c2"_s, 0.2, 0.18, u"2026-12-12T12:00:00Z"_s),
    };
    using Lignes = AsyncValue<QList<LigneEncoursClientPro>>;
    struct EncoursCase {
        Lignes value;
        QString consommateur;
        QStringList expected;
    };
    // Loaded lines of the consumer give three texts, the last with its singular or plural. No line
    // for the consumer, loading and failure give a single text each, never a zero amount. The
    // exception's own text "x" must not be shown.
    const EncoursCase cases[] = {
        {Lignes::data(lignes),
         u"c1"_s,
         {u"12,00 € TTC"_s, u"soit 10,00 € HT"_s, u"1 consommation, la dernière le 10/12/2026"_s}},
        // 30 + 0.1 + 0.2 in doubles, written to the cent; the latest date as received (UTC).
        {Lignes::data(lignes),
         u"c2"_s,
         {u"30,30 € TTC"_s, u"soit 27,54 € HT"_s, u"3 consommations, la dernière le 14/12/2026"_s}},
        {Lignes::data(lignes), u"c3"_s, {u"Aucune consommation en attente de facturation."_s}},
        {Lignes::loading(), u"c1"_s, {u"Calcul en cours…"_s}},
        {Lignes::failure(std::make_exception_ptr(std::runtime_error("x"))),
         u"c1"_s,
         {u"Montant indisponible pour le moment."_s}},
    };
    for (const EncoursCase& c : cases) {
        EXPECT_EQ(consommateurEncoursTexts(c.value, c.consommateur), c.expected)
            << c.consommateur.toStdString();
    }
}

}  // namespace
}  // namespace tavik::clients_pro
