// The regularisation sheet over the stand-in back-end: the periods it offers, its opening values,
// the client checks of each way (nothing sent), what a creation sends for a plain and a replayed
// operation, a server refusal mapped to its fields, the correction mode's ways block, and the
// layout at both widths.

#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"
#include "theme/context_extensions.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// The stubs, the last-body lookup and the request counts share this path, so a count of zero
// speaks of the same address that the stubs answer on.
const QString kRegularisationsChemin = u"/admin/editeur/regularisations"_s;

// Builds a one-month period from its first day. April 2025 starts on 2025-04-01, so adding a month
// and taking a day off gives 2025-04-30, whatever the length of the month. The label is the French
// month name with its first letter raised, since French writes months in lower case: "avril"
// becomes "Avril 2025".
EditeurPeriodeTva periodeRegul(const QString& id, QDate debut, EditeurStatutPeriodeTva statut, bool figee) {
    EditeurPeriodeTva p;
    p.id = id;
    p.libelle = QLocale(QLocale::French).monthName(debut.month()) + u" "_s + QString::number(debut.year());
    p.libelle[0] = p.libelle[0].toUpper();
    p.dateDebut = debut;
    p.dateFin = debut.addMonths(1).addDays(-1);
    p.statut = statut;
    p.estFigee = figee;
    return p;
}

// March to July 2025: April is the filed period of origin; March is earlier, June is locked.
QList<EditeurPeriodeTva> periodesRegul() {
    using S = EditeurStatutPeriodeTva;
    // The tests reach the period of origin by position, as periodes[3], so an entry added before
    // April would silently change the origin. Each other entry stands for one outcome of the
    // filter: July and May are kept, June is dropped as frozen, and March is open but too early.
    return {periodeRegul(u"p07"_s, QDate(2025, 7, 1), S::brouillon, false),
            periodeRegul(u"p06"_s, QDate(2025, 6, 1), S::verrouillee, true),
            periodeRegul(u"p05"_s, QDate(2025, 5, 1), S::preparee, false),
            periodeRegul(u"p04"_s, QDate(2025, 4, 1), S::deposee, true),
            periodeRegul(u"p03"_s, QDate(2025, 3, 1), S::brouillon, false)};
}

// Only the type varies. The amount stays 1234.50 even in the test that sends 200.00, so what was
// sent has to be checked on the request body and not on this answer.
QJsonObject regularisationCreeeJson(const QString& type) {
    return QJsonObject{{u"id"_s, u"r-new"_s},
                       {u"type"_s, type},
                       {u"code_ligne_ca3"_s, u"21"_s},
                       {u"numero_affiche"_s, u"21"_s},
                       {u"libelle_ligne"_s, u"Autre TVA à déduire"_s},
                       {u"montant"_s, u"1234.50"_s},
                       {u"periode_rattrapage_id"_s, u"p07"_s},
                       {u"periode_rattrapage_libelle"_s, u"Juillet 2025"_s},
                       {u"cadre_correspondance_obligatoire"_s, false},
                       {u"created_at"_s, u"2026-12-17T10:00:00Z"_s},
                       {u"updated_at"_s, u"2026-12-17T10:00:00Z"_s}};
}

class EditeurRegularisationSheetTest : public test::StaffScreenTest {
  protected:
    void ouvrir(QSize taille, EditeurRegularisationOuverture ouverture) {
        // The date is fixed because the expiry countdown depends on it: from 17 December 2026 to
        // 31 December 2026 leaves the 14 days that the first test expects.
        start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        hote = place(new QWidget);
        // The modal may answer after this test ends (its window goes): only the shared state hears it.
        launch(hote,
               [hote = hote, etat = etat,
                sheet = new EditeurRegularisationSheet(scope(), ouverture)]() -> QCoro::Task<> {
                   // The captures hold copies of the host and state pointers and not the fixture
                   // itself, and the sheet is built with them, before the body runs. The
                   // unique_ptr below then hands the sheet over to the modal.
                   TavikModalOptions options;
                   options.isScrollControlled = true;
                   auto ouverte =
                       showTavikModal<EditeurRegularisation>(hote, std::unique_ptr<QWidget>(sheet), options);
                   // The result is stored before the flag is raised, so a test that waits for
                   // ferme can read resultat straight away.
                   etat->resultat = co_await ouverte;
                   etat->ferme = true;
               });
        // The sheet is in the window only once the coroutine has run that far, and feuille() is
        // null until then. The animations must end too, or sizes, pixels and snapshots would be
        // taken in mid-movement.
        ASSERT_TRUE(test::waitUntil([&] { return feuille() != nullptr; }));
        ASSERT_TRUE(test::waitForAnimations(w()));
    }

    // Searches the window at each call instead of keeping a pointer, so it follows the sheet
    // opened last and gives null when there is none.
    EditeurRegularisationSheet* feuille() { return w()->findChild<EditeurRegularisationSheet*>(); }
    // Gives an empty object when nothing was posted. A check that a key is absent would pass on
    // that too, so the tests also check values that must be there.
    QJsonObject dernierCorps() {
        const auto* r = backend.lastRequest("POST", kRegularisationsChemin);
        return r ? r->jsonObject() : QJsonObject();
    }
    // Plays a user's choice. QComboBox emits activated only for a user's action and not for
    // setCurrentIndex, so the signal is sent by hand after the index is set. The lookup compares
    // the enum's integer with the item data, and a type that isn't in the list gives -1, which
    // clears the selection.
    void chooseType(EditeurTypeRegularisation type) {
        QComboBox* liste = feuille()->selecteurType()->liste();
        const int i = liste->findData(static_cast<int>(type));
        liste->setCurrentIndex(i);
        Q_EMIT liste->activated(i);
    }
    // A field without an error gives an empty string, so comparing with QString() means "no error
    // shown".
    static QString erreurDe(KitTextField* champ) { return champ->error().value_or(QString()); }

    // The flag is needed beside the result because an empty result alone can't tell a sheet that
    // is still open from one that closed without creating anything.
    struct EtatFeuilleRegularisation {
        std::optional<EditeurRegularisation> resultat;
        bool ferme = false;
    };

    QWidget* hote = nullptr;
    std::shared_ptr<EtatFeuilleRegularisation> etat = std::make_shared<EtatFeuilleRegularisation>();
};

TEST_F(EditeurRegularisationSheetTest, FromALatePieceOffersLaterOpenPeriodsAndSendsThePlainCatchUp) {
    backend.on("POST", kRegularisationsChemin,
               StandInResponse::json(regularisationCreeeJson(u"OMISSION_TVA_DEDUCTIBLE"_s), 201));
    EditeurRegularisationOuverture o;
    o.periodes = periodesRegul();
    o.periodeOrigine = o.periodes[3];
    o.achatId = u"a9"_s;
    // The same amount takes three forms in this test: given as "1234.5", shown as "1 234,50" and
    // sent as "1234.50".
    o.montantInitial = u"1234.5"_s;
    // The expected expiry is the end of the second year after this date's year: 2024 gives
    // 31/12/2026.
    o.dateExigibiliteOrigine = QDate(2024, 5, 10);
    o.periodeRattrapageId = u"p06"_s;  // frozen: the first candidate is taken instead
    ouvrir({1280, 900}, o);

    // Only open periods starting after 1 April 2025, in list order.
    QStringList ids;
    // The whole list is compared, order included, because the first candidate becomes the default
    // choice when the requested period can't be taken.
    for (const EditeurPeriodeTva& p : feuille()->candidates()) {
        ids << p.id;
    }
    EXPECT_EQ(ids, (QStringList{u"p07"_s, u"p05"_s}));
    EXPECT_EQ(feuille()->periodeChoisie(), u"p07"_s);
    // Row 1 is the second candidate, so the list has no blank row ahead of the periods. Its text
    // joins the period's label and its status.
    EXPECT_EQ(feuille()->selecteurPeriode()->liste()->itemText(1), u"Mai 2025 — Préparée"_s);
    EXPECT_EQ(feuille()->typeChoisi(), EditeurTypeRegularisation::omissionTvaDeductible);
    // The thousands separator is U+202F, the narrow no-break space of French number formatting. An
    // ordinary space looks much the same but would fail here.
    EXPECT_EQ(feuille()->champMontant()->text(), u"1\u202F234,50"_s);
    EXPECT_NE(test::findByText(w(), u"Période d’origine : Avril 2025"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"01/04/2025 → 30/04/2025 — inchangée."_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Exigibilité d’origine : 10/05/2024"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Récupérable jusqu’au 31/12/2026 — 14 jours restants"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Nature de l’erreur (facultatif)"_s), nullptr);
    // The button that works out an amount goes with the replayed operation, and this opening
    // preselects the plain omission.
    EXPECT_FALSE(feuille()->boutonProposer()->isVisible());
    // No correction was given in the opening, so the block of ways must not be built at all, not
    // merely hidden.
    EXPECT_EQ(feuille()->findChild<QWidget*>(u"editeurRegulVoies"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_regularisation_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The outer spaces are there to be trimmed: the body below must hold the note without them.
    test::typeText(feuille()->champNotes()->textEdit(), u"  vu au rapprochement  "_s);
    test::click(feuille()->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
    const QJsonObject corps = dernierCorps();
    EXPECT_EQ(corps.value(u"type"_s).toString(), u"OMISSION_TVA_DEDUCTIBLE"_s);
    EXPECT_EQ(corps.value(u"montant"_s).toString(), u"1234.50"_s);
    EXPECT_EQ(corps.value(u"periode_rattrapage_id"_s).toString(), u"p07"_s);
    EXPECT_EQ(corps.value(u"periode_origine_id"_s).toString(), u"p04"_s);
    EXPECT_EQ(corps.value(u"achat_id"_s).toString(), u"a9"_s);
    EXPECT_EQ(corps.value(u"date_exigibilite_origine"_s).toString(), u"2024-05-10"_s);
    EXPECT_EQ(corps.value(u"notes"_s).toString(), u"vu au rapprochement"_s);
    // The error's nature is optional for this type and was left empty, and no correction was
    // given. The five fields ending in origine describe a replayed operation. They must be left
    // out altogether, as an empty or null value would still count as present.
    for (const char* absent : {"nature_erreur", "base_ht_origine", "taux_origine", "mecanisme_origine",
                               "nature_origine", "coefficient_deduction_origine", "correction_id"}) {
        EXPECT_FALSE(corps.contains(QString::fromLatin1(absent))) << absent;
    }
    // The id exists only in the stubbed answer, which shows that the sheet hands back the server's
    // record and not one made from the fields.
    ASSERT_TRUE(etat->resultat.has_value());
    EXPECT_EQ(etat->resultat->id, u"r-new"_s);
}

// The sheet is the kit's card: its surface with rounded corners shows behind the column (the
// window's flat grey does not), it ends under its buttons, and it stays inside a short window.
TEST_F(EditeurRegularisationSheetTest, TheSheetIsARoundedCardAsTallAsItsContentInsideTheWindow) {
    EditeurRegularisationOuverture o;
    o.periodes = periodesRegul();
    o.periodeOrigine = o.periodes[3];
    o.achatId = u"a9"_s;
    o.montantInitial = u"1234.5"_s;
    // At 900 the content fits and the card should shrink to it. At 560 it can't, so the card has
    // to stay within the 24-pixel margins, its bottom at 536 or less, and scroll.
    for (const QSize taille : {QSize(1280, 900), QSize(1280, 560)}) {
        SCOPED_TRACE(taille.height());
        ouvrir(taille, o);
        EditeurRegularisationSheet* s = feuille();
        const QRect carte = TavikModalOverlay::of(s)->contentRect();
        EXPECT_EQ(s->geometry(), carte);
        EXPECT_GE(carte.top(), 24);
        EXPECT_LE(carte.bottom(), taille.height() - 24);
        // The whole window is grabbed, not the sheet, so that the card's rectangle can serve as
        // pixel coordinates and what lies behind the rounded corner can be seen.
        const QImage image = w()->grab().toImage();
        const QColor surface = colors(s).surface;
        // The column's left margin, half-way down, and the corner outside the rounding.
        EXPECT_EQ(image.pixelColor(carte.left() + 6, carte.center().y()).name(), surface.name());
        EXPECT_NE(image.pixelColor(carte.topLeft() + QPoint(1, 1)).name(), surface.name());
        const QPointer<QPushButton> ouvrirBouton = s->footer()->primaryButton();
        if (taille.height() > 800) {
            // No empty band under the buttons.
            const int bas = ouvrirBouton->mapTo(s, ouvrirBouton->rect().bottomLeft()).y();
            EXPECT_LE(s->height() - bas, 40);
        } else {
            // In the short window the button may lie below the visible part, so it is brought into
            // view before the check that it shows whole.
            test::scrollIntoView(ouvrirBouton);
        }
        EXPECT_EQ(test::whyNotShownWhole(ouvrirBouton), QString());
        // This run ends before ouvrir starts another in the same test. The new state keeps a late
        // answer from the first sheet from being taken for the second one's.
        stop();
        etat = std::make_shared<EtatFeuilleRegularisation>();
    }
}

TEST_F(EditeurRegularisationSheetTest, WithoutACandidateTheMainButtonIsOffAndTheExpiryStaysInTheOriginBox) {
    EditeurRegularisationOuverture o;
    // The only period is frozen, so it is no candidate even though no period of origin is set to
    // compare its dates with.
    o.periodes = {periodeRegul(u"p04"_s, QDate(2025, 4, 1), EditeurStatutPeriodeTva::deposee, true)};
    o.dateExigibiliteOrigine = QDate(2024, 5, 10);
    ouvrir({390, 844}, o);
    EXPECT_TRUE(feuille()->candidates().isEmpty());
    EXPECT_FALSE(feuille()->footer()->primaryButton()->isEnabled());
    EXPECT_NE(test::findByText(w(),
                               u"Aucune période ouverte et postérieure n’existe encore : créez la période "
                               "suivante avant d’ouvrir le rattrapage."_s),
              nullptr);
    // Without a period of origin, the expiry is not shown.
    EXPECT_EQ(feuille()->findChild<QLabel*>(u"editeurRegulPeremption"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_regularisation_sheet_vide_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// Goes through three stages on one open sheet: nothing chosen, a replayed operation with values
// out of range, then another type that is sent. What one stage types stays in the fields for the
// next, so the order of the steps matters.
TEST_F(EditeurRegularisationSheetTest, CorrectionModeAsksForATypeAndChecksTheReplayedOperation) {
    backend.on("POST", kRegularisationsChemin,
               StandInResponse::json(regularisationCreeeJson(u"INSUFFISANCE_TVA_DUE"_s), 201));
    EditeurRegularisationOuverture o;
    o.periodes = periodesRegul();
    o.periodeOrigine = o.periodes[3];
    o.achatId = u"a1"_s;
    EditeurRegularisationCorrection correction;  // no id: the regularisation is not linked
    correction.typeErreur = u"TVA_DEDUCTIBLE_OMISE"_s;
    correction.classificationStatut = u"REGULARISATION_A_DETERMINER"_s;
    correction.periodeOrigineLibelle = u"Avril 2025"_s;
    o.correction = correction;
    ouvrir({390, 844}, o);

    // The correction carries an error type, yet nothing is preselected, whereas the opening
    // without a correction in the first test starts with a type.
    EXPECT_FALSE(feuille()->typeChoisi().has_value());
    EXPECT_EQ(feuille()->selecteurType()->liste()->currentText(), QString());
    EXPECT_NE(test::findByText(w(), u"Le serveur ne présente aucune voie pour ce delta"_s,
                               test::TextMatch::Contains),
              nullptr);
    EXPECT_NE(test::findByText(w(), u"Cette régularisation ne sera pas liée à l’entrée du journal"_s,
                               test::TextMatch::Contains),
              nullptr);
    test::saveSnapshot(w(), u"editeur_regularisation_sheet_correction_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // One click must report both the missing type and the missing amount, so the check doesn't
    // stop at the first error.
    test::click(feuille()->footer()->primaryButton());
    EXPECT_TRUE(
        test::findByText(w(),
                         u"Choisissez la voie de régularisation : Tavik présente les voies possibles et "
                         "leur source, il n’en retient aucune à votre place."_s) != nullptr);
    EXPECT_EQ(erreurDe(feuille()->champMontant()), u"Indiquez le montant de TVA à régulariser."_s);

    // The replayed operation: base 1000 at 20 % proposes 200.00; bounds on rate and coefficient.
    chooseType(EditeurTypeRegularisation::autoliquidationOmise);
    EXPECT_TRUE(feuille()->boutonProposer()->isVisible());
    EXPECT_EQ(erreurDe(feuille()->champMontant()), QString());
    EXPECT_NE(test::findByText(w(), u"TVA brute de l’opération oubliée (€)"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Nature de l’erreur (obligatoire)"_s), nullptr);
    // The space is accepted as a thousands separator: 1 000 at 20 % gives 1000 × 20 / 100 =
    // 200.00.
    test::typeText(feuille()->champBase()->lineEdit(), u"1 000"_s);
    test::typeText(feuille()->champTaux()->lineEdit(), u"20"_s);
    test::click(feuille()->boutonProposer());
    EXPECT_EQ(feuille()->champMontant()->text(), u"200.00"_s);
    test::saveSnapshot(w(), u"editeur_regularisation_sheet_rejouee_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Both values lie just outside their range: 120 is over 100, and "1,5", read with a decimal
    // comma, is over 1. The texts are replaced because the rate still holds 20.
    test::replaceText(feuille()->champTaux()->lineEdit(), u"120"_s);
    test::replaceText(feuille()->champCoefficient()->lineEdit(), u"1,5"_s);
    test::click(feuille()->footer()->primaryButton());
    EXPECT_EQ(erreurDe(feuille()->champTaux()), u"La valeur maximale est 100 %."_s);
    EXPECT_EQ(erreurDe(feuille()->champCoefficient()), u"La valeur maximale est 1."_s);
    EXPECT_NE(test::findByText(w(),
                               u"Choisissez le mécanisme de l’opération oubliée : c’est lui qui désigne la "
                               "ligne du cadre A (A3, B4, B2 ou A4)."_s),
              nullptr);
    EXPECT_EQ(erreurDe(feuille()->champNatureErreur()),
              u"La nature de l’erreur est reprise dans le cadre réservé à la correspondance : elle est "
              "obligatoire pour cette ligne."_s);
    // Two clicks on the main button have been refused by now, and neither may have reached the
    // back-end.
    EXPECT_EQ(backend.count("POST", kRegularisationsChemin), 0);

    // Another type sends none of the replayed operation's fields, whatever they hold.
    chooseType(EditeurTypeRegularisation::insuffisanceTvaDue);
    EXPECT_FALSE(feuille()->boutonProposer()->isVisible());
    EXPECT_EQ(erreurDe(feuille()->champTaux()), QString());
    EXPECT_EQ(erreurDe(feuille()->champNatureErreur()).isEmpty(), false);
    test::typeText(feuille()->champNatureErreur()->textEdit(), u"Facture omise"_s);
    test::click(feuille()->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return etat->ferme; }));
    const QJsonObject corps = dernierCorps();
    EXPECT_EQ(corps.value(u"type"_s).toString(), u"INSUFFISANCE_TVA_DUE"_s);
    // The amount proposed for the replayed operation outlives the change of type and is what gets
    // sent.
    EXPECT_EQ(corps.value(u"montant"_s).toString(), u"200.00"_s);
    EXPECT_EQ(corps.value(u"nature_erreur"_s).toString(), u"Facture omise"_s);
    for (const char* absent : {"base_ht_origine", "taux_origine", "mecanisme_origine", "nature_origine",
                               "coefficient_deduction_origine", "correction_id"}) {
        EXPECT_FALSE(corps.contains(QString::fromLatin1(absent))) << absent;
    }
}

// Follows a refusal from the wire to the widgets: the answer names taux_origine, and the message
// must appear under the rate field and nowhere else among the fields, with the sheet still open.
TEST_F(EditeurRegularisationSheetTest, ARefusedRateShowsUnderItsFieldAndTheSheetKeepsWhatWasTyped) {
    backend.on(
        "POST", kRegularisationsChemin,
        StandInResponse::json(
            QJsonObject{{u"detail"_s, QJsonObject{{u"code"_s, u"VALIDATION"_s},
                                                  {u"message"_s, u"refusé"_s},
                                                  {u"champs_refuses"_s, QJsonArray{u"taux_origine"_s}}}}},
            400));
    EditeurRegularisationOuverture o;
    o.periodes = periodesRegul();
    o.periodeOrigine = o.periodes[3];
    EditeurRegularisationCorrection correction;
    correction.correctionId = u"c1"_s;
    // The status says that ways were presented while none is set on this correction, which brings
    // up the notice in the past tense.
    correction.classificationStatut = u"VOIES_PRESENTEES"_s;
    o.correction = correction;
    o.montantInitial = u"40"_s;
    o.baseHtInitiale = u"200"_s;
    ouvrir({1280, 900}, o);
    EXPECT_NE(test::findByText(w(), u"Le serveur AVAIT présenté des voies"_s, test::TextMatch::Contains),
              nullptr);
    EXPECT_EQ(feuille()->champBase()->text(), u"200,00"_s);

    chooseType(EditeurTypeRegularisation::autoliquidationOmise);
    QComboBox* mecanisme = feuille()->selecteurMecanisme()->liste();
    // Row 2 must be the mechanism sent as AIC_BIENS, so reordering that list breaks this test. As
    // in chooseType, the signal has to be sent by hand.
    mecanisme->setCurrentIndex(2);
    Q_EMIT mecanisme->activated(2);
    EXPECT_NE(test::findByText(w(), u"Acquisition de biens auprès d’un assujetti d’un autre État membre."_s),
              nullptr);
    test::typeText(feuille()->champNatureErreur()->textEdit(), u"Autoliquidation oubliée"_s);
    test::click(feuille()->footer()->primaryButton());
    // The request is awaited first, because a sheet that hasn't started sending isn't busy either
    // and the second wait could end too early.
    ASSERT_TRUE(backend.waitForRequests("POST", kRegularisationsChemin, 1));
    ASSERT_TRUE(test::waitUntil([&] { return !feuille()->occupe(); }));
    EXPECT_EQ(erreurDe(feuille()->champTaux()), u"Champ refusé par le serveur."_s);
    EXPECT_EQ(erreurDe(feuille()->champCoefficient()), QString());
    // The refusal also shows at the level of the sheet, besides the message under the field.
    EXPECT_TRUE(feuille()->erreurFeuille()->isVisible());
    EXPECT_FALSE(feuille()->erreurFeuille()->text().isEmpty());
    EXPECT_FALSE(etat->ferme);
    const QJsonObject corps = dernierCorps();
    EXPECT_EQ(corps.value(u"correction_id"_s).toString(), u"c1"_s);
    EXPECT_EQ(corps.value(u"base_ht_origine"_s).toString(), u"200.00"_s);
    EXPECT_EQ(corps.value(u"mecanisme_origine"_s).toString(), u"AIC_BIENS"_s);
    // The test never chooses a nature or a coefficient, so SERVICES and 1 are the sheet's own
    // defaults. The coefficient goes out as "1", while amounts are padded to two decimals.
    EXPECT_EQ(corps.value(u"nature_origine"_s).toString(), u"SERVICES"_s);
    EXPECT_EQ(corps.value(u"coefficient_deduction_origine"_s).toString(), u"1"_s);
    EXPECT_FALSE(corps.contains(u"taux_origine"_s));  // an empty rate is not sent
    EXPECT_EQ(feuille()->champNatureErreur()->text(), u"Autoliquidation oubliée"_s);
    test::saveSnapshot(w(), u"editeur_regularisation_sheet_refus_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::editeur
