// The statements' and VAT return's clients over the stand-in back-end, and their records: the
// queries sent, the defaults of the balance and ledger, and the strict reading of the preview.

#include "features/staff/comptabilite/data/balance_grand_livre_api.h"
#include "features/staff/comptabilite/data/ca3_api.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/state/ca3_providers.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/comptabilite/ca3_fixtures.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Calls the two API clients directly, without any page, and checks both directions: the query that
// leaves and the record built from the answer. Each test scripts a path, gets the client from the
// provider container, runs its task to the end and then compares the sent request and the fields.
// Missing optional values fall back to defaults, while a missing required value or an unknown code
// makes the whole reading fail with JsonReadError. Records are also written to JSON and read back,
// and must come out equal.
class EtatsComptablesApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared last, so it is destroyed first, before the session and back-end it was built over.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(EtatsComptablesApiTest, AsksTheBalanceOfAPeriodAndReadsItsDefaults) {
    // The rows mix forms on purpose: amounts as text and as a number, a class that is missing and
    // one with a fraction, and a null balance.
    backend.on("GET", "/etats-comptables/balance",
               StandInResponse::json(
                   QJsonObject{{"id_resto", "r1"},
                               {"date_debut", "2024-03-01"},
                               {"date_fin", "2024-03-31"},
                               {"lignes", QJsonArray{QJsonObject{{"compte_num", "512200"},
                                                                 {"compte_libelle", "Banque"},
                                                                 {"total_debit", "1500.50"},
                                                                 {"total_credit", 200},
                                                                 {"solde_debiteur", "1300.5"}},
                                                     QJsonObject{{"compte_num", "706100"},
                                                                 {"compte_libelle", "Ventes"},
                                                                 {"classe", 7.9},
                                                                 {"solde_crediteur", QJsonValue::Null}}}},
                               {"is_equilibre", true}}));
    // The container owns the client; the reference is reused below with other scripted answers.
    BalanceGrandLivreApi& api = *container->read(balanceGrandLivreApiProvider);
    const BalanceComptable balance = test::runTask(api.balance(u"2024-03-01"_s, u"2024-03-31"_s, u"r1"_s));
    const auto* sent = backend.lastRequest("GET", "/etats-comptables/balance");
    ASSERT_NE(sent, nullptr);
    // The call passes only the dates and the establishment; the view and the zero-balance flag are
    // defaults added by the client.
    EXPECT_EQ(
        sent->query.query(QUrl::FullyDecoded),
        u"id_resto=r1&date_debut=2024-03-01&date_fin=2024-03-31&vue=GENERALE&inclure_comptes_solde_zero=false"_s);
    // The answer has no such key, so this value is the record's own default.
    EXPECT_EQ(balance.vue, u"GENERALE"_s);
    ASSERT_EQ(balance.lignes.size(), 2);
    // A missing class reads as 0, and 7.9 in the second row is cut to 7, not rounded to 8.
    EXPECT_EQ(balance.lignes[0].classe, 0);
    EXPECT_DOUBLE_EQ(balance.lignes[0].totalDebit, 1500.5);
    EXPECT_DOUBLE_EQ(balance.lignes[0].totalCredit, 200);
    EXPECT_DOUBLE_EQ(balance.lignes[0].soldeDebiteur, 1300.5);
    EXPECT_EQ(balance.lignes[1].classe, 7);
    // A missing overall total stays empty, so it can be told apart from a total of 0.
    EXPECT_EQ(balance.totalDebit, std::nullopt);
    EXPECT_EQ(balance.isEquilibre, true);
    EXPECT_EQ(balance.disclaimer, QString());
    EXPECT_EQ(BalanceComptable::fromJson(balance.toJson()), balance);
    EXPECT_TRUE(balance.toJson()["total_debit"].isNull());

    // One row without its number fails the whole answer; so does an empty body.
    backend.on("GET", "/etats-comptables/balance",
               StandInResponse::json(
                   QJsonObject{{"id_resto", "r1"},
                               {"date_debut", "2024-03-01"},
                               {"date_fin", "2024-03-31"},
                               {"lignes", QJsonArray{QJsonObject{{"compte_libelle", "Banque"}}}}}));
    // The account number is required: the answer is refused as a whole, with no partial list.
    EXPECT_THROW(test::runTask(api.balance(u"2024-03-01"_s, u"2024-03-31"_s, u"r1"_s)), JsonReadError);
    backend.on("GET", "/etats-comptables/balance", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api.balance(u"2024-03-01"_s, u"2024-03-31"_s, u"r1"_s)), JsonReadError);
    backend.on("GET", "/etats-comptables/balance",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonObject{{"code", "FORBIDDEN"}, {"message", "Non"}}}}, 403));
    // The HTTP status decides before any reading of the body, so a 403 gives its own exception
    // type and not a read error.
    EXPECT_THROW(test::runTask(api.balance(u"2024-03-01"_s, u"2024-03-31"_s, u"r1"_s)), ForbiddenException);
}

TEST_F(EtatsComptablesApiTest, AsksOneLedgerPageOfAnEncodedAccount) {
    // The account holds a space and a slash, the two characters that test the encoding of a path
    // segment.
    backend.on("GET", "/etats-comptables/grand-livre/411 A/B",
               StandInResponse::json(
                   QJsonObject{{"compte_num", "411 A/B"},
                               {"compte_libelle", "Client"},
                               {"date_debut", "2024-03-01"},
                               {"date_fin", "2024-03-31"},
                               {"lignes", QJsonArray{QJsonObject{{"ecriture_id", "e1"},
                                                                 {"date_ecriture", "2024-03-02"},
                                                                 {"numero_piece", QJsonValue::Null},
                                                                 {"piece_reference", "FA-12"},
                                                                 {"debit", "10.5"}}}},
                               {"total_count", 250.0}}));
    BalanceGrandLivreApi& api = *container->read(balanceGrandLivreApiProvider);
    const GrandLivre livre =
        test::runTask(api.grandLivre(u"411 A/B"_s, u"2024-03-01"_s, u"2024-03-31"_s, 200, u"r1"_s));
    const auto* sent = backend.lastRequest("GET", "/etats-comptables/grand-livre/411 A/B");
    ASSERT_NE(sent, nullptr);
    // Checked on the raw target, because a decoded path would look right either way. A slash left
    // as it is would split the account into two segments.
    EXPECT_TRUE(sent->target.contains("411%20A%2FB")) << sent->target.toStdString();
    EXPECT_EQ(sent->query.query(QUrl::FullyDecoded),
              u"id_resto=r1&date_debut=2024-03-01&date_fin=2024-03-31&offset=200&limit=100"_s);
    // A whole number written as 250.0 is accepted and read as 250.
    EXPECT_EQ(livre.totalCount, 250);
    EXPECT_EQ(livre.limit, 100);
    // The answer gives neither limit nor offset, so the record uses 100 and 0; the offset of 200
    // that was requested is not copied into it.
    EXPECT_EQ(livre.offset, 0);
    ASSERT_EQ(livre.lignes.size(), 1);
    EXPECT_EQ(livre.lignes[0].piece(), u"FA-12"_s);
    EXPECT_EQ(livre.lignes[0].journalCode, QString());
    EXPECT_EQ(GrandLivre::fromJson(livre.toJson()), livre);

    // The number wins whenever it is present, even when empty, and an empty result then becomes
    // nothing. With "N" and "R" the piece is "N"; with no number it is "R"; with an empty number
    // it is nothing.
    const struct {
        std::optional<QString> numero;
        std::optional<QString> reference;
        std::optional<QString> piece;
    } pieces[] = {
        {std::nullopt, u"R"_s, u"R"_s},
        {u"N"_s, u"R"_s, u"N"_s},
        {u""_s, u"R"_s, std::nullopt},  // an empty number hides the reference
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, u""_s, std::nullopt},
    };
    for (const auto& p : pieces) {
        GrandLivreLigne ligne;
        ligne.numeroPiece = p.numero;
        ligne.pieceReference = p.reference;
        EXPECT_EQ(ligne.piece(), p.piece);
    }
}

TEST_F(EtatsComptablesApiTest, ThePreviewReadsStrictlyAndComesBackFromItsJson) {
    backend.on("GET", "/ca3/preview", StandInResponse::json(test::ca3PreviewJson(u"2026-02"_s)));
    Ca3Api& api = *container->read(ca3ApiProvider);
    const Ca3Preview preview = test::runTask(api.preview(u"2026-02"_s, u"r1"_s));
    const auto* sent = backend.lastRequest("GET", "/ca3/preview");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->query.query(QUrl::FullyDecoded), u"id_resto=r1&periode=2026-02"_s);
    EXPECT_EQ(preview.metadata.nbEcrituresValidees, 3);
    EXPECT_EQ(preview.metadata.regimeTva, RegimeTva::reelNormalMensuel);
    // The exact amount is kept as text, so its two trailing zeros survive; a floating-point value
    // would lose them.
    EXPECT_EQ(preview.cadreBTvaBrute.ligne9bTauxIntermediaire10.taxe.decimalPrecis, u"1100000.00"_s);
    ASSERT_EQ(preview.warnings.size(), 1);
    EXPECT_EQ(preview.warnings[0].code, Ca3WarningCode::exigibiliteEncaissements);
    EXPECT_EQ(Ca3Preview::fromJson(preview.toJson()), preview);
    // The key has a capital B, unlike the field's name, and must be written back exactly so.
    EXPECT_TRUE(preview.toJson()["cadre_b_tva_brute"].contains("ligne_9B_taux_intermediaire_10"));
    // Equal records must have equal hashes, or lookups in a QHash would miss them.
    EXPECT_EQ(qHash(Ca3Preview::fromJson(preview.toJson())), qHash(preview));
    EXPECT_EQ(toString(Ca3PeriodiciteType::mensuelle), u"Ca3PeriodiciteType.mensuelle"_s);
    // Both forms of the amount are carried side by side: 1234567.891 exact and 1234568 rounded to
    // the euro.
    EXPECT_EQ(preview.resultat.case28TvaDue.toString(),
              u"Ca3Montant(decimalPrecis: 1234567.891, arrondiEuro: 1234568)"_s);

    // Null and absent nullable keys read as nothing, and write back as null.
    QJsonObject nulls = test::ca3PreviewJson(u"2026-02"_s, u"MENSUELLE"_s, true);
    // The object is turned into bytes and parsed again, the same kind of input as a received body.
    const Ca3Preview avecNulls = Ca3Preview::fromJson(Json::parse(QJsonDocument(nulls).toJson()));
    EXPECT_TRUE(avecNulls.warnings.isEmpty());
    EXPECT_EQ(avecNulls.metadata.siret, std::nullopt);
    EXPECT_TRUE(avecNulls.toJson()["metadata"]["siret"].isNull());
    EXPECT_EQ(Ca3Preview::fromJson(avecNulls.toJson()), avecNulls);
    QJsonObject metadata = nulls["metadata"].toObject();
    // These four keys are null in the sample; removing them must give the same record as leaving
    // them null.
    for (const char* key : {"siret", "numero_tva_intracommunautaire", "id_exercice", "exercice_statut"}) {
        metadata.remove(QLatin1StringView(key));
    }
    // toObject() returned a copy, so the trimmed metadata has to be stored back.
    nulls["metadata"] = metadata;
    nulls.remove("warnings");
    // The missing list of warnings likewise equals the empty one read above.
    EXPECT_EQ(Ca3Preview::fromJson(Json::parse(QJsonDocument(nulls).toJson())), avecNulls);

    // The audit maps keep the order they came in; two previews with their warnings swapped differ.
    const Ca3AuditBrut audit = Ca3AuditBrut::fromJson(Json::parse(QByteArrayView(
        R"({"soldes_par_compte":{"706100":"-1.00","445710":"-0.10","401":"3"},"bases_ht_reconstituees_par_taux":{},"base_ht_70_observee":"1"})")));
    ASSERT_EQ(audit.soldesParCompte.size(), 3);
    // 706100 comes first and 401 last, as in the text; sorted keys would give the reverse.
    EXPECT_EQ(audit.soldesParCompte[0].first, u"706100"_s);
    EXPECT_EQ(audit.soldesParCompte[2].first, u"401"_s);
    EXPECT_EQ(audit.toJson().view().keyAt(0), u"soldes_par_compte"_s);
    EXPECT_EQ(Ca3AuditBrut::fromJson(audit.toJson()), audit);
    Ca3Preview deux = preview;
    // A second, different warning is needed, since swapping two equal ones would change nothing.
    deux.warnings.append(Ca3Warning{Ca3WarningCode::intracomNonGere, Ca3WarningSeverite::info, u"x"_s, {}});
    Ca3Preview inverse = deux;
    std::swap(inverse.warnings[0], inverse.warnings[1]);
    EXPECT_NE(deux, inverse);
}

TEST_F(EtatsComptablesApiTest, APreviewWithAnUnknownOrMissingValueFailsAsAWhole) {
    const QJsonObject sample = test::ca3PreviewJson(u"2026-02"_s);
    // Works on a copy of the valid sample and replaces its warnings with the one given, so that
    // warning is the only possible cause of failure.
    const auto withWarning = [&](const QJsonObject& warning) {
        QJsonObject json = sample;
        json["warnings"] = QJsonArray{warning};
        return json;
    };
    QJsonObject sansMetadataRequise = sample;
    QJsonObject metadata = sample["metadata"].toObject();
    metadata.remove("genere_le");
    sansMetadataRequise["metadata"] = metadata;
    QJsonObject regimeInconnu = sample;
    // Read again from the sample, so the key removed for the previous case is back and only the
    // unknown regime is wrong.
    metadata = sample["metadata"].toObject();
    metadata["regime_tva"] = "MICRO";
    regimeInconnu["metadata"] = metadata;
    // The account's amount is the number 12 where the map wants text; it is not converted.
    QJsonObject mapNonTexte = sample;
    mapNonTexte["audit_brut"] = QJsonObject{{"soldes_par_compte", QJsonObject{{"706", 12}}},
                                            {"bases_ht_reconstituees_par_taux", QJsonObject{}},
                                            {"base_ht_70_observee", "0"}};
    // Each case breaks one thing: an unknown warning code, a missing severity, a missing required
    // date, an unknown regime, and a map value that is not text.
    const QJsonObject cases[] = {
        withWarning({{"code", "NOUVEAU_CODE"}, {"severite", "INFO"}, {"message", "?"}}),
        withWarning({{"code", "INTRACOM_NON_GERE"}, {"message", "?"}}),
        sansMetadataRequise,
        regimeInconnu,
        mapNonTexte,
    };
    Ca3Api& api = *container->read(ca3ApiProvider);
    for (const QJsonObject& json : cases) {
        // Scripting the path again inside the loop gives each call its own broken answer.
        backend.on("GET", "/ca3/preview", StandInResponse::json(json));
        EXPECT_THROW(test::runTask(api.preview(u"2026-02"_s, u"r1"_s)), JsonReadError);
    }
    backend.on("GET", "/ca3/preview",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "EXERCICE_INTROUVABLE"},
                                                                        {"message", "Aucun exercice"}}}},
                                     422));
    // A try block is used in place of EXPECT_THROW because the code carried by the exception is
    // checked too.
    try {
        test::runTask(api.preview(u"2026-02"_s, u"r1"_s));
        // Without this line the test would pass if no exception were thrown.
        ADD_FAILURE() << "expected a failure";
    } catch (const AppException& e) {
        EXPECT_EQ(e.code(), u"EXERCICE_INTROUVABLE"_s);
    }
}

}  // namespace
}  // namespace tavik::comptabilite
