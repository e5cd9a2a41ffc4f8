// Reading and writing the records of sales invoices, the aged balance, reminders and e-invoice
// transmissions: what a missing, null or unexpected value does to each.

#include "features/staff/clients_pro/data/factures_b2b_api.h"
#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"
#include "features/staff/clients_pro/models/balance_agee.h"
#include "features/staff/clients_pro/models/facture_b2b.h"
#include "features/staff/clients_pro/models/paiement_facture_b2b.h"
#include "features/staff/clients_pro/models/relance_facture.h"
#include "features/staff/clients_pro/models/relances_config.h"
#include "receivables_fixtures.h"

#include "core/utils/json_reader.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;

// Going through compact text makes the readers work on parsed JSON, as they would with a response
// body, and not on Qt's in-memory values.
Json receivablesJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The object with `key` set, or removed when `value` is undefined.
QJsonObject receivablesWith(QJsonObject object, const QString& key, const QJsonValue& value) {
    // Undefined stands for a missing key and is kept apart from QJsonValue::Null, which stays in
    // the object as an explicit null. The readers can treat the two differently, so the cases need
    // both.
    if (value.isUndefined()) {
        object.remove(key);
    } else {
        object.insert(key, value);
    }
    // The object was taken by value, so the caller's base is unchanged and calls can be nested to
    // alter several keys.
    return object;
}

// One named read with its expected outcome. The closures used below capture locals of their test
// by reference, so a case must run before that test returns.
struct ReceivableDecodingCase {
    const char* what;
    std::function<void()> decode;
    bool fails;
};

// Runs the cases in order and goes on after a failed one, since the EXPECT macros do not stop the
// function. A case marked as failing must throw JsonReadError: finishing normally or throwing
// another type both count as failures.
void runReceivableDecodingCases(const std::vector<ReceivableDecodingCase>& cases) {
    for (const ReceivableDecodingCase& c : cases) {
        // Adds the case name to any failure reported inside this iteration, including those raised
        // by checks within the closure itself.
        SCOPED_TRACE(c.what);
        if (c.fails) {
            EXPECT_THROW(c.decode(), JsonReadError);
        } else {
            EXPECT_NO_THROW(c.decode());
        }
    }
}

// Starts from an invoice without its optional keys, then changes one or two keys at a time to
// separate what has a fallback from what is refused.
TEST(FactureB2BRecord, FillsTheOptionalPartsAndRefusesWhatItCannotRead) {
    const FactureB2B f = FactureB2B::fromJson(receivablesJson(fixtures::factureB2BJson(u"f1"_s)));
    EXPECT_EQ(f.type, TypeFactureB2B::facture);
    // The fixture has no key for the credit note total, so this zero is the record's own default,
    // as are the empty lists below.
    EXPECT_EQ(f.montantAvoirsTotal, 0.0);
    EXPECT_TRUE(f.relances.isEmpty());
    EXPECT_TRUE(f.lignesSnapshot.isEmpty());
    EXPECT_TRUE(f.tvaSummary.isEmpty());
    EXPECT_EQ(f.delaiPaiementJours, 30);
    EXPECT_FALSE(f.datePayee.has_value());
    // Writing and reading again must give an equal record, which also shows that the filled-in
    // defaults survive being written out.
    EXPECT_EQ(FactureB2B::fromJson(f.toJson()), f);
    EXPECT_TRUE(f.toString().startsWith(u"FactureB2B(id: f1, numeroFacture: FAC-2026-f1"_s));

    const QJsonObject base = fixtures::factureB2BJson(u"f1"_s);
    auto read = [](const QJsonObject& o) { return FactureB2B::fromJson(receivablesJson(o)); };
    // An explicit null falls back to the ordinary invoice type just as a missing key does. An
    // unknown text does not, as the cases further down show.
    EXPECT_EQ(read(receivablesWith(base, u"type"_s, QJsonValue::Null)).type, TypeFactureB2B::facture);
    EXPECT_EQ(read(receivablesWith(base, u"type"_s, u"AVOIR"_s)).type, TypeFactureB2B::avoir);
    EXPECT_EQ(read(receivablesWith(base, u"delai_paiement_jours"_s, 30.0)).delaiPaiementJours, 30);
    // The payment delay has no default: null leaves it without a value, so a caller can tell "not
    // given" from a delay of zero days.
    EXPECT_FALSE(read(receivablesWith(base, u"delai_paiement_jours"_s, QJsonValue::Null)).delaiPaiementJours);
    const FactureB2B avecRelances = read(receivablesWith(
        receivablesWith(
            base, u"relances"_s,
            QJsonArray{QJsonObject{{"date_relance", "2026-03-05T08:00:00Z"}, {"niveau", "RELANCE_FERME"}}}),
        u"lignes_snapshot"_s, QJsonArray{QJsonObject{{"libelle", "Déjeuner"}, {"montant_ttc", "12.50"}}}));
    // ASSERT stops the test here if the list has the wrong size, because the next line indexes
    // element 0.
    ASSERT_EQ(avecRelances.relances.size(), 1);
    EXPECT_EQ(avecRelances.relances[0].niveau, NiveauRelance::relanceFerme);
    // The snapshot lines keep the JSON as received, so an amount may be text here although the
    // invoice's own amounts must be numbers.
    EXPECT_EQ(avecRelances.lignesSnapshot[0]["montant_ttc"].toString(), u"12.50"_s);
    EXPECT_EQ(FactureB2B::fromJson(avecRelances.toJson()), avecRelances);

    runReceivableDecodingCases({
        {"no status", [&] { read(receivablesWith(base, u"statut"_s, QJsonValue::Undefined)); }, true},
        {"unknown status", [&] { read(receivablesWith(base, u"statut"_s, u"PERDUE"_s)); }, true},
        {"every status",
         [&] {
             // All seven spellings share one case, so a throw on one of them skips those that
             // follow.
             for (const char* s : {"BROUILLON", "BROUILLON_ANNULE", "EMISE", "PAYEE", "PARTIELLEMENT_PAYEE",
                                   "IRRECOUVRABLE", "ANNULEE"}) {
                 read(receivablesWith(base, u"statut"_s, QString::fromLatin1(s)));
             }
         },
         false},
        {"amount as text", [&] { read(receivablesWith(base, u"montant_ttc"_s, u"120.00"_s)); }, true},
        {"unknown type", [&] { read(receivablesWith(base, u"type"_s, u"DEVIS"_s)); }, true},
        {"unknown reminder level",
         [&] {
             // An unreadable reminder inside the list makes the whole invoice fail; it is not
             // dropped from the list.
             read(receivablesWith(
                 base, u"relances"_s,
                 QJsonArray{QJsonObject{{"date_relance", "2026-03-05T08:00:00Z"}, {"niveau", "X"}}}));
         },
         true},
    });
    // One invoice that does not read fails the whole list.
    const QJsonArray liste{base, receivablesWith(base, u"statut"_s, u"PERDUE"_s)};
    // The array is wrapped under a key because the helper only accepts an object. The first entry
    // is readable, so the throw comes from the second.
    EXPECT_THROW(json::readList(receivablesJson(QJsonObject{{"l", liste}})["l"], &FactureB2B::fromJson),
                 JsonReadError);
}

// The same payment is read twice with only its source changed: MANUEL is not automatic,
// STRIPE_WEBHOOK is. The payment then serves as the single entry of an invoice summary.
TEST(PaiementFactureB2BRecord, IsAutomaticOnlyWhenCollectedByThePaymentLink) {
    const QJsonObject base{{"id", "p1"},
                           {"id_facture_b2b", "f1"},
                           {"moyen_paiement_recu", "CARTE_BANCAIRE"},
                           {"montant_paye", 50.5},
                           {"date_paiement", "2026-03-05T00:00:00Z"},
                           {"source", "MANUEL"},
                           {"created_at", "2026-03-05T10:00:00Z"}};
    const PaiementFactureB2B manuel = PaiementFactureB2B::fromJson(receivablesJson(base));
    EXPECT_FALSE(manuel.estAutomatique());
    EXPECT_EQ(label(manuel.moyenPaiementRecu), u"Carte bancaire"_s);
    EXPECT_FALSE(manuel.reference.has_value());
    EXPECT_TRUE(
        PaiementFactureB2B::fromJson(receivablesJson(receivablesWith(base, u"source"_s, u"STRIPE_WEBHOOK"_s)))
            .estAutomatique());
    // The amounts are consistent, 50.5 paid and 69.5 left out of 120, and the payment is nested to
    // check that it survives the round trip as well.
    const FactureAvecPaiements resume =
        FactureAvecPaiements::fromJson(receivablesJson(QJsonObject{{"facture_id", "f1"},
                                                                   {"numero_facture", "FAC-1"},
                                                                   {"statut", "PARTIELLEMENT_PAYEE"},
                                                                   {"montant_ttc", 120.0},
                                                                   {"montant_paye", 50.5},
                                                                   {"montant_restant", 69.5},
                                                                   {"paiements", QJsonArray{base}}}));
    EXPECT_EQ(resume.paiements.size(), 1);
    EXPECT_EQ(FactureAvecPaiements::fromJson(resume.toJson()), resume);
    // A summary without the payments key reads as an empty list, even for a paid invoice.
    EXPECT_TRUE(FactureAvecPaiements::fromJson(receivablesJson(QJsonObject{{"facture_id", "f1"},
                                                                           {"numero_facture", "FAC-1"},
                                                                           {"statut", "PAYEE"},
                                                                           {"montant_ttc", 1.0},
                                                                           {"montant_paye", 1.0},
                                                                           {"montant_restant", 0.0}}))
                    .paiements.isEmpty());
}

// Checks the request body built from form values: the amount becomes text with two decimals, the
// date is cut to its day, and blank texts leave no key behind.
TEST(MarquerPayeBody, WritesTheAmountWithTwoDecimalsTheDayAndOnlyTheTextsGiven) {
    struct MarquerPayeCase {
        const char* what;
        double montant;
        QDateTime date;
        QString reference;
        QString notes;
        QString montantAttendu;
        QString jourAttendu;
        QStringList cles;
    };
    // These keys are compared as an ordered list, so the body must write them in this sequence,
    // followed by the reference and then the notes when they are present.
    const QStringList base{u"moyen_paiement_recu"_s, u"montant_paye"_s, u"date_paiement"_s};
    // Midnight and 23:59 are local times at both edges of a day. Converting to UTC before taking
    // the day could move one of them to a neighbouring date, depending on the time zone. The three
    // spaces given as a reference count as blank, so that case expects only the base keys.
    const QList<MarquerPayeCase> cases{
        {"120.5 and blanks", 120.5, QDateTime(QDate(2026, 3, 5), QTime(0, 0)), u"   "_s, u""_s, u"120.50"_s,
         u"2026-03-05"_s, base},
        {"late hour", 0.1, QDateTime(QDate(2026, 3, 5), QTime(23, 59)), u" VIR-12 "_s, u" note "_s, u"0.10"_s,
         u"2026-03-05"_s, base + QStringList{u"reference"_s, u"notes"_s}},
        {"whole amount", 80, QDateTime(QDate(2026, 12, 31), QTime(12, 0)), u""_s, u"x"_s, u"80.00"_s,
         u"2026-12-31"_s, base + QStringList{u"notes"_s}},
    };
    for (const MarquerPayeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Json body =
            marquerPayeBody(MoyenPaiementB2BRecu::cheque, c.montant, c.date, c.reference, c.notes);
        // Comparing the full key list also proves that a blank text is left out, not sent as an
        // empty string.
        EXPECT_EQ(body.view().keys(), c.cles);
        EXPECT_EQ(body["moyen_paiement_recu"].toString(), u"CHEQUE"_s);
        EXPECT_EQ(body["montant_paye"].toString(), c.montantAttendu);
        EXPECT_EQ(body["date_paiement"].toString(), c.jourAttendu);
        // Presence was already settled by the key list above, so this only checks the value. The
        // single case with a reference passes it with spaces around it, which must be trimmed.
        if (body.contains("reference")) {
            EXPECT_EQ(body["reference"].toString(), u"VIR-12"_s);
        }
    }
}

// Balance amounts stay exactly as the server wrote them, which avoids any rounding through
// floating point. A JSON number in their place is therefore an error, the reverse of the rule for
// invoices.
TEST(BalanceAgeeRecord, KeepsAmountsAsTextAndRefusesNumbers) {
    const QJsonObject ligne = fixtures::balanceLigneJson(
        u"cp-1"_s, u"Atelier"_s, u"1234.56"_s, QJsonArray{fixtures::factureImpayeeJson(u"f1"_s, true)});
    const BalanceAgee b =
        BalanceAgee::fromJson(receivablesJson(fixtures::balanceAgeeJson(QJsonArray{ligne})));
    ASSERT_EQ(b.lignes.size(), 1);
    EXPECT_EQ(b.lignes[0].totalDu, u"1234.56"_s);
    // The text "0" must not be normalised to "0.00".
    EXPECT_EQ(b.lignes[0].montant90Plus, u"0"_s);
    EXPECT_TRUE(b.lignes[0].factures[0].relancesDesactivees);
    // The calculation time is also kept as text, unlike the sending date of a reminder, where an
    // unreadable value is refused.
    EXPECT_EQ(b.calculeeAt, u"2026-03-12T08:30:00Z"_s);
    EXPECT_EQ(BalanceAgee::fromJson(b.toJson()), b);
    // The fixture took this count from its one-element array, and it must come back as a JSON
    // integer after writing.
    EXPECT_EQ(b.toJson()["lignes"].at(0)["nb_factures_impayees"].toInt64(), 1);
    EXPECT_TRUE(BalanceAgee::fromJson(receivablesJson(fixtures::balanceAgeeJson({}))).lignes.isEmpty());

    auto readLigne = [](const QJsonObject& o) { return BalanceAgeeLigne::fromJson(receivablesJson(o)); };
    // The line still holds a single invoice while the count says 3, so the count is read from its
    // own key and not recomputed from the list. It also accepts a number given as a double.
    EXPECT_EQ(readLigne(receivablesWith(ligne, u"nb_factures_impayees"_s, 3.0)).nbFacturesImpayees, 3);
    // The registration number and the email may both be null; the line still reads.
    const BalanceAgeeLigne sansContact = readLigne(
        receivablesWith(receivablesWith(ligne, u"siret"_s, QJsonValue::Null), u"email"_s, QJsonValue::Null));
    EXPECT_FALSE(sansContact.email.has_value());
    const QJsonObject facture = fixtures::factureImpayeeJson(u"f1"_s);
    // Bucket amounts and the bucket name have no fallback: a missing or null one fails the read
    // instead of passing for zero. Entries of the wrong JSON kind in the invoice list fail the
    // line too.
    runReceivableDecodingCases({
        {"total as a number", [&] { readLigne(receivablesWith(ligne, u"total_du"_s, 1234.56)); }, true},
        {"missing bucket",
         [&] { readLigne(receivablesWith(ligne, u"montant_0_30"_s, QJsonValue::Undefined)); }, true},
        {"null bucket name",
         [&] {
             FactureImpayee::fromJson(
                 receivablesJson(receivablesWith(facture, u"tranche"_s, QJsonValue::Null)));
         },
         true},
        {"invoices not objects",
         [&] {
             readLigne(receivablesWith(ligne, u"factures"_s, QJsonArray{1, 2}));
         },
         true},
        {"global total as a number",
         [&] {
             BalanceAgee::fromJson(
                 receivablesJson(receivablesWith(fixtures::balanceAgeeJson({}), u"total_du_global"_s, 12)));
         },
         true},
    });
}

// Reads a failed automatic reminder first, with an accented error text to show that non-ASCII
// characters survive the text round trip. The cases then start from the fixture's default, a
// reminder that was sent.
TEST(RelanceFactureRecord, ReadsTheHistoryEntryAndRefusesAnUnknownLevel) {
    const RelanceFacture r = RelanceFacture::fromJson(receivablesJson(
        fixtures::relanceFactureJson(u"r1"_s, u"MISE_EN_DEMEURE"_s, u"ECHEC"_s, u"boîte pleine"_s)));
    EXPECT_EQ(r.niveau, NiveauRelance::miseEnDemeure);
    EXPECT_TRUE(r.estEchec());
    EXPECT_TRUE(r.estAutomatique());
    EXPECT_EQ(r.erreurMessage, u"boîte pleine"_s);
    // The level is written back in the server's spelling, not as the enum's number.
    EXPECT_EQ(r.toJson()["niveau"].toString(), u"MISE_EN_DEMEURE"_s);
    EXPECT_EQ(RelanceFacture::fromJson(r.toJson()), r);
    const QJsonObject base = fixtures::relanceFactureJson(u"r1"_s);
    runReceivableDecodingCases({
        {"unknown level",
         [&] { RelanceFacture::fromJson(receivablesJson(receivablesWith(base, u"niveau"_s, u"DOUX"_s))); },
         true},
        {"null recipient",
         [&] {
             RelanceFacture::fromJson(
                 receivablesJson(receivablesWith(base, u"destinataire_email"_s, QJsonValue::Null)));
         },
         true},
        {"bad date",
         [&] {
             // The date is really parsed: a word that is not a date throws and does not yield an
             // invalid date.
             RelanceFacture::fromJson(receivablesJson(receivablesWith(base, u"envoyee_at"_s, u"hier"_s)));
         },
         true},
        {"manual sending",
         [&] {
             // The read must succeed, so the case is marked as not failing, and the check inside
             // the closure reports its own failure under the same trace. Changing only the trigger
             // from AUTO to USER makes the reminder manual.
             EXPECT_FALSE(RelanceFacture::fromJson(
                              receivablesJson(receivablesWith(base, u"declenchee_par"_s, u"USER"_s)))
                              .estAutomatique());
         },
         false},
    });
}

// Covers the reminder settings, where one level selects its delay and templates through a common
// accessor.
TEST(RelancesConfigRecord, TruncatesDelaysAndWritesAMissingTemplateBackAsNull) {
    const RelancesConfig c = RelancesConfig::fromJson(receivablesJson(
        receivablesWith(fixtures::relancesConfigJson(), u"delai_relance_amiable_jours"_s, 7.9)));
    // The fraction is cut off, not rounded: 7.9 gives 7 where rounding would give 8.
    EXPECT_EQ(c.delaiRelanceAmiableJours, 7);
    // 21 is the fixture's default for this level and differs from the 7 and 30 of the others, so
    // picking the wrong level's delay would show.
    EXPECT_EQ(c.delai(NiveauRelance::relanceFerme), 21);
    EXPECT_FALSE(c.templateCorps(NiveauRelance::miseEnDemeure).has_value());
    EXPECT_EQ(c.templateObjet(NiveauRelance::relanceAmiable), u"Rappel facture {numero_facture}"_s);
    const Json written = c.toJson();
    // The full set of keys is written even though one template has no value: that key stays,
    // holding null.
    EXPECT_EQ(written.size(), 17);
    EXPECT_TRUE(written["template_mise_en_demeure_corps"].isNull());
    EXPECT_EQ(written["delai_relance_amiable_jours"].toInt64(), 7);
    // Equality holds because the delay was already cut to 7 on the first read, so the second read
    // has nothing left to lose.
    EXPECT_EQ(RelancesConfig::fromJson(written), c);
    EXPECT_TRUE(c.toString().startsWith(u"RelancesConfig(id: "_s));
    // Switches are strict: the text "true" is not converted to a boolean, and the master switch
    // has no default, so leaving it out fails the read.
    runReceivableDecodingCases({
        {"switch as text",
         [&] {
             RelancesConfig::fromJson(receivablesJson(
                 receivablesWith(fixtures::relancesConfigJson(), u"ferme_active"_s, u"true"_s)));
         },
         true},
        {"missing master switch",
         [&] {
             RelancesConfig::fromJson(receivablesJson(receivablesWith(
                 fixtures::relancesConfigJson(), u"relances_actives"_s, QJsonValue::Undefined)));
         },
         true},
    });
}

// Separates the two statuses of a transmission: the transmission status is always present in these
// samples, while the lifecycle status may be null.
TEST(EInvoiceEmissionRecord, ReadsOptionalStatusesAndCounts) {
    const QJsonObject base = fixtures::emissionJson(u"e1"_s);
    const EInvoiceEmission sansCycle = EInvoiceEmission::fromJson(receivablesJson(base));
    EXPECT_FALSE(sansCycle.lifecycleStatus.has_value());
    EXPECT_EQ(sansCycle.statut, EInvoiceEmissionStatut::soumise);
    EXPECT_EQ(
        EInvoiceEmission::fromJson(receivablesJson(receivablesWith(base, u"error_count"_s, 2.0))).errorCount,
        2);
    // A missing error count reads as 0, whereas a missing provider is refused below.
    EXPECT_EQ(EInvoiceEmission::fromJson(
                  receivablesJson(receivablesWith(base, u"error_count"_s, QJsonValue::Undefined)))
                  .errorCount,
              0);
    const EInvoiceEmission encaissee = EInvoiceEmission::fromJson(
        receivablesJson(receivablesWith(base, u"lifecycle_status"_s, u"ENCAISSEE"_s)));
    EXPECT_EQ(encaissee.lifecycleStatus, EInvoiceLifecycleStatus::encaissee);
    const Json written = encaissee.toJson();
    // The fixture supplies 11 keys and the record writes 20, so values that were never received
    // still get a key; sha256 is one of them and holds null.
    EXPECT_EQ(written.size(), 20);
    EXPECT_TRUE(written["sha256"].isNull());
    EXPECT_EQ(EInvoiceEmission::fromJson(written), encaissee);
    // Being optional does not make the lifecycle lenient: null is accepted, but a text outside the
    // known values throws, just as it does for the transmission status.
    runReceivableDecodingCases({
        {"unknown status",
         [&] {
             EInvoiceEmission::fromJson(receivablesJson(receivablesWith(base, u"statut"_s, u"PERDUE"_s)));
         },
         true},
        {"unknown lifecycle",
         [&] {
             EInvoiceEmission::fromJson(
                 receivablesJson(receivablesWith(base, u"lifecycle_status"_s, u"VOLEE"_s)));
         },
         true},
        {"missing provider",
         [&] {
             EInvoiceEmission::fromJson(
                 receivablesJson(receivablesWith(base, u"provider"_s, QJsonValue::Undefined)));
         },
         true},
    });
}

}  // namespace
}  // namespace tavik::clients_pro
