// What follows a correction touching a filed return: without classification only the notices and
// the three actions; one filed period shows its delta, ways and threshold note (signed gaps, the
// ways' chips and sources); two show cards, and opening a regularisation asks for one first.

#include "features/admin/editeur/widgets/editeur_correction_suite_modal.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

// Opens the modal that follows a correction and checks what it shows and which choice it closes
// with. Small builders assemble a server result, from delta lines up to the classification, and
// each test changes the few fields it is about. The fixture's ouvrir starts the screen, shows the
// modal from a coroutine and returns once it is visible and still. The test then reads texts and
// chips, clicks a button, waits for ferme and compares choix.
EditeurDeltaLigneCa3 ligneDeltaSuite(const QString& code, const QString& deltaBase,
                                     const QString& deltaMontant) {
    EditeurDeltaLigneCa3 l;
    l.codeDgfip = code;
    l.numeroAffiche = u"20"_s;
    l.libelle = u"Autres biens et services"_s;
    // Bases and amounts are the same for every line, whatever gaps are passed in. A line given
    // -12.5 still goes from 20.00 to 32.50, which shows that the modal prints the gap it received
    // and does not subtract the amounts itself.
    l.baseDeclaree = u"100.00"_s;
    l.baseCorrigee = u"100.00"_s;
    l.deltaBase = deltaBase;
    l.montantDeclare = u"20.00"_s;
    l.montantCorrige = u"32.50"_s;
    l.deltaMontant = deltaMontant;
    return l;
}

EditeurDeltaRegularisation deltaSuite(const QString& periodeId, const QString& libelle) {
    EditeurDeltaRegularisation d;
    d.pieceId = u"a1"_s;
    d.periodeOrigine.id = periodeId;
    d.periodeOrigine.libelle = libelle;
    d.periodeOrigine.deposeeLe = QDate(2026, 10, 15);
    d.dateExigibiliteOrigine = QDate(2026, 9, 3);
    d.lignes = {ligneDeltaSuite(u"FR"_s, u"0"_s, u"12.5"_s), ligneDeltaSuite(u"DE"_s, u"0.00"_s, u"-12.5"_s),
                ligneDeltaSuite(u"ZZ"_s, u"0"_s, u"0"_s)};
    d.deltaTvaBrute = u"0"_s;
    d.deltaTvaDeductible = u"12.50"_s;
    d.deltaTvaNette = u"-12.50"_s;
    return d;
}

// The three values that vary decide the chip and the source text of a way. A reference can be
// absent, blank or filled, and cles is the fallback when it gives nothing to print.
EditeurVoieDoctrinale voieSuite(const QString& code, bool horsLogiciel, std::optional<QString> reference,
                                QStringList cles) {
    EditeurVoieDoctrinale v;
    v.code = code;
    v.libelle = u"Voie "_s + code;
    v.codeLigneCa3 = u"20"_s;
    v.typeRegularisation = EditeurTypeRegularisation::omissionTvaDeductible;
    v.horsLogiciel = horsLogiciel;
    v.referenceLegale = std::move(reference);
    v.clesReferences = std::move(cles);
    return v;
}

// The id goes into the message so that periods stay distinguishable. parPeriode is left for the
// test to fill, since the number of entries in it decides between the single layout and the cards.
EditeurClassificationDelta classificationSuite(const QString& periodeId, const QString& libelle,
                                               const QString& statut) {
    EditeurClassificationDelta k;
    k.typeErreur = u"COLLECTEE_OMISE_RECETTES"_s;
    k.statut = statut;
    k.libelle = u"Omission de recettes"_s;
    k.message = u"Message de "_s + periodeId;
    k.delta = deltaSuite(periodeId, libelle);
    k.snapshotAutonome = true;
    // The duties at stake, 12.5, are below the threshold of 1000, in line with the true flag and
    // the "sous le seuil" text expected on screen.
    k.informationSeuil =
        EditeurInformationSeuil{u"1000"_s, u"12.5"_s, true, u"Texte du seuil."_s, u"Art. 1727 CGI"_s};
    return k;
}

// The smallest result the modal accepts here: no notice and no classification. versionApres is
// what the history sentence prints, so 3 reads as "V3".
EditeurCorrectionResultat resultatSuite() {
    EditeurCorrectionResultat r;
    r.correction.id = u"c1"_s;
    r.correction.achatId = u"a1"_s;
    r.correction.versionAvant = 2;
    r.correction.versionApres = 3;
    r.correction.regularisationRequise = true;
    r.message = u"Correction enregistrée."_s;
    return r;
}

class EditeurCorrectionSuiteTest : public test::StaffScreenTest {
  protected:
    // Opens the modal in the window; `choix` gets what it closes with.
    void ouvrir(EditeurCorrectionResultat resultat) {
        start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        hote = place(new QWidget);
        // The modal is awaited inside a coroutine, so ouvrir can return while it is still open.
        // choix is written before ferme, hence a test that has seen ferme can read the final
        // choice.
        launch(hote, [this, resultat]() -> QCoro::Task<> {
            TavikModalOptions options;
            options.isScrollControlled = true;
            // Ownership of the modal passes to showTavikModal, so the fixture keeps no pointer
            // from here and finds the widget by its object name below.
            auto ouverture = showTavikModal<EditeurSuiteChoix>(
                hote, std::make_unique<EditeurCorrectionSuiteModal>(resultat), options);
            choix = co_await ouverture;
            ferme = true;
        });
        // The modal appears while events run, so the search is repeated until it exists and is
        // visible. The ASSERT macros need a function returning void, which is why ouvrir hands its
        // results back through members.
        ASSERT_TRUE(test::waitUntil([&] {
            modal = test::findByName<EditeurCorrectionSuiteModal>(w(), u"editeurCorrectionSuiteModal"_s);
            return modal && modal->isVisible();
        }));
        // Positions and texts are read after the opening animation, when the layout no longer
        // moves.
        ASSERT_TRUE(test::waitForAnimations(w()));
    }
    // The picture at both widths, then the window back at its size.
    void photographier(const QString& nom) {
        test::saveSnapshot(w(), nom + u"_1280"_s);
        w()->resize(390, 844);
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::saveSnapshot(w(), nom + u"_390"_s);
        // The checks and clicks that follow a picture rely on the wide layout that start set up.
        w()->resize(1280, 900);
        ASSERT_TRUE(test::waitForAnimations(w()));
    }
    // A chip counts when its label contains the text and nothing hides it inside the modal.
    // isVisibleTo looks no higher than the modal, so the state of the window around it does not
    // matter.
    bool puce(const QString& texte) {
        for (auto* p : modal->findChildren<admin::AdminStatusChip*>()) {
            if (p->label().contains(texte) && p->isVisibleTo(modal)) {
                return true;
            }
        }
        return false;
    }
    // False covers both a text that is absent and one that is present but hidden; tests that need
    // the widget not to exist look it up by name and expect nullptr.
    bool montre(const QString& texte) {
        auto* l = test::findByText(modal, texte, test::TextMatch::Contains);
        return l && l->isVisibleTo(modal);
    }

    QWidget* hote = nullptr;
    EditeurCorrectionSuiteModal* modal = nullptr;
    // An empty value means either "not closed yet" or "closed without a choice". ferme tells the
    // two apart.
    std::optional<EditeurSuiteChoix> choix;
    bool ferme = false;
};

TEST_F(EditeurCorrectionSuiteTest, WithoutClassificationOnlyTheNoticesAndTheActionsShow) {
    EditeurCorrectionResultat r = resultatSuite();
    // The critical notice is deliberately given second, to set up the order check below.
    r.avertissements = {{u"AUTRE"_s, u"Un point ordinaire."_s, u"AVERTISSEMENT"_s},
                        {u"EDITEUR_CORRECTION_PERIODE_DEPOSEE"_s, u"Période déposée."_s, u"CRITIQUE"_s}};
    ouvrir(r);
    EXPECT_TRUE(montre(u"Une déclaration déjà déposée est concernée"_s));
    EXPECT_TRUE(montre(u"La correction est enregistrée dans l’historique (V3). La pièce reste datée"_s));
    EXPECT_TRUE(montre(u"Ce que le serveur signale"_s));
    EXPECT_FALSE(montre(u"Ce que le serveur a classé"_s));
    // The delta and ways sections must not be built at all, which is stricter than being hidden.
    EXPECT_EQ(test::findByName<QWidget>(modal, u"editeurSuiteDelta"_s), nullptr);
    EXPECT_EQ(test::findByName<QWidget>(modal, u"editeurSuiteVoies"_s), nullptr);
    // The critical signalement comes first although the server listed it second.
    const QStringList textes = test::shownTexts(modal);
    EXPECT_LT(textes.indexOf(u"Période déposée."_s), textes.indexOf(u"Un point ordinaire."_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(modal->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    // Without a classification there is no period to name, so the choice to regularise carries
    // none.
    EXPECT_EQ(choix, std::optional(EditeurSuiteChoix::regulariser(std::nullopt)));
}

TEST_F(EditeurCorrectionSuiteTest, AcknowledgingAndLaterCloseWithTheirChoice) {
    ouvrir(resultatSuite());
    test::click(modal->boutonAcquitter());
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    EXPECT_EQ(choix, std::optional(EditeurSuiteChoix::acquitter()));
    stop();
    // The flag is still true from the first closing. Left so, the next waitUntil would return at
    // once, before the second modal had closed.
    ferme = false;
    ouvrir(resultatSuite());
    test::click(modal->footer()->cancelButton());
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    // choix held acquitter() after the first opening, so finding it empty shows that the cancel
    // button closed the modal with no choice and replaced the old value.
    EXPECT_EQ(choix, std::nullopt);
}

TEST_F(EditeurCorrectionSuiteTest, OneFiledPeriodShowsItsDeltaWaysAndThresholdNote) {
    EditeurCorrectionResultat r = resultatSuite();
    EditeurClassificationDelta k =
        classificationSuite(u"ept-2026-09"_s, u"Septembre 2026"_s, u"REGULARISATION_A_DETERMINER"_s);
    k.snapshotAutonome = false;
    k.composantes = {u"BASE"_s, u"TAXE"_s};
    // One way for each origin of the source text: a legal reference, a blank reference that yields
    // to the keys, and neither of them.
    k.voies = {voieSuite(u"HORS"_s, true, u"BOI-TVA-DECLA-20"_s, {}),
               voieSuite(u"CLES"_s, false, u"  "_s, {u"CGI 271"_s, u"CGI 272"_s}),
               voieSuite(u"NUE"_s, false, std::nullopt, {})};
    // The copy is taken before the assignment, so the nested entry has an empty parPeriode of its
    // own. Fields of k must be set before this line to reach that entry.
    k.parPeriode = {k};
    r.classification = k;
    ouvrir(r);
    // One entry per period: the single-period layout, not the cards.
    EXPECT_EQ(test::findByName<QWidget>(modal, u"editeurSuiteParPeriode"_s), nullptr);
    EXPECT_TRUE(puce(u"Snapshot non autonome"_s));
    EXPECT_TRUE(puce(u"Régularisation à déterminer"_s));
    EXPECT_TRUE(montre(u"Mouvements détectés : BASE · TAXE"_s));
    EXPECT_NE(test::findByName<QLabel>(modal, u"editeurSuiteADeterminer"_s), nullptr);
    EXPECT_TRUE(montre(
        u"Déclaration Septembre 2026, déposée le 15/10/2026 — exigibilité d’origine 03/09/2026, inchangée."_s));
    // A zero base gap shows only the tax line; a negative gap keeps its own sign.
    EXPECT_TRUE(montre(u"Taxe : 20,00\u202F€ → 32,50\u202F€ (écart +12,50\u202F€)"_s));
    EXPECT_TRUE(montre(u"Taxe : 20,00\u202F€ → 32,50\u202F€ (écart -12,50\u202F€)"_s));
    // All three lines have a zero base gap, so no base text may appear anywhere. The ZZ line has
    // no tax gap either and is left out whole.
    EXPECT_FALSE(montre(u"Base : "_s));
    EXPECT_FALSE(montre(u"20 (ZZ)"_s));
    // A zero total is printed without a sign, while the other two carry theirs.
    EXPECT_TRUE(montre(u"TVA brute 0,00\u202F€ · TVA déductible +12,50\u202F€ · nette -12,50\u202F€"_s));
    EXPECT_TRUE(montre(u"Voies présentées — aucune n’est présélectionnée"_s));
    // A way outside the software shows that chip and not the portable one.
    QStringList pucesHors;
    for (auto* p : test::findByName<QWidget>(modal, u"editeurSuiteVoie-HORS"_s)
                       ->findChildren<admin::AdminStatusChip*>()) {
        pucesHors << p->label();
    }
    // The whole list is compared, so an extra chip on this way would fail the test as much as a
    // missing one.
    EXPECT_EQ(pucesHors, (QStringList{u"Ligne 20"_s, u"Hors de Tavik (espace professionnel)"_s}));
    const auto source = [&](const QString& code) {
        return test::findByName<QWidget>(modal, u"editeurSuiteVoie-"_s + code)
            ->findChild<QLabel*>(u"editeurSuiteVoieSource"_s)
            ->text();
    };
    EXPECT_EQ(source(u"HORS"_s), u"Source : BOI-TVA-DECLA-20"_s);
    // Spaces alone do not count as a reference: the two keys are printed instead, joined by a
    // middle dot.
    EXPECT_EQ(source(u"CLES"_s), u"Source : CGI 271 · CGI 272"_s);
    // With no reference and no keys the label remains, with nothing after its prefix.
    EXPECT_EQ(source(u"NUE"_s), u"Source : "_s);
    // This chip comes from the two ways built with horsLogiciel false.
    EXPECT_TRUE(puce(u"Portable en « "_s));
    EXPECT_TRUE(montre(u"Information — seuil de 1\u202F000,00\u202F€ de droits"_s));
    EXPECT_TRUE(montre(u"Droits en cause : 12,50\u202F€ — sous le seuil."_s));
    photographier(u"editeur_correction_suite_une_periode"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(modal->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    // A single filed period needs no selection: its id goes out with the choice at the first
    // click.
    EXPECT_EQ(choix, std::optional(EditeurSuiteChoix::regulariser(u"ept-2026-09"_s)));
}

TEST_F(EditeurCorrectionSuiteTest, TwoFiledPeriodsAskForACardBeforeOpeningARegularisation) {
    EditeurCorrectionResultat r = resultatSuite();
    EditeurClassificationDelta k =
        classificationSuite(u"ept-2026-09"_s, u"Septembre 2026"_s, u"REGULARISATION_A_DETERMINER"_s);
    // The parent classification keeps a status still to be determined, yet with two entries the
    // cards take over and the note for that status must stay away.
    k.typeErreur = u"OMISSION_TVA_DEDUCTIBLE"_s;
    // A status the modal has no wording for must appear as its raw code, not vanish.
    EditeurClassificationDelta premiere =
        classificationSuite(u"ept-2026-09"_s, u"Septembre 2026"_s, u"STATUT_NOUVEAU"_s);
    // The empty label and the old-format flag set just below are on the same period, so one card
    // shows both fallbacks.
    EditeurClassificationDelta seconde =
        classificationSuite(u"ept-2026-10"_s, QString(), u"AUCUN_ECART_CALCULE"_s);
    seconde.delta->declareAutonome = false;
    k.parPeriode = {premiere, seconde};
    r.classification = k;
    ouvrir(r);
    EXPECT_TRUE(montre(u"2 déclarations déposées sont concernées — désignez celle à régulariser"_s));
    // The undetermined note belongs to a single filed return.
    EXPECT_EQ(test::findByName<QLabel>(modal, u"editeurSuiteADeterminer"_s), nullptr);
    EXPECT_TRUE(puce(u"STATUT_NOUVEAU"_s));
    EXPECT_TRUE(puce(u"Aucun écart calculé"_s));
    // A period without label is "Déclaration déposée"; an old-format return has no total line.
    EXPECT_TRUE(montre(u"Déclaration déposée"_s));
    // QPointer turns null if the card is destroyed, for example by a rebuild while clicks are
    // processed. The check after the click on the header then fails cleanly, where a raw pointer
    // would dangle.
    const QPointer carteSeconde = test::findByName<QWidget>(modal, u"editeurSuiteCarte-ept-2026-10"_s);
    ASSERT_NE(carteSeconde, nullptr);
    EXPECT_NE(test::findByText(carteSeconde, u"La déclaration déposée n’est pas autonome (ancien format)"_s,
                               test::TextMatch::Contains),
              nullptr);
    EXPECT_EQ(test::findByText(carteSeconde, u"TVA brute"_s, test::TextMatch::Contains), nullptr);
    photographier(u"editeur_correction_suite_deux_cartes"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // No card is chosen at this point, so the click must show the error and leave the modal open.
    test::click(modal->footer()->primaryButton());
    EXPECT_FALSE(modal->erreur()->isHidden());
    EXPECT_FALSE(ferme);
    auto* tete = test::findByName<QWidget>(modal, u"editeurSuitePeriode-ept-2026-10"_s);
    // The second card can lie below the visible part of the scroll area; it is brought into view
    // first so that the click lands on it.
    modal->findChild<QScrollArea*>()->ensureWidgetVisible(tete);
    test::click(tete);
    EXPECT_TRUE(modal->erreur()->isHidden());
    ASSERT_TRUE(carteSeconde) << "carteSeconde went while the events ran";
    // The choice is read from a dynamic property of the radio label. The other card is checked
    // too, because the selection is exclusive.
    EXPECT_TRUE(carteSeconde->findChild<QLabel*>(u"editeurCarteRadio"_s)->property("choisie").toBool());
    EXPECT_FALSE(test::findByName<QWidget>(modal, u"editeurSuiteCarte-ept-2026-09"_s)
                     ->findChild<QLabel*>(u"editeurCarteRadio"_s)
                     ->property("choisie")
                     .toBool());
    test::click(modal->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    // The id sent is that of the chosen card, not that of the first period in the list.
    EXPECT_EQ(choix, std::optional(EditeurSuiteChoix::regulariser(u"ept-2026-10"_s)));
}

}  // namespace
}  // namespace tavik::editeur
