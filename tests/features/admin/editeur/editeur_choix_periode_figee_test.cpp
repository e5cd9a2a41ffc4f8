// The choice of the filed return a regularisation treats when a correction moved several: nothing
// chosen in advance, "Continuer" refused until a card is chosen, and the signed differences.

#include "features/admin/editeur/widgets/editeur_choix_periode_figee_modal.h"
#include "features/admin/editeur/widgets/editeur_differences_texte.h"
#include "features/admin/editeur/widgets/editeur_historique_corrections.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

// Builds corrections in memory and checks what two widgets make of them: the chooser, which
// refuses its primary button until a card is pressed, and the history, whose buttons depend on the
// filed contributions and on the actions passed in. The fixtures nest: a contribution carries one
// set of differences, a correction carries two contributions, and the history tests copy
// corrections or build them in a loop. The data goes in through constructors, so no back-end
// answer is registered. A screen test calls start before it places a widget, and stop before it
// starts again.
EditeurContributionFigee contributionFigee(const QString& id, const QString& libelle, const QString& brute) {
    EditeurContributionFigee f;
    f.periodeId = id;
    f.libelle = libelle;
    f.statut = u"DEPOSEE"_s;
    f.typeErreur = u"OMISSION_TVA_DEDUCTIBLE"_s;
    f.classificationStatut = u"VOIES_PRESENTEES"_s;
    EditeurDeltaRegularisation d;
    d.periodeOrigine.id = id;
    d.deltaTvaBrute = brute;
    d.deltaTvaDeductible = u"-4.00"_s;
    d.deltaTvaNette = u"0.00"_s;
    d.dateExigibiliteOrigine = QDate(2026, 9, 3);
    f.delta = d;
    return f;
}

// The second contribution has an empty label, which forces the fallback to its id. The gross
// amounts differ (12.30 and 1.00) while the other two are equal, so a sentence quoting +12,30 can
// come from the September card alone.
EditeurCorrection correctionDeuxPeriodes() {
    EditeurCorrection c;
    c.id = u"c1"_s;
    c.achatId = u"a1"_s;
    c.regularisationRequise = true;
    c.statutTraitement = u"REGULARISEE"_s;
    c.regularisationId = u"r1"_s;
    c.contributionsFigees = {contributionFigee(u"ept-2026-09"_s, u"Septembre 2026"_s, u"12.30"_s),
                             contributionFigee(u"ept-2026-10"_s, QString(), u"1.00"_s)};
    return c;
}

// Amounts arrive as text with a dot. A gain gets a plus sign, a loss keeps its minus and zero gets
// neither; the dot becomes a comma and a narrow no-break space holds the euro sign to the figures.
TEST(EditeurChoixPeriodeFigee, TheSignOfADifference) {
    EXPECT_EQ(montantSigneEditeur(u"12.30"_s), u"+12,30\u202F€"_s);
    EXPECT_EQ(montantSigneEditeur(u"-4.00"_s), u"-4,00\u202F€"_s);
    EXPECT_EQ(montantSigneEditeur(u"0.00"_s), u"0,00\u202F€"_s);
}

class EditeurChoixPeriodeFigeeTest : public test::StaffScreenTest {};

TEST_F(EditeurChoixPeriodeFigeeTest, ContinueIsRefusedUntilAFiledPeriodIsChosen) {
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    auto* modal = place(new EditeurChoixPeriodeFigeeModal(
        correctionDeuxPeriodes(), u"Quelle déclaration déposée régularisez-vous ?"_s));
    EXPECT_NE(test::findByText(w(), u"Septembre 2026"_s), nullptr);
    // A period without label shows its id.
    EXPECT_NE(test::findByText(w(), u"ept-2026-10"_s), nullptr);
    // The three differences of the September contribution, 12.30, -4.00 and 0.00, must come out as
    // one sentence, with the sign rule applied to each of them.
    EXPECT_NE(test::findByText(
                  w(), u"Écart — TVA brute +12,30\u202F€ · déductible -4,00\u202F€ · nette 0,00\u202F€"_s),
              nullptr);
    EXPECT_NE(test::findByText(w(), u"Exigibilité d’origine 03/09/2026, inchangée."_s), nullptr);
    EXPECT_NE(
        test::findByText(w(),
                         u"Cette correction concerne plusieurs déclarations déjà déposées. Aucune n’est "
                         "modifiée ; chacune se régularise séparément, sur une déclaration ultérieure."_s),
        nullptr);
    test::saveSnapshot(w(), u"editeur_choix_periode_figee_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The first press comes with no card chosen: it has to reveal the error and leave the choice
    // empty, which shows that the first card is not taken by default.
    test::click(modal->footer()->primaryButton());
    EXPECT_FALSE(modal->erreur()->isHidden());
    EXPECT_EQ(modal->choisie(), std::nullopt);
    const QPointer carte = test::findByName<QWidget>(w(), u"editeurChoixPeriode-ept-2026-10"_s);
    // Grabs the card afresh at each call, so the same lambda serves before and after the press.
    // The colours are compared exactly, so the sampled point, mid-width and 4 pixels down, has to
    // stay on plain background: a border or a letter there would fail the test.
    const auto fond = [&] {
        const QImage image = carte->grab().toImage();
        return image.pixelColor(image.width() / 2, 4);
    };
    EXPECT_EQ(fond(), colors(carte).surfaceMuted);
    // One press on the card does three things checked below: it hides the error, records the
    // period id and changes the background.
    test::click(carte);
    EXPECT_TRUE(modal->erreur()->isHidden());
    EXPECT_EQ(modal->choisie(), std::optional<QString>(u"ept-2026-10"_s));
    // Chosen, the card shows the card surface, no tint.
    EXPECT_EQ(fond(), colors(carte).card);
}

TEST_F(EditeurChoixPeriodeFigeeTest, TheHistoryOffersToRegulariseAnotherReturnOnlyForSeveralPeriods) {
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    EditeurCorrection deux = correctionDeuxPeriodes();
    deux.famille = EditeurFamilleCorrection::transcription;
    deux.versionAvant = 1;
    deux.versionApres = 2;
    deux.motif = u"Date de règlement"_s;
    deux.corrigeLe = QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    // Copied once the shared fields are set, so the two corrections differ just in id, versions
    // and contributions. Fields added to deux after this line would not reach une.
    EditeurCorrection une = deux;
    une.id = u"c2"_s;
    une.versionAvant = 2;
    une.versionApres = 3;
    // Leaves September alone in une, the case where there is no other return to regularise.
    une.contributionsFigees.removeLast();
    EditeurHistoriquePiece h;
    h.achatId = u"a1"_s;
    h.corrections = {deux, une};
    const auto action = [](const EditeurCorrection&) {};
    place(
        new EditeurHistoriqueCorrections(h, EditeurAchat(), std::nullopt, {action, action, action, action}));
    // Both corrections carry regularisation r1, so both offer to view it. The other button is
    // counted once, for deux, because une kept a single contribution.
    EXPECT_EQ(w()->findChildren<QPushButton*>(u"editeurVoirRegularisation"_s).size(), 2);
    EXPECT_EQ(w()->findChildren<QPushButton*>(u"editeurRegulariserAutre"_s).size(), 1);
    EXPECT_NE(
        test::findByText(w(), u"2 déclarations déposées sont concernées (Septembre 2026, ept-2026-10)"_s,
                         test::TextMatch::Contains),
        nullptr);
    // Without actions (the page busy), no button.
    stop();
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    place(new EditeurHistoriqueCorrections(h, EditeurAchat(), std::nullopt, {}));
    EXPECT_TRUE(w()->findChildren<QPushButton*>(u"editeurVoirRegularisation"_s).isEmpty());
    EXPECT_TRUE(w()->findChildren<QPushButton*>(u"editeurRegulariserAutre"_s).isEmpty());
}

// A piece's state at one version: the facts and a few VAT lines, some values long enough to wrap
// on a phone.
Json etatPiece(int version) {
    Json lignes = Json::array();
    for (int i = 0; i < 3; ++i) {
        Json ligne = Json::object();
        ligne.set("id", QString(u"ligne-"_s + QString::number(i)));
        ligne.set("base_ht", QString(QString::number(100 + i + (i == version % 3 ? version : 0)) + u".50"_s));
        ligne.set("taux", i % 2 ? u"20"_s : u"10.00"_s);
        ligne.set("ordre", i);
        lignes.append(std::move(ligne));
    }
    Json etat = Json::object();
    etat.set("numero", QString(u"FR-2026-"_s + QString::number(4000 + version)));
    etat.set("date_facture", version % 2 ? u"2026-11-25"_s : u"2026-11-26"_s);
    etat.set("montant_ttc_eur", QString(QString::number(5680 + version) + u".00"_s));
    // Versions 0 and 1 hold the short currency and later ones the long text, so it appears as a
    // change in the step from 1 to 2 and nowhere else.
    etat.set("devise",
             version < 2 ? u"EUR"_s : u"Dollar des États-Unis d’Amérique facturé par la maison mère"_s);
    etat.set("lignes", std::move(lignes));
    return etat;
}

TEST_F(EditeurChoixPeriodeFigeeTest, TheDifferencesOfEachVersionShowOnADesktopAndAPhone) {
    EditeurHistoriquePiece h;
    h.achatId = u"a1"_s;
    for (int v = 1; v <= 3; ++v) {
        EditeurCorrection c;
        c.id = u"c"_s + QString::number(v);
        c.achatId = h.achatId;
        c.famille = EditeurFamilleCorrection::transcription;
        c.versionAvant = v;
        c.versionApres = v + 1;
        c.avant = etatPiece(v - 1);
        c.apres = etatPiece(v);
        c.motif = u"Base de la ligne mal recopiée"_s;
        c.auteurUserId = u"3f2a9c1b-0000-4000-8000-000000000001"_s;
        c.corrigeLe = QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC).addSecs(v * 3600);
        h.corrections.append(c);
    }
    for (const int largeur : {1280, 390}) {
        start({}, {largeur, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        auto* defilement = place(new QScrollArea);
        // Lets the history follow the width of the viewport, so at 390 the long values have to
        // wrap instead of widening the content.
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        auto* historique = new EditeurHistoriqueCorrections(h, EditeurAchat(), std::nullopt, {});
        defilement->setWidget(historique);
        ASSERT_TRUE(test::waitUntil([&] { return historique->isVisible(); }));
        QStringList differences;
        // Reads the text through the accessible description, a property of QWidget, so the search
        // needs no knowledge of the concrete widget class.
        for (auto* l : w()->findChildren<QWidget*>(u"editeurDifferences"_s)) {
            differences << l->accessibleDescription();
        }
        ASSERT_EQ(differences.size(), 3);
        EXPECT_EQ(differences[2].split(u'\n').size(), 5) << differences[2].toStdString();
        EXPECT_TRUE(differences[1].contains(u"Dollar des États-Unis"_s)) << differences[1].toStdString();
        EXPECT_TRUE(test::expectSamePicture(defilement,
                                            u"editeur_historique_differences_"_s + QString::number(largeur)));
        // Ends the screen of this width before the loop starts the next one; h lives outside the
        // loop and serves both.
        stop();
    }
}

TEST(EditeurDifferencesTexteTest, AnAmountNeverWrapsInsideItself) {
    // Thousands part with a narrow no-break space and the currency with a no-break space: the
    // amount is one word, so the text is never narrower than the whole amount.
    const QString montant = u"12\u202F345\u202F678,90\u00A0€"_s;
    const EditeurDifferencesTexte texte(
        {{.chemin = u"total"_s, .libelle = u"Total"_s, .ancienne = montant, .nouvelle = montant}},
        QColor(Qt::gray));
    // Starts from the widget's own font so that family and size match, then measures in demi-bold.
    // The minimum width must hold the amount at that weight, hence a lower bound and not an
    // equality.
    QFont gras = texte.font();
    gras.setWeight(QFont::DemiBold);
    EXPECT_GE(texte.minimumSizeHint().width(), QFontMetrics(gras).horizontalAdvance(montant));
}

}  // namespace
}  // namespace tavik::editeur
