// The clients of the publisher's books against the stand-in back-end: each operation's method,
// path, query and body, the cached reads, and what is never sent (a blank duplicate check, a
// dropped write sent again, a path whose id would name another resource).

#include "editeur_samples.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::editeur {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// "k=v&k=v", decoded, in the order sent.
QString requeteDe(const test::RecordedRequest* request) {
    // Items are kept as a list, so a repeated key stays repeated and the order can be compared.
    // Decoding makes "f%201" read as "f 1"; a value holding "&" or "=" would be ambiguous in this
    // form.
    QStringList parts;
    for (const auto& [key, value] : request->query.queryItems(QUrl::FullyDecoded)) {
        parts.append(key + u'=' + value);
    }
    return parts.join(u'&');
}

QString corpsDe(const test::RecordedRequest* request) {
    // The tests compare the raw text rather than a parsed object, so key order and the absence of
    // a key are checked too.
    return QString::fromUtf8(request->body);
}

class EditeurApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
        // Seven suffixes under four methods give 28 routes with the same answer. A call with the
        // wrong method therefore still succeeds here, and it is the assertion on the recorded
        // request that tells. A test that needs another answer registers the route again.
        for (const char* suffix : {"", "/valider", "/recalculer-exigibilite", "/paiements", "/paiements/p1",
                                   "/lignes/l1/qualification", "/piece"}) {
            for (const QByteArray method : {"GET", "POST", "PATCH", "DELETE"}) {
                backend.on(method, u"/admin/editeur/achats/a1"_s + QString::fromLatin1(suffix),
                           StandInResponse::jsonText(samples::kDetail));
            }
        }
    }
    // These three accessors hand out references to what the container provides, so they are not to
    // be kept beyond the container's life.
    EditeurAchatsApi& achats() { return *container->read(editeurAchatsApiProvider); }
    EditeurPeriodesApi& periodes() { return *container->read(editeurPeriodesApiProvider); }
    EditeurCorrectionsApi& corrections() { return *container->read(editeurCorrectionsApiProvider); }
    template <class T>
    T valeurDe(const ProviderOf<AsyncValue<T>>& provider) {
        const Scope scope = container->scope();
        // The subscription must stay named: a temporary would be destroyed at the end of this
        // statement, before the value is awaited on the next line.
        const auto listening = scope.listen(provider, [](const auto&) {});
        return test::runTask(scope.future(provider));
    }

    // Members are destroyed in reverse order, so the container goes first, while the session and
    // the back-end it was built from still exist. Keep it declared last.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(EditeurApiTest, ListQueryKeysInOrderListsRepeatedBlankSearchLeftOut) {
    backend.on("GET", u"/admin/editeur/achats"_s,
               StandInResponse::jsonText(QByteArray(R"({"items":[)") + samples::kAchat + R"(],"total":1})"));
    // With no type, period or option, just the paging keys remain, and offset is sent even at its
    // default of 0.
    const EditeurAchatListe page = test::runTask(achats().lister({}, std::nullopt, 25));
    EXPECT_EQ(page.items.size(), 1);
    EXPECT_EQ(requeteDe(backend.lastRequest()), u"offset=0&limit=25"_s);

    // Sets filters of each shape: lists, enums, dates and text. In the expected query each list
    // entry repeats its key, "  aws " is trimmed to "aws", and the period, though a separate
    // argument, lands between the mechanisms and the search.
    EditeurAchatsListeOptions options;
    options.fournisseurId = u"f 1"_s;
    options.statutSaisie = EditeurStatutSaisie::validee;
    options.statutPaiement = EditeurStatutPaiement::partiel;
    options.mecanismes = {EditeurMecanismeTva::aicBiens, EditeurMecanismeTva::importBiens};
    options.q = u"  aws "_s;
    options.dateDebut = QDate(2026, 1, 1);
    options.dateFin = QDate(2026, 3, 31);
    options.offset = 50;
    test::runTask(
        achats().lister({EditeurAchatType::facture, EditeurAchatType::avoir}, u"p1"_s, 25, options));
    EXPECT_EQ(requeteDe(backend.lastRequest()),
              u"types=FACTURE&types=AVOIR&fournisseur_id=f 1&statut_saisie=VALIDEE&statut_paiement=PARTIEL&"
              u"mecanismes=AIC_BIENS&mecanismes=IMPORT_BIENS&periode_id=p1&q=aws&date_debut=2026-01-01&"
              u"date_fin=2026-03-31&offset=50&limit=25"_s);
    // The reset also brings the offset back from 50 to 0. A search of three spaces drops the key
    // itself instead of sending "q=".
    options = {};
    options.q = u"   "_s;
    test::runTask(achats().lister({EditeurAchatType::avoir}, std::nullopt, 25, options));
    EXPECT_EQ(requeteDe(backend.lastRequest()), u"types=AVOIR&offset=0&limit=25"_s);
}

TEST_F(EditeurApiTest, EachOperationSendsItsMethodPathAndBody) {
    test::runTask(achats().lire(u"a1"_s));
    EXPECT_EQ(backend.lastRequest()->method, "GET");

    // The flag travels in the query, with an empty body either way. False sends no key at all, not
    // "ignorer_doublon=false".
    test::runTask(achats().valider(u"a1"_s, false));
    EXPECT_EQ(backend.lastRequest()->method, "POST");
    EXPECT_EQ(requeteDe(backend.lastRequest()), u""_s);
    EXPECT_TRUE(backend.lastRequest()->body.isEmpty());
    test::runTask(achats().valider(u"a1"_s, true));
    EXPECT_EQ(requeteDe(backend.lastRequest()), u"ignorer_doublon=true"_s);
    EXPECT_TRUE(backend.lastRequest()->body.isEmpty());

    test::runTask(achats().recalculerExigibilite(u"a1"_s));
    EXPECT_EQ(backend.lastRequest()->apiPath, u"/admin/editeur/achats/a1/recalculer-exigibilite"_s);

    // The amount stays a string, so "12.50" keeps its final zero. The reference goes out with its
    // outer spaces untouched, while the empty last field is left out of the body.
    test::runTask(achats().ajouterPaiement(
        u"a1"_s, {QDate(2026, 2, 1), u"12.50"_s, EditeurMoyenPaiement::cheque, u" CHQ 12 "_s, u""_s}));
    EXPECT_EQ(
        corpsDe(backend.lastRequest()),
        uR"({"date_paiement":"2026-02-01","montant":"12.50","moyen_paiement":"CHEQUE","reference":" CHQ 12 "})"_s);

    test::runTask(achats().supprimerPaiement(u"a1"_s, u"p1"_s));
    EXPECT_EQ(backend.lastRequest()->method, "DELETE");

    // A single field is set, and the body holds that key alone: untouched fields are omitted, not
    // sent as null.
    EditeurLigneQualificationInput confirmation;
    confirmation.confirmeeParUtilisateur = true;
    test::runTask(achats().qualifierLigne(u"a1"_s, u"l1"_s, confirmation));
    EXPECT_EQ(backend.lastRequest()->method, "PATCH");
    EXPECT_EQ(corpsDe(backend.lastRequest()), uR"({"confirmee_par_utilisateur":true})"_s);

    // Some fields get both a value and their clearing flag, to fix which one wins. Notes "lu" with
    // effacerNotes must be sent as null, and effacerDevise must override the amount "100".
    EditeurAchatModification m;
    m.numero = u"F-1"_s;
    m.dateFacture = QDate(2026, 1, 15);
    m.fournisseurId = u"f1"_s;
    m.effacerDateReception = true;
    m.dateLivraison = QDate(2026, 1, 10);
    m.notes = u"lu"_s;
    m.effacerNotes = true;
    m.montantHtDevise = u"100"_s;
    m.effacerDevise = true;
    m.ignorerDoublon = true;
    test::runTask(achats().modifier(u"a1"_s, m));
    const QJsonObject corps = backend.lastRequest()->jsonObject();
    EXPECT_EQ(backend.lastRequest()->method, "PATCH");
    EXPECT_EQ(corps.value("fournisseur_id"_L1), u"f1"_s);
    EXPECT_FALSE(corps.contains("achat_origine_id"_L1));
    // A missing key would read as undefined, for which isNull() is false, so this proves that an
    // explicit null was sent. The date left unset on the next line must instead be absent.
    EXPECT_TRUE(corps.value("date_reception"_L1).isNull());
    EXPECT_FALSE(corps.contains("date_fait_generateur"_L1));
    EXPECT_EQ(corps.value("date_livraison"_L1), u"2026-01-10"_s);
    // The three motive keys were never set on the modification and are still sent as null. The
    // last four show that effacerDevise clears the amount together with the rate, its date and its
    // source.
    for (const char* cle : {"motif_exoneration", "motif_assujettissement", "motif_exclusion", "notes",
                            "montant_ht_devise", "taux_change", "date_taux_change", "source_taux"}) {
        ASSERT_TRUE(corps.contains(QLatin1StringView(cle))) << cle;
        EXPECT_TRUE(corps.value(QLatin1StringView(cle)).isNull()) << cle;
    }
    EXPECT_EQ(corps.value("ignorer_doublon"_L1), true);
    EXPECT_EQ(corps.value("lignes_tva"_L1).toArray().size(), 0);
    // Read from the raw bytes because QJsonObject sorts its keys and loses the order sent. Index 1
    // means the number comes right after the opening brace.
    EXPECT_EQ(backend.lastRequest()->body.indexOf("\"numero\""), 1);

    // The routes of SetUp() all sit under the purchase a1, so this one needs its own. The figures
    // agree: 100 / 1.0858 is 92.10 once rounded to cents.
    backend.on(
        "POST", u"/admin/editeur/achats/convertir-devise"_s,
        StandInResponse::jsonText(R"({"montant":"100","devise":"USD","montant_eur":"92.10","taux":"1.0858",)"
                                  R"("date_taux":"2026-01-14","source":"BCE"})"));
    // The arguments run date, currency, amount, whereas the body runs amount, currency, date; the
    // date is sent as "date_exigibilite".
    const EditeurConversionDevise conversion =
        test::runTask(achats().convertirDevise(QDate(2026, 1, 15), u"USD"_s, u"100"_s));
    EXPECT_EQ(conversion.montantEur, u"92.10"_s);
    EXPECT_EQ(corpsDe(backend.lastRequest()),
              uR"({"montant":"100","devise":"USD","date_exigibilite":"2026-01-15"})"_s);

    backend.on("POST", u"/admin/editeur/achats/import-piece"_s, StandInResponse::jsonText(samples::kDetail));
    const EditeurPieceImportee importee =
        test::runTask(achats().importerPiece("%PDF-1.4", u"facture.pdf"_s, EditeurAchatType::avoir));
    EXPECT_EQ(importee.nomFichier, u"facture.pdf"_s);
    const auto parts = backend.lastRequest()->multipart();
    // Guards the indexing below. The file comes first and the type second, so swapping the parts
    // would fail the checks.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, u"fichier"_s);
    EXPECT_EQ(parts[0].fileName, u"facture.pdf"_s);
    EXPECT_EQ(parts[1].name, u"type"_s);
    EXPECT_EQ(parts[1].body, "AVOIR");
}

TEST_F(EditeurApiTest, DuplicateCheckBlankNumberSendsNothing) {
    // The answer claims a duplicate on purpose: a false result for the blank number can then only
    // have been produced without asking the server.
    backend.on("GET", u"/admin/editeur/achats/exists"_s,
               StandInResponse::jsonText(R"({"existe":true,"numero_normalise":"F1","achats":[]})"));
    const EditeurDoublonCle blanc{u"   "_s, EditeurAchatType::facture, std::nullopt, u"a1"_s};
    const EditeurAchatDoublon rien = valeurDe(editeurDoublonProvider(blanc));
    EXPECT_FALSE(rien.existe);
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/achats/exists"_s), 0);

    // Only the outer spaces are removed: " F 1 " is sent as "F 1", the inner space kept. The last
    // id of the key becomes "exclure_id", which names the purchase to leave out of the comparison.
    const EditeurDoublonCle cle{u" F 1 "_s, EditeurAchatType::facture, u"f1"_s, u"a1"_s};
    const EditeurAchatDoublon trouve = valeurDe(editeurDoublonProvider(cle));
    EXPECT_TRUE(trouve.existe);
    EXPECT_EQ(requeteDe(backend.lastRequest()), u"numero=F 1&type=FACTURE&fournisseur_id=f1&exclure_id=a1"_s);
}

TEST_F(EditeurApiTest, ReferentialMergesItsTwoReads) {
    // This answer carries a "motifs" list of its own, which must lose to the one from the second
    // route. The single reason expected below is the second route's, not "ECRASE".
    backend.on("GET", u"/admin/editeur/achats/categories-service"_s,
               StandInResponse::jsonText(R"({"categories":[{"valeur":"PAYOUT","libelle":"Reversements"}],)"
                                         R"("motifs":[{"valeur":"ECRASE"}]})"));
    backend.on(
        "GET", u"/admin/editeur/achats/motifs-exoneration"_s,
        StandInResponse::jsonText(R"({"motifs":[{"valeur":"OPERATIONS_PAIEMENT_VIREMENT",)"
                                  R"("base_juridique":"CGI_261C","libelle_juridique":"CGI, art. 261 C"}]})"));
    const EditeurReferentielQualification q = test::runTask(achats().referentielQualification());
    ASSERT_EQ(q.categoriesService.size(), 1);
    ASSERT_EQ(q.motifsExoneration.size(), 1);
    EXPECT_EQ(q.motifsExoneration[0].valeur, u"OPERATIONS_PAIEMENT_VIREMENT"_s);
    // The label is looked up by legal basis, through the reasons just read.
    EXPECT_EQ(q.libelleBaseJuridique(u"CGI_261C"_s), u"CGI, art. 261 C"_s);

    // Registering the route again replaces its answer. One refused read fails the whole merge, so
    // a caller never gets categories without their reasons.
    backend.on("GET", u"/admin/editeur/achats/motifs-exoneration"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"refusé"_s}}, 403));
    EXPECT_THROW(test::runTask(achats().referentielQualification()), ForbiddenException);
}

TEST_F(EditeurApiTest, AnIdNeverNamesAnotherResource) {
    // This route would answer successfully if the id climbed out of the purchases path, so the
    // count of 0 below has something to catch.
    backend.on("DELETE", u"/admin/editeur/fournisseurs/x"_s, StandInResponse::empty());
    // The deep link "/admin/editeur/achats/..%2Ffournisseurs%2Fx" hands the page this decoded id:
    // the one piece it names does not exist, and no supplier is touched.
    EXPECT_THROW(test::runTask(achats().supprimer(u"../fournisseurs/x"_s)), NotFoundException);
    // The raw target is compared because a decoded path would no longer show the difference: each
    // slash of the id must travel as %2F and stay inside one segment.
    EXPECT_EQ(backend.lastRequest()->target, "/api/admin/editeur/achats/..%2Ffournisseurs%2Fx");
    EXPECT_EQ(backend.count("DELETE", u"/admin/editeur/fournisseurs/x"_s), 0);

    // Forgets the deletion above, so that the final check for no request concerns only the ids of
    // this loop.
    backend.clearRequests();
    // Percent-encoding cannot help with these ids. An empty one leaves the path of the collection,
    // and dot segments are resolved away even when written %2E. They have to be refused before
    // anything is sent.
    for (const QString& id : {u""_s, u"."_s, u".."_s}) {
        // A try block rather than EXPECT_THROW, because the user's message is checked on the
        // caught exception. ADD_FAILURE() reports an id that went through.
        try {
            test::runTask(achats().supprimer(id));
            ADD_FAILURE() << "accepted " << id.toStdString();
        } catch (const NotFoundException& e) {
            EXPECT_EQ(messageErreurEditeur(e), u"Cet élément est introuvable."_s);
        }
        // The other two clients must refuse the same ids, not just the purchases one.
        EXPECT_THROW(test::runTask(periodes().lire(id)), NotFoundException);
        EXPECT_THROW(test::runTask(corrections().historique(id)), NotFoundException);
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(EditeurApiTest, ADroppedWriteIsNotSentAgain) {
    // The connection breaks during the answer, when the request has already reached the server.
    // The client cannot know whether the purchase was validated, so a repeat could apply the write
    // twice; the count must stay at 1.
    backend.on("POST", u"/admin/editeur/achats/a1/valider"_s, StandInResponse::dropMidAnswer());
    EXPECT_ANY_THROW(test::runTask(achats().valider(u"a1"_s, false)));
    EXPECT_EQ(backend.count("POST", u"/admin/editeur/achats/a1/valider"_s), 1);
}

TEST_F(EditeurApiTest, AnAnswerWithoutBodyFailsTheRead) {
    // Takes the place of the detail registered in SetUp(). An answer with no body has to surface
    // as a reading error, not as a purchase filled with defaults.
    backend.on("GET", u"/admin/editeur/achats/a1"_s, StandInResponse::empty());
    EXPECT_THROW(test::runTask(achats().lire(u"a1"_s)), JsonReadError);
}

TEST_F(EditeurApiTest, PeriodMovesAndCorrectionsSendTheirBodies) {
    backend.on("PATCH", u"/admin/editeur/periodes-tva/*"_s, StandInResponse::jsonText(samples::kPeriode));
    backend.on("POST", u"/admin/editeur/periodes-tva/*/*"_s, StandInResponse::jsonText(samples::kPeriode));
    // Confirming a due date goes one segment deeper than the other moves, so it has a route of its
    // own.
    backend.on("POST", u"/admin/editeur/periodes-tva/*/echeance/confirmer"_s,
               StandInResponse::jsonText(samples::kPeriode));
    backend.on("POST", u"/admin/editeur/periodes-tva"_s, StandInResponse::jsonText(samples::kPeriode, 201));

    // Here the default false is written out in the body, unlike the duplicate flag of a purchase,
    // which is left out when false.
    test::runTask(periodes().verrouiller(u"p1"_s));
    EXPECT_EQ(corpsDe(backend.lastRequest()), uR"({"confirmer_avertissements_critiques":false})"_s);
    // Three treatments of optional input in one call: blank notes are dropped, the unset refund is
    // omitted, and the reference " REF " is sent with its spaces.
    test::runTask(periodes().deposer(u"p1"_s, {.confirmerAvertissementsCritiques = true,
                                               .confirmerDepotHorsOrdre = true,
                                               .notes = u"  "_s,
                                               .referenceDepot = u" REF "_s,
                                               .remboursementDemande = std::nullopt}));
    EXPECT_EQ(
        corpsDe(backend.lastRequest()),
        uR"({"confirmer_avertissements_critiques":true,"confirmer_depot_hors_ordre":true,"reference_depot":" REF "})"_s);
    // The missing date and the blank text both disappear, which leaves the source as the only key.
    test::runTask(periodes().confirmerEcheance(u"p1"_s, std::nullopt, u"  "_s,
                                               EditeurDeadlineSource::confirmeeEspacePro));
    EXPECT_EQ(corpsDe(backend.lastRequest()), uR"({"source":"CONFIRMEE_ESPACE_PRO"})"_s);
    // Empty notes are sent as "" here, so the server can tell emptied notes from untouched ones;
    // the two unset values are omitted.
    test::runTask(
        periodes().modifier(u"p1"_s, std::nullopt, std::nullopt, EditeurFrequenceTva::mensuelle, u""_s));
    EXPECT_EQ(corpsDe(backend.lastRequest()), uR"({"frequence":"MENSUELLE","notes":""})"_s);
    // When creating, blank notes are left out instead. The frequency leads the body although it is
    // the fourth argument.
    test::runTask(periodes().creer(QDate(2026, 4, 1), QDate(2026, 4, 30), std::nullopt,
                                   EditeurFrequenceTva::mensuelle, u"   "_s));
    EXPECT_EQ(corpsDe(backend.lastRequest()),
              uR"({"frequence":"MENSUELLE","date_debut":"2026-04-01","date_fin":"2026-04-30"})"_s);

    // The answer gives the status but neither the motive nor the date of the acknowledgement, so
    // estAcquittee() has to hold without them.
    backend.on(
        "POST", u"/admin/editeur/achats/a1/corrections/c1/acquitter"_s,
        StandInResponse::jsonText(R"({"id":"c1","achat_id":"a1","famille":"TRANSCRIPTION","version_avant":1,)"
                                  R"("version_apres":2,"motif":"m","corrige_le":"2026-03-02T10:00:00Z",)"
                                  R"("statut_traitement":"ACQUITTEE"})"));
    // The client trims the motive itself, so a caller that passes the raw text of a field still
    // sends "déclaré à part".
    const EditeurCorrection acquittee =
        test::runTask(corrections().acquitter(u"a1"_s, u"c1"_s, u"  déclaré à part  "_s));
    EXPECT_TRUE(acquittee.estAcquittee());
    EXPECT_EQ(corpsDe(backend.lastRequest()), uR"({"motif":"déclaré à part"})"_s);

    // Two keys that differ only by page share one figures read.
    backend.on("GET", u"/admin/editeur/achats"_s, StandInResponse::jsonText(R"({"items":[],"total":0})"));
    const EditeurAchatsFiltre filtre = EditeurAchatsFiltre::pour(EditeurAchatType::facture);
    // The value is ignored, as only the request matters. The figures are read from offset 0 with a
    // limit of 200, not with the 25 rows used for the list pages above.
    valeurDe(editeurAchatsPanoramaProvider(filtre.clePanorama()));
    EXPECT_EQ(requeteDe(backend.lastRequest()), u"types=FACTURE&offset=0&limit=200"_s);
}

}  // namespace
}  // namespace tavik::editeur
