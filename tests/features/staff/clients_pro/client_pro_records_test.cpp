// Reading and writing the records of a professional customer account: what a missing, null or
// unexpected value does to each.

#include "clients_pro_fixtures.h"
#include "features/staff/clients_pro/models/client_pro.h"
#include "features/staff/clients_pro/models/client_pro_overview.h"
#include "features/staff/clients_pro/models/client_pro_stats.h"
#include "features/staff/clients_pro/models/compte_courant_client_pro.h"
#include "features/staff/clients_pro/models/ligne_encours_client_pro.h"

#include "core/utils/json_reader.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <utility>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;

// Goes through compact text and Json::parse, so the records are read from parsed JSON text just as
// a server reply would be. QJsonObject keeps its keys sorted by name, so the order in which a
// fixture lists them is lost here; the check on key order builds its text with objectText instead.
Json toJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Works on its own copy, so calls can be nested and the fixture stays as it was. An Undefined
// value takes the key out, while Null keeps the key and sends null; the tests rely on that
// difference to tell a missing key from an empty one.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value) {
    if (value.isUndefined()) {
        object.remove(key);
    } else {
        object.insert(key, value);
    }
    return object;
}

TEST(ClientProRecord, ReadsEveryFieldAndWritesTheSameKeys) {
    const ClientPro c =
        ClientPro::fromJson(toJson(fixtures::clientProJson(u"cp-1"_s, u"Atelier"_s, u"BLOQUE"_s)));
    EXPECT_EQ(c.statut, StatutClientPro::bloque);
    EXPECT_EQ(c.frequenceFacturation, FrequenceFacturation::mensuelle);
    EXPECT_EQ(c.moyenPaiementPrefere, MoyenPaiementB2BPref::virement);
    EXPECT_EQ(c.encoursMaxEur, 5000.0);
    EXPECT_EQ(c.jourFacturation, 15);
    EXPECT_EQ(c.idLigneCompte411, u"lc-cp-1"_s);
    // Compared as a UTC instant, so the result does not depend on the time zone of the machine
    // running the tests.
    EXPECT_EQ(c.createdAt, QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
    const Json written = c.toJson();
    // Every key is written even when its value is empty: siren is null here and still counts among
    // the 32.
    EXPECT_EQ(written.size(), 32);
    EXPECT_EQ(written["statut"].toString(), u"BLOQUE"_s);
    EXPECT_TRUE(written["siren"].isNull());
    EXPECT_EQ(ClientPro::fromJson(written), c);
    EXPECT_TRUE(c.toString().startsWith(u"ClientPro(id: cp-1, idResto: r1"_s));
    EXPECT_TRUE(c.toString().contains(u"idLigneCompte411: lc-cp-1"_s));
    // An enum value has separate texts for separate uses: BLOQUE on the wire,
    // StatutClientPro.bloque from toString, and French wording for the screens. The wording also
    // depends on the place, as inactif reads differently on the card and on the status screen.
    EXPECT_EQ(toString(c.statut), u"StatutClientPro.bloque"_s);
    EXPECT_EQ(toString(MoyenPaiementB2BPref::stripeLink), u"MoyenPaiementB2BPref.stripeLink"_s);
    EXPECT_EQ(label(MoyenPaiementB2BPref::stripeLink), u"Lien Stripe"_s);
    EXPECT_EQ(cardLabel(StatutClientPro::inactif), u"Désactivé"_s);
    EXPECT_EQ(statusScreenLabel(StatutClientPro::inactif), u"Inactif (compte fermé)"_s);

    ClientPro later = c;
    // One second on updatedAt is enough to make two records differ, so both equality and the hash
    // have to take that field in. Leaving it out of either would break one of the two
    // expectations.
    later.updatedAt = later.updatedAt.addSecs(1);
    EXPECT_NE(later, c);
    EXPECT_NE(qHash(later), qHash(c));
}

TEST(ClientProRecord, NumbersAndNullsReadAsTheServerMeansThem) {
    // One key to change, the value to send for it, and what the record read from the result must
    // hold.
    struct Case {
        const char* key;
        QJsonValue value;
        std::function<void(const ClientPro&)> check;
    };
    // Marks a key to be removed: the helper that builds each input drops the key when it is given
    // Undefined.
    const QJsonValue absent = QJsonValue(QJsonValue::Undefined);
    // A ceiling that is missing and one that is null both read as no value, not as zero. A
    // fractional day count is cut and not rounded, so 30.9 days gives 30 and not 31.
    const Case cases[] = {
        {"encours_max_eur", absent, [](const ClientPro& c) { EXPECT_EQ(c.encoursMaxEur, std::nullopt); }},
        {"encours_max_eur", QJsonValue::Null,
         [](const ClientPro& c) { EXPECT_EQ(c.encoursMaxEur, std::nullopt); }},
        {"jour_facturation", 15.0, [](const ClientPro& c) { EXPECT_EQ(c.jourFacturation, 15); }},
        {"jour_facturation", QJsonValue::Null,
         [](const ClientPro& c) { EXPECT_EQ(c.jourFacturation, std::nullopt); }},
        {"delai_paiement_jours", 30.9, [](const ClientPro& c) { EXPECT_EQ(c.delaiPaiementJours, 30); }},
        {"moyen_paiement_prefere", "STRIPE_LINK",
         [](const ClientPro& c) { EXPECT_EQ(c.moyenPaiementPrefere, MoyenPaiementB2BPref::stripeLink); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts from a fresh account, so one change never carries over into the next.
        c.check(ClientPro::fromJson(
            toJson(with(fixtures::clientProJson(u"cp"_s, u"A"_s), QString::fromLatin1(c.key), c.value))));
    }
}

TEST(ClientProRecord, RefusesAMissingKeyOrAnUnknownWireValue) {
    struct Case {
        const char* key;
        QJsonValue value;
    };
    const QJsonValue absent = QJsonValue(QJsonValue::Undefined);
    // A status must be present, not null, and one of the known wire texts; there is no fallback
    // value for it. The ledger account key must be there too, unlike the ceiling above, which may
    // be left out. A number sent as text, such as "30", is refused and not converted.
    const Case cases[] = {
        {"statut", absent},
        {"statut", "SUSPENDU"},
        {"statut", QJsonValue::Null},
        {"id_ligne_compte_411", absent},
        {"created_at", absent},
        {"frequence_facturation", "QUOTIDIENNE"},
        {"moyen_paiement_prefere", absent},
        {"delai_paiement_jours", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Only JsonReadError passes; another exception type, or a default quietly filled in, fails
        // the case.
        EXPECT_THROW(ClientPro::fromJson(toJson(with(fixtures::clientProJson(u"cp"_s, u"A"_s),
                                                     QString::fromLatin1(c.key), c.value))),
                     JsonReadError);
    }
}

// The figures agree with one another: the two aging buckets, 1000.5 and 200, add up to the total
// of 1200.5, and the 200 overdue is the same amount as the one listed client's. The other buckets
// are left out and the average delay is null, so the reading of both can be checked.
QJsonObject statsJson() {
    return {{"encours_total_eur", 1200.5},
            {"nb_clients_avec_encours", 3},
            {"encours_retard_eur", 200},
            {"nb_clients_en_retard", 1},
            {"aging", QJsonObject{{"not_yet_due", 1000.5}, {"retard_0_30", 200}}},
            {"nb_factures_impayees", 4},
            {"nb_factures_en_retard", 1},
            {"nb_clients_pro_actifs", 5},
            {"delai_moyen_paiement_jours", QJsonValue::Null},
            {"ca_emis_12_mois_eur", 9800},
            {"top_5_clients_par_encours", QJsonArray{QJsonObject{{"id", "cp-1"},
                                                                 {"raison_sociale", "Atelier"},
                                                                 {"code_court", "AT"},
                                                                 {"encours_eur", 700},
                                                                 {"encours_retard_eur", 200}}}}};
}

TEST(ClientProStatsRecord, ReadsNestedRecordsAndKeepsAMissingAverageAsNone) {
    const ClientProStats s = ClientProStats::fromJson(toJson(statsJson()));
    EXPECT_EQ(s.aging.notYetDue, 1000.5);
    // A bucket missing from the aging object reads as zero, while the missing average stays empty,
    // so "no data" is not shown as a delay of zero days.
    EXPECT_EQ(s.aging.retard91Plus, 0);
    EXPECT_EQ(s.delaiMoyenPaiementJours, std::nullopt);
    // Stops the test here when the list is not of size one, because the next line indexes into it.
    ASSERT_EQ(s.top5ClientsParEncours.size(), 1);
    EXPECT_EQ(s.top5ClientsParEncours[0].encoursEur, 700);
    EXPECT_EQ(ClientProStats::fromJson(s.toJson()), s);
    EXPECT_TRUE(s.toJson()["aging"].isObject());

    // The inner call removes the top list and the outer one empties the aging object. A missing
    // list reads as empty and an empty object as all-zero buckets, but the aging key itself is
    // required, as the last expectation shows.
    const ClientProStats noTop = ClientProStats::fromJson(
        toJson(with(with(statsJson(), u"top_5_clients_par_encours"_s, QJsonValue::Undefined), u"aging"_s,
                    QJsonObject{})));
    EXPECT_TRUE(noTop.top5ClientsParEncours.isEmpty());
    EXPECT_EQ(noTop.aging, ClientProAgingBuckets{});
    EXPECT_THROW(ClientProStats::fromJson(toJson(with(statsJson(), u"aging"_s, QJsonValue::Undefined))),
                 JsonReadError);
}

// Derived from the account fixture, so a key added there reaches the overview too. The two shapes
// differ by the ledger account key, taken out here, and the nested stats object, put in.
QJsonObject overviewJson() {
    QJsonObject o = fixtures::clientProJson(u"cp-1"_s, u"Atelier"_s);
    o.remove(u"id_ligne_compte_411"_s);
    o.insert(u"stats"_s, QJsonObject{{"encours_total_eur", 65.5},
                                     {"encours_retard_eur", 0},
                                     {"nb_factures_impayees", 2.0},
                                     {"nb_factures_en_retard", 0},
                                     {"ca_emis_12_mois_eur", 1200}});
    return o;
}

TEST(ClientProOverviewRecord, ReadsItsFiguresAndFailsWithoutThemOrOnAnUnknownStatus) {
    const ClientProOverview o = ClientProOverview::fromJson(toJson(overviewJson()));
    EXPECT_EQ(o.stats.encoursTotalEur, 65.5);
    EXPECT_EQ(o.stats.nbFacturesImpayees, 2);
    EXPECT_EQ(ClientProOverview::fromJson(o.toJson()), o);
    // The overview reads without the ledger account key and must not add it when writing, not even
    // as null.
    EXPECT_FALSE(o.toJson().contains("id_ligne_compte_411"));
    // Without its figures an overview is refused; they are not replaced with zeros.
    EXPECT_THROW(ClientProOverview::fromJson(toJson(with(overviewJson(), u"stats"_s, QJsonValue::Undefined))),
                 JsonReadError);
    EXPECT_THROW(ClientProOverview::fromJson(toJson(with(overviewJson(), u"statut"_s, u"FERME"_s))),
                 JsonReadError);
}

// One record as the server writes it: each key with its value as JSON text, in the server's order.
using Members = QList<std::pair<QByteArray, QByteArray>>;

// Values go in as they are, so a string must already carry its quotes: the key id with the text
// "cp-1" gives {"id":"cp-1"}. Keys are not escaped and no spaces are added, because the result is
// compared byte for byte with the output of toBytes.
QByteArray objectText(const Members& members) {
    QByteArrayList parts;
    for (const auto& [key, value] : members) {
        parts.append('"' + key + "\":" + value);
    }
    return '{' + parts.join(',') + '}';
}

// Replaces the value where it stands, so the order of keys is kept. A key that is not in the list
// changes nothing and raises no error, so a misspelt key would leave the record as it was.
Members withValue(Members members, const QByteArray& key, const QByteArray& value) {
    for (auto& member : members) {
        if (member.first == key) {
            member.second = value;
        }
    }
    return members;
}

// The remaining members keep their order, and a key that is not present is ignored.
Members without(Members members, const QByteArray& key) {
    members.removeIf([&key](const auto& member) { return member.first == key; });
    return members;
}

// The thirteen keys that open both records, in the same order in each.
Members identityMembers() {
    return {{"id", R"("cp-1")"},
            {"id_resto", R"("r1")"},
            {"code_court", R"("AT")"},
            {"raison_sociale", R"("Atelier")"},
            {"siret", R"("81234567800012")"},
            {"siren", R"("812345678")"},
            {"numero_tva_intracommunautaire", R"("FR12812345678")"},
            {"code_naf", R"("5610A")"},
            {"adresse_ligne1", R"("14 rue Montorgueil")"},
            {"adresse_ligne2", R"("Bâtiment B")"},
            {"code_postal", R"("75002")"},
            {"ville", R"("Paris")"},
            {"pays", R"("FR")"}};
}

// Kept apart from the billing keys because the account and the overview put these two groups in
// opposite orders.
Members contactMembers() {
    return {{"contact_nom", R"("Claire Fontaine")"},
            {"contact_email", R"("compta@atelier.fr")"},
            {"contact_telephone", R"("01 42 33 18 90")"}};
}

Members billingMembers() {
    return {{"facturation_adresse_ligne1", R"("2 rue du Louvre")"},
            {"facturation_adresse_ligne2", R"("3e étage")"},
            {"facturation_code_postal", R"("75001")"},
            {"facturation_ville", R"("Paris")"},
            {"facturation_pays", R"("FR")"},
            {"facturation_email", R"("factures@atelier.fr")"}};
}

// Both records end with these two. They are written with milliseconds and a Z because the output
// must match this text exactly, not merely name the same instant.
const Members kStamps = {{"created_at", R"("2026-03-02T10:00:00.000Z")"},
                         {"updated_at", R"("2026-11-20T09:30:00.000Z")"}};

// The account: its contact before its billing address, its ledger account before the notes.
Members accountMembers() {
    // The order of this sum is the expected order of the output, so moving a group or a line here
    // changes what the test demands of toJson.
    return identityMembers() + contactMembers() + billingMembers() +
           Members{{"statut", R"("BLOQUE")"},
                   {"encours_max_eur", "5000.5"},
                   {"frequence_facturation", R"("HEBDOMADAIRE")"},
                   {"jour_facturation", "3"},
                   {"delai_paiement_jours", "45"},
                   {"moyen_paiement_prefere", R"("STRIPE_LINK")"},
                   {"id_ligne_compte_411", R"("lc-cp-1")"},
                   {"notes_internes", R"("Livraison le matin")"}} +
           kStamps;
}

// The overview: its billing address before its contact, the term before the frequency, its figures
// after the notes.
Members overviewMembers() {
    // Whole amounts are spelt with a decimal, as in 1200.0 and 0.0, while counts and days such as
    // 28 have none. The comparison is on bytes, so an amount written back as 1200 would fail.
    return identityMembers() + billingMembers() + contactMembers() +
           Members{{"statut", R"("INACTIF")"},
                   {"encours_max_eur", "1200.0"},
                   {"delai_paiement_jours", "30"},
                   {"frequence_facturation", R"("ANNUELLE")"},
                   {"jour_facturation", "28"},
                   {"moyen_paiement_prefere", R"("CHEQUE")"},
                   {"notes_internes", R"("Relancer en janvier")"},
                   {"stats", R"({"encours_total_eur":65.5,"encours_retard_eur":0.0,"nb_factures_impayees":2,)"
                             R"("nb_factures_en_retard":0,"ca_emis_12_mois_eur":1200.0})"}} +
           kStamps;
}

// The keys the server may send null or leave out.
const QByteArrayList kOptionalKeys = {"siret",
                                      "siren",
                                      "numero_tva_intracommunautaire",
                                      "code_naf",
                                      "adresse_ligne2",
                                      "contact_nom",
                                      "contact_telephone",
                                      "facturation_adresse_ligne1",
                                      "facturation_adresse_ligne2",
                                      "facturation_code_postal",
                                      "facturation_ville",
                                      "facturation_pays",
                                      "facturation_email",
                                      "encours_max_eur",
                                      "jour_facturation",
                                      "notes_internes"};

// Takes the table by reference so that its length is deduced, which means a value added to a wire
// table is tested without a change here. Each text is built from its pointer and size, so it need
// not end in a null character, and is quoted to serve directly as a JSON value.
template <typename E, std::size_t N>
QByteArrayList wireTexts(const WireName<E> (&table)[N]) {
    QByteArrayList texts;
    for (const WireName<E>& w : table) {
        texts.append('"' + QByteArray(w.wire.data(), static_cast<qsizetype>(w.wire.size())) + '"');
    }
    return texts;
}

TEST(ClientProRecords, WriteBackWhatTheyReadKeyForKeyInTheServersOrder) {
    // The round trip is held as a function from text to text, which lets two unrelated record
    // types run through the same loop.
    struct Record {
        const char* name;
        Members members;
        std::function<QByteArray(const QByteArray&)> roundTrip;
    };
    const Record records[] = {
        {"ClientPro", accountMembers(),
         [](const QByteArray& text) { return ClientPro::fromJson(Json::parse(text)).toJson().toBytes(); }},
        {"ClientProOverview", overviewMembers(),
         [](const QByteArray& text) {
             return ClientProOverview::fromJson(Json::parse(text)).toJson().toBytes();
         }},
    };
    // Pairs each enum key with all the texts of its wire table, so every known value is sent
    // through both records.
    const std::pair<QByteArray, QByteArrayList> enumKeys[] = {
        {"statut", wireTexts(kStatutClientProWire)},
        {"frequence_facturation", wireTexts(kFrequenceFacturationWire)},
        {"moyen_paiement_prefere", wireTexts(kMoyenPaiementB2BPrefWire)},
    };
    for (const Record& record : records) {
        // What is sent and what must come back. The two differ only when a key is left out.
        struct Case {
            QByteArray what;
            Members sent;
            Members written;
        };
        // Starts from the full record and blanks the optional keys one after another, so this one
        // case has all of them null together.
        Members allNull = record.members;
        for (const QByteArray& key : kOptionalKeys) {
            allNull = withValue(allNull, key, "null");
        }
        QList<Case> cases = {{"every value given", record.members, record.members},
                             {"every optional value null", allNull, allNull}};
        // A key left out must come back as null in its usual place. Without siret, for example,
        // the output still has "siret":null between raison_sociale and siren.
        for (const QByteArray& key : kOptionalKeys) {
            cases.append(
                {key + " left out", without(record.members, key), withValue(record.members, key, "null")});
        }
        // The chosen text replaces the record's own value and must come back unchanged. A value
        // that can be read but is written under another name would be caught here.
        for (const auto& [key, wires] : enumKeys) {
            for (const QByteArray& wire : wires) {
                const Members members = withValue(record.members, key, wire);
                cases.append({key + ' ' + wire, members, members});
            }
        }
        for (const Case& c : cases) {
            // Names both the record and the case, since every combination fails on the same line.
            SCOPED_TRACE(std::string(record.name) + ": " + c.what.toStdString());
            // Comparing text rather than records catches what equality cannot: keys in another
            // order, an extra key, or a number in another form.
            EXPECT_EQ(record.roundTrip(objectText(c.sent)), objectText(c.written));
        }
    }
}

// The figures fit together: 65.5 not yet invoiced plus 0 invoiced and unpaid gives the balance of
// 65.5, which is under the ceiling of 1500, so depasse_plafond is false.
QJsonObject compteJson() {
    return {
        {"client_pro_id", "cp-1"},           {"raison_sociale", "Atelier"}, {"encours_non_facture_ttc", 65.5},
        {"encours_facture_non_paye_ttc", 0}, {"solde_total_ttc", 65.5},     {"depasse_plafond", false},
        {"nb_lignes_non_facturees", 2},      {"statut", "ACTIF"},           {"encours_max_eur", 1500}};
}

TEST(CompteCourantRecord, ReadsACeilingOrNoneAndRefusesAmountsWrittenAsText) {
    const CompteCourantClientPro c = CompteCourantClientPro::fromJson(toJson(compteJson()));
    EXPECT_EQ(c.encoursMaxEur, 1500.0);
    EXPECT_EQ(CompteCourantClientPro::fromJson(c.toJson()), c);
    // A null ceiling and a missing one, checked next, both read as no ceiling. Reading either as 0
    // would turn "no limit" into "no credit".
    EXPECT_EQ(
        CompteCourantClientPro::fromJson(toJson(with(compteJson(), u"encours_max_eur"_s, QJsonValue::Null)))
            .encoursMaxEur,
        std::nullopt);
    EXPECT_EQ(CompteCourantClientPro::fromJson(
                  toJson(with(compteJson(), u"encours_max_eur"_s, QJsonValue::Undefined)))
                  .encoursMaxEur,
              std::nullopt);
    // An amount must be a JSON number. Text is refused even when it would convert cleanly, as
    // "65.50" would.
    EXPECT_THROW(
        CompteCourantClientPro::fromJson(toJson(with(compteJson(), u"solde_total_ttc"_s, u"65.50"_s))),
        JsonReadError);
}

// The amounts add up, 10 plus 2 giving 12. The line names a consumer by id but has no keys for
// that person's names, and its two dates use different forms, one in UTC and one with an offset.
QJsonObject ligneJson() {
    return {{"id", "l1"},
            {"id_client_pro", "cp-1"},
            {"id_ticket_addition", QJsonValue::Null},
            {"id_consommateur_pro", "cons-1"},
            {"date_consommation", "2026-12-10T12:45:00Z"},
            {"montant_ht", 10},
            {"montant_tva", 2},
            {"montant_ttc", 12},
            {"libelle", "Déjeuner"},
            {"id_facture_b2b", QJsonValue::Null},
            {"created_at", "2026-12-10T13:40:00+01:00"}};
}

TEST(LigneEncoursRecord, ReadsWithoutConsumerNamesAndRefusesATextAmount) {
    const LigneEncoursClientPro l = LigneEncoursClientPro::fromJson(toJson(ligneJson()));
    // Names that were not sent read as none and do not make the line fail, even though
    // id_consommateur_pro is set.
    EXPECT_EQ(l.consommateurPrenom, std::nullopt);
    EXPECT_EQ(l.consommateurNom, std::nullopt);
    EXPECT_EQ(l.dateConsommation, QDateTime(QDate(2026, 12, 10), QTime(12, 45), Qt::UTC));
    // Sent as 13:40 at +01:00, which is 12:40 UTC.
    EXPECT_EQ(l.createdAt, QDateTime(QDate(2026, 12, 10), QTime(12, 40), Qt::UTC));
    EXPECT_EQ(LigneEncoursClientPro::fromJson(l.toJson()), l);
    EXPECT_THROW(LigneEncoursClientPro::fromJson(toJson(with(ligneJson(), u"montant_ttc"_s, u"12.00"_s))),
                 JsonReadError);
    // A date that cannot be parsed is an error, so a line never ends up with an invalid
    // consumption date.
    EXPECT_THROW(
        LigneEncoursClientPro::fromJson(toJson(with(ligneJson(), u"date_consommation"_s, u"hier"_s))),
        JsonReadError);
}

}  // namespace
}  // namespace tavik::clients_pro
