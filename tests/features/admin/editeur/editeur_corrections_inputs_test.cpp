// The inputs of a correction of a validated piece (their checks and bodies) and the differences
// between two states of the corrections journal, with the display of their values.

#include "features/admin/editeur/models/editeur_correction_input.h"
#include "features/admin/editeur/utils/editeur_corrections_diff.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

// Checks what a correction form accepts and sends, then how two journal states are compared and
// put into words. The input tests fill a structure, call valider for the first message that
// applies, or nothing when it may be sent, and compare the JSON body. The diff tests parse two
// JSON texts, pass them to differencesEtat and read the path, label and values of the changes. No
// state is shared between tests.
EditeurCorrectionTranscriptionInput transcriptionAvecMotif() {
    EditeurCorrectionTranscriptionInput i;
    i.motif = u"Erreur de saisie"_s;
    return i;
}

// Bodies are compared as text, so the order of the keys and the exact form of the values are part
// of what is checked.
QByteArray corps(const Json& json) {
    return json.toBytes();
}

TEST(EditeurCorrectionInputs, ATranscriptionNeedsAReasonThenAChange) {
    EditeurCorrectionTranscriptionInput i;
    // A legal basis alone does not count as a change: estVide still answers true below with this
    // field filled. It does travel in the body once there is a real change.
    i.baseJuridique = u"CGI_289"_s;
    EXPECT_EQ(i.valider(), u"Le motif est obligatoire : une correction sans motif n’est pas auditable."_s);
    // Spaces alone are no reason, and the missing reason is reported before the missing change.
    i.motif = u"   "_s;
    EXPECT_EQ(i.valider(), u"Le motif est obligatoire : une correction sans motif n’est pas auditable."_s);
    i.motif = u"  Erreur  "_s;
    EXPECT_TRUE(i.estVide());
    EXPECT_EQ(
        i.valider(),
        u"Aucune modification à enregistrer : la correction doit porter au moins un fait du document."_s);
    // A number made of spaces gets its own message in place of "no change", since the field was
    // filled in but would blank the number.
    i.numero = u"  "_s;
    EXPECT_EQ(i.valider(), u"Le numéro d’une pièce validée ne peut pas être vide."_s);
    i.numero = u"F-2"_s;
    EXPECT_EQ(i.valider(), std::nullopt);
    // The reason leaves trimmed: "  Erreur  " is sent as "Erreur".
    EXPECT_EQ(corps(i.toJson()),
              R"({"famille":"TRANSCRIPTION","motif":"Erreur","base_juridique":"CGI_289","numero":"F-2"})");
}

TEST(EditeurCorrectionInputs, TheCurrencyIsThreeLettersSentInUpperCase) {
    struct CasDevise {
        QString devise;
        bool accepte;
    };
    // Lower case is accepted and raised on sending, so "usd" leaves as "USD". The refused ones
    // have a digit, a fourth letter, or a symbol in place of the letters.
    for (const CasDevise& c :
         {CasDevise{u"usd"_s, true}, CasDevise{u"GBP"_s, true}, CasDevise{u"US1"_s, false},
          CasDevise{u"EURO"_s, false}, CasDevise{u"€"_s, false}}) {
        EditeurCorrectionTranscriptionInput i = transcriptionAvecMotif();
        i.devise = c.devise;
        EXPECT_EQ(i.valider() == std::nullopt, c.accepte) << c.devise.toStdString();
        if (c.accepte) {
            EXPECT_EQ(i.toJson()["devise"].toString(), c.devise.toUpper());
        } else {
            EXPECT_EQ(i.valider(), u"La devise doit être un code ISO 4217 de 3 lettres."_s);
        }
    }
}

TEST(EditeurCorrectionInputs, AClearedDateIsSentAsNullAndCannotComeWithADate) {
    EditeurCorrectionTranscriptionInput i = transcriptionAvecMotif();
    // Erasing is a change in itself, with no other field filled. The body sends null for the
    // erased date and has no key for the date left alone.
    i.effacerDateLivraison = true;
    EXPECT_FALSE(i.estVide());
    EXPECT_EQ(i.valider(), std::nullopt);
    EXPECT_TRUE(i.toJson()["date_livraison"].isNull());
    EXPECT_FALSE(i.toJson().contains("date_fait_generateur"));
    // The erase flag is still set, so the form now asks for two opposite things and is refused.
    i.dateLivraison = QDate(2026, 3, 5);
    EXPECT_EQ(i.valider(), u"Choisissez une date de livraison, ou effacez-la — pas les deux."_s);
    EditeurCorrectionTranscriptionInput f = transcriptionAvecMotif();
    f.effacerDateFaitGenerateur = true;
    f.dateFaitGenerateur = QDate(2026, 3, 5);
    EXPECT_EQ(f.valider(), u"Choisissez un fait générateur, ou effacez-le — pas les deux."_s);
    EditeurCorrectionTranscriptionInput d = transcriptionAvecMotif();
    d.dateFacture = QDate(2026, 3, 5);
    EXPECT_EQ(d.toJson()["date_facture"].toString(), u"2026-03-05"_s);
}

TEST(EditeurCorrectionInputs, OnlyChangedLinesAndSettlementsAreSent) {
    EditeurCorrectionTranscriptionInput i = transcriptionAvecMotif();
    // Lines and payments are listed whole, with an empty optional for what was not touched. Of the
    // three lines l2 alone has a new value, so it is the one sent, with its id and that value.
    i.lignes = {{u"l1"_s, std::nullopt, std::nullopt},
                {u"l2"_s, u"120.50"_s, std::nullopt},
                {u"l3"_s, std::nullopt, std::nullopt}};
    i.paiements = {{u"p1"_s, std::nullopt, std::nullopt, std::nullopt, u"VIR-12"_s},
                   {u"p2"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    EXPECT_EQ(corps(i.toJson()), R"({"famille":"TRANSCRIPTION","motif":"Erreur de saisie",)"
                                 R"("lignes":[{"id":"l2","base_ht":"120.50"}],)"
                                 R"("paiements":[{"id":"p1","reference":"VIR-12"}]})");
    // Once the two values are withdrawn the entries hold nothing but ids. That counts as empty,
    // and both keys leave the body altogether instead of being sent as empty lists.
    i.lignes[1].baseHt.reset();
    i.paiements[0].reference.reset();
    EXPECT_TRUE(i.estVide());
    EXPECT_FALSE(i.toJson().contains("lignes"));
    EXPECT_FALSE(i.toJson().contains("paiements"));
}

TEST(EditeurCorrectionInputs, AQualificationCorrectionsRateOnlyOnAReverseChargeLine) {
    EditeurCorrectionQualificationInput i;
    i.motif = u"Taux erroné"_s;
    i.ligneId = u"l1"_s;
    // Pointing at a line is not a change; a treatment field must come with it.
    EXPECT_EQ(
        i.valider(EditeurMecanismeTva::achatFrance),
        u"Aucune modification à enregistrer : la correction doit porter au moins un champ de traitement."_s);
    // The same rate is then tried with three mechanisms. A purchase in France refuses it, an
    // unknown mechanism refuses it as well, and an import of goods lets it through.
    i.taux = u"20"_s;
    EXPECT_TRUE(
        i.valider(EditeurMecanismeTva::achatFrance)->startsWith(u"Le taux et la TVA ne se corrigent"_s));
    EXPECT_TRUE(i.valider(std::nullopt)->startsWith(u"Le taux et la TVA ne se corrigent"_s));
    EXPECT_EQ(i.valider(EditeurMecanismeTva::importBiens), std::nullopt);
    EXPECT_EQ(corps(i.toJson()),
              R"({"famille":"QUALIFICATION","motif":"Taux erroné","ligne_id":"l1","taux":"20"})");
}

TEST(EditeurCorrectionInputs, AQualificationCorrectionWritesTheLineChangeAsALineQualification) {
    EditeurCorrectionQualificationInput i;
    i.motif = u"Pas exonérée"_s;
    // A blank legal basis is treated as not given and does not appear in the body.
    i.baseJuridique = u"   "_s;
    i.ligneId = u"l1"_s;
    // Saying that the line is not exempt also sends both exemption reasons as null, though neither
    // was set here, so that no old reason outlives the exemption.
    i.exonere = false;
    i.regime = EditeurRegimeLigneTva::standard;
    EXPECT_EQ(i.valider(EditeurMecanismeTva::achatFrance), std::nullopt);
    EXPECT_EQ(corps(i.toJson()),
              R"({"famille":"QUALIFICATION","motif":"Pas exonérée","ligne_id":"l1","exonere":false,)"
              R"("motif_exoneration":null,"motif_exoneration_texte":null,"regime":"STANDARD"})");
    EditeurCorrectionQualificationInput deux;
    deux.motif = u"x"_s;
    deux.ligneId = u"l1"_s;
    deux.mecanismeTva = EditeurMecanismeTva::aicBiens;
    // Same rule as for the dates: a value and its removal cannot be asked for together.
    deux.retirerMecanismeTva = true;
    EXPECT_EQ(deux.valider(std::nullopt), u"Choisissez un mécanisme, ou retirez-le — pas les deux."_s);
    EditeurCorrectionQualificationInput confirmation;
    confirmation.motif = u"x"_s;
    // Confirming is enough of a change by itself, without any corrected field.
    confirmation.confirmeeParUtilisateur = true;
    EXPECT_FALSE(confirmation.estVide());
}

// Turns the changes into their displayed sentences, in order, so that one comparison covers
// labels, values and sequence.
QList<QString> textes(const QList<EditeurChampModifie>& champs) {
    QList<QString> r;
    for (const EditeurChampModifie& c : champs) {
        r << c.texte();
    }
    return r;
}

TEST(EditeurCorrectionsDiff, DecimalsCompareByValueOnlyBetweenTexts) {
    struct CasEgalite {
        const char* avant;
        const char* apres;
        bool egaux;
    };
    // Between two texts the numeric value counts: "20.00" equals "20", a leading plus is ignored
    // and "-0" is zero. A text against a number is a difference even when both read 12.5, while
    // the two numbers 1 and 1.0 are equal.
    for (const CasEgalite& c : {CasEgalite{R"({"taux":"20.00"})", R"({"taux":"20"})", true},
                                CasEgalite{R"({"montant":"+5"})", R"({"montant":"5"})", true},
                                CasEgalite{R"({"montant":"0.00"})", R"({"montant":"-0"})", true},
                                CasEgalite{R"({"taux":"12.5"})", R"({"taux":12.5})", false},
                                CasEgalite{R"({"ordre":1})", R"({"ordre":1.0})", true}}) {
        const Json a = Json::parse(c.avant);
        const Json b = Json::parse(c.apres);
        EXPECT_EQ(differencesEtat(a, b, std::nullopt).isEmpty(), c.egaux) << c.avant << " / " << c.apres;
    }
}

TEST(EditeurCorrectionsDiff, PlainValuesReadAsTheUserSeesThem) {
    // devise is the same on both sides and gives no entry. The null number and the notes key
    // absent from the first state both read "vide"; an object is shown by its count of elements,
    // and a key without a label is shown under its own name.
    const Json a =
        Json::parse(R"({"exonere":true,"numero":"F-1","devise":"USD","mecanisme_tva":{"a":1,"b":2}})");
    const Json b = Json::parse(
        R"({"exonere":false,"numero":null,"devise":"USD","mecanisme_tva":"AIC_BIENS","notes":"x"})");
    EXPECT_EQ(textes(differencesEtat(a, b, std::nullopt)),
              (QList<QString>{u"Opération déclarée exonérée : Oui → Non"_s, u"Numéro : F-1 → vide"_s,
                              u"Mécanisme de TVA : 2 élément(s) → Acquisition intracommunautaire"_s,
                              u"notes : vide → x"_s}));
}

TEST(EditeurCorrectionsDiff, ListsOfRecordsAreWalkedByIdentifierAndNumbered) {
    // Line y moves from second to first place. Matching by id keeps this from looking like a
    // change of every line: x is removed, y has a new rate and z is added.
    const Json a = Json::parse(R"({"lignes":[{"id":"x","taux":"20"},{"id":"y","taux":"20"}]})");
    const Json b = Json::parse(R"({"lignes":[{"id":"y","taux":"10"},{"id":"z","taux":"5.5"}]})");
    const QList<EditeurChampModifie> d = differencesEtat(a, b, std::nullopt);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0], (EditeurChampModifie{u"lignes[x]"_s, u"Ligne — n° 1"_s, u"présente"_s, u"retirée"_s}));
    EXPECT_EQ(d[1].chemin, u"lignes[y].taux"_s);
    // Numbers follow the old state first, then the additions. y therefore keeps n° 2 although it
    // now comes first, and z gets n° 3 in a list of two.
    EXPECT_EQ(d[1].libelle, u"Ligne — n° 2 — Taux"_s);
    EXPECT_EQ(d[1].nouvelle, u"10\u202F%"_s);
    // An added line is one entry as a whole; its rate of 5.5 is not listed separately.
    EXPECT_EQ(d[2], (EditeurChampModifie{u"lignes[z]"_s, u"Ligne — n° 3"_s, u"vide"_s, u"ajoutée"_s}));
}

TEST(EditeurCorrectionsDiff, NestedMapsNameTheirLineCutToEightCharacters) {
    const Json a = Json::parse(R"({"qualification_derivee":{"ligne-abcdefghij":{"regime":"STANDARD"}}})");
    const Json b = Json::parse(R"({"qualification_derivee":{"ligne-abcdefghij":{"regime":"AUCUNE"}}})");
    const QList<EditeurChampModifie> d = differencesEtat(a, b, std::nullopt);
    ASSERT_EQ(d.size(), 1);
    // The path keeps the full identifier; the cut to "ligne-ab" is for the label alone.
    EXPECT_EQ(d[0].chemin, u"qualification_derivee[ligne-abcdefghij].regime"_s);
    EXPECT_EQ(d[0].texte(),
              u"Qualification dérivée (ligne ligne-ab…) — Régime de la ligne : TVA facturée → Sans TVA"_s);
}

TEST(EditeurCorrectionsDiff, ValuesAreFormattedByTheirKey) {
    struct CasValeur {
        const char* cle;
        const char* json;
        QString attendu;
    };
    // The key chooses the format and the value may not fit it. An unknown mechanism or a date that
    // cannot be read is shown as it came, and a blank text or an empty list reads "vide".
    for (const CasValeur& c : {
             CasValeur{"mecanisme_tva", R"("AUTOLIQ_SERVICE_259A")",
                       u"Prestation de l’article 259 A autoliquidée"_s},
             CasValeur{"mecanisme_tva", R"("NOUVEAU")", u"NOUVEAU"_s},
             CasValeur{"categorie_service", R"("SAAS")", u"SAAS"_s},
             CasValeur{"date_facture", R"("2024-03-05")", u"05/03/2024"_s},
             CasValeur{"corrigee_le", R"("hier")", u"hier"_s},
             CasValeur{"montant_ttc_eur", R"("1234.5")", u"1\u202F234,50\u202F€"_s},
             CasValeur{"moyen_paiement", R"("CARTE_BANCAIRE")", u"Carte bancaire"_s},
             CasValeur{"reference", R"("  ")", u"vide"_s},
             CasValeur{"lignes", R"([])", u"vide"_s},
         }) {
        const Json v = Json::parse(c.json);
        EXPECT_EQ(formaterValeurEtat(QString::fromLatin1(c.cle), v, std::nullopt), c.attendu)
            << c.cle << c.json;
    }
}

}  // namespace
}  // namespace tavik::editeur
