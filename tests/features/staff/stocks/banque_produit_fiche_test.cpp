// The reference bank's full product record and the lenient readers it uses: unknown kinds read as
// "autre", rates written as text, dates and seeds that do not read are dropped, and wrong types
// of the strict keys still fail.

#include "features/staff/stocks/models/banque_produit_fiche.h"

#include "core/utils/json_lenient_values.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

// The tests push JSON literals through ficheOf, which parses the text and hands the result to
// BanqueProduitFiche::fromJson, then compare the returned record with expected values. One test
// takes a complete object, another a minimal object followed by a table of loosely typed ones, and
// a third expects JsonReadError to come out of the same helper. The last two leave the record
// aside and call the enumeration functions and the single-value readers directly. The tests share
// no state, so they can run in any order.
BanqueProduitFiche ficheOf(const char* json) {
    return BanqueProduitFiche::fromJson(Json::parse(QByteArray(json)));
}

TEST(BanqueProduitFicheReading, AFullProductReadsEveryField) {
    // actif is false here and neither enumeration reads as autre, so the expectations below cannot
    // be met by the defaults that a minimal record gets.
    const BanqueProduitFiche fiche = ficheOf(R"({"id": "b1", "libelle": "Farine T55", "unite": "kg",
        "type": "ALIMENTATION_SALEE", "categorie_fiscale": "ALIMENT_SOLIDE", "actif": false, "marque": "Moulin",
        "code_ean": "3017620422003", "description": "Sac", "id_tva_achat_suggere": "t1",
        "tva_achat": {"id": "t1", "taux": 5.5, "libelle": "Réduit"}, "id_ligne_compte_achat_suggere": "l1",
        "ligne_compte_achat": {"id": "l1", "numero": "601", "libelle": "Achats"},
        "created_at": "2026-01-05T10:00:00Z", "metadata_extra": {"seed": "demo"}})");
    EXPECT_EQ(fiche.id, u"b1"_s);
    EXPECT_EQ(fiche.unite, u"kg"_s);
    EXPECT_EQ(fiche.type, BanqueTypeProduit::alimentationSalee);
    EXPECT_EQ(fiche.categorieFiscale, BanqueCategorieFiscale::alimentSolide);
    EXPECT_FALSE(fiche.actif);
    EXPECT_EQ(fiche.marque, u"Moulin"_s);
    EXPECT_EQ(fiche.codeEan, u"3017620422003"_s);
    // Comparing an optional with a plain value is false when the optional is empty, so this checks
    // presence and value at once.
    EXPECT_EQ(fiche.tvaAchatTaux, 5.5);
    EXPECT_EQ(fiche.ligneCompteAchatNumero, u"601"_s);
    EXPECT_EQ(fiche.ligneCompteAchatLibelle, u"Achats"_s);
    // Fatal on purpose: the next lines dereference the optional.
    ASSERT_TRUE(fiche.createdAt);
    // The text ends in Z but the record holds local time. Checking the time spec here and the
    // instant in UTC below gives the same result whatever zone the machine runs in.
    EXPECT_EQ(fiche.createdAt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(fiche.createdAt->toUTC(), QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(fiche.seed, u"demo"_s);
}

TEST(BanqueProduitFicheReading, LooseValuesFallBackAndMissingOnesTakeTheirDefaults) {
    // These two keys are the least a record can have: the strict test below shows that a missing
    // id or a null libelle is refused.
    const BanqueProduitFiche minimal = ficheOf(R"({"id": "b2", "libelle": "Sel"})");
    EXPECT_EQ(minimal.unite, u""_s);
    EXPECT_EQ(minimal.type, BanqueTypeProduit::autre);
    EXPECT_EQ(minimal.categorieFiscale, BanqueCategorieFiscale::autre);
    // A missing actif means active, unlike the false a plain bool would start from.
    EXPECT_TRUE(minimal.actif);
    EXPECT_FALSE(minimal.tvaAchatTaux);
    EXPECT_FALSE(minimal.createdAt);
    EXPECT_FALSE(minimal.seed);

    // An empty taux or seed means that the reader must drop the value. hasDate records only
    // whether a date was read, not which one.
    struct FicheCase {
        const char* json;
        BanqueTypeProduit type;
        BanqueCategorieFiscale categorie;
        std::optional<double> taux;
        std::optional<QString> seed;
        bool hasDate;
    };
    // Kinds match by exact case: "marchandise" becomes autre while "MARCHANDISE" is recognised.
    // The text "5.5" gives the rate 5.5 and the number 20 gives 20.0, but "abc" and true give no
    // rate instead of 0 or 1. The seed is dropped when it is empty, when it is the number 3, and
    // when metadata_extra is itself a string.
    const FicheCase cases[] = {
        {R"({"id": "b", "libelle": "x", "type": "marchandise", "categorie_fiscale": "TVA_ZERO"})",
         BanqueTypeProduit::autre,
         BanqueCategorieFiscale::autre,
         {},
         {},
         false},
        {R"({"id": "b", "libelle": "x", "type": "MARCHANDISE", "tva_achat": {"id": "t", "taux": "5.5"}})",
         BanqueTypeProduit::marchandise,
         BanqueCategorieFiscale::autre,
         5.5,
         {},
         false},
        {R"({"id": "b", "libelle": "x", "tva_achat": {"id": "t", "taux": "abc"}, "metadata_extra": {"seed": ""}})",
         BanqueTypeProduit::autre,
         BanqueCategorieFiscale::autre,
         {},
         {},
         false},
        {R"({"id": "b", "libelle": "x", "tva_achat": {"taux": 20}, "metadata_extra": {"seed": 3}})",
         BanqueTypeProduit::autre,
         BanqueCategorieFiscale::autre,
         20.0,
         {},
         false},
        {R"({"id": "b", "libelle": "x", "tva_achat": {"taux": true}, "metadata_extra": "seed"})",
         BanqueTypeProduit::autre,
         BanqueCategorieFiscale::autre,
         {},
         {},
         false},
        {R"({"id": "b", "libelle": "x", "created_at": "hier", "metadata_extra": {"seed": "s1"}})",
         BanqueTypeProduit::autre,
         BanqueCategorieFiscale::autre,
         {},
         u"s1"_s,
         false},
        {R"({"id": "b", "libelle": "x", "created_at": "", "categorie_fiscale": "BOISSON_ALCOOLISEE"})",
         BanqueTypeProduit::autre,
         BanqueCategorieFiscale::boissonAlcoolisee,
         {},
         {},
         false},
        {R"({"id": "b", "libelle": "x", "created_at": "2026-02-01T08:00:00+01:00"})",
         BanqueTypeProduit::autre,
         BanqueCategorieFiscale::autre,
         {},
         {},
         true},
    };
    for (const FicheCase& c : cases) {
        // The rows have no names, so the JSON itself tells which one failed.
        SCOPED_TRACE(c.json);
        const BanqueProduitFiche fiche = ficheOf(c.json);
        EXPECT_EQ(fiche.type, c.type);
        EXPECT_EQ(fiche.categorieFiscale, c.categorie);
        EXPECT_EQ(fiche.tvaAchatTaux, c.taux);
        EXPECT_EQ(fiche.seed, c.seed);
        EXPECT_EQ(fiche.createdAt.has_value(), c.hasDate);
    }
}

TEST(BanqueProduitFicheReading, StrictKeysOfAnotherTypeFailTheRecord) {
    // Tolerance depends on where a value sits. An unknown type string falls back to autre, but the
    // number 3 throws; "5.5" is accepted as taux inside tva_achat, but throws when it replaces the
    // whole object.
    for (const char* json : {
             R"({"libelle": "x"})",
             R"({"id": "b", "libelle": null})",
             R"({"id": "b", "libelle": "x", "type": 3})",
             R"({"id": "b", "libelle": "x", "marque": 3})",
             R"({"id": "b", "libelle": "x", "actif": "oui"})",
             R"({"id": "b", "libelle": "x", "tva_achat": "5.5"})",
             R"({"id": "b", "libelle": "x", "tva_achat": {"taux": 5, "libelle": 1}})",
             R"({"id": "b", "libelle": "x", "ligne_compte_achat": [1]})",
             R"({"id": "b", "libelle": "x", "ligne_compte_achat": {"numero": 601}})",
         }) {
        EXPECT_THROW(ficheOf(json), JsonReadError) << json;
    }
    // For the two nested objects an explicit null is no error, unlike a null libelle above.
    EXPECT_NO_THROW(ficheOf(R"({"id": "b", "libelle": "x", "tva_achat": null, "ligne_compte_achat": null})"));
}

TEST(BanqueProduitFicheReading, EnumerationsKeepTheirWireStringsLabelsAndNames) {
    EXPECT_EQ(wireOf(BanqueTypeProduit::boissonNonAlcoolisee), u"BOISSON_NON_ALCOOLISEE"_s);
    EXPECT_EQ(labelOf(BanqueTypeProduit::autre), u"Autre (à classer)"_s);
    EXPECT_EQ(labelOf(BanqueCategorieFiscale::consommableNonMarchandise), u"Consommable (non revendu)"_s);
    EXPECT_EQ(toString(BanqueCategorieFiscale::alimentSolide), u"BanqueCategorieFiscale.alimentSolide"_s);
    EXPECT_EQ(toString(BanqueTypeProduit::fournitureStockable), u"BanqueTypeProduit.fournitureStockable"_s);
    // An absent value takes the same fallback as an unknown string.
    EXPECT_EQ(banqueTypeProduitDepuisJson(std::nullopt), BanqueTypeProduit::autre);
    EXPECT_EQ(banqueCategorieFiscaleDepuisJson(u"BOISSON_NON_ALCOOLISEE"_s),
              BanqueCategorieFiscale::boissonNonAlcoolisee);
}

TEST(BanqueProduitFicheReading, LenientReadersTakeAnyValue) {
    EXPECT_EQ(versDouble(Json::parse(QByteArray("12"))), 12.0);
    // Spaces around the number are ignored.
    EXPECT_EQ(versDouble(Json::parse(QByteArray("\" 7.25 \""))), 7.25);
    EXPECT_FALSE(versDouble(Json::parse(QByteArray("null"))));
    EXPECT_FALSE(versDouble(Json::parse(QByteArray("[1]"))));
    // The digits would look like a date as text, but a JSON number is not read as one.
    EXPECT_FALSE(versDate(Json::parse(QByteArray("20260101"))));
    // A default-built view stands for missing metadata and gives no seed instead of failing.
    EXPECT_FALSE(seedDepuisMetadata(JsonView()));
    EXPECT_EQ(seedDepuisMetadata(Json::parse(QByteArray(R"({"seed": "x"})"))), u"x"_s);
}

}  // namespace
}  // namespace tavik::stocks
