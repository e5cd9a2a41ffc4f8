// Purchase records: the workflow status derived on reading, the amount readers, the counters and
// search answers, and the duplicate records.

#include "features/staff/achats/factures/models/achat_counts.h"
#include "features/staff/achats/factures/models/achat_doublon.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/facture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// A purchase answer with every required key, then the keys of `extra` (a JSON object) set over it.
Json achatJson(const char* extra = "{}") {
    // The defaults leave out statut_workflow and carry NON_PAYEE without payments, so an untouched
    // record derives to aPayer.
    Json json = Json::parse(R"({"id":"a1","date_heure":"2025-03-03T10:00:00","moyen_achat":"VIREMENT",)"
                            R"("type":"FACTURE","statut":"VALIDEE","statut_paiement":"NON_PAYEE",)"
                            R"("id_resto":"r1","created_at":"2025-03-03T10:00:00Z",)"
                            R"("updated_at":"2025-03-03T10:00:00Z"})");
    const Json keys = Json::parse(extra);
    for (qsizetype i = 0; i < keys.view().size(); ++i) {
        // A key present in both takes the value of `extra`, so {"statut":"BROUILLON"} replaces
        // VALIDEE. A null is set as a value and does not remove the key, which the statut_workflow
        // null case relies on.
        json.set(keys.view().keyUtf8At(i), keys.view().valueAt(i).toJson());
    }
    return json;
}

TEST(FactureRecord, DerivesTheWorkflowStatusOnlyWhenTheAnswerLacksIt) {
    struct Case {
        const char* extra;
        AchatStatutWorkflow expected;
    };
    // The order of the tests shows in the rows. BROUILLON wins over PAYEE, PAYEE wins over a
    // planned payment, and a pending payment wins over PARTIELLEMENT_PAYEE. A null statut_workflow
    // counts as missing, while a text that is present is kept, even one that decodes to unknown.
    const Case cases[] = {
        {R"({"statut":"BROUILLON","statut_paiement":"PAYEE"})", AchatStatutWorkflow::aVerifier},
        {R"({"statut_paiement":"PAYEE","paiements":[{"statut":"PLANIFIE"}]})", AchatStatutWorkflow::payee},
        {R"({"paiements":[{"statut":"A_CONFIRMER"}]})", AchatStatutWorkflow::paiementProgramme},
        // The payment test comes before the partial payment.
        {R"({"statut_paiement":"PARTIELLEMENT_PAYEE","paiements":[{"statut":"INITIE"}]})",
         AchatStatutWorkflow::paiementProgramme},
        {R"({"statut_paiement":"PARTIELLEMENT_PAYEE","paiements":[{"statut":"EXECUTE"}]})",
         AchatStatutWorkflow::soldeAPayer},
        {"{}", AchatStatutWorkflow::aPayer},
        {R"({"statut_workflow":null})", AchatStatutWorkflow::aPayer},
        {R"({"statut_workflow":"PAYEE"})", AchatStatutWorkflow::payee},
        {R"({"statut_workflow":"EN_LITIGE"})", AchatStatutWorkflow::unknown},
    };
    for (const Case& c : cases) {
        // The payments here are bare: the derivation reads their status only.
        Json derived = avecStatutWorkflowDeRepli(achatJson(c.extra));
        // Removed only after the derivation has read them. Removed earlier, the A_CONFIRMER case
        // would fall through to aPayer, as "{}" does.
        derived.remove("paiements");
        EXPECT_EQ(Facture::fromJson(derived).statutWorkflow, c.expected) << c.extra;
    }
    // Elements of "paiements" that are not objects are skipped by the derivation.
    const Json raw = Json::parse(R"({"statut":"VALIDEE","statut_paiement":"NON_PAYEE","paiements":[3,"x"]})");
    // The number and the text give no payment status, so NON_PAYEE decides and the answer is
    // A_PAYER. The object has no id or dates, so the check stays on the Json and does not build a
    // Facture.
    EXPECT_EQ(avecStatutWorkflowDeRepli(raw)["statut_workflow"].toString(), u"A_PAYER"_s);
    // The caller's object is not modified; a non-text statut leaves the object as it is.
    EXPECT_FALSE(raw.contains("statut_workflow"));
    // PAYEE next to a readable statut would give a workflow status, so the missing key shows that
    // the type of statut is checked as well.
    const Json broken = Json::parse(R"({"statut":3,"statut_paiement":"PAYEE"})");
    EXPECT_FALSE(avecStatutWorkflowDeRepli(broken).contains("statut_workflow"));
}

TEST(FactureRecord, AmountsStayTextsAndListsDefaultEmpty) {
    // The three amounts cover a whole number, a text and a fraction. A text keeps its trailing
    // zeros, "1440.00", and a number becomes its shortest text, 1200 to "1200". The deductible VAT
    // is absent and reads as "0".
    const Facture f =
        Facture::fromJson(achatJson(R"({"montant_ht":1200,"montant_ttc":"1440.00",)"
                                    R"("montant_paye":12.5,"saisie_mode":"AUTRE","source":null})"));
    EXPECT_EQ(f.montantHt, u"1200"_s);
    EXPECT_EQ(f.montantTtc, u"1440.00"_s);
    EXPECT_EQ(f.montantPaye, u"12.5"_s);
    EXPECT_EQ(f.montantTvaDeductible, u"0"_s);
    // The two fallbacks differ: a text outside the enum decodes to unknown, while a null source
    // takes the default manuelle.
    EXPECT_EQ(f.saisieMode, AchatSaisieMode::unknown);
    EXPECT_EQ(f.source, AchatSource::manuelle);
    EXPECT_TRUE(f.lignes.isEmpty());
    EXPECT_FALSE(f.avoirNetDeTaxe);
    // The trailing Z decides: date_heure has none and stays local time, created_at has one and is
    // UTC.
    EXPECT_FALSE(f.dateHeure.isUtc());
    EXPECT_TRUE(f.createdAt.isUtc());
    // Written back and read again, the record is the same; local times keep no offset.
    const Json written = f.toJson();
    EXPECT_EQ(written["date_heure"].toString(), u"2025-03-03T10:00:00.000"_s);
    EXPECT_EQ(written["created_at"].toString(), u"2025-03-03T10:00:00.000Z"_s);
    EXPECT_EQ(Facture::fromJson(written), f);
    // The input has far fewer keys than 43, so toJson also writes the fields that were absent. A
    // field added to or dropped from the written record changes this number.
    EXPECT_EQ(written.size(), 43);

    for (const char* missing : {"id", "date_heure", "type", "statut_paiement", "id_resto", "updated_at"}) {
        // Built afresh in each turn, so exactly one key is missing and the error can only come
        // from that one.
        Json json = achatJson();
        json.remove(missing);
        EXPECT_THROW(Facture::fromJson(json), JsonReadError) << missing;
    }
}

TEST(AchatLigneTvaRecord, AmountsReadFromNumbersOrNumericTexts) {
    // `base` is spliced in as raw JSON, so the caller chooses its type: 10 arrives as a number,
    // and a text has to bring its own quotes.
    const auto ligne = [](const char* base) {
        return AchatLigneTva::fromJson(Json::parse(
            QByteArray(R"({"id":"l1","montant_tva":"2.00","regime":"STANDARD","nature":"BIENS_SERVICES",)"
                       R"("base_ht":)") +
            base + "}"));
    };
    EXPECT_EQ(ligne("10").baseHt, 10.0);
    EXPECT_EQ(ligne(R"(" 12.5 ")").baseHt, 12.5);
    EXPECT_EQ(ligne("10").montantTva, 2.0);
    EXPECT_FALSE(ligne("10").taux);
    // Null is refused like the other three, since a VAT line cannot do without its base. The
    // optional amounts of AchatCounts accept the same kinds of value and read them as empty.
    for (const char* bad : {R"("douze")", "null", "true", "[]"}) {
        try {
            ligne(bad);
            // Reached only when the reader accepted the value. The try block replaces EXPECT_THROW
            // because the reason and the path of the error are checked too.
            ADD_FAILURE() << bad;
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.reason(), u"Montant de ligne de TVA illisible (attendu num ou String)"_s) << bad;
            EXPECT_EQ(e.path(), u"base_ht"_s);
        }
    }
    // Both amounts are readable here, so the regime MIXTE is what fails. Unlike the purchase's own
    // enums, this one has no unknown value to fall back on.
    EXPECT_THROW(
        AchatLigneTva::fromJson(Json::parse(
            R"({"id":"l1","base_ht":1,"montant_tva":0.2,"regime":"MIXTE","nature":"BIENS_SERVICES"})")),
        JsonReadError);
}

TEST(AchatCountsRecord, OptionalAmountsNeverFail) {
    struct Case {
        const char* value;
        std::optional<double> expected;
    };
    // One decimal comma is read as a point, so "12,5" gives 12.5, and blanks around the number are
    // dropped. A blank inside it, as in "1 234", or a second comma gives an empty value and no
    // exception.
    const Case cases[] = {{"1200", 1200.0}, {R"("12,5")", 12.5}, {R"(" 12.5 ")", 12.5}, {R"("1 234")", {}},
                          {R"("abc")", {}}, {"null", {}},        {"true", {}},          {R"("1,2,3")", {}}};
    for (const Case& c : cases) {
        const AchatCounts counts =
            AchatCounts::fromJson(Json::parse(QByteArray(R"({"montant_ht_a_payer":)") + c.value + "}"));
        EXPECT_EQ(counts.montantHtAPayer, c.expected) << c.value;
        // A missing counter reads as 0, but a missing amount stays empty, so "not given" and
        // "zero" remain distinct for amounts.
        EXPECT_EQ(counts.aPayer, 0);
        EXPECT_FALSE(counts.echeance7j);
    }
    const AchatCounts zero = AchatCounts::fromJson(Json::parse("{}"));
    EXPECT_EQ(zero, AchatCounts{});
    // Even the empty record writes its twelve keys, and values that are not set go out as null.
    EXPECT_EQ(zero.toJson().size(), 12);
    EXPECT_TRUE(zero.toJson()["echeance_7j"].isNull());
}

TEST(AchatSearchResultRecord, ItemsDefaultEmptyButTotalIsRequired) {
    const AchatSearchResult page =
        AchatSearchResult::fromJson(Json::parse(R"({"total":3,"offset":0,"limit":50})"));
    EXPECT_TRUE(page.items.isEmpty());
    EXPECT_EQ(page.total, 3);
    // The empty items list is present here, so the missing total is the only cause of the failure.
    EXPECT_THROW(AchatSearchResult::fromJson(Json::parse(R"({"items":[],"offset":0,"limit":50})")),
                 JsonReadError);
    Json withItem = Json::parse(R"({"total":1,"offset":0,"limit":50,"items":[]})");
    Json item = achatJson();
    withItem.set("items", Json::array({item}));
    // The item carries no statut_workflow, so reading a search page applies the same fallback as a
    // single purchase.
    EXPECT_EQ(AchatSearchResult::fromJson(withItem).items.at(0).statutWorkflow, AchatStatutWorkflow::aPayer);
}

TEST(AchatEnums, FilterAndWireConversions) {
    // An empty result stands for "no status filter". TOUS gives it, and so does a text that is not
    // an exact wire name: lower case is not accepted, nor is the marker used for unknown values.
    EXPECT_FALSE(achatStatutWorkflowDepuisFiltre(u"TOUS"_s));
    EXPECT_FALSE(achatStatutWorkflowDepuisFiltre(u"__unknown__"_s));
    EXPECT_FALSE(achatStatutWorkflowDepuisFiltre(u"a_payer"_s));
    EXPECT_EQ(achatStatutWorkflowDepuisFiltre(u"SOLDE_A_PAYER"_s), AchatStatutWorkflow::soldeAPayer);
    EXPECT_EQ(achatDocumentKindFromType(u"AVOIR"_s), AchatDocumentKind::avoir);
    // A missing type counts as an invoice, whereas a missing reversement mode below stays empty.
    EXPECT_EQ(achatDocumentKindFromType(std::nullopt), AchatDocumentKind::facture);
    EXPECT_EQ(reversementModeFromWire(u"NET_LIGNE_20"_s), AchatTvaReversementMode::netLigne20);
    EXPECT_FALSE(reversementModeFromWire(u"net_ligne_20"_s));
    EXPECT_FALSE(reversementModeFromWire(std::nullopt));
}

TEST(DoublonRecords, UnknownValuesDecodeAndRequiredKeysFail) {
    const DoublonSuspect suspect = DoublonSuspect::fromJson(Json::parse(
        R"({"score":"PEUT_ETRE","nb_matches":2.0,"motif":"Même numéro","cible_kind":"X","cible_id":"a2"})"));
    EXPECT_EQ(suspect.score, AchatDoublonScore::unknown);
    EXPECT_EQ(suspect.cibleKind, AchatDoublonCibleType::unknown);
    // A whole number written with a decimal point, 2.0, is accepted as an integer.
    EXPECT_EQ(suspect.nbMatches, 2);
    // The original text PEUT_ETRE is not kept, so a record read with an unknown score is written
    // back with the marker in its place.
    EXPECT_EQ(suspect.toJson()["score"].toString(), u"__unknown__"_s);
    EXPECT_EQ(suspect.toString(),
              u"DoublonSuspect(score: AchatDoublonScore.unknown, nbMatches: 2, motif: Même "
              u"numéro, cibleKind: AchatDoublonCibleType.unknown, cibleId: a2)"_s);
    // The first text lacks motif and the second lacks cible_id, with the other keys valid in both.
    for (const char* json : {R"({"score":"CERTAIN","nb_matches":1,"cible_kind":"ACHAT","cible_id":"a2"})",
                             R"({"score":"CERTAIN","nb_matches":1,"motif":"m","cible_kind":"ACHAT"})"}) {
        EXPECT_THROW(DoublonSuspect::fromJson(Json::parse(json)), JsonReadError) << json;
    }
    EXPECT_TRUE(DetectDoublonResult::fromJson(Json::parse("{}")).matches.isEmpty());
    const DoublonWarning warning = DoublonWarning::fromJson(Json::parse("{}"));
    EXPECT_TRUE(warning.matches.isEmpty());
    EXPECT_EQ(warning.message, u""_s);
    EXPECT_FALSE(DoublonDismissResult::fromJson(
                     Json::parse(R"({"achat_id":"a1","cible_type":"EINVOICE","cible_id":"e1"})"))
                     .dejaEcarte);
    const DoublonMatch match = DoublonMatch::fromJson(Json::parse(
        R"({"kind":"EINVOICE","id":"e1","score":"PROBABLE","motif":"m","date_facture":"2025-03-01T00:00:00Z","montant_ttc":12})"));
    EXPECT_EQ(match.montantTtc, 12.0);
    // Six keys were read and nine are written, so the round trip also covers optional fields that
    // come back as null.
    EXPECT_EQ(DoublonMatch::fromJson(match.toJson()), match);
    EXPECT_EQ(match.toJson().size(), 9);
}

}  // namespace
}  // namespace tavik::achats
