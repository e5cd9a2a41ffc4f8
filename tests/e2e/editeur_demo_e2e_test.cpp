// The publisher's books in the demo, signed in as its super-administrator: every answer of the
// books' area decodes through the application's own clients, a draft piece is qualified, saved,
// validated and paid, a filed period's correction is acknowledged, and the publisher's other
// accounts are refused.

#include "e2e/demo_app.h"
#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_montants.h"
#include "router/route_names.h"
#include "support/async_test.h"

#include "core/api/app_exception.h"

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

TEST(EditeurDemoE2e, EveryAnswerOfTheBooksDecodesForTheSuperAdministrator) {
    DemoApp demo;
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    // Signed in once the sign-in page gave way, wherever the session lands.
    ASSERT_TRUE(test::waitUntil([&] {
        const QString l = demo.location();
        return !l.isEmpty() && l != RouteNames::auth && !l.startsWith(u"/_"_s);
    }));
    // The three clients belong to the demo's container and are the ones the application uses, so a
    // decoding error in any answer below would surface as an exception and fail the test.
    EditeurAchatsApi& achats = *demo.container().read(editeurAchatsApiProvider);
    EditeurPeriodesApi& periodes = *demo.container().read(editeurPeriodesApiProvider);
    EditeurCorrectionsApi& corrections = *demo.container().read(editeurCorrectionsApiProvider);

    // Every piece, listed by pages of 25 and read one by one with its justificatif.
    const EditeurAchatListe premiere =
        test::runTask(achats.lister({EditeurAchatType::facture, EditeurAchatType::avoir}, std::nullopt, 25));
    ASSERT_GE(premiere.total, 20);
    QList<EditeurAchat> toutes = premiere.items;
    EditeurAchatsListeOptions suite;
    // The second page starts where the first one ends: with a total of 30, the first call gives 25
    // pieces and this one the 5 left.
    suite.offset = 25;
    toutes += test::runTask(achats.lister({EditeurAchatType::facture, EditeurAchatType::avoir}, std::nullopt,
                                          25, suite))
                  .items;
    // Two pages must make up the announced total exactly, which holds up to 50 pieces. A seed that
    // grows beyond that needs a third call here.
    ASSERT_EQ(toutes.size(), premiere.total);
    // Sets keep one copy of each value, so their sizes below count the distinct mechanisms and
    // payment states met over all the pieces.
    QSet<EditeurMecanismeTva> mecanismes;
    QSet<EditeurStatutPaiement> paiements;
    bool enDevise = false;
    bool avoir = false;
    bool doublon = false;
    for (const EditeurAchat& a : toutes) {
        mecanismes.insert(a.mecanisme);
        paiements.insert(a.statutPaiement);
        enDevise = enDevise || a.estEnDevise();
        avoir = avoir || a.type == EditeurAchatType::avoir;
        const EditeurAchatDetail detail = test::runTask(achats.lire(a.id));
        // The list and the detail are two answers about the same piece and must decode to equal
        // values.
        EXPECT_EQ(detail.achat, a);
        doublon = doublon || (detail.doublon && detail.doublon->existe);
        // Only a piece with a storage key has a file to read, so the others are skipped.
        if (a.pieceStorageKey) {
            EXPECT_TRUE(test::runTask(achats.lirePiece(a.id)).fichierBase64);
        }
    }
    EXPECT_EQ(mecanismes.size(), 7);  // the six known ones and one this version does not know
    EXPECT_TRUE(mecanismes.contains(EditeurMecanismeTva::inconnu));
    EXPECT_EQ(paiements.size(), 3);
    // The seed has to contain at least one piece in a foreign currency, one credit note and one
    // duplicate, or the loop above would have proved nothing about them.
    EXPECT_TRUE(enDevise && avoir && doublon);

    // Filters, the figures read and its exact sums.
    EditeurAchatsListeOptions brouillons;
    brouillons.statutSaisie = EditeurStatutSaisie::brouillon;
    // The spaces around the word are deliberate: the search has to ignore them and still find the
    // single draft that matches.
    brouillons.q = u"  stripe "_s;
    const EditeurAchatListe trouves =
        test::runTask(achats.lister({EditeurAchatType::facture}, std::nullopt, 25, brouillons));
    ASSERT_EQ(trouves.total, 1);
    // A limit of 200 brings the invoices in one page, so the sum below needs no second call.
    const EditeurAchatListe panorama =
        test::runTask(achats.lister({EditeurAchatType::facture}, std::nullopt, 200));
    QList<MontantTexte> ttc;
    for (const EditeurAchat& a : panorama.items) {
        ttc.append(a.montantTtcEur);
    }
    // Amounts are decimal texts, added and compared by the montant helpers and not as
    // floating-point numbers. The expected 1 stands for a first amount greater than the second,
    // here a total above zero.
    EXPECT_EQ(comparerMontants(sommeMontants(ttc), u"0"_s), 1);

    // The referential served under its aliases, ECB conversions and the duplicate check.
    const EditeurReferentielQualification referentiel = test::runTask(achats.referentielQualification());
    EXPECT_GE(referentiel.categoriesService.size(), 5);
    EXPECT_EQ(referentiel.libelleBaseJuridique(u"CGI_261C_1_D"_s), u"CGI, art. 261 C, 1°, d"_s);
    const EditeurConversionDevise usd =
        test::runTask(achats.convertirDevise(QDate(2026, 10, 5), u"USD"_s, u"210.00"_s));
    EXPECT_EQ(usd.source, u"BCE"_s);
    // 5 October 2026 is a Monday, a day on which the ECB normally publishes its rates, so the rate
    // is dated the very day asked for.
    EXPECT_EQ(usd.dateTaux, QDate(2026, 10, 5));
    EXPECT_TRUE(test::runTask(achats.detecterDoublon(u"x"_s, u"efo-ovh"_s, u"FR-2026-11001"_s,
                                                     EditeurAchatType::facture))
                    .existe);

    // A draft with lines to decide: refused with their numbers, qualified, then validated past its duplicate.
    const EditeurAchat brouillon = *std::find_if(
        toutes.begin(), toutes.end(), [](const EditeurAchat& a) { return a.numero == u"FR 2026 11001"; });
    // The piece has two reasons to be refused, and the undecided lines come first: the duplicate
    // is reported only once they are settled. The numbers 1 and 2 are those of the lines to
    // confirm.
    try {
        test::runTask(achats.valider(brouillon.id, false));
        ADD_FAILURE() << "validated with lines to decide";
    } catch (const AppException& e) {
        EXPECT_EQ(lignesAConfirmerEditeur(e), (QList<int>{1, 2}));
    }
    EditeurLigneQualificationInput confirmation;
    confirmation.mecanisme = EditeurMecanismeTva::achatFrance;
    confirmation.confirmeeParUtilisateur = true;
    // The lines are walked on the copy read at the start. Qualifying changes them on the server,
    // but their ids stay usable for the following calls.
    for (const EditeurAchatLigneTva& l : brouillon.lignesTva) {
        test::runTask(achats.qualifierLigne(brouillon.id, l.id, confirmation));
    }
    // Still not forced. The lines are decided by now, so the only refusal left is the duplicate.
    try {
        test::runTask(achats.valider(brouillon.id, false));
        ADD_FAILURE() << "validated a duplicate without forcing";
    } catch (const AppException& e) {
        EXPECT_TRUE(estDoublonAchat(e));
    }
    // The last argument forces the validation past the duplicate that has just been reported.
    const EditeurAchatDetail validee = test::runTask(achats.valider(brouillon.id, true));
    EXPECT_EQ(validee.achat.statutSaisie, EditeurStatutSaisie::validee);
    // The payment takes the full amount including VAT of the validated piece, which is why the
    // remainder falls to exactly 0.00 and the state to paid. It follows the validation, whose
    // answer supplies the amount.
    const EditeurAchatDetail payee = test::runTask(
        achats.ajouterPaiement(brouillon.id, {QDate(2026, 11, 30), validee.achat.montantTtcEur,
                                              EditeurMoyenPaiement::virement, u"VIR-1"_s, u""_s}));
    EXPECT_EQ(payee.achat.statutPaiement, EditeurStatutPaiement::paye);
    EXPECT_EQ(payee.achat.resteAPayer(), u"0.00"_s);

    // Thirteen periods (a partial one first), their returns (live and sealed) and the corrections
    // awaiting a decision.
    const EditeurPeriodeTvaListe liste = test::runTask(periodes.lister());
    // The size is asserted before first() is called, which must not be done on an empty list.
    ASSERT_EQ(liste.periodes.size(), 13);
    EXPECT_TRUE(liste.periodes.first().estPartielle);
    for (const EditeurPeriodeTva& p : liste.periodes) {
        EXPECT_EQ(test::runTask(periodes.lire(p.id)), p);
        const EditeurCa3 ca3 = test::runTask(periodes.ca3(p.id));
        // A frozen period must serve its return from the sealed snapshot and any other one from a
        // live calculation, so the two flags have to agree for each period.
        EXPECT_EQ(ca3.vientDuSnapshot(), p.estFigee) << p.id.toStdString();
        const EditeurCorrectionsPeriode enAttente = test::runTask(corrections.correctionsPeriode(p.id));
        // The answer has to name the period it was asked for, even when no correction awaits
        // there.
        EXPECT_EQ(enAttente.periodeId, p.id);
    }
    // The late pieces of both kinds and the regularisations carried by November.
    const EditeurDocumentsTardifsListe tardifs = test::runTask(periodes.documentsTardifs());
    // The documents are reached by position below, so the count is fixed first: 0 is the forgotten
    // piece, 1 calls for a recalculation and 2 is the late credit note.
    ASSERT_EQ(tardifs.documents.size(), 3);
    EXPECT_TRUE(tardifs.documents[1].appelleRecalcul());
    // A credit note entered after its month was filed: regularised in an open period.
    EXPECT_TRUE(tardifs.documents[2].appelleRegularisation());
    EXPECT_FALSE(tardifs.documents[2].droitPerime());
    EditeurRegularisationsApi& regularisations = *demo.container().read(editeurRegularisationsApiProvider);
    const EditeurRegularisationListe rattrapages = test::runTask(regularisations.lister(u"ept-2026-11"_s));
    // Counted before the test creates its own regularisation on the same period, which would add
    // to the two of the seed.
    ASSERT_EQ(rattrapages.regularisations.size(), 2);
    EXPECT_TRUE(rattrapages.texteCorrespondancePeriode.has_value());
    // A forgotten piece caught up is no longer offered for a regularisation.
    const EditeurDocumentTardif oublie = tardifs.documents[0];
    ASSERT_TRUE(oublie.appelleRegularisation());
    // The starting point of the check that follows: the piece has no regularisation yet, so the id
    // found later can only come from the creation below.
    EXPECT_FALSE(oublie.regularisationExistanteId.has_value());
    EditeurRegularisationDemande rattrapage;
    rattrapage.type = EditeurTypeRegularisation::omissionTvaDeductible;
    // Amount, original period, piece and date are copied from the late document, so the request
    // describes that very omission. November is the period that carries it.
    rattrapage.montant = oublie.montantTva;
    rattrapage.periodeRattrapageId = u"ept-2026-11"_s;
    rattrapage.periodeOrigineId = oublie.periodeId;
    rattrapage.achatId = oublie.achatId;
    rattrapage.dateExigibiliteOrigine = oublie.dateExigibilite;
    const EditeurRegularisation ouverte = test::runTask(regularisations.creer(rattrapage));
    const EditeurDocumentsTardifsListe apres = test::runTask(periodes.documentsTardifs());
    // The piece stays in the list, still three documents long. What changes is that it now carries
    // the id of its regularisation.
    ASSERT_EQ(apres.documents.size(), 3);
    EXPECT_EQ(apres.documents[0].regularisationExistanteId, ouverte.id);
    // The neighbouring document must not be marked along with it.
    EXPECT_FALSE(apres.documents[1].regularisationExistanteId.has_value());
    const EditeurCorrectionsPeriode septembre =
        test::runTask(corrections.correctionsPeriode(u"ept-2026-09"_s));
    // One correction awaits in September. The test stops here otherwise, before the search below
    // is dereferenced.
    ASSERT_EQ(septembre.nbEnAttente, 1);
    const EditeurCorrection aDecider =
        *std::find_if(septembre.corrections.begin(), septembre.corrections.end(),
                      [](const EditeurCorrection& c) { return c.estEnAttente(); });
    // The correction moves an amount in at least one frozen period, which is what calls for a
    // decision on it.
    EXPECT_FALSE(aDecider.periodesFigeesAvecDelta().isEmpty());
    const EditeurHistoriquePiece historique = test::runTask(corrections.historique(aDecider.achatId));
    EXPECT_EQ(historique.nbEnAttente, 1);
    EXPECT_TRUE(historique.lignes[0].aEteCorrigee());
    // Acknowledged last, after the history was read with its one pending correction, since this
    // call takes it out of the waiting ones.
    const EditeurCorrection acquittee =
        test::runTask(corrections.acquitter(aDecider.achatId, aDecider.id, u" Régularisé hors Tavik. "_s));
    EXPECT_TRUE(acquittee.estAcquittee());
    // This is the former draft, validated and paid above. The body is written as raw JSON with the
    // field names of the API, and the family sent as text must come back decoded as its enum
    // value.
    const EditeurCorrectionResultat resultat =
        test::runTask(corrections.corriger(brouillon.id, Json::object({{"famille", "TRANSCRIPTION"},
                                                                       {"motif", "Date mal lue"},
                                                                       {"date_reception", "2026-11-26"}})));
    EXPECT_EQ(resultat.correction.famille, EditeurFamilleCorrection::transcription);

    // A period moves only where the server lets it.
    const EditeurPeriodeTva novembre = test::runTask(periodes.lire(u"ept-2026-11"_s));
    // Two separate answers: November may be prepared in principle, but not now, because its
    // deadline has not been confirmed yet.
    EXPECT_TRUE(novembre.peutPreparer());
    EXPECT_FALSE(novembre.peutPreparerMaintenant());
    // No new date is given, only the source of the confirmation, and that is enough to open the
    // preparation.
    const EditeurPeriodeTva confirmee = test::runTask(periodes.confirmerEcheance(
        novembre.id, std::nullopt, std::nullopt, EditeurDeadlineSource::confirmeeEspacePro));
    EXPECT_TRUE(confirmee.peutPreparerMaintenant());
    const EditeurPeriodeTva preparee = test::runTask(periodes.preparer(novembre.id, false));
    EXPECT_EQ(preparee.statut, EditeurStatutPeriodeTva::preparee);
    try {
        // November is prepared but October has not been filed. Returns are filed in order, so the
        // server refuses, and the helper recognises that refusal among the other errors.
        test::runTask(periodes.deposer(novembre.id, {}));
        ADD_FAILURE() << "filed before October";
    } catch (const AppException& e) {
        EXPECT_TRUE(estDepotHorsOrdre(e));
    }
}

TEST(EditeurDemoE2e, ThePublishersOtherAccountsAreRefused) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // This account does get into the staff area. The refusal below therefore concerns the books
    // and not the sign-in.
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    EditeurPeriodesApi& periodes = *demo.container().read(editeurPeriodesApiProvider);
    try {
        test::runTask(periodes.lister());
        ADD_FAILURE() << "an owner read the publisher's books";
    } catch (const ForbiddenException& e) {
        // The exception is turned into the sentence shown to the user, which says that the books
        // are kept for the director's account.
        EXPECT_EQ(messageErreurEditeur(e),
                  u"La gestion fiscale de Tavik est réservée au compte dirigeant."_s);
    }
}

}  // namespace
}  // namespace tavik::e2e
