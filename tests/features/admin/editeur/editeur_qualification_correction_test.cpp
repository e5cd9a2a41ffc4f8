// The line qualification sheet in correction mode over the stand-in back-end: the motive checked
// before anything is sent, a legal basis alone or an unchanged rate counting as no change, what
// a correction sends on a reverse-charge line and off one, the piece flags, a refusal on the
// motive, and the layout at both widths.

#include "editeur_samples.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/widgets/editeur_base_juridique.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// Opens the qualification sheet in a modal on one purchase line and checks what a correction
// shows, refuses and sends. ouvrir builds the context, whose `corriger` callback posts the sheet's
// input for purchase a1, then shows the modal from a coroutine and waits for it to stand still.
// The coroutine and the test share `etat`, where the result and the closing are noted. Tests edit
// through the sheet's accessors, ask correction(false) what would be sent, press a button and
// compare the posted body. Events can destroy the sheet, so tests hold it in a QPointer and check
// it again after steps that run them.
const QString kCorrectionQualifChemin = u"/admin/editeur/achats/a1/corriger"_s;

// A line already qualified, with figures that agree: 92.10 at 20 % is 18.42. These are the stored
// values that the sheet compares with, so a field still equal to them is not a change.
EditeurAchatLigneTva ligneAutoliquidee() {
    EditeurAchatLigneTva l;
    l.id = u"l1"_s;
    l.achatId = u"a1"_s;
    l.baseHt = u"92.10"_s;
    l.montantTva = u"18.42"_s;
    l.taux = u"20"_s;
    l.regime = EditeurRegimeLigneTva::autoliquidee;
    l.mecanismeTva = EditeurMecanismeTva::autoliqServiceEtranger;
    l.statutQualification = EditeurStatutQualification::qualifiee;
    return l;
}

// Same id and amounts as the reverse-charge line. Only the regime and the mechanism differ, so
// what changes in the sheet comes from those two.
EditeurAchatLigneTva ligneFrance() {
    EditeurAchatLigneTva l = ligneAutoliquidee();
    l.regime = EditeurRegimeLigneTva::standard;
    l.mecanismeTva = EditeurMecanismeTva::achatFrance;
    return l;
}

// Offers exemption motives and no legal reference. The third motive is the one loaded with a
// justification, and the first two serve as the motives to change to.
EditeurReferentielQualification referentielMotifsCorrection() {
    EditeurReferentielQualification r;
    const auto option = [](const QString& valeur, const QString& libelle) {
        EditeurMotifExonerationOption o;
        o.valeur = valeur;
        o.libelle = libelle;
        return o;
    };
    r.motifsExoneration = {option(u"OPERATIONS_PAIEMENT_VIREMENT"_s, u"Paiement et virement"_s),
                           option(u"OPERATIONS_CHANGE_DEVISES"_s, u"Change de devises"_s),
                           option(u"AUTRE_VERIFICATION_REQUISE"_s, u"Autre, à vérifier"_s)};
    return r;
}

EditeurReferentielQualification referentielQualifCorrection() {
    EditeurReferentielQualification r;
    EditeurReferenceLegale ref;
    ref.cle = u"cgi-283-2"_s;
    ref.libelle = u"CGI art. 283, 2"_s;
    // The key under which the reference is stored is also the data of its entry in the list and
    // the value sent as `base_juridique`.
    r.referencesLegales.insert(ref.cle, ref);
    EditeurCategorieServiceOption saas;
    saas.valeur = u"LOGICIEL_SAAS"_s;
    saas.libelle = u"Logiciel en ligne"_s;
    saas.natureTaxable = true;
    r.categoriesService.append(saas);
    return r;
}

class EditeurQualificationCorrectionTest : public test::StaffScreenTest {
  protected:
    struct EtatFeuilleQualifCorrection {
        std::optional<EditeurCorrectionResultat> resultat;
        // Kept apart from the result, because a modal can close without one: an empty `resultat`
        // alone would not tell an open sheet from a dismissed one.
        bool ferme = false;
    };

    // Each missing argument is a case of its own. Without `immobilisation` the sheet has no such
    // switch, without `serviceFrance` its switch reads as on, and without `referentiel` a note
    // replaces the list of legal bases.
    void ouvrir(QSize taille, EditeurAchatLigneTva ligne,
                std::optional<EditeurReferentielQualification> referentiel,
                std::optional<bool> immobilisation = std::nullopt, std::optional<bool> serviceFrance = true) {
        start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        hote = place(new QWidget);
        auto api = scope().read(editeurCorrectionsApiProvider);
        EditeurCorrectionContexte contexte;
        contexte.serviceTaxableEnFrance = serviceFrance;
        contexte.immobilisationEstUnService = immobilisation;
        // `api` is captured by value because the callback runs long after ouvrir has returned.
        contexte.corriger = [api](EditeurCorrectionQualificationInput input) {
            return api->corriger(u"a1"_s, input.toJson());
        };
        // The 2 is the line number shown in the title. The line, the references and the context
        // are moved into the sheet and must not be read after this. The sheet is a bare pointer
        // only until the coroutine hands it to the modal in a unique_ptr.
        auto* sheet = new EditeurQualificationSheet(2, std::move(ligne), EditeurMecanismeTva::achatFrance,
                                                    std::move(referentiel), std::move(contexte));
        // The modal may answer after the test ends (its window goes): only the shared state hears it.
        launch(hote, [hote = hote, etat = etat, sheet]() -> QCoro::Task<> {
            TavikModalOptions options;
            options.isScrollControlled = true;
            auto ouverte =
                showTavikModal<EditeurCorrectionResultat>(hote, std::unique_ptr<QWidget>(sheet), options);
            // Written before the flag, so a test that has seen `ferme` can read the result.
            etat->resultat = co_await ouverte;
            etat->ferme = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return feuille() && feuille()->isVisible(); }));
        // Positions and clicks are reliable only once the opening animation is over.
        ASSERT_TRUE(test::waitForAnimations(w()));
    }

    // Searches again at each call and gives null while no sheet is there, which is why the wait in
    // ouvrir tests the pointer before its visibility.
    EditeurQualificationSheet* feuille() { return w()->findChild<EditeurQualificationSheet*>(); }
    QJsonObject dernierCorps() {
        const auto* r = backend.lastRequest("POST", kCorrectionQualifChemin);
        // With no request yet, an empty object makes the comparison fail instead of crashing the
        // test.
        return r ? r->jsonObject() : QJsonObject();
    }
    // Types the motive of the correction. The sheet's own motif() is something else: the list of
    // exemption motives.
    void motif(const QString& texte) { test::typeText(feuille()->motifCorrection()->textEdit(), texte); }
    // Picks an entry by its data, so the tests do not depend on labels or on the order of the
    // list.
    static void choisirListe(QComboBox* liste, const QVariant& valeur) {
        const int i = liste->findData(valeur);
        ASSERT_GE(i, 0);
        liste->setCurrentIndex(i);
        // Qt emits `activated` for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand for code that listens to it.
        Q_EMIT liste->activated(i);
    }
    bool erreurMontree() { return feuille()->erreur()->isVisible(); }
    // Scrolls the sheet's column until `cible` stands in the middle of what shows, then checks
    // that a click there reaches it.
    void amenerAuMilieu(QWidget* cible) {
        QScrollArea* zone = nullptr;
        // Climbs from the widget to the nearest scroll area, and stops as soon as one is found.
        for (QWidget* p = cible->parentWidget(); p && !zone; p = p->parentWidget()) {
            zone = qobject_cast<QScrollArea*>(p);
        }
        ASSERT_NE(zone, nullptr);
        QScrollBar* barre = zone->verticalScrollBar();
        const int y = cible->mapTo(zone->widget(), QPoint(0, cible->height() / 2)).y();
        // Puts the widget's centre at half the height shown: a centre at 900 in a viewport 600
        // high scrolls to 600. The scroll bar limits the value to its range, so a widget near
        // either end may stay off the middle.
        barre->setValue(y - zone->viewport()->height() / 2);
        test::flushEvents();
        // The helper names what lies over the widget, so an empty text means that a click reaches
        // it.
        ASSERT_EQ(test::whatCovers(cible), QString());
    }
    void defilerVers(QWidget* cible) {
        for (QWidget* p = cible->parentWidget(); p; p = p->parentWidget()) {
            if (auto* zone = qobject_cast<QScrollArea*>(p)) {
                // Scrolls just far enough to show the widget, with 40 pixels to spare above or
                // below. With no scroll area around it, nothing happens.
                zone->ensureWidgetVisible(cible, 0, 40);
                return;
            }
        }
    }

    // Whether `cible` shows whole in the scrolling column that holds it.
    static bool enVue(QWidget* cible) {
        for (QWidget* p = cible->parentWidget(); p; p = p->parentWidget()) {
            if (auto* zone = qobject_cast<QScrollArea*>(p)) {
                // The widget's place is measured in the viewport, so it follows the scrolling. A
                // widget cut at an edge does not count as in view.
                const QRect place(cible->mapTo(zone->viewport(), QPoint()), cible->size());
                return zone->viewport()->rect().contains(place);
            }
        }
        // Without a scrolling column, plain visibility decides.
        return cible->isVisible();
    }

    QWidget* hote = nullptr;
    // Held by a shared pointer, so the copy in the coroutine stays valid after the fixture is
    // gone.
    std::shared_ptr<EtatFeuilleQualifCorrection> etat = std::make_shared<EtatFeuilleQualifCorrection>();
};

// A correction is longer than a desktop window: the sheet stands inside it with room above and
// below, its column scrolls and its buttons stay in view under it, never reached by scrolling.
TEST_F(EditeurQualificationCorrectionTest, TheLongSheetStandsInTheWindowWithItsButtonsPinned) {
    // One desktop and one phone size, run in turn with a fresh screen for each.
    for (const QSize taille : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(taille.width());
        ouvrir(taille, ligneAutoliquidee(), referentielQualifCorrection(), false);
        const QPointer<EditeurQualificationSheet> s = feuille();
        // The sheet's rectangle in window coordinates, so it can be compared with the window's
        // edges.
        const QRect carte(s->mapTo(w()->window(), QPoint(0, 0)), s->size());
        // The margins are checked on the wide window only. At 800 high, the sheet has to lie
        // between 24 and 776.
        if (taille.width() > 390) {
            EXPECT_GE(carte.top(), 24) << carte.top();
            EXPECT_LE(carte.bottom(), w()->window()->height() - 24) << carte.bottom();
        }
        QScrollArea* zone = nullptr;
        // The search starts from the button that corrects without confirming, which stands in the
        // column itself, unlike the footer's buttons.
        for (QWidget* p = s->sansConfirmer()->parentWidget(); p && !zone; p = p->parentWidget()) {
            zone = qobject_cast<QScrollArea*>(p);
        }
        ASSERT_NE(zone, nullptr);
        // A maximum above zero means the content is taller than what shows. Without this, the
        // pinned buttons would prove nothing.
        EXPECT_GT(zone->verticalScrollBar()->maximum(), 0) << "the column does not scroll";
        EXPECT_FALSE(zone->isAncestorOf(s->footer())) << "the buttons scroll with the column";
        EXPECT_EQ(test::whyNotShownWhole(s->footer()->primaryButton()), QString());
        // At the far end of the column the main button must be as visible as it was at the top.
        zone->verticalScrollBar()->setValue(zone->verticalScrollBar()->maximum());
        test::flushEvents();
        ASSERT_TRUE(s) << "s went while the events ran";
        EXPECT_EQ(test::whyNotShownWhole(s->footer()->primaryButton()), QString());
        test::saveSnapshot(w(), u"editeur_qualification_pied_fixe_%1"_s.arg(taille.width()));
        EXPECT_TRUE(test::expectNothingClipped(w(), {{taille.width(), taille.height()}}));
        // Ends this screen so that the next size opens its own.
        stop();
    }
}

TEST_F(EditeurQualificationCorrectionTest, ABlankMotiveShowsOnlyItsErrorAndALegalBasisAloneIsNoChange) {
    backend.on("POST", kCorrectionQualifChemin, StandInResponse::jsonText(samples::kCorrectionResultat));
    // The last argument marks a fixed asset that is not a service: the switch exists and is off.
    ouvrir({1280, 900}, ligneAutoliquidee(), referentielQualifCorrection(), false);
    const QPointer<EditeurQualificationSheet> s = feuille();
    EXPECT_TRUE(s->enCorrection());
    EXPECT_NE(test::findByText(s, u"Corriger la qualification de la ligne 2"_s), nullptr);
    EXPECT_EQ(s->footer()->primaryButton()->text(), u"Corriger et confirmer"_s);
    EXPECT_EQ(s->sansConfirmer()->text(), u"Corriger sans confirmer"_s);
    ASSERT_TRUE(s->blocAutoliquide()->isVisible());
    EXPECT_EQ(s->taux()->text(), u"20"_s);
    // The stored 18.42 is shown with a comma.
    EXPECT_EQ(s->tva()->text(), u"18,42"_s);
    EXPECT_EQ(s->regime()->liste()->currentText(), u"Autoliquidée"_s);
    EXPECT_TRUE(s->serviceTaxableEnFrance()->isChecked());
    ASSERT_NE(s->immobilisationEstUnService(), nullptr);
    EXPECT_FALSE(s->immobilisationEstUnService()->isChecked());
    test::saveSnapshot(w(), u"editeur_qualification_correction_1280"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    defilerVers(s->footer());
    test::saveSnapshot(w(), u"editeur_qualification_correction_pied_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The motive far above the button pressed: its error is brought into view, the field focused.
    ASSERT_TRUE(s) << "s went while the events ran";
    // The motive has to be out of view first, or the check that the press brings it back would
    // pass without any scrolling.
    ASSERT_FALSE(enVue(s->motifCorrection()));
    test::click(s->footer()->primaryButton());
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_EQ(s->motifCorrection()->error(), u"Le motif est obligatoire : dites pourquoi vous corrigez."_s);
    // The wait runs events, so the pointer is tested again at each try before use.
    EXPECT_TRUE(test::waitUntil([&] { return s && enVue(s->motifCorrection()); }));
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_TRUE(s->motifCorrection()->edit()->hasFocus());
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The general error stays hidden: the message under the motive is the only one.
    EXPECT_FALSE(erreurMontree());
    EXPECT_EQ(backend.count("POST", kCorrectionQualifChemin), 0);

    motif(u"confirmation du traitement"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_EQ(s->motifCorrection()->error(), std::nullopt);
    // A motive explains a change and is not one itself, so there is still nothing to correct
    // without confirming.
    EXPECT_FALSE(s->sansConfirmer()->isEnabled());
    ASSERT_NE(s->baseJuridique()->liste(), nullptr);
    choisirListe(s->baseJuridique()->liste(), u"cgi-283-2"_s);
    // A legal basis only goes along with a change. Chosen alone it leaves the correction empty,
    // and the button stays off.
    EXPECT_TRUE(s->correction(false).estVide());
    EXPECT_FALSE(s->sansConfirmer()->isEnabled());

    // Confirming is a decision of its own: the correction carries only the confirmation.
    test::click(s->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
    // The legal basis does travel here, next to the confirmation. No rate, amount or regime is
    // listed, since none was changed, and the comparison of whole objects would fail on an extra
    // key.
    const QJsonObject attendu{{u"famille"_s, u"QUALIFICATION"_s},
                              {u"motif"_s, u"confirmation du traitement"_s},
                              {u"base_juridique"_s, u"cgi-283-2"_s},
                              {u"ligne_id"_s, u"l1"_s},
                              {u"confirmee_par_utilisateur"_s, true}};
    EXPECT_EQ(dernierCorps(), attendu);
    ASSERT_TRUE(etat->resultat.has_value());
    // The id from the canned reply, which shows that the server's answer becomes the modal's
    // result.
    EXPECT_EQ(etat->resultat->correction.id, u"c1"_s);
}

TEST_F(EditeurQualificationCorrectionTest,
       OnAReverseChargeLineOnlyARateOfAnotherValueIsSentAndARefusedMotiveShows) {
    // The refusal is held back until released, which leaves time to look at the sheet while the
    // request is pending. Its "loc" ends in "motif", and the message is expected under that field.
    backend.on(
        "POST", kCorrectionQualifChemin,
        StandInResponse::jsonText(R"({"detail":[{"loc":["body","motif"],"msg":"Motif trop vague."}]})", 422)
            .heldUntilReleased());
    // The fixed asset starts as a service here, so one click on the switch is a change to false.
    ouvrir({390, 844}, ligneAutoliquidee(), referentielQualifCorrection(), true);
    const QPointer<EditeurQualificationSheet> s = feuille();
    defilerVers(s->blocAutoliquide());
    test::saveSnapshot(w(), u"editeur_qualification_correction_390"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    defilerVers(s->baseJuridique());
    test::saveSnapshot(w(), u"editeur_qualification_correction_motif_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The stored rate written with a comma, blanks and a percent sign is the same rate.
    ASSERT_TRUE(s) << "s went while the events ran";
    test::replaceText(s->taux()->lineEdit(), u" 20,00 % "_s);
    // Rates are compared by value once cleaned: 20,00 is 20, so nothing is to be sent.
    EXPECT_EQ(s->correction(false).taux, std::nullopt);
    EXPECT_FALSE(s->sansConfirmer()->isEnabled());
    test::replaceText(s->taux()->lineEdit(), u"5,5 %"_s);
    // Agrees with the new rate: 5,5 % of 92.10 is 5.0655, or 5,07.
    test::replaceText(s->tva()->lineEdit(), u"5,07"_s);
    choisirListe(s->regime()->liste(), u"AUCUNE"_s);
    s->immobilisationEstUnService()->click();
    ASSERT_TRUE(s) << "s went while the events ran";
    // The button depends on there being a change, not on the motive, which is still blank at this
    // point.
    ASSERT_TRUE(s->sansConfirmer()->isEnabled());
    motif(u"x"_s);
    test::click(s->sansConfirmer());
    ASSERT_TRUE(backend.waitForHeld(1));

    // While it runs: the section, the buttons and the barrier are off.
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_TRUE(s->enCours());
    EXPECT_FALSE(s->sansConfirmer()->isEnabled());
    EXPECT_FALSE(s->footer()->cancelButton()->isEnabled());
    EXPECT_FALSE(s->taux()->lineEdit()->isEnabled());
    EXPECT_FALSE(s->motifCorrection()->textEdit()->isEnabled());
    EXPECT_FALSE(s->regime()->liste()->isEnabled());
    EXPECT_FALSE(s->serviceTaxableEnFrance()->isEnabled());
    EXPECT_FALSE(s->baseJuridique()->liste()->isEnabled());
    // Escape goes to the modal's overlay, which must not close while the answer is awaited.
    test::pressKey(TavikModalOverlay::of(s), Qt::Key_Escape);
    EXPECT_FALSE(etat->ferme);

    backend.releaseHeld();
    // The sheet leaves its busy state without closing, because the server refused.
    ASSERT_TRUE(test::waitUntil([&] { return s && !s->enCours(); }));
    // Numbers are sent as texts with a dot. There is no confirmation key, as the button pressed
    // corrects without confirming, and no legal basis, as none was chosen.
    const QJsonObject attendu{{u"famille"_s, u"QUALIFICATION"_s},
                              {u"motif"_s, u"x"_s},
                              {u"ligne_id"_s, u"l1"_s},
                              {u"regime"_s, u"AUCUNE"_s},
                              {u"taux"_s, u"5.5"_s},
                              {u"montant_tva"_s, u"5.07"_s},
                              {u"immobilisation_est_un_service"_s, false}};
    EXPECT_EQ(dernierCorps(), attendu);
    EXPECT_EQ(s->motifCorrection()->error(), u"Motif trop vague."_s);
    // A refusal by the server shows the general error as well as the one under the motive, unlike
    // a blank motive, which is caught before sending.
    EXPECT_TRUE(erreurMontree());
    EXPECT_FALSE(s->erreur()->text().isEmpty());
    EXPECT_FALSE(etat->ferme);
    // The field keeps the text as it was typed, not the cleaned 5.5 that was sent.
    EXPECT_EQ(s->taux()->text(), u"5,5 %"_s);
    EXPECT_TRUE(s->taux()->lineEdit()->isEnabled());
    EXPECT_TRUE(s->sansConfirmer()->isEnabled());
    // Editing the motive clears both messages.
    motif(u" trop vague"_s);
    EXPECT_EQ(s->motifCorrection()->error(), std::nullopt);
    EXPECT_FALSE(erreurMontree());
}

TEST_F(EditeurQualificationCorrectionTest, OffReverseChargeTheBlockIsAbsentUntilSuchAMechanismIsChosen) {
    backend.on("POST", kCorrectionQualifChemin, StandInResponse::jsonText(samples::kCorrectionResultat));
    // No references, no fixed asset and no flag on the service: the sheet has to open with none of
    // the optional context.
    ouvrir({1280, 900}, ligneFrance(), std::nullopt, std::nullopt, std::nullopt);
    const QPointer<EditeurQualificationSheet> s = feuille();
    EXPECT_FALSE(s->blocAutoliquide()->isVisible());
    // Not a fixed asset: no such switch, and the flag is never sent.
    EXPECT_EQ(s->immobilisationEstUnService(), nullptr);
    // No context flag reads as on.
    EXPECT_TRUE(s->serviceTaxableEnFrance()->isChecked());
    // Without references, the note stands in for the selector.
    EXPECT_EQ(s->baseJuridique()->liste(), nullptr);
    ASSERT_NE(s->baseJuridique()->note(), nullptr);
    EXPECT_TRUE(s->baseJuridique()->note()->isVisible());

    // A rate typed while the block was shown is not sent once the line is off reverse charge.
    choisirListe(s->mecanisme(), static_cast<int>(EditeurMecanismeTva::importBiens));
    ASSERT_TRUE(s->blocAutoliquide()->isVisible());
    test::replaceText(s->taux()->lineEdit(), u"5,5"_s);
    // While the block is shown the typed rate counts as a change, with its comma turned into a
    // dot.
    EXPECT_EQ(s->correction(false).taux, std::optional<QString>(u"5.5"_s));
    // Back to the line's stored mechanism, so neither the mechanism nor the rate differs any more
    // and the correction is empty again.
    choisirListe(s->mecanisme(), static_cast<int>(EditeurMecanismeTva::achatFrance));
    EXPECT_FALSE(s->blocAutoliquide()->isVisible());
    EXPECT_EQ(s->correction(false).taux, std::nullopt);
    EXPECT_TRUE(s->correction(false).estVide());

    // The switch read as on without a flag, so this click turns it off and false is the one change
    // sent.
    s->serviceTaxableEnFrance()->click();
    motif(u"pièce migrée exonérée à tort"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    ASSERT_TRUE(s->sansConfirmer()->isEnabled());
    test::click(s->sansConfirmer());
    ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
    const QJsonObject attendu{{u"famille"_s, u"QUALIFICATION"_s},
                              {u"motif"_s, u"pièce migrée exonérée à tort"_s},
                              {u"ligne_id"_s, u"l1"_s},
                              {u"service_taxable_en_france"_s, false}};
    // The rate typed earlier and the fixed-asset flag are both absent from the body.
    EXPECT_EQ(dernierCorps(), attendu);
    EXPECT_TRUE(etat->resultat.has_value());
}

// An empty justification travels as null, so that the server drops the old text rather than keep
// it: whether the user cleared it or changed the motive of a line that had none.
TEST_F(EditeurQualificationCorrectionTest, AnEmptyJustificationIsSentAsNullWithTheMotive) {
    // The two rows reach an empty justification by different ways: the first loads one and clears
    // it, the second never had one. Both change the exemption motive.
    struct Cas {
        const char* nom;
        QString motifCharge;
        std::optional<QString> justificationChargee;
        bool effacer;
        QString motifEnvoye;
    };
    const QList<Cas> cas{
        {"justification effacée", u"AUTRE_VERIFICATION_REQUISE"_s, u"ancienne justification"_s, true,
         u"OPERATIONS_PAIEMENT_VIREMENT"_s},
        {"motif changé sans justification", u"OPERATIONS_PAIEMENT_VIREMENT"_s, std::nullopt, false,
         u"OPERATIONS_CHANGE_DEVISES"_s},
    };
    backend.on("POST", kCorrectionQualifChemin, StandInResponse::jsonText(samples::kCorrectionResultat));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        stop();
        // A new state for each row. With the old one `ferme` would still be true from the row
        // before, and the wait for the closing would end at once.
        etat = std::make_shared<EtatFeuilleQualifCorrection>();
        EditeurAchatLigneTva ligne = ligneFrance();
        // The line is exempt, with a motive already stored, before the sheet opens.
        ligne.exonere = true;
        ligne.motifExonerationValeur = c.motifCharge;
        ligne.motifExonerationTexte = c.justificationChargee;
        ouvrir({1280, 900}, ligne, referentielMotifsCorrection());
        const QPointer<EditeurQualificationSheet> s = feuille();
        ASSERT_NE(s->justification(), nullptr);
        // Only the row that loads a justification needs its box visible and emptied.
        if (c.effacer) {
            ASSERT_TRUE(s->justification()->isVisible());
            amenerAuMilieu(s->justification());
            test::click(s->justification());
            ASSERT_TRUE(s) << "s went while the events ran";
            // Select all, then delete, sent as real key presses, so the box handles them as it
            // would a user's.
            QTest::keyClick(s->justification(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(s->justification(), Qt::Key_Delete);
            ASSERT_TRUE(s->justification()->toPlainText().isEmpty());
        }
        // The new motive is a change in itself, so the button is on in both rows.
        choisirListe(s->motif(), c.motifEnvoye);
        motif(u"motif revu"_s);
        // The justification's box went with the motive: the sheet is laid out again first.
        test::flushEvents();
        ASSERT_TRUE(s) << "s went while the events ran";
        // Brings the button under a click at its new place, and checks that nothing covers it.
        amenerAuMilieu(s->sansConfirmer());
        test::click(s->sansConfirmer());
        ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
        const QJsonObject corps = dernierCorps();
        EXPECT_EQ(corps.value(u"motif_exoneration"_s), c.motifEnvoye);
        // The key must be present before its null is checked, because a key left out and a key
        // sent as null mean different things to the server.
        ASSERT_TRUE(corps.contains(u"motif_exoneration_texte"_s));
        EXPECT_TRUE(corps.value(u"motif_exoneration_texte"_s).isNull());
    }
}

}  // namespace
}  // namespace tavik::editeur
