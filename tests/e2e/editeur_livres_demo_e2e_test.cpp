// The publisher's books answered by the demo as its pages read them, signed in as the
// super-administrator: a correction of a line's treatment keeps the purchase lists readable, a
// mechanism forced by hand stays forced after saving, a piece's chargeability reads the same in the
// list and in its detail, and a regularisation opened on a period enters its CA3 on its own line.

#include "e2e/demo_app.h"
#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/widgets/editeur_ca3_vues.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSet>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

// Signs in, then waits until the location is neither empty, nor the auth route, nor a path
// starting with "/_", so a test never reads its providers from a half-finished sign-in.
// ASSERT_TRUE needs a void function and ends this helper alone.
void livresEditeurConnexion(DemoApp& demo) {
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        const QString l = demo.location();
        return !l.isEmpty() && l != RouteNames::auth && !l.startsWith(u"/_"_s);
    }));
}

// Reads invoices and credit notes together in one request of up to 200. The first test relies on
// that width when it compares this list's size with the total a narrower request reports.
QList<EditeurAchat> livresEditeurPieces(EditeurAchatsApi& achats) {
    return test::runTask(
               achats.lister({EditeurAchatType::facture, EditeurAchatType::avoir}, std::nullopt, 200))
        .items;
}

// Corrects one line on each of two validated pieces, then reads the piece and the lists again: the
// origin of the decision must follow the confirmation flag sent, not the mere fact that a
// correction was made.
TEST(EditeurLivresDemoE2e, ACorrectedTreatmentIsConfirmedOrLeftToTheEngineAndTheListsStillRead) {
    DemoApp demo;
    livresEditeurConnexion(demo);
    EditeurAchatsApi& achats = *demo.container().read(editeurAchatsApiProvider);
    EditeurCorrectionsApi& corrections = *demo.container().read(editeurCorrectionsApiProvider);
    QList<EditeurAchat> validees;
    for (const EditeurAchat& a : livresEditeurPieces(achats)) {
        // Exactly one VAT line is required, so that lignesTva.first() is surely the same line when
        // its id is sent and when the piece is read back.
        if (a.statutSaisie == EditeurStatutSaisie::validee && a.lignesTva.size() == 1) {
            validees.append(a);
        }
    }
    // One piece is needed per case, since the loop below indexes validees with the case's own
    // index.
    ASSERT_GE(validees.size(), 2);
    // changeLeMotif picks which text field the correction carries; attendue is the decision origin
    // expected after reading back.
    struct Cas {
        const char* nom;
        bool confirmee;
        bool changeLeMotif;
        EditeurOrigineDecision attendue;
    };
    // The first case sends confirmee_par_utilisateur true with base_juridique and expects
    // confirmeeUtilisateur; the second sends false with motif_exoneration_texte and expects
    // automatique. Both text fields are thus covered in two passes.
    const std::array<Cas, 2> cas{{
        {"corriger et confirmer", true, false, EditeurOrigineDecision::confirmeeUtilisateur},
        {"corriger sans confirmer", false, true, EditeurOrigineDecision::automatique},
    }};
    // Each case takes a piece of its own, so the second correction does not start from a line the
    // first one changed.
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].nom);
        const EditeurAchat& piece = validees[qsizetype(i)];
        // The line is named by its id inside the body, while the piece's id goes to corriger
        // separately. The key of the last entry is chosen by the case, its value stays the same.
        const Json corps = Json::object(
            {{"famille", Json("QUALIFICATION")},
             {"motif", Json("Traitement revu")},
             {"ligne_id", Json(piece.lignesTva.first().id)},
             {"confirmee_par_utilisateur", Json(cas[i].confirmee)},
             {cas[i].changeLeMotif ? "motif_exoneration_texte" : "base_juridique", Json("Texte revu")}});
        test::runTask(corrections.corriger(piece.id, corps));
        // The piece and every list that holds it still read.
        const EditeurAchatDetail detail = test::runTask(achats.lire(piece.id));
        EXPECT_EQ(detail.achat.lignesTva.first().origineDecision, cas[i].attendue);
        // The items read with 200 must be as many as the total announced by a request of 25, which
        // shows that no piece dropped out of the list after the correction. This holds while the
        // pieces number 200 at most.
        EXPECT_EQ(livresEditeurPieces(achats).size(),
                  test::runTask(
                      achats.lister({EditeurAchatType::facture, EditeurAchatType::avoir}, std::nullopt, 25))
                      .total);
    }
}

// Saves the same draft six times, with the proposed and then the forced mechanism for each of
// three suppliers, and checks after each save that the choice is kept and the proposal has not
// moved.
TEST(EditeurLivresDemoE2e, AMechanismForcedByHandStaysForcedOnceSaved) {
    DemoApp demo;
    livresEditeurConnexion(demo);
    EditeurAchatsApi& achats = *demo.container().read(editeurAchatsApiProvider);
    const QList<EditeurAchat> pieces = livresEditeurPieces(achats);
    // propose is what the supplier and the nature lead to; force is a different mechanism, so that
    // the two can be told apart after saving.
    struct Cas {
        const char* fournisseur;
        EditeurNatureAchat nature;
        EditeurMecanismeTva propose;
        EditeurMecanismeTva force;
    };
    const std::array<Cas, 3> cas{{
        {"efo-ovh", EditeurNatureAchat::services, EditeurMecanismeTva::achatFrance,
         EditeurMecanismeTva::autoliqServiceEtranger},
        {"efo-github", EditeurNatureAchat::services, EditeurMecanismeTva::autoliqServiceEtranger,
         EditeurMecanismeTva::horsChamp},
        {"efo-cyberport", EditeurNatureAchat::biens, EditeurMecanismeTva::aicBiens,
         EditeurMecanismeTva::achatFrance},
    }};
    // The iterator points into pieces, which therefore stays const and alive for the whole test.
    // Only a draft of type invoice will do; a credit note in draft is passed over.
    const auto brouillon = std::find_if(pieces.begin(), pieces.end(), [](const EditeurAchat& a) {
        return a.statutSaisie == EditeurStatutSaisie::brouillon && a.type == EditeurAchatType::facture;
    });
    // Checked before the loop, which dereferences the iterator.
    ASSERT_NE(brouillon, pieces.end());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fournisseur);
        // The number, date and amounts are copied from the draft as first read, so from one save
        // to the next only the supplier, the nature and the mechanism vary.
        EditeurAchatModification m;
        m.numero = brouillon->numero;
        m.fournisseurId = QString::fromLatin1(c.fournisseur);
        m.dateFacture = brouillon->dateFacture;
        m.montantHtEur = brouillon->montantHtEur;
        m.montantTvaEur = brouillon->montantTvaEur;
        m.montantTtcEur = brouillon->montantTtcEur;
        m.nature = c.nature;
        // The order gives a baseline first. For efo-ovh, achatFrance is saved and proposed alike;
        // then autoliqServiceEtranger is saved while mecanismePropose must still be achatFrance.
        for (const EditeurMecanismeTva mecanisme : {c.propose, c.force}) {
            m.mecanisme = mecanisme;
            const EditeurAchatDetail sauve = test::runTask(achats.modifier(brouillon->id, m));
            EXPECT_EQ(sauve.achat.mecanisme, mecanisme);
            // The proposal is the supplier's record's, whatever was saved: forced reads as forced.
            EXPECT_EQ(sauve.mecanismePropose, c.propose);
            EXPECT_EQ(test::runTask(achats.lire(brouillon->id)).mecanismePropose, c.propose);
        }
    }
}

// Reads each listed piece again through its detail and compares the two answers, first on whether
// a date exists, then on the date itself.
TEST(EditeurLivresDemoE2e, EveryPiecesChargeabilityReadsTheSameInTheListAndItsDetail) {
    DemoApp demo;
    livresEditeurConnexion(demo);
    EditeurAchatsApi& achats = *demo.container().read(editeurAchatsApiProvider);
    // Counts the pieces without a chargeability date, so that the end of the test can tell the
    // branch without a date was really taken.
    int sansDate = 0;
    for (const EditeurAchat& a : livresEditeurPieces(achats)) {
        SCOPED_TRACE(a.numero.toStdString());
        const EditeurAchatDetail detail = test::runTask(achats.lire(a.id));
        // Presence is compared before the value: once both sides agree, the branch below can
        // compare the dates knowing that the list has one too.
        ASSERT_EQ(detail.exigibilite.has_value(), a.dateExigibilite.has_value())
            << "the list says " << (a.dateExigibilite ? "exigible" : "non exigible");
        if (detail.exigibilite) {
            EXPECT_EQ(detail.exigibilite->dateExigibilite, a.dateExigibilite);
            // The rule is shown as the server names it: in words, not a code.
            EXPECT_TRUE(detail.exigibilite->regleAppliquee == u"À l’encaissement"_s ||
                        detail.exigibilite->regleAppliquee == u"Au fait générateur"_s)
                << detail.exigibilite->regleAppliquee.toStdString();
        } else {
            ++sansDate;
        }
    }
    // With no undated piece in the data, the loop would pass without ever checking that the list
    // and the detail agree on an absent date.
    EXPECT_GT(sansDate, 0);
}

// Opens six regularisations one after the other on the December period and reads its CA3 after
// each, checking the change in the totals, the line reached and the contributor named there.
TEST(EditeurLivresDemoE2e, ARegularisationOpenedOnAPeriodEntersItsReturnOnItsOwnLine) {
    DemoApp demo;
    livresEditeurConnexion(demo);
    EditeurPeriodesApi& periodes = *demo.container().read(editeurPeriodesApiProvider);
    EditeurRegularisationsApi& regularisations = *demo.container().read(editeurRegularisationsApiProvider);
    const QString decembre = u"ept-2026-12"_s;
    // mecanisme is set only for the autoliquidationOmise cases; ligne is the code looked up in the
    // return and libelle the label expected on it.
    struct Cas {
        const char* nom;
        EditeurTypeRegularisation type;
        std::optional<EditeurMecanismeTva> mecanisme;
        QString ligne;
        QString libelle;
        qint64 brut;        // what it adds to the VAT due, in cents
        qint64 deductible;  // what it adds to the VAT deducted
    };
    // Every case is worth 12.00, that is 1200 cents. The omitted deduction raises only the VAT
    // deducted, the shortfall only the VAT due, and an omitted reverse charge raises both by 1200,
    // so its net effect is nil.
    const QList<Cas> cas{
        {"forgotten deductible VAT", EditeurTypeRegularisation::omissionTvaDeductible, std::nullopt, u"21"_s,
         u"Autre TVA à déduire"_s, 0, 1200},
        {"VAT due short", EditeurTypeRegularisation::insuffisanceTvaDue, std::nullopt, u"5B"_s,
         u"Sommes à ajouter"_s, 1200, 0},
        {"forgotten service of a supplier abroad", EditeurTypeRegularisation::autoliquidationOmise,
         EditeurMecanismeTva::autoliqServiceEtranger, u"A3"_s,
         u"Prestations de services d’un assujetti non établi en France (article 283-2 du CGI)"_s, 1200, 1200},
        {"forgotten import", EditeurTypeRegularisation::autoliquidationOmise,
         EditeurMecanismeTva::importBiens, u"A4"_s, u"Importations autoliquidées"_s, 1200, 1200},
        {"forgotten intra-community acquisition", EditeurTypeRegularisation::autoliquidationOmise,
         EditeurMecanismeTva::aicBiens, u"B2"_s, u"Acquisitions intracommunautaires"_s, 1200, 1200},
        {"forgotten service of article 259 A", EditeurTypeRegularisation::autoliquidationOmise,
         EditeurMecanismeTva::autoliqService259a, u"B4"_s,
         u"Prestations de services autoliquidées (article 259 A du CGI)"_s, 1200, 1200},
    };
    // Amounts arrive as text and are compared in whole cents. Rounding matters: "0.29" times 100
    // falls just under 29 in floating point, and truncation would give 28.
    const auto centimes = [](const QString& montant) { return qRound64(montant.toDouble() * 100); };
    // The baseline is read before anything is opened, so regularisations already in the demo data
    // do not disturb the differences.
    EditeurCa3 avant = test::runTask(periodes.ca3(decembre));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EditeurRegularisationDemande d;
        d.type = c.type;
        d.montant = u"12.00"_s;
        // The catch-up period is the December return being read; the period of origin is
        // September, when the error is said to have occurred.
        d.periodeRattrapageId = decembre;
        d.periodeOrigineId = u"ept-2026-09"_s;
        // The nature of the error is sent for every type except the omitted deduction.
        if (c.type != EditeurTypeRegularisation::omissionTvaDeductible) {
            d.natureErreur = u"Pièce oubliée"_s;
        }
        // A reverse charge also describes the original operation: 60.00 at 20 % gives 12.00, which
        // agrees with the montant set above.
        if (c.mecanisme) {
            d.mecanismeOrigine = c.mecanisme;
            d.baseHtOrigine = u"60.00"_s;
            d.tauxOrigine = u"20"_s;
        }
        const EditeurRegularisation ouverte = test::runTask(regularisations.creer(d));
        const EditeurCa3 apres = test::runTask(periodes.ca3(decembre));
        EXPECT_EQ(apres.nbRegularisations, avant.nbRegularisations + 1);
        EXPECT_EQ(centimes(apres.totalBrut) - centimes(avant.totalBrut), c.brut);
        EXPECT_EQ(centimes(apres.totalDeductible) - centimes(avant.totalDeductible), c.deductible);
        // The line is searched by its code, not by position, so the order of the lines in the
        // return does not matter.
        const auto ligne = std::find_if(apres.lignes.begin(), apres.lignes.end(),
                                        [&](const EditeurLigneCa3& l) { return l.codeDgfip == c.ligne; });
        ASSERT_NE(ligne, apres.lignes.end());
        EXPECT_EQ(ligne->libelle, c.libelle);
        // Matching the id just returned by creer proves that this very regularisation feeds the
        // line, where a matching nature alone could come from an earlier one.
        EXPECT_TRUE(std::any_of(ligne->contributeurs.begin(), ligne->contributeurs.end(),
                                [&](const EditeurContributeurCa3& k) {
                                    return k.id == ouverte.id && k.nature == u"REGULARISATION"_s;
                                }));
        // The return just read becomes the next baseline, so each difference measures a single
        // regularisation and not the running sum.
        avant = apres;
    }
    // Each line of the operations whose VAT the buyer owes has a label of its own.
    QSet<QString> libelles;
    for (const EditeurLigneCa3& l : avant.lignes) {
        if (QStringList{u"A3"_s, u"A4"_s, u"B2"_s, u"B4"_s}.contains(l.codeDgfip)) {
            libelles.insert(l.libelle);
        }
    }
    // A set keeps one copy of equal labels: if two of the four lines shared theirs, the size would
    // be 3.
    EXPECT_EQ(libelles.size(), 4);

    // The return page counts them among the elements examined and lists each line.
    launch(&demo.app(), demo.container()
                            .read(appRouterProvider)
                            ->router()
                            .go(RouteNames::adminEditeurTvaCa3PourPeriode(decembre)));
    // avant now holds the last return read, so the number expected on the page includes the
    // regularisations already there as well as the six opened here.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"%1 régularisation(s)"_s.arg(avant.nbRegularisations),
                                  test::TextMatch::Contains))
        << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
    // The wait below runs the event loop, during which the page may rebuild its table; QPointer
    // turns null if the widget is destroyed.
    const QPointer tableau = demo.app().findChild<EditeurCa3Tableau*>();
    ASSERT_NE(tableau, nullptr);
    ASSERT_TRUE(test::waitForText(tableau, u"Importations autoliquidées"_s));
    test::saveSnapshot(tableau, u"e2e_editeur_ca3_regularisations"_s);
}

}  // namespace
}  // namespace tavik::e2e
