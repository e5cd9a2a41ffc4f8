// The transcription correction of a validated piece over the stand-in back-end: what it sends
// (only the facts that differ, an emptied reference as "", a cleared date as null, nothing for an
// amount written otherwise), the client checks, a refusal mapped under every field of its name,
// the dismissal that asks once something is entered, the currency fields, and the layout at both
// widths in euros and in dollars.

#include "features/admin/editeur/widgets/editeur_transcription_correction_sheet.h"
#include "editeur_samples.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_base_juridique.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_ligne_date.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// This path carries the id a1, which pieceValidee gives the piece and which the submit callback in
// ouvrir passes to the API. The three have to change together, otherwise the canned replies and
// the request counts look at a path nobody posts to.
const QString kCorrigerChemin = u"/admin/editeur/achats/a1/corriger"_s;

EditeurAchat pieceValidee(const QString& devise = u"EUR"_s) {
    EditeurAchat a;
    a.id = u"a1"_s;
    a.numero = u"F-2026-001"_s;
    a.dateFacture = QDate(2026, 1, 15);
    a.dateReception = QDate(2026, 1, 16);
    a.dateFaitGenerateur = QDate(2026, 1, 15);
    a.devise = devise;
    // Kept with one decimal, which lets the tests tell a comparison by value from a comparison by
    // text: the field shows 1234,5 and an entry of 1 234,50 still has to count as unchanged.
    a.montantHtEur = u"1234.5"_s;
    a.montantTvaEur = u"246.90"_s;
    a.montantTtcEur = u"1481.40"_s;
    a.nature = EditeurNatureAchat::services;
    a.statutSaisie = EditeurStatutSaisie::validee;
    a.fournisseurId = u"f1"_s;
    // A piece in euros leaves these four facts unset, which the tests of hidden or empty rate
    // fields rely on. Any other currency gets all four with the same values, so a USD and an AUD
    // piece differ by their code alone.
    if (devise != u"EUR") {
        a.montantHtDevise = u"1340.00"_s;
        a.tauxChange = u"1.0858"_s;
        a.dateTauxChange = QDate(2026, 1, 14);
        a.sourceTaux = EditeurSourceTauxChange::bce;
    }
    // Ids count from 1 while the sheet's accessors count from 0: baseLigne(1) is line l2 with
    // 234.50, and referencePaiement(0) is pay1 with VIR-123, as i + 3 gives the last digit.
    for (int i = 0; i < 2; ++i) {
        EditeurAchatLigneTva l;
        l.id = u"l"_s + QString::number(i + 1);
        l.achatId = a.id;
        l.baseHt = i == 0 ? u"1000.00"_s : u"234.50"_s;
        l.taux = u"20"_s;
        a.lignesTva.append(l);
        EditeurAchatPaiement p;
        p.id = u"pay"_s + QString::number(i + 1);
        p.achatId = a.id;
        p.datePaiement = QDate(2026, 2, 1 + i);
        p.montant = u"740.70"_s;
        p.moyenPaiement = EditeurMoyenPaiement::virement;
        p.reference = u"VIR-12"_s + QString::number(i + 3);
        a.paiements.append(p);
    }
    return a;
}

// The CGI entry goes in before the BOI one, so a drop-down that followed the order of insertion
// would fail the check on sorted labels.
EditeurReferentielQualification referentielAvecReferences() {
    EditeurReferentielQualification r;
    EditeurReferenceLegale b;
    b.cle = u"cgi-289"_s;
    b.libelle = u"CGI art. 289"_s;
    EditeurReferenceLegale a;
    a.cle = u"bofip-tva"_s;
    a.libelle = u"BOI-TVA-DECLA-20"_s;
    r.referencesLegales.insert(b.cle, b);
    r.referencesLegales.insert(a.cle, a);
    return r;
}

// The tests tell suppliers apart by id, f1 being the one the piece already has, and by the name
// the sheet displays; the country and the currency play no part in what they check.
EditeurFournisseur fournisseur(const QString& id, const QString& nom) {
    EditeurFournisseur f;
    f.id = id;
    f.nom = nom;
    f.pays = u"IE"_s;
    f.deviseDefaut = u"EUR"_s;
    return f;
}

// Drives one sheet inside a modal: ouvrir starts the screen and shows the sheet, the helpers look
// it up and act on it as a user would, and etat receives what comes out. The fixture keeps no
// pointer to the sheet. feuille() searches the window at each call, so it gives null before the
// opening and after the sheet is destroyed.
class EditeurTranscriptionCorrectionTest : public test::StaffScreenTest {
  protected:
    // Shared by the fixture and the lambdas of ouvrir, so it lives as long as the last of them.
    // ferme and resultat are separate because a dismissal sets the first and leaves the second
    // empty. choixFournisseur counts the requests for a supplier, including those made past the
    // end of fournisseursProposes.
    struct EtatFeuilleTranscription {
        std::optional<EditeurCorrectionResultat> resultat;
        bool ferme = false;
        QList<EditeurFournisseur> fournisseursProposes;
        int choixFournisseur = 0;
    };

    // The lambdas capture the etat of the moment, so replacing it afterwards cuts the test off
    // from the open sheet. Returns once the sheet is visible and the opening animations are over,
    // since geometry checks and clicks before that would meet a moving card. The moment given to
    // start, 17 December 2026, is later than the dates of the piece.
    void ouvrir(QSize taille, EditeurAchat piece, std::optional<EditeurReferentielQualification> referentiel,
                std::optional<QString> nom = u"Ateliers Martin"_s) {
        start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        hote = place(new QWidget);
        auto api = scope().read(editeurCorrectionsApiProvider);
        auto* sheet = new EditeurTranscriptionCorrectionSheet(
            std::move(piece), std::move(referentiel),
            [api](EditeurCorrectionTranscriptionInput input) {
                return api->corriger(u"a1"_s, input.toJson());
            },
            std::move(nom),
            [etat = etat]() -> QCoro::Task<std::optional<EditeurFournisseur>> {
                // The counter moves before the bound is checked, so a request past the end gives
                // nullopt and is still counted. With f1 and f9 proposed, the first request returns
                // f1, the second f9 and a third nothing.
                const int n = etat->choixFournisseur++;
                co_return n < etat->fournisseursProposes.size()
                    ? std::optional<EditeurFournisseur>(etat->fournisseursProposes[n])
                    : std::nullopt;
            });
        // The modal may answer after the test ends (its window goes): only the shared state hears it.
        launch(hote, [hote = hote, etat = etat, sheet]() -> QCoro::Task<> {
            TavikModalOptions options;
            options.isScrollControlled = true;
            auto ouverte =
                showTavikModal<EditeurCorrectionResultat>(hote, std::unique_ptr<QWidget>(sheet), options);
            // Resumes when the modal closes, by a result or by a dismissal. Nothing suspends
            // between the two assignments, so a test that has waited for ferme can read resultat
            // at once. The unique_ptr above has given the sheet away, which is why the tests go
            // through feuille() and not through the raw pointer.
            etat->resultat = co_await ouverte;
            etat->ferme = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return feuille() && feuille()->isVisible(); }));
        ASSERT_TRUE(test::waitForAnimations(w()));
    }

    EditeurTranscriptionCorrectionSheet* feuille() {
        return w()->findChild<EditeurTranscriptionCorrectionSheet*>();
    }
    bool boutonActif() { return feuille()->footer()->primaryButton()->isEnabled(); }
    // Selects by the data of an entry, not its text, so an invalid QVariant picks the entry that
    // has no value. In Qt, setCurrentIndex does not emit activated, which is kept for a choice by
    // the user, so the signal is emitted by hand for code that listens to it. The helper returns
    // void because ASSERT_GE requires it.
    static void choisir(EditeurSelecteur* selecteur, const QVariant& valeur) {
        QComboBox* liste = selecteur->liste();
        const int i = liste->findData(valeur);
        ASSERT_GE(i, 0) << valeur.toString().toStdString();
        liste->setCurrentIndex(i);
        Q_EMIT liste->activated(i);
    }
    void taper(const QString& champ, const QString& texte) {
        test::replaceText(feuille()->champ(champ)->lineEdit(), texte);
    }
    void motif(const QString& texte) { test::typeText(feuille()->champ(u"motif"_s)->textEdit(), texte); }
    // Gives an empty object when nothing was posted, so a comparison fails with a readable
    // difference instead of dereferencing a null request.
    QJsonObject dernierCorps() {
        const auto* r = backend.lastRequest("POST", kCorrigerChemin);
        return r ? r->jsonObject() : QJsonObject();
    }
    // Escape, as the back action of the modal that holds the sheet.
    void echap() { test::pressKey(TavikModalOverlay::of(feuille()), Qt::Key_Escape); }
    ConfirmDialog* dialogue() { return w()->findChild<ConfirmDialog*>(); }
    // Scrolls the sheet until `cible` shows, for a picture of it.
    void defilerVers(QWidget* cible) {
        // The search starts at the parent because the target can be a scroll area itself, and it
        // stops at the nearest QScrollArea, keeping 40 pixels above or below the target. When no
        // ancestor scrolls, nothing happens.
        for (QWidget* p = cible->parentWidget(); p; p = p->parentWidget()) {
            if (auto* zone = qobject_cast<QScrollArea*>(p)) {
                zone->ensureWidgetVisible(cible, 0, 40);
                return;
            }
        }
    }

    // Parent of the modal and the object handed to launch with the coroutine that awaits it; each
    // ouvrir places a new one.
    QWidget* hote = nullptr;
    std::shared_ptr<EtatFeuilleTranscription> etat = std::make_shared<EtatFeuilleTranscription>();
};

TEST_F(EditeurTranscriptionCorrectionTest, AnEuroPieceOpensWithItsFactsAndAnUntouchedDismissalCloses) {
    ouvrir({1280, 900}, pieceValidee(), std::nullopt);
    // A QPointer becomes null when the sheet is deleted. Snapshots, clicks and waits let events
    // run, so the pointer is checked again after them and before the next use; a plain pointer
    // would dangle there.
    const QPointer<EditeurTranscriptionCorrectionSheet> s = feuille();
    EXPECT_EQ(s->champ(u"numero"_s)->text(), u"F-2026-001"_s);
    // The stored 1234.5 keeps its single decimal and just gets a comma; it is not padded to
    // 1234,50.
    EXPECT_EQ(s->champ(u"montant_ht_eur"_s)->text(), u"1234,5"_s);
    EXPECT_EQ(s->baseLigne(1)->text(), u"234,50"_s);
    EXPECT_EQ(s->referencePaiement(0)->text(), u"VIR-123"_s);
    EXPECT_EQ(s->fournisseurNom()->text(), u"Ateliers Martin"_s);
    EXPECT_EQ(s->ligneDate(u"date_facture"_s)->valeur()->text(), u"15/01/2026"_s);
    EXPECT_EQ(s->ligneDate(u"date_livraison"_s)->valeur()->text(), u"Non renseignée"_s);
    // Only a row that holds a date offers to clear it, and the invoice date never does.
    EXPECT_TRUE(s->ligneDate(u"date_fait_generateur"_s)->effacer()->isVisible());
    EXPECT_FALSE(s->ligneDate(u"date_livraison"_s)->effacer()->isVisible());
    // Null, not hidden: this row has no clear control at all, whereas the one of date_livraison
    // exists and stays invisible while the row holds no date. Code that reaches for effacer() has
    // to allow for both.
    EXPECT_EQ(s->ligneDate(u"date_facture"_s)->effacer(), nullptr);
    // Euros: no rate fields.
    EXPECT_FALSE(s->blocTaux()->isVisible());
    // Without a referential, the note stands in for the legal basis.
    EXPECT_EQ(s->baseJuridique()->liste(), nullptr);
    ASSERT_NE(s->baseJuridique()->note(), nullptr);
    EXPECT_TRUE(s->baseJuridique()->note()->isVisible());
    EXPECT_FALSE(boutonActif());
    test::saveSnapshot(w(), u"editeur_transcription_correction_eur_1280"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    defilerVers(s->baseLigne(1));
    test::saveSnapshot(w(), u"editeur_transcription_correction_lignes_eur_1280"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    defilerVers(s->footer());
    test::saveSnapshot(w(), u"editeur_transcription_correction_pied_eur_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    echap();
    ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
    EXPECT_FALSE(etat->resultat.has_value());
    EXPECT_EQ(dialogue(), nullptr);
}

// The sheet is far taller than a laptop's window: a card inside the window that scrolls within,
// its buttons and the note beside them in view.
TEST_F(EditeurTranscriptionCorrectionTest, TheTallSheetStaysInsideTheWindowWithItsButtonsInView) {
    // One turn at a wide size and one at a narrow size. The margin is required above 600 pixels of
    // width, where a window 800 high asks the card to lie between 24 and 776; the narrow layout is
    // held to showing its two buttons whole.
    for (const QSize taille : {QSize(1280, 800), QSize(390, 700)}) {
        SCOPED_TRACE(taille.width());
        ouvrir(taille, pieceValidee(), std::nullopt);
        const QRect carte = TavikModalOverlay::of(feuille())->contentRect();
        if (taille.width() > 600) {
            EXPECT_GE(carte.top(), 24);
            EXPECT_LE(carte.bottom(), taille.height() - 24);
        }
        // The helper answers with the reason as text, empty when the button is entirely in view,
        // so a failed comparison prints what hides it.
        EXPECT_EQ(test::whyNotShownWhole(feuille()->footer()->primaryButton()), QString());
        EXPECT_EQ(test::whyNotShownWhole(feuille()->footer()->cancelButton()), QString());
        test::click(feuille()->footer()->cancelButton());
        ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
        stop();
        // The next turn needs a fresh state: ferme is still true from this one, so the wait for
        // the closing would succeed before anything had closed.
        etat = std::make_shared<EtatFeuilleTranscription>();
    }
}

// A reason changes no fact of the piece, so there is nothing to submit, yet it is text that a
// dismissal would lose. The button and saisieEnCours() therefore give different answers for the
// same sheet, and neither can be derived from the other.
TEST_F(EditeurTranscriptionCorrectionTest, AReasonAloneKeepsTheButtonOffAndADismissalAsksFirst) {
    ouvrir({390, 844}, pieceValidee(), std::nullopt);
    motif(u"date de règlement mal recopiée"_s);
    EXPECT_FALSE(boutonActif());
    EXPECT_TRUE(feuille()->saisieEnCours());

    echap();
    ASSERT_TRUE(test::waitUntil([&] { return dialogue() != nullptr && dialogue()->isVisible(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_NE(test::findByText(dialogue(), u"Abandonner cette correction ?"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_transcription_correction_abandon_390"_s);
    ASSERT_TRUE(test::clickText(dialogue(), u"Continuer la saisie"_s));
    ASSERT_TRUE(test::waitUntil([&] { return dialogue() == nullptr; }));
    EXPECT_FALSE(etat->ferme);
    EXPECT_EQ(feuille()->champ(u"motif"_s)->text(), u"date de règlement mal recopiée"_s);

    // The question has to come back at the second Escape: having chosen to continue once is not
    // remembered. Confirming then closes the sheet without a result and without a request.
    echap();
    ASSERT_TRUE(test::waitUntil([&] { return dialogue() != nullptr && dialogue()->isVisible(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(test::clickText(dialogue(), u"Abandonner"_s));
    ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
    EXPECT_FALSE(etat->resultat.has_value());
    EXPECT_EQ(backend.count("POST", kCorrigerChemin), 0);
}

// Works on one sheet in two rounds: entries that come to no change and must switch the button off
// again, then real changes that are sent. The second round starts from what the first left behind,
// so their order matters.
TEST_F(EditeurTranscriptionCorrectionTest, SendsOnlyTheFactsThatDifferAndClosesWithTheResult) {
    backend.on("POST", kCorrigerChemin, StandInResponse::jsonText(samples::kCorrectionResultat));
    // The first proposal is the supplier the piece already has and the second another one,
    // matching the two clicks below: no change, then a change.
    etat->fournisseursProposes = {fournisseur(u"f1"_s, u"Ateliers Martin"_s),
                                  fournisseur(u"f9"_s, u"Dublin Cloud Ltd"_s)};
    ouvrir({1280, 900}, pieceValidee(), referentielAvecReferences());
    const QPointer<EditeurTranscriptionCorrectionSheet> s = feuille();

    // The same amount written otherwise, an emptied amount, the same supplier again, the same day
    // picked back, "Non renseigné" for a means: none of them is a change.
    taper(u"montant_ht_eur"_s, u"1 234,50"_s);
    // Emptying an amount does not erase it, since montantSiChange gives nothing for blank text. A
    // cleared date and an emptied reference behave otherwise: both are sent.
    taper(u"montant_tva_eur"_s, QString());
    ASSERT_TRUE(s) << "s went while the events ran";
    test::click(s->fournisseur());
    // Waits on the counter because choosing the same supplier again leaves nothing visible to wait
    // for.
    ASSERT_TRUE(test::waitUntil([&] { return etat->choixFournisseur == 1; }));
    ASSERT_TRUE(s) << "s went while the events ran";
    choisir(s->moyenPaiement(1), QVariant());
    test::click(s->ligneDate(u"date_fait_generateur"_s)->effacer());
    // At this point the cleared date is the single difference, which is enough to switch the
    // button on; picking the same day again has to switch it off.
    EXPECT_TRUE(boutonActif());
    ASSERT_TRUE(s) << "s went while the events ran";
    test::click(s->ligneDate(u"date_fait_generateur"_s));
    QPointer<DayPickerSheet> picker;
    ASSERT_TRUE(test::waitUntil([&] { return (picker = w()->findChild<DayPickerSheet*>()) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // It opens on the invoice date, which is the stored taxable-event date.
    ASSERT_TRUE(picker) << "picker went while the events ran";
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2026, 1, 15));
    ASSERT_TRUE(test::clickText(picker, u"OK"_s));
    // The picker's answer reaches the row through the event loop after the click on OK, so the
    // comparison has to wait until the row holds a date again.
    ASSERT_TRUE(
        test::waitUntil([&] { return s && s->ligneDate(u"date_fait_generateur"_s)->date().has_value(); }));
    EXPECT_TRUE(s->construire().estVide());
    EXPECT_FALSE(boutonActif());

    // Now real changes: a cleared date, an emptied reference, another supplier, a legal basis.
    test::click(s->ligneDate(u"date_fait_generateur"_s)->effacer());
    ASSERT_TRUE(s) << "s went while the events ran";
    test::replaceText(s->referencePaiement(0)->lineEdit(), QString());
    test::click(s->fournisseur());
    ASSERT_TRUE(test::waitUntil([&] { return s && s->fournisseurNom()->text() == u"Dublin Cloud Ltd"_s; }));
    // Sorted by their label, "Aucune" first.
    QComboBox* bases = s->baseJuridique()->liste();
    ASSERT_NE(bases, nullptr);
    EXPECT_EQ(bases->itemText(0), u"Aucune"_s);
    EXPECT_EQ(bases->itemText(1), u"BOI-TVA-DECLA-20"_s);
    EXPECT_EQ(bases->itemText(2), u"CGI art. 289"_s);
    bases->setCurrentIndex(2);
    Q_EMIT bases->activated(2);
    // The surrounding spaces are there to be trimmed: the body expected below holds the text
    // without them.
    motif(u"  règlement mal recopié  "_s);
    ASSERT_TRUE(boutonActif());
    test::click(s->footer()->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("POST", kCorrigerChemin, 1));
    ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
    // Compares the whole body, so one key too many fails as well. The paiements list holds pay1
    // alone, with its id and the changed field, and lignes is absent because no line changed. The
    // null and the empty string are explicit because an absent key means unchanged. The order of
    // the keys in the object does not matter to the comparison.
    const QJsonObject attendu{
        {u"famille"_s, u"TRANSCRIPTION"_s},
        {u"motif"_s, u"règlement mal recopié"_s},
        {u"base_juridique"_s, u"cgi-289"_s},
        {u"fournisseur_id"_s, u"f9"_s},
        {u"date_fait_generateur"_s, QJsonValue::Null},
        {u"paiements"_s, QJsonArray{QJsonObject{{u"id"_s, u"pay1"_s}, {u"reference"_s, u""_s}}}}};
    EXPECT_EQ(dernierCorps(), attendu);
    ASSERT_TRUE(etat->resultat.has_value());
    EXPECT_EQ(etat->resultat->correction.id, u"c1"_s);
}

TEST_F(EditeurTranscriptionCorrectionTest, ClientChecksSendNothingAndABlankReasonShowsOnlyItsError) {
    ouvrir({1280, 900}, pieceValidee(), std::nullopt);
    const QPointer<EditeurTranscriptionCorrectionSheet> s = feuille();
    // Blank text differs from the stored number, so the button comes on; that the number is empty
    // is found at submission, and after the check on the reason. This is why the first click
    // reports the reason alone.
    taper(u"numero"_s, u"   "_s);
    ASSERT_TRUE(boutonActif());
    ASSERT_TRUE(s) << "s went while the events ran";
    test::click(s->footer()->primaryButton());
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_EQ(s->champ(u"motif"_s)->error(), u"Le motif est obligatoire : dites pourquoi vous corrigez."_s);
    EXPECT_EQ(s->erreurGenerale(), std::nullopt);
    EXPECT_FALSE(s->bandeauErreur()->isVisible());

    motif(u"numéro mal lu"_s);
    EXPECT_EQ(s->champ(u"motif"_s)->error(), std::nullopt);
    test::click(s->footer()->primaryButton());
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_EQ(s->erreurGenerale(), u"Le numéro d’une pièce validée ne peut pas être vide."_s);
    EXPECT_TRUE(s->bandeauErreur()->isVisible());
    // Typing in any field clears the notice.
    taper(u"numero"_s, u"F-2026-001 bis"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_EQ(s->erreurGenerale(), std::nullopt);
    EXPECT_EQ(backend.count("POST", kCorrigerChemin), 0);
}

// The reply names the lists lignes and paiements, not one entry of them, so its message has to
// appear under the base of both lines and the amount of both payments. The payment references and
// the number are not concerned and stay without error.
TEST_F(EditeurTranscriptionCorrectionTest, ARefusalShowsUnderEveryFieldOfItsNameAndKeepsTheEntries) {
    // The reply is held back so the state during the request can be examined, and goes out at
    // releaseHeld(). In each entry of detail, the second element of loc is the field name that the
    // sheet maps to its own fields.
    backend.on(
        "POST", kCorrigerChemin,
        StandInResponse::jsonText(R"({"detail":[)"
                                  R"({"loc":["body","lignes"],"msg":"Base incohérente avec le total."},)"
                                  R"({"loc":["body","paiements"],"msg":"Règlement déjà déclaré."},)"
                                  R"({"loc":["body","date_facture"],"msg":"Date hors exercice."},)"
                                  R"({"loc":["body","motif"],"msg":"Motif trop vague."}]})",
                                  422)
            .heldUntilReleased());
    ouvrir({1280, 900}, pieceValidee(), std::nullopt);
    const QPointer<EditeurTranscriptionCorrectionSheet> s = feuille();
    test::replaceText(s->baseLigne(1)->lineEdit(), u"243,50"_s);
    motif(u"erreur"_s);
    test::click(s->footer()->primaryButton());
    ASSERT_TRUE(backend.waitForHeld(1));

    // While it runs: every control off, no clear button, and a dismissal is refused silently.
    ASSERT_TRUE(s) << "s went while the events ran";
    EXPECT_TRUE(s->enCours());
    EXPECT_FALSE(s->footer()->cancelButton()->isEnabled());
    EXPECT_FALSE(s->champ(u"numero"_s)->lineEdit()->isEnabled());
    EXPECT_FALSE(s->champ(u"motif"_s)->textEdit()->isEnabled());
    EXPECT_FALSE(s->natureLigne(0)->liste()->isEnabled());
    EXPECT_FALSE(s->ligneDate(u"date_reception"_s)->isEnabled());
    EXPECT_FALSE(s->ligneDate(u"date_fait_generateur"_s)->effacer()->isVisible());
    EXPECT_FALSE(s->fournisseur()->isEnabled());
    EXPECT_FALSE(s->mentionOptionDebits()->isEnabled());
    echap();
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_FALSE(etat->ferme);

    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return s && !s->enCours(); }));
    const QJsonObject corps = dernierCorps();
    // The unchanged line l1 is left out, and the entry 243,50 goes out with a point and the id of
    // its line.
    EXPECT_EQ(corps.value(u"lignes"_s).toArray(),
              (QJsonArray{QJsonObject{{u"id"_s, u"l2"_s}, {u"base_ht"_s, u"243.50"_s}}}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s->baseLigne(i)->error(), u"Base incohérente avec le total."_s) << i;
        EXPECT_EQ(s->montantPaiement(i)->error(), u"Règlement déjà déclaré."_s) << i;
        EXPECT_EQ(s->referencePaiement(i)->error(), std::nullopt) << i;
    }
    EXPECT_EQ(s->champ(u"motif"_s)->error(), u"Motif trop vague."_s);
    EXPECT_EQ(s->champ(u"numero"_s)->error(), std::nullopt);
    // The wording of the general notice is left open here; what counts is that one appears in
    // addition to the errors under the fields.
    ASSERT_TRUE(s->erreurGenerale().has_value());
    EXPECT_FALSE(s->erreurGenerale()->isEmpty());
    // A refusal leaves the sheet open with the entry as typed and the controls usable again, so
    // the user can correct it and submit once more.
    EXPECT_EQ(s->baseLigne(1)->text(), u"243,50"_s);
    EXPECT_TRUE(s->champ(u"numero"_s)->lineEdit()->isEnabled());
    EXPECT_TRUE(s->ligneDate(u"date_fait_generateur"_s)->effacer()->isVisible());
    EXPECT_FALSE(etat->ferme);
    defilerVers(s->montantPaiement(1));
    test::saveSnapshot(w(), u"editeur_transcription_correction_refus_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EditeurTranscriptionCorrectionTest, AForeignCurrencyShowsItsRateFieldsAndChangesMadeThereStay) {
    ouvrir({390, 844}, pieceValidee(u"USD"_s), referentielAvecReferences());
    const QPointer<EditeurTranscriptionCorrectionSheet> s = feuille();
    ASSERT_TRUE(s->blocTaux()->isVisible());
    EXPECT_EQ(s->champ(u"montant_ht_devise"_s)->captionLabel()->text(), u"Montant HT en USD"_s);
    EXPECT_EQ(s->champ(u"taux_change"_s)->text(), u"1,0858"_s);
    EXPECT_EQ(s->ligneDate(u"date_taux_change"_s)->valeur()->text(), u"14/01/2026"_s);
    EXPECT_EQ(s->sourceTaux()->liste()->currentText(), u"Banque centrale européenne"_s);
    test::saveSnapshot(w(), u"editeur_transcription_correction_debut_usd_390"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    defilerVers(s->blocTaux());
    test::saveSnapshot(w(), u"editeur_transcription_correction_usd_390"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    defilerVers(s->referencePaiement(1));
    test::saveSnapshot(w(), u"editeur_transcription_correction_reglements_usd_390"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    defilerVers(s->footer());
    test::saveSnapshot(w(), u"editeur_transcription_correction_pied_usd_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    taper(u"taux_change"_s, u"1,09"_s);
    ASSERT_TRUE(s) << "s went while the events ran";
    // Going back to euros hides the rate fields but does not reset them: the 1,09 typed before the
    // switch is still in the input that construire() gives, next to the new currency.
    choisir(s->devise(), u"EUR"_s);
    EXPECT_FALSE(s->blocTaux()->isVisible());
    const EditeurCorrectionTranscriptionInput in = s->construire();
    EXPECT_EQ(in.devise, std::optional<QString>(u"EUR"_s));
    EXPECT_EQ(in.tauxChange, std::optional<QString>(u"1.09"_s));
    choisir(s->devise(), u"GBP"_s);
    EXPECT_TRUE(s->blocTaux()->isVisible());
    // The caption has to follow the currency at each choice; set at the opening alone, it would
    // still say USD here.
    EXPECT_EQ(s->champ(u"montant_ht_devise"_s)->captionLabel()->text(), u"Montant HT en GBP"_s);
}

TEST_F(EditeurTranscriptionCorrectionTest,
       ACurrencyOutsideTheListIsOfferedLastAndAEuroPieceShowsTheRateFieldsEmpty) {
    ouvrir({1280, 900}, pieceValidee(u"AUD"_s), std::nullopt);
    QComboBox* devises = feuille()->devise()->liste();
    // Ten currencies are proposed, at indexes 0 to 9 from EUR to JPY. The piece's AUD is not among
    // them and is added as the eleventh, since without an entry of its own the stored currency
    // could not be shown as selected.
    ASSERT_EQ(devises->count(), 11);
    EXPECT_EQ(devises->itemText(0), u"EUR"_s);
    EXPECT_EQ(devises->itemText(9), u"JPY"_s);
    EXPECT_EQ(devises->itemText(10), u"AUD"_s);
    EXPECT_EQ(devises->currentText(), u"AUD"_s);
    stop();

    ouvrir({1280, 900}, pieceValidee(), std::nullopt);
    EditeurTranscriptionCorrectionSheet* s = feuille();
    choisir(s->devise(), u"USD"_s);
    ASSERT_TRUE(s->blocTaux()->isVisible());
    EXPECT_EQ(s->champ(u"taux_change"_s)->text(), QString());
    // An index of -1 is Qt's way of saying that no entry is selected: the sheet does not choose a
    // rate source in the user's place.
    EXPECT_EQ(s->sourceTaux()->liste()->currentIndex(), -1);
    EXPECT_EQ(s->ligneDate(u"date_taux_change"_s)->valeur()->text(), u"Non renseignée"_s);
    test::saveSnapshot(w(), u"editeur_transcription_correction_usd_vide_1280"_s);
}

// The number holds 255 characters and the reason 5000, and longer text is cut, so 300 characters
// leave 255 and 6000 leave 5000. The counters are hidden at 214 and 4799 and visible at the limit.
// QPlainTextEdit has no maximum length of its own, so the cut of the reason has to come from the
// field's code.
TEST_F(EditeurTranscriptionCorrectionTest, CountersShowNearTheirLimits) {
    ouvrir({1280, 900}, pieceValidee(), std::nullopt);
    EditeurTranscriptionCorrectionSheet* s = feuille();
    KitTextField* numero = s->champ(u"numero"_s);
    EXPECT_FALSE(numero->counterLabel()->isVisible());
    numero->lineEdit()->setText(QString(214, u'x'));
    EXPECT_FALSE(numero->counterLabel()->isVisible());
    numero->lineEdit()->setText(QString(300, u'x'));
    EXPECT_EQ(numero->text().size(), 255);
    EXPECT_TRUE(numero->counterLabel()->isVisible());
    KitTextField* raison = s->champ(u"motif"_s);
    raison->textEdit()->setPlainText(QString(4799, u'm'));
    EXPECT_FALSE(raison->counterLabel()->isVisible());
    raison->textEdit()->setPlainText(QString(6000, u'm'));
    EXPECT_EQ(raison->text().size(), 5000);
    EXPECT_TRUE(raison->counterLabel()->isVisible());
}

TEST(EditeurTranscriptionComparaison, AmountsAndDaysCompareByValue) {
    // An absent stocke means that the piece has no such amount, and an absent attendu that the
    // entry counts as unchanged. saisie is UTF-8 text, hence fromUtf8 below: one row holds a
    // narrow no-break space and a euro sign, which plain Latin-1 reading would garble.
    struct CasMontant {
        const char* saisie;
        std::optional<QString> stocke;
        std::optional<QString> attendu;
    };
    // What comes back is the entry with a point for its comma, not a number formatted anew: 12,3
    // gives 12.3 and 12,30 against a stored 12.31 gives 12.30. Equality goes by value, so -0
    // matches a stored 0.
    const QList<CasMontant> cas{
        {"1 234,50", u"1234.5"_s, std::nullopt},
        {"1\u202f234,50 €", u"1234.5"_s, std::nullopt},
        {"", u"1234.5"_s, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"12,3", std::nullopt, u"12.3"_s},
        {"12,30", u"12.31"_s, u"12.30"_s},
        {"-0", u"0"_s, std::nullopt},
    };
    for (const CasMontant& c : cas) {
        EXPECT_EQ(EditeurTranscriptionCorrectionSheet::montantSiChange(QString::fromUtf8(c.saisie), c.stocke),
                  c.attendu)
            << c.saisie;
    }
    using S = EditeurTranscriptionCorrectionSheet;
    // Two absent days are the same day, while an absent one differs from a set one; without the
    // second rule, clearing a date would go unnoticed.
    EXPECT_TRUE(S::memeJour(std::nullopt, std::nullopt));
    EXPECT_FALSE(S::memeJour(QDate(2026, 1, 1), std::nullopt));
    EXPECT_TRUE(S::memeJour(QDate(2026, 1, 1), QDate(2026, 1, 1)));
    EXPECT_FALSE(S::memeJour(QDate(2026, 1, 1), QDate(2026, 1, 2)));
}

}  // namespace
}  // namespace tavik::editeur
