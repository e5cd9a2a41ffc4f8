// Correcting a validated piece from its detail page over the stand-in back-end: the line to
// requalify (none, one, three), the notices that follow an accepted correction (one success toast,
// a critical or ordinary signalement with its modal, a filed return with the follow-up), the
// frozen-period choice and its note, the regularisation proposed from a delta, and the screens a
// correction refreshes.

#include "core/toast/toast_notifier.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/widgets/editeur_choix_periode_figee_modal.h"
#include "features/admin/editeur/widgets/editeur_correction_signalements.h"
#include "features/admin/editeur/widgets/editeur_correction_suite_modal.h"
#include "features/admin/editeur/widgets/editeur_liste_choix.h"
#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"
#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_selecteur_ligne_correction.h"
#include "features/admin/editeur/widgets/editeur_transcription_correction_sheet.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

const QString kPieceCorrigee = u"/admin/editeur/achats/a9"_s;
const QString kPeriodesChemin = u"/admin/editeur/periodes-tva"_s;

// One VAT line of piece a9. Without avecMecanisme the mecanisme_tva key is left out altogether,
// not sent as null or empty, which is how a test gets a line that falls back on the piece's
// mechanism. The VAT amount stays 20.00 and ordre stays 0 whatever the arguments, so lines differ
// by id, base and mechanism, and their displayed numbers cannot come from distinct ordre values.
QJsonObject ligneCorrigeeJson(const QString& id, const QString& base, bool avecMecanisme = true) {
    QJsonObject l{{u"id"_s, id},
                  {u"achat_id"_s, u"a9"_s},
                  {u"base_ht"_s, base},
                  {u"montant_tva"_s, u"20.00"_s},
                  {u"regime"_s, u"STANDARD"_s},
                  {u"nature"_s, u"SERVICES"_s},
                  {u"tva_saisie_manuellement"_s, false},
                  {u"ordre"_s, 0},
                  {u"taux"_s, u"20"_s},
                  {u"exonere"_s, false},
                  {u"origine_decision"_s, u"AUTOMATIQUE"_s},
                  {u"statut_qualification"_s, u"QUALIFIEE"_s}};
    if (avecMecanisme) {
        l.insert(u"mecanisme_tva"_s, u"AUTOLIQ_SERVICE_ETRANGER"_s);
    }
    return l;
}

// The detail answer for a validated, paid invoice attached to period ept-09. The piece's own
// mechanism is ACHAT_FRANCE while ligneCorrigeeJson gives AUTOLIQ_SERVICE_ETRANGER, so a test can
// tell from the displayed label which of the two was used. The totals are fixed at 100, 20 and 120
// and do not follow the lines passed in.
QJsonObject pieceValideeJson(const QJsonArray& lignes) {
    const QJsonObject achat{{u"id"_s, u"a9"_s},
                            {u"type"_s, u"FACTURE"_s},
                            {u"numero"_s, u"F-900"_s},
                            {u"numero_normalise"_s, u"F900"_s},
                            {u"date_facture"_s, u"2026-09-03"_s},
                            {u"date_reception"_s, u"2026-09-03"_s},
                            {u"statut_paiement"_s, u"PAYE"_s},
                            {u"montant_paye"_s, u"120.00"_s},
                            {u"devise"_s, u"EUR"_s},
                            {u"montant_ht_eur"_s, u"100.00"_s},
                            {u"montant_tva_eur"_s, u"20.00"_s},
                            {u"montant_ttc_eur"_s, u"120.00"_s},
                            {u"mecanisme"_s, u"ACHAT_FRANCE"_s},
                            {u"nature"_s, u"SERVICES"_s},
                            {u"mention_option_debits"_s, false},
                            {u"coefficient_admission"_s, u"1"_s},
                            {u"coefficient_assujettissement"_s, u"1"_s},
                            {u"statut_saisie"_s, u"VALIDEE"_s},
                            {u"created_at"_s, u"2026-09-03T09:00:00Z"_s},
                            {u"updated_at"_s, u"2026-09-03T09:00:00Z"_s},
                            {u"periode_rattachement_id"_s, u"ept-09"_s},
                            {u"lignes_tva"_s, lignes},
                            {u"paiements"_s, QJsonArray()}};
    return QJsonObject{{u"achat"_s, achat},
                       {u"mecanisme_propose"_s, u"ACHAT_FRANCE"_s},
                       {u"avertissements"_s, QJsonArray()},
                       {u"doublon"_s, QJsonValue()},
                       {u"exigibilite"_s, QJsonValue()},
                       {u"periode"_s, QJsonValue()}};
}

// A monthly period whose other dates are computed from debut, which must be an ISO date on the
// first of a month for the end to fall on that month's last day. For 2026-09-01, the end is
// 2026-10-01 minus one day, 2026-09-30, and the filing deadline is 2026-10-01 plus 23 days,
// 2026-10-24.
QJsonObject periodeCorrigeeJson(const QString& id, const QString& libelle, const QString& debut,
                                const QString& statut) {
    const QDate d = QDate::fromString(debut, Qt::ISODate);
    // Frozen follows from the status, so est_figee and statut cannot contradict each other:
    // DEPOSEE gives true, BROUILLON gives false.
    const bool figee = statut == u"DEPOSEE" || statut == u"VERROUILLEE";
    return QJsonObject{{u"id"_s, id},
                       {u"frequence"_s, u"MENSUELLE"_s},
                       {u"date_debut"_s, debut},
                       {u"date_fin"_s, d.addMonths(1).addDays(-1).toString(Qt::ISODate)},
                       {u"libelle"_s, libelle},
                       {u"est_partielle"_s, false},
                       {u"date_limite_depot"_s, d.addMonths(1).addDays(23).toString(Qt::ISODate)},
                       {u"deadline_source"_s, u"CALCULEE"_s},
                       {u"statut"_s, statut},
                       {u"created_at"_s, u"2026-01-01T00:00:00Z"_s},
                       {u"updated_at"_s, u"2026-01-01T00:00:00Z"_s},
                       {u"annee"_s, 2026},
                       {u"echeance_confirmee"_s, true},
                       {u"echeance_proposee"_s, QJsonObject{{u"disponible"_s, false}}},
                       {u"est_figee"_s, figee},
                       {u"transitions_possibles"_s, QJsonArray()}};
}

// The VAT difference a correction causes in one period. Gross and deductible both move by 24.10,
// which is 20% of 120.50, so the net is 0. Those amounts stay the same whatever base is passed:
// two deltas built here can be told apart by their base and period, not by their VAT.
QJsonObject deltaCorrigeJson(const QString& periodeId, const QString& libelle,
                             const QString& baseAutoliquidee) {
    return QJsonObject{{u"piece_id"_s, u"a9"_s},
                       {u"periode_origine"_s, QJsonObject{{u"id"_s, periodeId}, {u"libelle"_s, libelle}}},
                       {u"date_exigibilite_origine"_s, u"2026-09-03"_s},
                       {u"declare_autonome"_s, true},
                       {u"lignes"_s, QJsonArray()},
                       {u"delta_base_autoliquidee"_s, baseAutoliquidee},
                       {u"delta_tva_brute"_s, u"24.10"_s},
                       {u"delta_tva_deductible"_s, u"24.10"_s},
                       {u"delta_tva_nette"_s, u"0"_s}};
}

// The share of a correction that falls on a filed return. The period id and label are written both
// here and inside the delta's periode_origine, from the same arguments, so the two levels agree.
// The default base is negative, which lets a test see how the sign is handled when an amount is
// proposed.
QJsonObject contributionCorrigeeJson(const QString& periodeId, const QString& libelle,
                                     const QString& baseAutoliquidee = u"-120.50"_s) {
    return QJsonObject{{u"periode_id"_s, periodeId},
                       {u"libelle"_s, libelle},
                       {u"statut"_s, u"DEPOSEE"_s},
                       {u"delta"_s, deltaCorrigeJson(periodeId, libelle, baseAutoliquidee)},
                       {u"type_erreur"_s, u"AUTOLIQUIDATION_OMISE"_s},
                       {u"classification_statut"_s, u"VOIES_PRESENTEES"_s}};
}

// A transcription correction taking the piece from version 1 to 2, attached to September through
// periode_id. regularisation_requise is derived from the contributions: an empty array gives
// false, one entry gives true. The treatment status is passed separately, so a test may combine
// SANS_OBJET with a touched return.
QJsonObject correctionCorrigeeJson(const QString& statut, const QJsonArray& contributions) {
    return QJsonObject{{u"id"_s, u"c9"_s},
                       {u"achat_id"_s, u"a9"_s},
                       {u"famille"_s, u"TRANSCRIPTION"_s},
                       {u"version_avant"_s, 1},
                       {u"version_apres"_s, 2},
                       {u"avant"_s, QJsonObject{{u"numero"_s, u"F-90"_s}}},
                       {u"apres"_s, QJsonObject{{u"numero"_s, u"F-900"_s}}},
                       {u"motif"_s, u"Numéro mal recopié"_s},
                       {u"corrige_le"_s, u"2026-12-01T10:00:00Z"_s},
                       {u"periode_id"_s, u"ept-09"_s},
                       {u"contributions_figees"_s, contributions},
                       {u"regularisation_requise"_s, !contributions.isEmpty()},
                       {u"statut_traitement"_s, statut}};
}

// Builds what a sheet hands back once the server has accepted a correction. The object is written
// out as compact JSON text and parsed again, because fromJson reads the application's own JSON
// view and not a QJsonObject; the test thereby goes through the same decoding function instead of
// filling the result by hand.
EditeurCorrectionResultat resultatCorrige(const QJsonObject& correction, const QJsonArray& avertissements) {
    const QJsonObject r{{u"correction"_s, correction},
                        {u"message"_s, u"Correction enregistrée."_s},
                        {u"avertissements"_s, avertissements}};
    return EditeurCorrectionResultat::fromJson(
        Json::parse(QJsonDocument(r).toJson(QJsonDocument::Compact)).view());
}

// Every notice carries the same code, so tests that mix several can differ only by message and
// severity, and the choice of which one is told cannot rest on the code.
QJsonObject signalementJson(const QString& message, const QString& severite) {
    return QJsonObject{
        {u"code"_s, u"EDITEUR_CORRECTION_REQUALIFIEE"_s}, {u"message"_s, message}, {u"severite"_s, severite}};
}

// Fixture holding the open detail page and the steps shared by the tests. The helpers use ASSERT
// macros, which leave the helper itself on failure and not the calling test, so a first failure in
// a helper may be followed by others from the test body.
class EditeurAchatCorrectionsTest : public test::StaffScreenTest {
  protected:
    // Registers the answers first, then opens the page, since the page sends its first requests as
    // soon as it is placed. The optional corrections fill the history, and transcription_version
    // follows their number: none gives 1, one gives 2, in line with version_apres in
    // correctionCorrigeeJson.
    void demarrer(const QJsonObject& detail, const QJsonArray& corrections = {}) {
        backend.on("GET", kPieceCorrigee, StandInResponse::json(detail));
        backend.on("GET", kPieceCorrigee + u"/historique-corrections"_s,
                   StandInResponse::json(QJsonObject{{u"achat_id"_s, u"a9"_s},
                                                     {u"transcription_version"_s, 1 + corrections.size()},
                                                     {u"corrections"_s, corrections},
                                                     {u"lignes"_s, QJsonArray()},
                                                     {u"nb_en_attente"_s, 0}}));
        // October is the draft period, September and August are filed. The piece belongs to
        // September, so a test can correct it in a frozen period, add a second frozen one, and
        // still have one open period to receive a regularisation.
        const QJsonArray periodes{
            periodeCorrigeeJson(u"ept-10"_s, u"Octobre 2026"_s, u"2026-10-01"_s, u"BROUILLON"_s),
            periodeCorrigeeJson(u"ept-09"_s, u"Septembre 2026"_s, u"2026-09-01"_s, u"DEPOSEE"_s),
            periodeCorrigeeJson(u"ept-08"_s, u"Août 2026"_s, u"2026-08-01"_s, u"DEPOSEE"_s)};
        backend.on(
            "GET", kPeriodesChemin,
            StandInResponse::json(QJsonObject{{u"total"_s, periodes.size()}, {u"periodes"_s, periodes}}));
        // Each period also gets its own detail and its list of pending corrections, built from the
        // same object as the period list so that id, label and status match across the three
        // answers.
        for (const QJsonValue& p : periodes) {
            const QString id = p.toObject().value(u"id"_s).toString();
            backend.on("GET", kPeriodesChemin + u"/"_s + id, StandInResponse::json(p.toObject()));
            backend.on("GET", kPeriodesChemin + u"/"_s + id + u"/corrections-en-attente"_s,
                       StandInResponse::json(QJsonObject{{u"periode_id"_s, id},
                                                         {u"libelle"_s, p.toObject().value(u"libelle"_s)},
                                                         {u"statut"_s, p.toObject().value(u"statut"_s)},
                                                         {u"nb_en_attente"_s, 0},
                                                         {u"nb_total"_s, 0},
                                                         {u"corrections"_s, QJsonArray()}}));
        }
        // 17 December 2026 comes after the end of the three periods and after their computed
        // deadlines, the last being 24 November for October.
        start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        page = place(new EditeurAchatDetailPage(scope(), u"a9"_s, EditeurAchatType::facture));
        // A loaded detail is not enough: the page must also have no operation under way, and the
        // menu button must be shown, before a test can click it.
        ASSERT_TRUE(test::waitUntil([&] { return page->detail().has_value() && !page->enCours(); }));
        ASSERT_TRUE(test::waitForShown<QWidget>(w(), u"editeurAchatMenuCorrections"_s));
    }
    // The corrections menu's entry, as the user picks it.
    void menu(const QString& entree) {
        test::click(test::findByName<QWidget>(w(), u"editeurAchatMenuCorrections"_s));
        ASSERT_TRUE(test::waitForText(w(), entree));
        ASSERT_TRUE(test::clickText(w(), entree));
    }
    // Waits for a visible widget of type W in the window, lets the animations finish and returns
    // it, or null with a recorded failure. It checks with EXPECT because ASSERT cannot be used in
    // a function that returns a value, so callers test for null themselves. The QPointer matters
    // after the wait: if the widget is deleted while animations run, null comes back instead of a
    // dangling pointer.
    template <class W>
    W* attendre() {
        QPointer<W> trouve;
        EXPECT_TRUE(test::waitUntil([&] {
            // A modal closed before may still be there, hidden, until it is deleted.
            trouve = nullptr;
            // The search does not stop at the first match, so with several visible candidates the
            // last one in findChildren order is kept.
            for (W* candidat : w()->findChildren<W*>()) {
                if (candidat->isVisible()) {
                    trouve = candidat;
                }
            }
            return trouve != nullptr;
        }));
        EXPECT_TRUE(test::waitForAnimations(w()));
        return trouve;
    }
    // The announcement, answered.
    void annonce(const QString& titre, const QString& reponse) {
        ASSERT_TRUE(test::waitForText(w(), titre));
        // The announcement's title is the same text as the menu entry just clicked, so finding the
        // title could match the menu itself. This sentence belongs to the announcement and settles
        // that it is open.
        ASSERT_TRUE(test::waitForText(
            w(),
            u"Cette pièce est déjà validée. Le document original ne sera pas modifié. La correction "
            "sera enregistrée dans l'historique."_s));
        ASSERT_TRUE(test::waitForAnimations(w()));
        // The answer is looked for inside the top modal, so the same word elsewhere in the window
        // cannot be clicked by mistake.
        ASSERT_TRUE(test::clickText(topModal(), reponse));
    }
    // Through the transcription sheet, closed with the server's answer.
    void corrigerTranscription(const EditeurCorrectionResultat& resultat) {
        menu(u"Corriger la transcription"_s);
        annonce(u"Corriger la transcription"_s, u"Continuer"_s);
        auto* feuille = attendre<EditeurTranscriptionCorrectionSheet>();
        ASSERT_NE(feuille, nullptr);
        // The sheet's form is neither filled nor submitted here. Closing the modal with a result
        // hands the page the value it was waiting for, which starts the refresh and the notices
        // under test.
        closeTavikModal(feuille, resultat);
    }
    // The toasts on screen followed by those still queued. Counting both is what lets a test claim
    // a single toast: a second one waiting its turn would otherwise go unnoticed.
    QList<ToastConfig> toastsVus() {
        return container->read(toastNotifierProvider) + scope().notifier(toastNotifierProvider).waiting();
    }

    // Set again by each call to demarrer and read only there, while waiting for the page to load.
    EditeurAchatDetailPage* page = nullptr;
};

// The menu at the header's right end opens inside the window, each entry's title and subtitle
// shown whole or cut with an ellipsis, never cut off by the card's edge.
TEST_F(EditeurAchatCorrectionsTest, TheCorrectionsMenuShowsItsEntriesWholeInsideTheWindow) {
    // No line is needed, as the menu's entries are checked without choosing one.
    demarrer(pieceValideeJson({}));
    auto* bouton = test::findByName<IconButton>(w(), u"editeurAchatMenuCorrections"_s);
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->iconKind(), KitIcon::moreHorizontal);
    test::click(bouton);
    ASSERT_TRUE(test::waitForText(w(), u"Corriger la transcription"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    auto* carte = w()->findChild<TavikPopoverOverlay*>()->card();
    // A widget's geometry is relative to its parent, whereas rect() starts at 0,0, so this
    // comparison relies on the card's parent having its origin at the window's top left corner.
    EXPECT_TRUE(w()->rect().contains(carte->geometry()));
    test::saveSnapshot(w(), u"editeur_achat_menu_corrections_1280"_s);
    EXPECT_EQ(test::faultsAsShown(w()), QStringList());
}

TEST_F(EditeurAchatCorrectionsTest, TheLineToRequalifyNoneOneOrChosenAmongThree) {
    // None: a notice and no announcement.
    demarrer(pieceValideeJson({}));
    menu(u"Corriger la qualification TVA"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Aucune ligne à corriger | La qualification TVA porte sur une ligne de la pièce."_s);
    }));
    // Checked after the toast has appeared, when the page has already reacted to the click;
    // checked earlier, it would pass before an announcement had time to open.
    EXPECT_EQ(topModal(), nullptr);
    // Takes down this page before the next demarrer, so the toasts and modals of one case do not
    // count in the next.
    stop();

    // One: straight to the announcement; "Annuler" opens nothing.
    demarrer(pieceValideeJson({ligneCorrigeeJson(u"l1"_s, u"100.00"_s)}));
    menu(u"Corriger la qualification TVA"_s);
    annonce(u"Corriger la qualification TVA"_s, u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // findChild also returns hidden widgets, so this shows that no sheet was created at all, not
    // merely that none is visible.
    EXPECT_EQ(w()->findChild<EditeurQualificationSheet*>(), nullptr);
    stop();

    // Three: the selector lists them; "Fermer" opens nothing; the third opens its sheet.
    demarrer(
        pieceValideeJson({ligneCorrigeeJson(u"l1"_s, u"100.00"_s), ligneCorrigeeJson(u"l2"_s, u"50.00"_s),
                          ligneCorrigeeJson(u"l3"_s, u"-12.5"_s, false)}));
    menu(u"Corriger la qualification TVA"_s);
    // Held in a QPointer because the snapshot and the checks below may run events, during which
    // the selector could be deleted.
    QPointer selecteur = attendre<EditeurSelecteurLigneCorrection>();
    ASSERT_NE(selecteur, nullptr);
    // Amounts are shown in French form with two decimals and a narrow no-break space before the
    // euro sign: "100.00" becomes 100,00 and "-12.5" becomes -12,50. The expected text must use
    // that exact space to match.
    EXPECT_NE(test::findByText(selecteur, u"Ligne 1 — 100,00\u202F€ HT"_s), nullptr);
    EXPECT_NE(test::findByText(selecteur, u"Ligne 2 — 50,00\u202F€ HT"_s), nullptr);
    EXPECT_NE(test::findByText(selecteur, u"Ligne 3 — -12,50\u202F€ HT"_s), nullptr);
    // A line without its own mechanism shows the piece's.
    EXPECT_EQ(test::findAllByText(selecteur, u"Prestation étrangère autoliquidée"_s).size(), 2);
    EXPECT_EQ(test::findAllByText(selecteur, u"Achat en France"_s).size(), 1);
    test::saveSnapshot(w(), u"editeur_selecteur_ligne_correction_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(selecteur) << "selecteur went while the events ran";
    test::click(selecteur->footer()->primaryButton());
    // Gone for good before the next one opens.
    ASSERT_TRUE(
        test::waitUntil([&] { return w()->findChildren<EditeurSelecteurLigneCorrection*>().isEmpty(); }));
    menu(u"Corriger la qualification TVA"_s);
    selecteur = attendre<EditeurSelecteurLigneCorrection>();
    // The number in the object name is the line's position counted from 1, as in the label "Ligne
    // 3", and not the server's id l3.
    test::click(test::findByName<QWidget>(selecteur, u"editeurSelecteurLigne-3"_s));
    annonce(u"Corriger la qualification TVA"_s, u"Continuer"_s);
    auto* feuille = attendre<EditeurQualificationSheet>();
    ASSERT_NE(feuille, nullptr) << (topModal() ? test::shownTexts(topModal()).join(u" / "_s).toStdString()
                                               : "none");
    // No contribution and no signalement, so the toast below is the plain success and no follow-up
    // modal is involved.
    closeTavikModal(feuille, resultatCorrige(correctionCorrigeeJson(u"SANS_OBJET"_s, {}), {}));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Ligne 3 — qualification corrigée | Correction enregistrée."_s);
    })) << toasts().join(u'\n').toStdString();
}

TEST_F(EditeurAchatCorrectionsTest, WithoutFiledReturnTheNoticesFollowTheSignalements) {
    // One accepted correction and the notice expected from it. variante decides two things: the
    // toast's variant, with success when absent, and whether the signalements modal must open.
    struct CasSignalements {
        QJsonArray avertissements;
        std::optional<ToastVariant> variante;  // none: the one success toast
        QString description;
    };
    const std::vector<CasSignalements> cas{
        {{}, std::nullopt, u"Correction enregistrée."_s},
        {{signalementJson(u"Point ordinaire."_s, u"AVERTISSEMENT"_s)},
         ToastVariant::warning,
         u"Point ordinaire."_s},
        // A critical one listed after an ordinary one is the one told.
        {{signalementJson(u"Point ordinaire."_s, u"AVERTISSEMENT"_s),
          signalementJson(u"Point bloquant."_s, u"CRITIQUE"_s)},
         ToastVariant::error,
         u"Point bloquant."_s},
    };
    for (const CasSignalements& c : cas) {
        SCOPED_TRACE(c.description.toStdString());
        demarrer(pieceValideeJson({ligneCorrigeeJson(u"l1"_s, u"100.00"_s)}));
        // Opening the page has already read the piece, so the count is taken now and the test
        // waits for one read more than that.
        const int lectures = backend.count("GET", kPieceCorrigee);
        corrigerTranscription(resultatCorrige(correctionCorrigeeJson(u"SANS_OBJET"_s, {}), c.avertissements));
        // The piece is read again, then the notices come.
        ASSERT_TRUE(backend.waitForRequests("GET", kPieceCorrigee, lectures + 1));
        ASSERT_TRUE(test::waitUntil([&] { return !toastsVus().isEmpty(); }));
        const QList<ToastConfig> vus = toastsVus();
        // One toast in each case, even for the third, which has two signalements: the ordinary one
        // is not told separately.
        ASSERT_EQ(vus.size(), 1);
        EXPECT_EQ(vus.first().title, u"Transcription corrigée"_s);
        EXPECT_EQ(vus.first().description, c.description);
        EXPECT_EQ(vus.first().variant, c.variante.value_or(ToastVariant::success));
        if (c.variante) {
            auto* modal = attendre<EditeurCorrectionSignalementsModal>();
            ASSERT_NE(modal, nullptr);
            test::click(modal->footer()->primaryButton());
            ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
        } else {
            // A correction without signalement ends with its toast, and no modal asks to be
            // closed.
            EXPECT_EQ(topModal(), nullptr);
        }
        stop();
    }
}

TEST_F(EditeurAchatCorrectionsTest, EveryWriteRefreshesTheHistoryThePieceEachPeriodAndTheList) {
    demarrer(pieceValideeJson({ligneCorrigeeJson(u"l1"_s, u"100.00"_s)}));
    // What other screens watch.
    std::vector<ProviderSubscription> ecoutes;
    const auto ecouter = [&](const auto& provider) {
        ecoutes.push_back(scope().listen(
            provider, [](const auto&) {}, FireImmediately));
    };
    ecouter(editeurAchatDetailProvider(u"a9"_s));
    ecouter(editeurPeriodesProvider(EditeurPeriodesFiltre()));
    for (const QString& id : {u"ept-09"_s, u"ept-08"_s}) {
        ecouter(editeurPeriodeProvider(id));
        ecouter(editeurCorrectionsPeriodeProvider(id));
    }
    // The history is not among the providers listened to above, so its reads come from the page
    // itself. October's paths are left out: the correction neither belongs to that period nor
    // touches it.
    const QStringList chemins{kPieceCorrigee + u"/historique-corrections"_s,
                              kPieceCorrigee,
                              kPeriodesChemin + u"/ept-09/corrections-en-attente"_s,
                              kPeriodesChemin + u"/ept-09"_s,
                              kPeriodesChemin + u"/ept-08/corrections-en-attente"_s,
                              kPeriodesChemin + u"/ept-08"_s,
                              kPeriodesChemin};
    // Every path must have had its first read before the counts are taken, or a late first read
    // would pass for a refresh.
    for (const QString& chemin : chemins) {
        ASSERT_TRUE(backend.waitForRequests("GET", chemin, 1)) << chemin.toStdString();
    }
    QMap<QString, int> avant;
    for (const QString& chemin : chemins) {
        avant[chemin] = backend.count("GET", chemin);
    }
    // The correction belongs to September and touched August's filed return.
    corrigerTranscription(resultatCorrige(
        correctionCorrigeeJson(u"SANS_OBJET"_s, {contributionCorrigeeJson(u"ept-08"_s, u"Août 2026"_s)}),
        {}));
    // With a count of 1 beforehand, a second request is awaited. EXPECT lets the loop go on, so
    // one run reports each path that was not read again.
    for (const QString& chemin : chemins) {
        EXPECT_TRUE(backend.waitForRequests("GET", chemin, avant[chemin] + 1)) << chemin.toStdString();
    }
}

TEST_F(EditeurAchatCorrectionsTest, AFiledReturnLeadsToTheFollowUpThenTheChoiceOfTheReturn) {
    // Both contributions carry the same VAT amounts and differ in base, -120.50 for August and 0
    // for September, so a proposed base of 120,50 can come only from August's.
    const QJsonArray deux{contributionCorrigeeJson(u"ept-08"_s, u"Août 2026"_s),
                          contributionCorrigeeJson(u"ept-09"_s, u"Septembre 2026"_s, u"0"_s)};
    demarrer(pieceValideeJson({ligneCorrigeeJson(u"l1"_s, u"100.00"_s)}));
    corrigerTranscription(resultatCorrige(correctionCorrigeeJson(u"EN_ATTENTE"_s, deux), {}));
    auto* suite = attendre<EditeurCorrectionSuiteModal>();
    ASSERT_NE(suite, nullptr);
    const QList<ToastConfig> vus = toastsVus();
    ASSERT_EQ(vus.size(), 1);
    // No signalement was passed, so the warning comes from the correction itself, which is pending
    // and touches filed returns.
    EXPECT_EQ(vus.first().variant, ToastVariant::warning);
    EXPECT_EQ(vus.first().title, u"Transcription corrigée"_s);
    EXPECT_EQ(vus.first().description,
              u"Cette correction concerne une période TVA déjà déposée. La déclaration historique n'est pas "
              "modifiée. Une régularisation peut être nécessaire."_s);
    // Without a designated return the page asks which, without the note on a linked regularisation.
    test::click(suite->footer()->primaryButton());
    auto* choix = attendre<EditeurChoixPeriodeFigeeModal>();
    ASSERT_NE(choix, nullptr);
    EXPECT_NE(test::findByText(choix, u"Quelle déclaration déposée régularisez-vous ?"_s), nullptr);
    EXPECT_EQ(test::findByText(choix, u"Une régularisation est déjà liée"_s, test::TextMatch::Contains),
              nullptr);
    choix->choisir(u"ept-08"_s);
    test::click(choix->footer()->primaryButton());
    // August's delta: a self-assessed base of -120.50 proposes 120.5 for an omitted reverse charge.
    const QPointer feuille = attendre<EditeurRegularisationSheet>();
    ASSERT_NE(feuille, nullptr);
    // The VAT amount is filled in before a type is chosen. Both returns have 24.10, so this line
    // does not show which one was used; the base checked at the end does.
    EXPECT_EQ(feuille->champMontant()->text(), u"24,10"_s);
    QComboBox* types = feuille->selecteurType()->liste();
    // The list stores each type as the enum's integer value, so the search uses the same cast and
    // does not depend on the order or wording of the entries.
    const int i = types->findData(static_cast<int>(EditeurTypeRegularisation::autoliquidationOmise));
    types->setCurrentIndex(i);
    // QComboBox emits activated when a user picks an entry, not when setCurrentIndex is called, so
    // the signal is sent by hand for the sheet to react as to a real choice.
    Q_EMIT types->activated(i);
    ASSERT_TRUE(feuille) << "feuille went while the events ran";
    // The delta -120.50 is proposed with its sign reversed and in French form, once the type has
    // been chosen.
    EXPECT_EQ(feuille->champBase()->text(), u"120,50"_s);
}

TEST_F(EditeurAchatCorrectionsTest, AnotherReturnFromTheHistoryIsChosenWithTheNoteAndNotLinked) {
    QJsonObject regularisee = correctionCorrigeeJson(
        u"REGULARISEE"_s, {contributionCorrigeeJson(u"ept-08"_s, u"Août 2026"_s, u"0"_s),
                           contributionCorrigeeJson(u"ept-09"_s, u"Septembre 2026"_s, u"0"_s)});
    // The correction already has regularisation r1. This link is what the note in the choice modal
    // refers to and why the new one must be sent without a correction id.
    regularisee.insert(u"regularisation_id"_s, u"r1"_s);
    // The created regularisation is r2, distinct from r1. Its line number and catch-up period
    // label are what the final toast repeats, "Ligne 21 de Octobre 2026".
    backend.on("POST", u"/admin/editeur/regularisations"_s,
               StandInResponse::json(QJsonObject{{u"id"_s, u"r2"_s},
                                                 {u"type"_s, u"OMISSION_TVA_DEDUCTIBLE"_s},
                                                 {u"code_ligne_ca3"_s, u"21"_s},
                                                 {u"numero_affiche"_s, u"21"_s},
                                                 {u"libelle_ligne"_s, u"Autre TVA à déduire"_s},
                                                 {u"montant"_s, u"24.10"_s},
                                                 {u"periode_rattrapage_id"_s, u"ept-10"_s},
                                                 {u"periode_rattrapage_libelle"_s, u"Octobre 2026"_s},
                                                 {u"cadre_correspondance_obligatoire"_s, false},
                                                 {u"created_at"_s, u"2026-12-17T10:00:00Z"_s},
                                                 {u"updated_at"_s, u"2026-12-17T10:00:00Z"_s}},
                                     201));
    // The correction comes from the history answer this time, so the flow starts from a button on
    // the page and not from a sheet that has just closed.
    demarrer(pieceValideeJson({ligneCorrigeeJson(u"l1"_s, u"100.00"_s)}), {regularisee});
    ASSERT_TRUE(test::waitForText(w(), u"Régulariser une autre déclaration"_s));
    ASSERT_TRUE(test::clickText(w(), u"Régulariser une autre déclaration"_s));
    auto* choix = attendre<EditeurChoixPeriodeFigeeModal>();
    ASSERT_NE(choix, nullptr);
    EXPECT_NE(
        test::findByText(choix,
                         u"Une régularisation est déjà liée à cette correction : celle-ci ne le sera pas. "
                         "Désignez la déclaration déposée qu’elle traite — aucune n’est modifiée."_s),
        nullptr);
    choix->choisir(u"ept-09"_s);
    test::click(choix->footer()->primaryButton());
    const QPointer feuille = attendre<EditeurRegularisationSheet>();
    ASSERT_NE(feuille, nullptr);
    // October is proposed for the catch-up, the one period of the three that is not frozen, while
    // the return chosen just before, September, remains the origin.
    EXPECT_EQ(feuille->periodeChoisie(), u"ept-10"_s);
    // For a correction no way is chosen in advance.
    EXPECT_EQ(feuille->typeChoisi(), std::nullopt);
    ASSERT_TRUE(feuille) << "feuille went while the events ran";
    QComboBox* types = feuille->selecteurType()->liste();
    // Since no type is preselected, one is picked here before the sheet is submitted.
    const int i = types->findData(static_cast<int>(EditeurTypeRegularisation::omissionTvaDeductible));
    types->setCurrentIndex(i);
    Q_EMIT types->activated(i);
    ASSERT_TRUE(feuille) << "feuille went while the events ran";
    test::click(feuille->footer()->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("POST", u"/admin/editeur/regularisations"_s, 1));
    const QJsonObject corps = backend.lastRequest("POST", u"/admin/editeur/regularisations"_s)->jsonObject();
    // The key itself must be absent from the request body; a null or empty correction_id would
    // fail here too.
    EXPECT_FALSE(corps.contains(u"correction_id"_s)) << QJsonDocument(corps).toJson().toStdString();
    // The origin sent is the return picked in the modal, ept-09, and not ept-08, which comes first
    // among the contributions.
    EXPECT_EQ(corps.value(u"periode_origine_id"_s).toString(), u"ept-09"_s);
    EXPECT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Régularisation ouverte | Ligne 21 de Octobre 2026. La déclaration d’origine n’est pas modifiée."_s);
    })) << toasts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavik::editeur
