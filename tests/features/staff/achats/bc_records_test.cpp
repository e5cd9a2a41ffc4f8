// Purchase-order and supplier records: what reads, what fails, what is written.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/bc/models/bon_commande_pdf.h"
#include "features/staff/achats/bc/models/ligne_bon_commande_request.h"
#include "features/staff/achats/fournisseurs/models/entreprise_suggestion.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// A line with a null tax rate and no estimated price key, so both ways of leaving a value out are
// present. Tests then change one key at a time.
Json ligneJson(const char* id) {
    return Json::object({{"id", id},
                         {"inventory_item_id", "a1"},
                         {"quantite_commandee", 2},
                         {"quantite_recue", 0.5},
                         {"created_at", "2026-03-01T10:00:00Z"},
                         {"updated_at", "2026-03-01T10:00:00Z"},
                         {"tva_achat_taux", nullptr}});
}

// Leaves out the lines, the e-mail counter and the optional dates on purpose: the tests on
// defaults read this object as it is.
Json bonJson() {
    return Json::object({{"id", "bc1"},
                         {"numero", "BC-2026-0001"},
                         {"statut", "RECUE_PARTIELLEMENT"},
                         {"date_commande", "2026-03-01T09:00:00Z"},
                         {"id_resto", "r1"},
                         {"id_fournisseur", "f1"},
                         {"created_at", "2026-03-01T09:00:00Z"},
                         {"updated_at", "2026-03-02T09:00:00Z"}});
}

// Holds no counters, which lets the supplier test check that they default to zero.
Json fournisseurJson() {
    return Json::object({{"id", "f1"},
                         {"nom", "Épicerie Dupont"},
                         {"actif", true},
                         {"id_resto", "r1"},
                         {"created_at", "2026-01-01T00:00:00Z"},
                         {"updated_at", "2026-01-01T00:00:00Z"}});
}

TEST(BonCommandeRecordTest, OrderWithoutLinesReadsEmptyAndWritesAnEmptyList) {
    // Covers a missing key and an explicit null, which must read alike.
    for (const bool withNull : {false, true}) {
        Json json = bonJson();
        if (withNull) {
            json.set("lignes", nullptr);
        }
        const BonCommande bon = BonCommande::fromJson(json);
        EXPECT_TRUE(bon.lignes.isEmpty());
        EXPECT_EQ(bon.statut, BonCommandeStatut::recuePartiellement);
        EXPECT_EQ(bon.emailSendCount, 0);
        // An order without lines is written back with an empty list, not null, so a reader can
        // count on finding an array.
        EXPECT_TRUE(bon.toJson()["lignes"].isArray());
        EXPECT_EQ(bon.toJson()["lignes"].size(), 0);
    }
}

TEST(BonCommandeRecordTest, CountersTruncateTowardZeroAndRefuseText) {
    // Null counts as zero and a fraction is cut, not rounded: 2.9 gives 2. A number sent as text
    // fails the reading, even when it would parse.
    const struct {
        Json value;
        std::optional<qint64> expected;  // none: the reading fails
    } cases[] = {
        {Json(nullptr), 0}, {Json(3.0), 3}, {Json(2.9), 2}, {Json(7), 7}, {Json("3"), std::nullopt},
    };
    for (const auto& c : cases) {
        Json json = bonJson();
        json.set("email_send_count", c.value);
        if (c.expected) {
            // Prints the raw JSON value on failure, since the rows otherwise look alike in the
            // output.
            EXPECT_EQ(BonCommande::fromJson(json).emailSendCount, *c.expected)
                << c.value.toBytes().toStdString();
        } else {
            EXPECT_THROW(BonCommande::fromJson(json), JsonReadError);
        }
    }
}

TEST(BonCommandeRecordTest, StatusIsStrictAndListsTheFiveWireTexts) {
    // Matching is exact: "recue" and "Recue" both fail where "RECUE" reads. A missing key and a
    // null share one message, different from the one for an unknown value.
    const struct {
        std::optional<Json> value;  // none: the key is left out
        const char* fragment;
    } failing[] = {
        {Json("recue"), "unknown value \"recue\""},
        {Json("Recue"), "unknown value"},
        {Json(3), "unknown value"},
        {Json(nullptr), "a value must be provided"},
        {std::nullopt, "a value must be provided"},
    };
    for (const auto& c : failing) {
        Json json = bonJson();
        // Removed first so that a row without a value tests a truly missing key, while the null
        // row puts the key back holding null.
        json.remove("statut");
        if (c.value) {
            json.set("statut", *c.value);
        }
        // Caught by hand because the text of the message is checked, which EXPECT_THROW would not
        // give access to.
        try {
            BonCommande::fromJson(json);
            // Reached when the reading did not throw. It records a failure without throwing, so
            // the handler below cannot hide it.
            ADD_FAILURE() << "read " << c.fragment;
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
            // Whatever the cause, the message lists the five accepted texts in this order.
            EXPECT_NE(what.find("BROUILLON, ENVOYEE, RECUE_PARTIELLEMENT, RECUE, ANNULEE"), std::string::npos)
                << what;
        }
    }
    Json json = bonJson();
    // Shows that the refusals above come from the value and not from the rest of the record.
    json.set("statut", "RECUE");
    EXPECT_EQ(BonCommande::fromJson(json).statut, BonCommandeStatut::recue);
}

TEST(BonCommandeRecordTest, QuantitiesTravelAsNumbersOnly) {
    Json ligne = ligneJson("l1");
    const LigneBonCommande read = LigneBonCommande::fromJson(ligne);
    EXPECT_EQ(read.quantiteCommandee, 2.0);
    EXPECT_FALSE(read.tvaAchatTaux.has_value());
    // An absent rate is written as an explicit null, so the key stays in the output.
    EXPECT_TRUE(read.toJson()["tva_achat_taux"].isNull());

    ligne.set("quantite_commandee", "2.5");
    EXPECT_THROW(LigneBonCommande::fromJson(ligne), JsonReadError);
    // Starts from a fresh line so that the price as text is the one thing wrong; the quantity set
    // just before would also make it fail.
    ligne = ligneJson("l1");
    ligne.set("prix_unitaire_estime", "4.20");
    EXPECT_THROW(LigneBonCommande::fromJson(ligne), JsonReadError);

    // One unreadable line makes the whole order unreadable.
    Json bon = bonJson();
    // The second line still holds the price as text. The order is refused as a whole instead of
    // dropping that line.
    bon.set("lignes", Json::array({ligneJson("l1"), ligne}));
    EXPECT_THROW(BonCommande::fromJson(bon), JsonReadError);
    // An entry that is not an object at all fails the order in the same way.
    bon.set("lignes", Json::array({ligneJson("l1"), Json("l2")}));
    EXPECT_THROW(BonCommande::fromJson(bon), JsonReadError);
}

// Two orders with the same lines in another sequence are different values. Equality, hash and the
// JSON round trip are checked on the same record, so that equal orders also share a hash.
TEST(BonCommandeRecordTest, LineOrderCountsInEqualityAndHash) {
    Json a = bonJson();
    a.set("lignes", Json::array({ligneJson("l1"), ligneJson("l2")}));
    Json b = bonJson();
    b.set("lignes", Json::array({ligneJson("l2"), ligneJson("l1")}));
    const BonCommande first = BonCommande::fromJson(a);
    EXPECT_NE(first, BonCommande::fromJson(b));
    EXPECT_EQ(first, BonCommande::fromJson(a));
    // Compares two separate readings of the same JSON, which must hash alike to find each other in
    // a hash container.
    EXPECT_EQ(qHash(first), qHash(BonCommande::fromJson(a)));
    EXPECT_EQ(BonCommande::fromJson(first.toJson()), first);
    // Checks the start of the text: field order, and the status printed as its enum name instead
    // of its wire text.
    EXPECT_TRUE(
        first.toString().startsWith(u"BonCommande(id: bc1, numero: BC-2026-0001, "
                                    u"statut: BonCommandeStatut.recuePartiellement"_s))
        << first.toString().toStdString();
}

TEST(BonCommandeRecordTest, DateTimesKeepTheirZoneOrItsAbsence) {
    Json local = bonJson();
    // No zone suffix here, while the sending date below has a Z. The first must stay local and be
    // written without one.
    local.set("date_commande", "2026-03-01T09:00:00");
    local.set("last_email_sent_at", "2026-03-01T09:00:00.123456Z");
    const BonCommande read = BonCommande::fromJson(local);
    EXPECT_FALSE(read.dateCommande.isUtc());
    EXPECT_EQ(read.toJson()["date_commande"].toString(), u"2026-03-01T09:00:00.000"_s);
    // The microseconds survive the round trip, .123456 in and out, beyond the milliseconds that
    // QDateTime holds. A date without fractions is written with three digits.
    EXPECT_EQ(read.toJson()["last_email_sent_at"].toString(), u"2026-03-01T09:00:00.123456Z"_s);
    EXPECT_TRUE(read.toJson()["date_livraison_prevue"].isNull());
    Json utc = bonJson();
    utc.set("date_commande", "2026-03-01T09:00:00Z");
    // The same clock reading with and without a zone is not the same value: losing the Z would
    // change the order.
    EXPECT_NE(read.dateCommande, BonCommande::fromJson(utc).dateCommande);
    // The sending date set above is still readable, so the failure comes from this key.
    local.set("date_commande", "hier");
    EXPECT_THROW(BonCommande::fromJson(local), JsonReadError);
}

TEST(FournisseurRecordTest, CountersDefaultToZeroAndActifIsRequired) {
    Json json = fournisseurJson();
    const Fournisseur read = Fournisseur::fromJson(json);
    EXPECT_EQ(read.nbArticlesAssocies, 0);
    EXPECT_EQ(read.nbBonsCommandeEnCours, 0);
    EXPECT_TRUE(read.toString().startsWith(u"Fournisseur(id: "_s));
    EXPECT_TRUE(read.toString().endsWith(u", nbArticlesAssocies: 0)"_s));
    // The fraction is cut as in the order's counters: 12.7 gives 12, where rounding would give 13.
    json.set("nb_articles_associes", 12.7);
    EXPECT_EQ(Fournisseur::fromJson(json).nbArticlesAssocies, 12);
    json.set("nb_bons_commande_en_cours", "2");
    EXPECT_THROW(Fournisseur::fromJson(json), JsonReadError);
    // Rebuilt without the text counter, which would make the reading fail by itself and hide the
    // check on the missing flag.
    json = fournisseurJson();
    json.remove("actif");
    EXPECT_THROW(Fournisseur::fromJson(json), JsonReadError);
}

// The key lists are compared in sequence, so moving a field in a writer fails here even if the
// content is the same. The records are filled with little more than their required fields, which
// shows that absent ones are still written.
TEST(BcWritersTest, EveryKeyIsWrittenInTableOrderWithNulls) {
    const struct {
        Json written;
        QStringList keys;
    } cases[] = {
        {EntrepriseSuggestion{.source = u"banque"_s, .nom = u"Dupont"_s}.toJson(),
         {u"source"_s, u"nom"_s, u"siret"_s, u"tva_intra"_s, u"adresse"_s, u"code_postal"_s, u"ville"_s,
          u"telephone"_s, u"email"_s}},
        {LigneBonCommandeRequest{.inventoryItemId = u"a1"_s, .quantiteCommandee = 3}.toJson(),
         {u"inventory_item_id"_s, u"quantite_commandee"_s, u"nb_conteneurs_commandes"_s,
          u"container_type_id"_s, u"prix_unitaire_estime"_s}},
        {BonCommandePdf{
             .bcId = u"bc1"_s, .bcNumero = u"BC-1"_s, .filename = u"bc.pdf"_s, .pdfBase64 = u"JVBE"_s}
             .toJson(),
         {u"bc_id"_s, u"bc_numero"_s, u"filename"_s, u"pdf_base64"_s}},
    };
    for (const auto& c : cases) {
        const JsonView written = c.written;
        QStringList keys;
        for (qsizetype i = 0; i < written.size(); ++i) {
            const std::string_view key = written.keyUtf8At(i);
            // The key is passed with its length because a string_view need not end in a null
            // character.
            keys.append(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        }
        EXPECT_EQ(keys, c.keys);
    }
    // The Json is held in a named variable so that it lives as long as the view read in the loop.
    const Json suggestionJson = EntrepriseSuggestion{.source = u"banque"_s, .nom = u"Dupont"_s}.toJson();
    const JsonView suggestion = suggestionJson;
    int nulls = 0;
    for (qsizetype i = 0; i < suggestion.size(); ++i) {
        nulls += suggestion.valueAt(i).isNull() ? 1 : 0;
    }
    // Nine keys are written and two are filled, source and nom; the other seven must be present as
    // null.
    EXPECT_EQ(nulls, 7);
}

}  // namespace
}  // namespace tavik::achats
