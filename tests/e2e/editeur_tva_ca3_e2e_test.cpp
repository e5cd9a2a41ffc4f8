// The publisher's VAT return page against the demo back-end, signed in as its super-
// administrator: November chosen, its deadline confirmed, the return prepared, a line's pieces
// and one piece opened, the return filed out of order knowingly while October waits, then the
// history of returns.

#include "e2e/demo_app.h"
#include "features/admin/editeur/pages/editeur_tva_ca3_page.h"
#include "features/admin/editeur/widgets/editeur_ca3_ligne_peinte.h"
#include "features/admin/editeur/widgets/editeur_depot_sheet.h"
#include "features/admin/editeur/widgets/editeur_echeance.h"
#include "features/admin/editeur/widgets/editeur_periode_selecteur.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// Makes one pass over the sidebar without waiting. Callers poll it through waitUntil until the
// entry is there. The true returned right after the click ends that polling, so the entry is
// clicked once.
bool tvaCa3Ouvrir(DemoApp& demo) {
    for (auto* e : demo.app().findChildren<admin::AdminSidebarEntry*>()) {
        if (e->def().label == u"TVA \u2014 CA3"_s && e->isVisible()) {
            test::click(e);
            return true;
        }
    }
    return false;
}

// Waits for a button that can take a click, then hands back what the last lookup found. The wait's
// own result is dropped, so callers assert on the pointer: null means that lookup found no button
// of this name.
QPushButton* tvaCa3Bouton(DemoApp& demo, const QString& nom) {
    QPushButton* trouve = nullptr;
    (void)test::waitUntil([&] {
        // Looked up again on each poll, so a button that appears or is replaced while the page
        // loads is still found.
        trouve = test::findByName<QPushButton>(&demo.app(), nom);
        return trouve && trouve->isVisible() && trouve->isEnabled();
    });
    return trouve;
}

// Picks November in the period selector and waits for its return.
void choisirNovembre(DemoApp& demo) {
    auto* selecteur =
        test::findByName<editeur::EditeurPeriodeSelecteur>(&demo.app(), u"editeurPeriodeSelecteur"_s);
    // A failed ASSERT returns from this function only, not from the test that called it. Callers
    // therefore check HasFatalFailure before going on.
    ASSERT_NE(selecteur, nullptr);
    test::click(selecteur);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Choisir une période"_s));
    // A QPointer turns null if the row is destroyed while events run between finding it and
    // clicking it.
    QPointer<QWidget> novembre;
    ASSERT_TRUE(test::waitUntil([&] {
        for (auto* l : demo.app().findChildren<editeur::EditeurPeriodeLigne*>()) {
            if (test::findByText(l, u"Novembre 2026"_s) && l->isVisible()) {
                novembre = l;
            }
        }
        return novembre != nullptr;
    }));
    // The list scrolls: the row is brought into view before the tap.
    for (QWidget* w = novembre->parentWidget(); w; w = w->parentWidget()) {
        // Climbs from the row to its nearest enclosing scroll area and stops there, so outer
        // scroll areas are left where they are.
        if (auto* defilement = qobject_cast<QScrollArea*>(w)) {
            defilement->ensureWidgetVisible(novembre);
            break;
        }
    }
    // The click waits until movement has ended, so that it lands on the row at its final position.
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::click(novembre);
    // Checks the period the page has resolved, by its id, rather than a text, since "Novembre
    // 2026" is also written in the selector's list. The page and its period are each tested before
    // being read, as either may still be absent during the polling.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* page = demo.app().findChild<editeur::EditeurTvaCa3Page*>();
        return page && page->periodeResolue() && page->periodeResolue()->id == u"ept-2026-11"_s;
    }));
}

// The steps share one DemoApp and build on each other: the return is prepared before it is filed,
// and the last checks on lateness count on November having been filed while October was not.
TEST(EditeurTvaCa3E2e, ConfirmPrepareOpenPiecesFileOutOfOrderThenHistory) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    ASSERT_TRUE(demo.reach(u"/admin/dashboard"_s));
    ASSERT_TRUE(test::waitUntil([&] { return tvaCa3Ouvrir(demo); }));
    ASSERT_TRUE(demo.reach(RouteNames::adminEditeurTvaCa3));
    // The first period not frozen: October, prepared, with its late piece and its correction.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Octobre 2026"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Cycle de vie de la déclaration"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(),
                                  u"pièces sont arrivées après la préparation de leur déclaration"_s,
                                  test::TextMatch::Contains));
    // Its deadline has passed: the return says so among its points to check.
    ASSERT_TRUE(test::waitForText(
        &demo.app(), u"Déclaration non déposée après son échéance : Octobre 2026 (échéance du 24/11/2026"_s,
        test::TextMatch::Contains));
    // Both returns past their deadline are said at the top of the page, whichever is chosen.
    QPointer<QWidget> retard;
    // Found by name first, so that the texts below are searched inside this notice and cannot be
    // satisfied by the same words elsewhere on the page.
    ASSERT_TRUE(test::waitUntil([&] {
        retard = test::findByName<QWidget>(&demo.app(), u"editeurTvaDepotEnRetard"_s);
        return retard && retard->isVisible();
    }));
    EXPECT_NE(test::findByText(retard, u"CA3 non déposées après leur échéance"_s), nullptr);
    // The expected text stops at "dépassée de ", which leaves the length of the delay unchecked.
    EXPECT_NE(test::findByText(retard, u"Les CA3 de Octobre 2026 (échéance du 24/11/2026, dépassée de "_s,
                               test::TextMatch::Contains),
              nullptr);
    EXPECT_NE(test::findByText(retard, u"Novembre 2026 (échéance du 24/12/2026, dépassée de "_s,
                               test::TextMatch::Contains),
              nullptr);
    demo.snapshotAtBothWidths(u"e2e_editeur_tva_ca3_octobre"_s);

    // November.
    choisirNovembre(demo);
    // Without this return the test would carry on with the wrong period after a failure inside
    // choisirNovembre.
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    // November's passed too, after October's.
    ASSERT_TRUE(test::waitForText(
        &demo.app(),
        u"Déclarations non déposées après leur échéance : Octobre 2026 (échéance du 24/11/2026"_s,
        test::TextMatch::Contains));

    // The deadline, confirmed as proposed.
    QPushButton* confirmer = tvaCa3Bouton(demo, u"editeurEcheanceConfirmer"_s);
    ASSERT_NE(confirmer, nullptr);
    test::click(confirmer);
    ASSERT_TRUE(
        test::waitUntil([&] { return demo.app().findChild<editeur::EditeurEcheanceSheet*>() != nullptr; }));
    // Held in a QPointer because the next wait runs events, during which the sheet could be
    // destroyed. The assertion after that wait reads this pointer before the footer is used.
    const QPointer echeance = demo.app().findChild<editeur::EditeurEcheanceSheet*>();
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(echeance) << "echeance went while the events ran";
    test::click(echeance->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Échéance confirmée"_s));

    // Prepared.
    QPushButton* preparer = tvaCa3Bouton(demo, u"editeurTvaPreparer"_s);
    ASSERT_NE(preparer, nullptr);
    test::click(preparer);
    ASSERT_TRUE(demo.waitForToast(u"Déclaration préparée"_s));
    // The filing button serves here as the sign that the prepared return is on screen. Its pointer
    // is not kept: the test leaves the page before filing and looks the button up again.
    ASSERT_NE(tvaCa3Bouton(demo, u"editeurTvaDeposer"_s), nullptr);

    // A line's pieces, then one piece.
    QPointer<QWidget> ligne;
    // Takes the first visible line in findChildren order, which follows the object tree and not
    // the position on screen. The pointing-hand cursor tells a line that can be opened from one
    // that cannot.
    ASSERT_TRUE(test::waitUntil([&] {
        for (auto* l : demo.app().findChildren<QWidget*>(u"editeurCa3Ligne"_s)) {
            if (l->isVisible() && l->cursor().shape() == Qt::PointingHandCursor) {
                ligne = l;
                return true;
            }
        }
        return false;
    }));
    test::click(ligne);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"contribuent à cette ligne"_s, test::TextMatch::Contains));
    QPointer<QWidget> piece;
    ASSERT_TRUE(test::waitUntil([&] {
        piece = test::findByName<QWidget>(&demo.app(), u"editeurPieceAchat"_s);
        return piece && piece->isVisible();
    }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::click(piece);
    // Only the start of the path is compared, because the piece opened depends on which line was
    // found first.
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/admin/editeur/achats/eac-"_s); }))
        << demo.location().toStdString();
    // Goes back from the piece to the return, where the filing button is. The task that pop gives
    // is run before the location is checked.
    auto retour = demo.container().read(appRouterProvider)->router().pop();
    test::runTask(std::move(retour));
    ASSERT_TRUE(demo.reach(RouteNames::adminEditeurTvaCa3));

    // Filed out of order, knowingly: October is still only prepared.
    QPushButton* deposer = tvaCa3Bouton(demo, u"editeurTvaDeposer"_s);
    ASSERT_NE(deposer, nullptr);
    test::click(deposer);
    ASSERT_TRUE(
        test::waitUntil([&] { return demo.app().findChild<editeur::EditeurDepotSheet*>() != nullptr; }));
    const QPointer depot = demo.app().findChild<editeur::EditeurDepotSheet*>();
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(test::waitForText(depot, u"• Octobre 2026"_s, test::TextMatch::Contains));
    // The sheet can have no out-of-order box, so its presence is asserted before it is clicked.
    ASSERT_NE(depot->caseHorsOrdre(), nullptr);
    test::click(depot->casePrincipale());
    // Each click runs events that could destroy the sheet, hence the pointer is tested again
    // before its next use.
    ASSERT_TRUE(depot) << "depot went while the events ran";
    test::click(depot->caseHorsOrdre());
    ASSERT_TRUE(depot) << "depot went while the events ran";
    // Checked once both boxes are ticked, so a button still disabled fails here rather than as a
    // missing toast later.
    ASSERT_TRUE(depot->footer()->primaryButton()->isEnabled());
    test::click(depot->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Déclaration déposée"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Déclaration déposée — lecture de la version figée"_s));
    // October alone is still late.
    ASSERT_TRUE(test::waitUntil([&] {
        // The notice was already visible before the filing, so visibility alone would prove
        // nothing. The wording does: "Les CA3 de" for two late returns becomes "La CA3 de" once
        // October is the only one left.
        retard = test::findByName<QWidget>(&demo.app(), u"editeurTvaDepotEnRetard"_s);
        return retard && retard->isVisible() &&
               test::findByText(retard, u"La CA3 de Octobre 2026 (échéance du 24/11/2026"_s,
                                test::TextMatch::Contains);
    }));

    // The history of returns.
    QPushButton* historique = tvaCa3Bouton(demo, u"editeurTvaHistorique"_s);
    ASSERT_NE(historique, nullptr);
    test::click(historique);
    ASSERT_TRUE(demo.reach(RouteNames::adminEditeurCoffre)) << demo.location().toStdString();
    // Where its documents are kept, October's card says its return is late, and no other's does.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Dépôt en retard"_s));
    // The wait above proves there is at least one such mention; this count rules out a second.
    EXPECT_EQ(test::findAllByText(&demo.app(), u"Dépôt en retard"_s).size(), 1);
    demo.snapshotAtBothWidths(u"e2e_editeur_coffre_depot_en_retard"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
}

// November's return as the form prints it: frame A's bases, the reverse-charged VAT at its rate
// among the gross VAT lines with their total, no line 17 without an intra-community acquisition,
// and the deductible VAT under the form's own label for each line, then its total.
TEST(EditeurTvaCa3E2e, NovembersLinesReadAsTheFormPrintsThem) {
    // Starts its own DemoApp and signs in again, so it does not rely on what the test above did.
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    ASSERT_TRUE(demo.reach(u"/admin/dashboard"_s));
    ASSERT_TRUE(test::waitUntil([&] { return tvaCa3Ouvrir(demo); }));
    ASSERT_TRUE(demo.reach(RouteNames::adminEditeurTvaCa3));
    // Lets the page settle on its opening period before another one is chosen.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Octobre 2026"_s));
    choisirNovembre(demo);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Reads the visible lines from top to bottom, each as its shown texts joined by " | ". It is a
    // lambda because it is called again on each poll and for the failure messages.
    const auto lignes = [&] {
        QList<QPair<int, QString>> vues;
        for (auto* l : demo.app().findChildren<editeur::EditeurCa3LignePeinte*>()) {
            if (l->isVisible()) {
                QString texte = l->property("shownTexts").toStringList().join(u" | "_s);
                // Narrow and ordinary no-break spaces become plain ones, so an amount such as "2
                // 066,82" matches the expected text whichever space separates its thousands.
                texte.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
                // The height is measured in the application's coordinates, which keeps lines with
                // different parents comparable. It comes first in the pair, so the sort goes by
                // position and uses the text only for equal heights.
                vues.append({l->mapTo(&demo.app(), QPoint()).y(), texte});
            }
        }
        std::sort(vues.begin(), vues.end());
        QStringList textes;
        for (const auto& [y, texte] : vues) {
            textes << texte;
        }
        return textes;
    };
    const QStringList attendues{
        u"A3 | A3 | Prestations de services d’un assujetti non établi en France (article 283-2 du CGI) | "
        u"2 066,82 | — | 2 pièces"_s,
        u"B4 | B4 | Prestations de services autoliquidées (article 259 A du CGI) | 359,97 | — | 1 pièce"_s,
        u"08 | 08 | Taux normal 20 % | 2 066,82 | 413,36 | 2 pièces"_s,
        u"14 | 14 | Opérations imposables à un taux particulier | 359,97 | 8,24 | 1 pièce"_s,
        u"5B | 5B | Sommes à ajouter | — | 120,00 | 1 pièce"_s,
        u"16 | 16 | Total de la TVA brute due | — | 541,60"_s,
        u"19 | 19 | Biens constituant des immobilisations | — | 179,80 | 1 pièce"_s,
        u"20 | 20 | Autres biens et services | — | 504,10 | 4 pièces"_s,
        u"21 | 21 | Autre TVA à déduire | — | 64,20 | 1 pièce"_s,
        u"23 | 23 | Total TVA déductible | — | 748,10"_s,
    };
    // Waits on the number of lines only. The texts are compared once afterwards, so a wrong label
    // or amount is reported with the full list instead of as a timeout.
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == attendues.size(); }))
        << lignes().join(u"\n"_s).toStdString();
    EXPECT_EQ(lignes(), attendues) << lignes().join(u"\n"_s).toStdString();
    // The lines in view, as a person scrolls down to them.
    QWidget* premiere = nullptr;
    // Searches for the smallest height, since findChildren does not return the lines in screen
    // order.
    for (auto* l : demo.app().findChildren<editeur::EditeurCa3LignePeinte*>()) {
        if (l->isVisible() &&
            (!premiere || l->mapTo(&demo.app(), QPoint()).y() < premiere->mapTo(&demo.app(), QPoint()).y())) {
            premiere = l;
        }
    }
    ASSERT_NE(premiere, nullptr);
    test::scrollIntoView(premiere);
    demo.snapshotAtBothWidths(u"e2e_editeur_tva_ca3_novembre_lignes"_s);
}

}  // namespace
}  // namespace tavik::e2e
