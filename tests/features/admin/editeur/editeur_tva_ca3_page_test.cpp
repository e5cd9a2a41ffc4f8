// The VAT return page over the stand-in back-end: which period shows, the refusals of a
// preparation and of an out-of-order filing, the deadline that unblocks the preparation, the
// bounds correction that drops it, what a success refetches, the filing sheet's result, the
// CA3 views on both sides of the desktop width, a period chosen in the selector's list against a
// page opened on it, and the layout of each screen at both widths.

#include "features/admin/editeur/pages/editeur_tva_ca3_page.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_ca3_vues.h"
#include "features/admin/editeur/widgets/editeur_depot_sheet.h"
#include "features/admin/editeur/widgets/editeur_echeance.h"
#include "features/admin/editeur/widgets/editeur_periode_selecteur.h"
#include "features/admin/editeur/widgets/editeur_periode_sheet.h"
#include "features/admin/editeur/widgets/editeur_pieces_ligne_sheet.h"
#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"
#include "features/admin/editeur/widgets/editeur_regularisations_panneau.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

const QString kPeriodesTva = u"/admin/editeur/periodes-tva"_s;
const QString kTardifsTva = u"/admin/editeur/periodes-tva/documents-tardifs"_s;
const QString kRegulsTva = u"/admin/editeur/regularisations"_s;

// Builds one period as the server sends it. The status, the frozen flag and the transitions are
// passed separately and nothing here ties them together, so a caller has to give a coherent set: a
// filed January is passed as frozen with "verrouiller", a draft as not frozen with "preparer".
QJsonObject periodeTvaJson(const QString& id, const QString& libelle, const QString& debut,
                           const QString& fin, const QString& statut, bool figee, bool confirmee,
                           const QStringList& transitions) {
    // The filing deadline is the end date plus 24 days, so a period that ends on 2026-03-31 gets
    // 2026-04-24, the date the confirmation sheet is later expected to show. The two counters
    // start at zero; tests that need corrections insert their own count over this one.
    return QJsonObject{
        {u"id"_s, id},
        {u"frequence"_s, u"MENSUELLE"_s},
        {u"date_debut"_s, debut},
        {u"date_fin"_s, fin},
        {u"libelle"_s, libelle},
        {u"est_partielle"_s, false},
        {u"date_limite_depot"_s, QDate::fromString(fin, Qt::ISODate).addDays(24).toString(Qt::ISODate)},
        {u"deadline_source"_s, confirmee ? u"CONFIRMEE_ESPACE_PRO"_s : u"CALCULEE"_s},
        {u"statut"_s, statut},
        {u"created_at"_s, u"2026-01-01T00:00:00Z"_s},
        {u"updated_at"_s, u"2026-01-01T00:00:00Z"_s},
        {u"annee"_s, 2026},
        {u"echeance_confirmee"_s, confirmee},
        {u"echeance_proposee"_s, QJsonObject{{u"disponible"_s, true}}},
        {u"est_figee"_s, figee},
        {u"transitions_possibles"_s, QJsonArray::fromStringList(transitions)},
        {u"nb_documents"_s, 0},
        {u"nb_corrections_en_attente"_s, 0}};
}

// Builds a return of three lines numbered 20, 21 and 22. The totals are constants that agree with
// the lines: three times 200.00 makes 600.00, and 600.00 less 450.00 deductible leaves 150.00 due.
// Passing a credit changes that field alone. `snapshot` switches the source between the frozen
// copy and the live calculation; the status stays BROUILLON in both cases.
QJsonObject ca3TvaJson(const QString& periodeId, bool snapshot, const QString& credit = u"0"_s,
                       const QJsonArray& avertissements = {}, bool bloquante = false) {
    QJsonArray lignes;
    for (int i = 0; i < 3; ++i) {
        lignes.append(QJsonObject{{u"code_dgfip"_s, u"CODE%1"_s.arg(i)},
                                  {u"numero_affiche"_s, QString::number(20 + i)},
                                  {u"libelle"_s, u"Ligne de TVA %1"_s.arg(i)},
                                  {u"base_ht"_s, u"1000.00"_s},
                                  {u"montant"_s, u"200.00"_s},
                                  {u"contributeurs"_s, QJsonArray()},
                                  {u"pieces_contributrices"_s,
                                   i == 0 ? QJsonArray{u"a1"_s} : QJsonArray{u"a1"_s, u"a2"_s, u"a3"_s}}});
    }
    return QJsonObject{{u"periode_id"_s, periodeId},
                       {u"libelle"_s, periodeId},
                       {u"date_debut"_s, u"2026-01-01"_s},
                       {u"date_fin"_s, u"2026-01-31"_s},
                       {u"statut"_s, u"BROUILLON"_s},
                       {u"source"_s, snapshot ? u"SNAPSHOT"_s : u"LIVE"_s},
                       {u"millesime_ca3"_s, 2026},
                       {u"version_moteur"_s, u"3.2"_s},
                       {u"total_brut"_s, u"600.00"_s},
                       {u"total_deductible"_s, u"450.00"_s},
                       {u"net_du"_s, u"150.00"_s},
                       {u"credit"_s, credit},
                       {u"est_bloquante"_s, bloquante},
                       {u"declaration_neant"_s, false},
                       {u"nb_pieces_achat"_s, 3},
                       {u"nb_ventes"_s, 1},
                       {u"nb_regularisations"_s, 0},
                       {u"lignes"_s, lignes},
                       {u"avertissements"_s, avertissements}};
}

// A return with its warnings and lines, and the regularisations of a period, that differ from one
// period to the next (`graine`): figures, warnings that come and go, the lines' amounts, texts to
// copy.
QJsonObject ca3Garni(const QString& periodeId, int graine) {
    // With `graine` 0 there are three warnings, with 1 there are four, so going from one period to
    // the other adds a row and coming back removes it.
    QJsonArray avertissements;
    for (int i = 0; i < 3 + graine; ++i) {
        // The severities move with `graine`: the critical warning is the first one for 0 (0 + 0
        // divides by 3) and the third one for 1 (2 + 1 does). The first piece id is shared by both
        // periods while the second differs: for the warning at index 1 it is eac-101 with `graine`
        // 0 and eac-102 with 1.
        avertissements.append(QJsonObject{
            {u"code"_s, i % 2 ? u"PIECE_SANS_EFFET_CA3"_s : u"MECANISME_NON_GERE"_s},
            {u"severite"_s, (i + graine) % 3 ? u"AVERTISSEMENT"_s : u"CRITIQUE"_s},
            {u"message"_s, u"Point de vigilance n° %1 sur une pièce de %2."_s.arg(i + 1).arg(periodeId)},
            {u"reference_legale"_s, i % 2 ? u"CGI, art. 271"_s : QString()},
            {u"pieces"_s, QJsonArray{u"eac-%1"_s.arg(i), u"eac-%1"_s.arg(i + 100 + graine)}}});
    }
    // The credit exists for `graine` 0 alone, so the part of the page that depends on it also has
    // to come and go between periods.
    QJsonObject ca3 = ca3TvaJson(periodeId, false, graine ? u"0"_s : u"120.40"_s, avertissements, true);
    QJsonArray lignes;
    // The same lines of the form from one period to the next, with their own amounts.
    for (int i = 0; i < 5; ++i) {
        // The five lines get 0, 1, 2, 3 and 0 pieces, which covers a line without any piece at
        // both ends of the list. These counts do not depend on `graine`.
        QJsonArray pieces;
        for (int k = 0; k < i % 4; ++k) {
            pieces.append(u"a%1"_s.arg(k));
        }
        // Code, number and label stay the same for both periods, and the amounts alone tell them
        // apart. The line at index 1 is worth 200 + 7 = 207.10 with `graine` 0 and 200 + 7 + 29 =
        // 236.10 with 1; the latter is the figure looked for in the pieces sheet.
        lignes.append(QJsonObject{{u"code_dgfip"_s, u"CODE%1"_s.arg(i)},
                                  {u"numero_affiche"_s, QString::number(20 + i)},
                                  {u"libelle"_s, u"Ligne de TVA %1"_s.arg(i)},
                                  {u"base_ht"_s, u"%1.50"_s.arg(1000 + i * 37 + graine * 113)},
                                  {u"montant"_s, u"%1.10"_s.arg(200 + i * 7 + graine * 29)},
                                  {u"contributeurs"_s, QJsonArray()},
                                  {u"pieces_contributrices"_s, pieces}});
    }
    // Inserting under a key that exists replaces its value, so these entries take the place of the
    // three lines and the totals that ca3TvaJson wrote. The gross total is not the sum of the five
    // lines; it just has to differ from one period to the next.
    ca3.insert(u"lignes"_s, lignes);
    ca3.insert(u"total_brut"_s, u"%1.20"_s.arg(600 + graine * 41));
    ca3.insert(u"nb_pieces_achat"_s, 3 + graine);
    return ca3;
}

// Builds two regularisations for `graine` 0 and three for 1. The ids contain the period's id, so
// no row of one period shares its id with a row of the other, and a view that keeps its rows has
// to rebind them to new data.
QJsonObject regularisationsGarnies(const QString& periodeId, const QString& libelle, int graine) {
    QJsonArray liste;
    for (int i = 0; i < 2 + graine; ++i) {
        // The amounts are 12.50 and 13.50 for `graine` 0, then 17.50, 18.50 and 19.50 for 1. The
        // text to copy names both the piece (F-12, F-13, F-14 by rank) and the period, so a button
        // still holding the previous period's text is caught.
        liste.append(QJsonObject{
            {u"id"_s, u"r%1-%2"_s.arg(periodeId).arg(i)},
            {u"type"_s, i % 2 ? u"INSUFFISANCE_TVA_DUE"_s : u"OMISSION_TVA_DEDUCTIBLE"_s},
            {u"code_ligne_ca3"_s, u"21"_s},
            {u"numero_affiche"_s, u"21"_s},
            {u"libelle_ligne"_s, u"Autre TVA à déduire"_s},
            {u"montant"_s, u"%1.50"_s.arg(12 + i + graine * 5)},
            {u"periode_rattrapage_id"_s, periodeId},
            {u"periode_rattrapage_libelle"_s, libelle},
            {u"cadre_correspondance_obligatoire"_s, i == 0},
            {u"created_at"_s, u"2026-03-02T09:00:00Z"_s},
            {u"updated_at"_s, u"2026-03-02T09:00:00Z"_s},
            {u"texte_correspondance"_s,
             u"Pièce F-%1 reprise en ligne 21 sur %2, après son omission de la déclaration d’origine."_s
                 .arg(12 + i)
                 .arg(libelle)}});
    }
    return QJsonObject{
        {u"total"_s, liste.size()},
        {u"texte_correspondance_periode"_s, u"Régularisations reprises sur %1."_s.arg(libelle)},
        {u"regularisations"_s, liste}};
}

// Builds a refusal whose body carries a machine code. The code also serves as the detail text, so
// a French title seen in a toast or a dialog cannot have been read from the response.
StandInResponse refusTva(int statut, const QString& code, const QJsonObject& details = {}) {
    QJsonObject corps = details;
    // Written after the copy of `details`, so the code and the detail win if the caller's object
    // already has those keys.
    corps.insert(u"code"_s, code);
    corps.insert(u"detail"_s, code);
    return StandInResponse::json(corps, statut);
}

// Holds the server's periods and the page under test. Handlers read `periodes` when a request
// arrives, which lets a test's POST or PATCH handler change the list and have the page's next
// fetch return the change.
class EditeurTvaCa3PageTest : public test::StaffScreenTest {
  protected:
    // Three months: January filed and frozen, February prepared, March in draft.
    void useDefaultPeriodes(bool marsConfirmee = true) {
        // Tests address these entries by position: periodes[1] is February and periodes[2] is
        // March. Putting a period in front shifts those positions. `marsConfirmee` decides whether
        // March's deadline is already confirmed, which its preparation requires.
        periodes = {periodeTvaJson(u"p01"_s, u"Janvier 2026"_s, u"2026-01-01"_s, u"2026-01-31"_s,
                                   u"DEPOSEE"_s, true, true, {u"verrouiller"_s}),
                    periodeTvaJson(u"p02"_s, u"Février 2026"_s, u"2026-02-01"_s, u"2026-02-28"_s,
                                   u"PREPAREE"_s, false, true, {u"deposer"_s, u"rouvrir"_s}),
                    periodeTvaJson(u"p03"_s, u"Mars 2026"_s, u"2026-03-01"_s, u"2026-03-31"_s, u"BROUILLON"_s,
                                   false, marsConfirmee, {u"preparer"_s})};
    }
    // Installs the default answers. A test that wants another answer for one of these paths calls
    // serve() itself, registers its own afterwards and places the page by hand, because openPage
    // calls serve() again and would put the defaults back.
    void serve() {
        // The list is rebuilt from `periodes` at each request instead of being stored once, so a
        // change made by another handler shows on the next refetch.
        backend.on("GET", kPeriodesTva, [this](const test::RecordedRequest&) {
            QJsonArray liste;
            for (const QJsonObject& p : periodes) {
                liste.append(p);
            }
            return StandInResponse::json(QJsonObject{{u"total"_s, liste.size()}, {u"periodes"_s, liste}});
        });
        backend.on("GET", kTardifsTva,
                   StandInResponse::json(QJsonObject{{u"total"_s, 0}, {u"documents"_s, QJsonArray()}}));
        // January alone is served as a snapshot, in line with its frozen state. A test that adds a
        // period and shows it has to register the return of that period too, as is done for p09.
        for (const QString& id : {u"p01"_s, u"p02"_s, u"p03"_s}) {
            backend.on("GET", kPeriodesTva + u"/"_s + id + u"/ca3"_s,
                       StandInResponse::json(ca3TvaJson(id, id == u"p01"_s)));
        }
        backend.on("GET", kRegulsTva,
                   StandInResponse::json(QJsonObject{{u"total"_s, 0}, {u"regularisations"_s, QJsonArray()}}));
    }
    // Opens the page at a given size with the clock set to 2 April 2026 at 10:00, then waits for
    // the return and the regularisations to be in place. Without `periode` the page picks the
    // period itself. Answers for paths that serve() covers are overwritten here if they were
    // registered earlier.
    EditeurTvaCa3Page* openPage(QSize taille, std::optional<QString> periode = std::nullopt) {
        serve();
        start({}, taille, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
        page = place(new EditeurTvaCa3Page(scope(), std::move(periode)));
        // With no period the page has neither a return nor a regularisations panel, so the waits
        // below would run until they time out.
        if (periodes.isEmpty()) {
            return page;
        }
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a pointer. A wait that times out is reported, yet the test carries
        // on with the page.
        EXPECT_TRUE(test::waitUntil(
            [&] { return page->findChild<QWidget*>(u"editeurTvaDeclaration"_s) != nullptr; }));
        EXPECT_TRUE(test::waitUntil(
            [&] { return page->findChild<QWidget*>(u"editeurRegularisationsPanneau"_s) != nullptr; }));
        return page;
    }
    // Lists the labels of the status chips below `racine`, leaving out those hidden by themselves
    // or by a parent.
    static QStringList chips(QWidget* racine) {
        QStringList r;
        for (const admin::AdminStatusChip* c : racine->findChildren<admin::AdminStatusChip*>()) {
            // isVisibleTo answers relative to `racine`, so the result does not depend on whether
            // `racine` and its own parents are on screen yet.
            if (c->isVisibleTo(racine)) {
                r << c->label();
            }
        }
        return r;
    }
    // A rebuilt body shows its widgets on the next turn of the loop: wait for the button.
    QPushButton* waitForButton(const QString& nom) {
        (void)test::waitUntil([&] {
            // Looked up again at each turn, since a rebuild of the body may replace the button
            // between two polls and leave an earlier pointer dangling.
            QPushButton* b = test::findByName<QPushButton>(w(), nom);
            return b && b->isVisible();
        });
        // The wait's outcome is dropped, so after a timeout this gives null or a button that is
        // still hidden. Callers that rely on it check for null or go on to test its state.
        return test::findByName<QPushButton>(w(), nom);
    }
    // Looks once without waiting, which suits checks that a button is absent. Such a check means
    // something only after a wait has shown that the body is built.
    QPushButton* findButton(const QString& nom) { return test::findByName<QPushButton>(w(), nom); }
    // Matches a whole entry of the form "title | text". Tests that know just the beginning of a
    // toast use toasts().filter() instead.
    bool toast(const QString& texte) {
        return test::waitUntil([&] { return toasts().contains(texte); });
    }

    // The server's state, shared by the handlers and the tests. Left empty, it stands for an
    // account without any period.
    QList<QJsonObject> periodes;
    // Set by openPage or by the test itself. It stays null in the tests that place a single view
    // or sheet without the page.
    EditeurTvaCa3Page* page = nullptr;
};

// Covers both ways of choosing the shown period: an id given on opening, and the fallback when
// there is none or when it is unknown.
TEST_F(EditeurTvaCa3PageTest, TheQueryNamesTheShownPeriodElseTheFirstOpenOne) {
    useDefaultPeriodes();
    // January is named although it is filed and February is still open, which shows that a valid
    // id wins over the choice of the first open period.
    openPage({1280, 900}, u"p01"_s);
    EXPECT_EQ(page->periodeResolue()->id, u"p01"_s);
    EXPECT_TRUE(test::waitForText(w(), u"Déclaration déposée — lecture de la version figée"_s));
    // A frozen period offers no recalculation. The check comes after the wait for the banner's
    // text, so the button is missing from a body that is already built.
    EXPECT_EQ(findButton(u"editeurTvaRecalculer"_s), nullptr);
    EXPECT_TRUE(
        test::waitForText(w(), u"Une pièce qui relèverait de cette période"_s, test::TextMatch::Contains));
    test::saveSnapshot(w(), u"editeur_tva_ca3_deposee_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The four key figures stand in one row, as tall as the one whose line under it wraps.
    const QList<GlassStatCard*> cartes =
        test::findByName<QWidget>(w(), u"editeurTvaChiffres"_s)->findChildren<GlassStatCard*>();
    // The size is asserted before the loop because cartes[0] is the reference for the rest and
    // would be out of range on an empty list.
    ASSERT_EQ(cartes.size(), 4);
    for (GlassStatCard* carte : cartes) {
        EXPECT_EQ(carte->y(), cartes[0]->y());
        EXPECT_EQ(carte->height(), cartes[0]->height());
    }
    // Ends the first session before the same page is opened at the phone size. `periodes` keeps
    // its content, so the second opening sees the same three months.
    stop();

    openPage({390, 844});
    // February is the first open period: January is filed and frozen, while a prepared period that
    // is not yet filed still counts as open.
    EXPECT_EQ(page->periodeResolue()->id, u"p02"_s);
    EXPECT_NE(waitForButton(u"editeurTvaRecalculer"_s), nullptr);
    EXPECT_TRUE(test::waitForText(w(), u"NET À PAYER"_s));
    test::saveSnapshot(w(), u"editeur_tva_ca3_live_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // A wrong id falls back the same way and keeps its value.
    page->selectPeriode(u"inconnue"_s);
    // What was asked and what is shown are two separate values: periodeResolue() gives p02 while
    // selectionId() still holds the unknown id. Code that needs the displayed period has to read
    // the resolved one.
    EXPECT_EQ(page->periodeResolue()->id, u"p02"_s);
    EXPECT_EQ(page->selectionId(), u"inconnue"_s);
}

// The first body of a period waits for its return a turn at most: a return the server holds
// leaves the period's cards shown over the return's loading block, which the return then replaces.
TEST_F(EditeurTvaCa3PageTest, AReturnHeldByTheServerLeavesThePeriodShownOverItsLoadingBlock) {
    useDefaultPeriodes();
    serve();
    // Registered after serve() to replace January's default return. The answer stays pending until
    // releaseHeld(), which freezes the page in its waiting state for as long as the checks take.
    backend.on("GET", kPeriodesTva + u"/p01/ca3"_s,
               StandInResponse::json(ca3TvaJson(u"p01"_s, true)).heldUntilReleased());
    // The page is placed by hand: openPage would restore the default return and then wait for a
    // declaration that cannot appear while the answer is held.
    start({}, {1280, 900}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    page = place(new EditeurTvaCa3Page(scope(), u"p01"_s));
    // Makes sure the request for the return has reached the server and is pending. Without this
    // the checks could run before the page had asked for anything.
    ASSERT_TRUE(backend.waitForHeld(1));
    // The selector, the loading block and the regularisations panel must be visible at the same
    // moment, so the three are tested in one condition. They are found again at each poll because
    // the body may be rebuilt meanwhile.
    EXPECT_TRUE(test::waitUntil([&] {
        auto* selecteur = page->findChild<EditeurPeriodeSelecteur*>();
        auto* attente = page->findChild<admin::AdminLoadingBlock*>();
        auto* panneau = page->findChild<QWidget*>(u"editeurRegularisationsPanneau"_s);
        return selecteur && selecteur->isVisible() && attente && attente->isVisible() && panneau &&
               panneau->isVisible();
    }));
    // Looks for the widget itself and not for its visibility: while the return is pending the
    // declaration must not exist at all, even hidden.
    EXPECT_EQ(page->findChild<QWidget*>(u"editeurTvaDeclaration"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    backend.releaseHeld();
    EXPECT_TRUE(test::waitForText(w(), u"Déclaration déposée — lecture de la version figée"_s));
    // The loading block has to leave the widget tree. One that was merely hidden would still be
    // found and would make this wait fail.
    EXPECT_TRUE(test::waitUntil([&] { return page->findChild<admin::AdminLoadingBlock*>() == nullptr; }));
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EditeurTvaCa3PageTest, AnEmptyListShowsTheEmptyStateAndItsCreationSelectsTheNewPeriod) {
    // `periodes` is left empty on purpose, which also makes openPage return without waiting for a
    // declaration.
    openPage({390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Aucune période de TVA"_s));
    test::saveSnapshot(w(), u"editeur_tva_ca3_vide_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The deadline in this answer is 24 May 2026 (30 April plus 24 days), different from the 30
    // April sent by the sheet, so the two dates cannot be confused in the checks.
    const QJsonObject creee = periodeTvaJson(u"p09"_s, u"Avril 2026"_s, u"2026-04-01"_s, u"2026-04-30"_s,
                                             u"BROUILLON"_s, false, false, {u"preparer"_s});
    // The period joins the list before the answer leaves, so the refetch that follows the creation
    // finds it. `creee` is captured by copy and stays valid however long the handler is kept.
    backend.on("POST", kPeriodesTva, [this, creee](const test::RecordedRequest&) {
        periodes.append(creee);
        return StandInResponse::json(creee, 201);
    });
    // serve() covers p01 to p03 alone; the page asks for this return as soon as the new period is
    // selected.
    backend.on("GET", kPeriodesTva + u"/p09/ca3"_s, StandInResponse::json(ca3TvaJson(u"p09"_s, false)));
    test::click(waitForButton(u"editeurTvaCreerPeriode"_s));
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<EditeurPeriodeSheet*>() != nullptr; }));
    // A guarded pointer, because the sheet closes after a success and the events run by each click
    // may destroy it.
    const QPointer feuille = w()->findChild<EditeurPeriodeSheet*>();
    // The sheet slides in, so its buttons are pressed once it has reached its final place.
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Pressed with no bounds chosen: the sheet answers with an error under the field and stays
    // open. Choosing bounds then hides the error without a second press.
    test::click(feuille->footer()->primaryButton());
    EXPECT_EQ(feuille->erreurBornes()->text(), u"Choisissez les bornes de la période."_s);
    feuille->setBornes(QDate(2026, 4, 1), QDate(2026, 4, 30));
    EXPECT_FALSE(feuille->erreurBornes()->isVisible());
    // Ticking the box offers a date at once, here equal to the end bound just chosen. The test
    // does not touch it, so the same day is expected in ISO form in the request.
    test::click(feuille->caseEcheance());
    EXPECT_EQ(feuille->boutonEcheance()->text(), u"Échéance : 30/04/2026"_s);
    test::saveSnapshot(w(), u"editeur_tva_periode_sheet_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(feuille->footer()->primaryButton());
    ASSERT_TRUE(toast(u"Période créée | Avril 2026"_s)) << toasts().join(u'\n').toStdString();
    const QJsonObject corps = backend.lastRequest("POST", kPeriodesTva)->jsonObject();
    EXPECT_EQ(corps.value(u"date_limite_depot"_s).toString(), u"2026-04-30"_s);
    // The test never sets a frequency, so this is the sheet's default. It stays quarterly although
    // the bounds cover April alone: the frequency is not deduced from the dates.
    EXPECT_EQ(corps.value(u"frequence"_s).toString(), u"TRIMESTRIELLE"_s);
    // The resolved period is tested for null first, since the page has none until the refreshed
    // list arrives.
    ASSERT_TRUE(
        test::waitUntil([&] { return page->periodeResolue() && page->periodeResolue()->id == u"p09"_s; }));
}

TEST_F(EditeurTvaCa3PageTest, AConfirmedDeadlineEnablesThePreparationAndARefusalIsNotResent) {
    // March starts with an unconfirmed deadline, the one condition that keeps its preparation
    // blocked in this test.
    useDefaultPeriodes(false);
    int confirmations = 0;
    // Changes the shared list as the server would, so later fetches of the list and of the period
    // both report the confirmation. The counter is captured by reference and read at the end to
    // prove a single confirmation was sent.
    backend.on("POST", kPeriodesTva + u"/p03/echeance/confirmer"_s,
               [this, &confirmations](const test::RecordedRequest&) {
                   ++confirmations;
                   periodes[2].insert(u"echeance_confirmee"_s, true);
                   return StandInResponse::json(periodes[2]);
               });
    // Serves the period alone from the same entry as the list, so both paths tell the same story
    // after a change.
    backend.on("GET", kPeriodesTva + u"/p03"_s,
               [this](const test::RecordedRequest&) { return StandInResponse::json(periodes[2]); });
    // The refusal is given to whatever preparation request arrives. A page that retried by itself
    // would therefore raise the request count checked further down.
    backend.on("POST", kPeriodesTva + u"/p03/preparer"_s,
               refusTva(409, u"EDITEUR_CA3_AVERTISSEMENTS_CRITIQUES"_s));
    openPage({1280, 900}, u"p03"_s);
    const QPointer<QPushButton> preparer = waitForButton(u"editeurTvaPreparer"_s);
    ASSERT_NE(preparer, nullptr);
    // The button is shown but disabled, and its tooltip has to say something, so the user can
    // learn why the preparation is not available.
    EXPECT_FALSE(preparer->isEnabled());
    EXPECT_FALSE(preparer->toolTip().isEmpty());
    EXPECT_TRUE(test::waitForText(w(), u"Confirmation requise avant la préparation"_s));

    test::click(waitForButton(u"editeurEcheanceConfirmer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<EditeurEcheanceSheet*>() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QPointer feuille = w()->findChild<EditeurEcheanceSheet*>();
    // 31 March plus the 24 days of periodeTvaJson gives 24 April; the button spells out the date
    // about to be confirmed.
    EXPECT_NE(test::findByText(feuille, u"Confirmer le 24/04/2026"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_tva_echeance_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The snapshot and the clipping check may run events that destroy the sheet. The guarded
    // pointer is tested again before it is dereferenced, so a lost sheet fails the test instead of
    // crashing it.
    ASSERT_TRUE(feuille) << "feuille went while the events ran";
    test::click(feuille->footer()->primaryButton());
    ASSERT_TRUE(toast(u"Échéance confirmée | La préparation de la déclaration est débloquée."_s));
    // The request states where the confirmation comes from. The handler does not look at this
    // value, so a wrong source would otherwise go unnoticed.
    EXPECT_EQ(backend.lastRequest("POST", kPeriodesTva + u"/p03/echeance/confirmer"_s)
                  ->jsonObject()
                  .value(u"source"_s),
              u"CONFIRMEE_ESPACE_PRO"_s);
    // The button is fetched anew at each poll, because the refreshed period rebuilds the body and
    // `preparer`, found before the confirmation, may be gone.
    ASSERT_TRUE(test::waitUntil([&] {
        QPushButton* b = waitForButton(u"editeurTvaPreparer"_s);
        return b && b->isEnabled();
    }));
    EXPECT_EQ(test::findByText(w(), u"Confirmation requise avant la préparation"_s), nullptr);

    // No critical warning: no dialog, the force flag false; the server's refusal is told, not resent.
    test::click(waitForButton(u"editeurTvaPreparer"_s));
    // Matches the title alone, as the sentence after the bar is not what is checked here.
    ASSERT_TRUE(
        test::waitUntil([&] { return !toasts().filter(u"Avertissements critiques | "_s).isEmpty(); }));
    EXPECT_EQ(backend.count("POST", kPeriodesTva + u"/p03/preparer"_s), 1);
    // The force flag has to be sent as an explicit false. The return on screen has no critical
    // warning, so the user has not been asked to override anything.
    EXPECT_EQ(backend.lastRequest("POST", kPeriodesTva + u"/p03/preparer"_s)
                  ->jsonObject()
                  .value(u"confirmer_avertissements_critiques"_s),
              false);
    // A refused call must release the page as a successful one does, or its actions would stay
    // locked.
    ASSERT_TRUE(test::waitUntil([&] { return !page->occupe(); }));
    EXPECT_EQ(confirmations, 1);
}

TEST_F(EditeurTvaCa3PageTest, AnOutOfOrderRefusalListsItsPeriodsThenASecondOneIsAnError) {
    useDefaultPeriodes();
    // An earlier draft makes the sheet ask for the out-of-order box.
    periodes.prepend(periodeTvaJson(u"p00"_s, u"Décembre 2025"_s, u"2025-12-01"_s, u"2025-12-31"_s,
                                    u"BROUILLON"_s, false, true, {}));
    // The same refusal answers both the first filing and the forced one, which is how the second
    // half of the test gets its second refusal. p-1 is not among the page's periods, so its line
    // in the dialog can come from the refusal's body alone.
    backend.on("POST", kPeriodesTva + u"/p02/deposer"_s,
               refusTva(409, u"EDITEUR_PERIODE_DEPOT_HORS_ORDRE"_s,
                        {{u"periodes_anterieures_non_deposees"_s,
                          QJsonArray{QJsonObject{{u"id"_s, u"p00"_s},
                                                 {u"libelle"_s, u"Décembre 2025"_s},
                                                 {u"statut"_s, u"BROUILLON"_s}},
                                     QJsonObject{{u"id"_s, u"p-1"_s},
                                                 {u"libelle"_s, u"Novembre 2025"_s},
                                                 {u"statut"_s, u"PREPAREE"_s}}}}}));
    openPage({1280, 900}, u"p02"_s);
    test::click(waitForButton(u"editeurTvaDeposer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<EditeurDepotSheet*>() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QPointer depot = w()->findChild<EditeurDepotSheet*>();
    // The sheet opens with its action disabled. It takes both boxes to enable it: the main one
    // alone is not enough while an earlier period remains unfiled.
    EXPECT_FALSE(depot->footer()->primaryButton()->isEnabled());
    test::click(depot->casePrincipale());
    ASSERT_TRUE(depot) << "depot went while the events ran";
    EXPECT_FALSE(depot->footer()->primaryButton()->isEnabled());
    // This box exists here because December was put in front as a draft; the assertion protects
    // the click that follows.
    ASSERT_NE(depot->caseHorsOrdre(), nullptr);
    test::click(depot->caseHorsOrdre());
    ASSERT_TRUE(depot) << "depot went while the events ran";
    EXPECT_TRUE(depot->footer()->primaryButton()->isEnabled());
    test::saveSnapshot(w(), u"editeur_tva_depot_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(depot) << "depot went while the events ran";
    test::click(depot->footer()->primaryButton());

    ASSERT_TRUE(test::waitForText(w(), u"Déposer alors qu’une déclaration antérieure manque ?"_s));
    // The statuses appear in lower case after each label, one period per line and in the order of
    // the server's list. The text is matched in part, since more follows about the VAT credit.
    EXPECT_NE(test::findByText(
                  w(), u"• Décembre 2025 (brouillon)\n• Novembre 2025 (preparee)\n\nLe crédit de TVA"_s,
                  test::TextMatch::Contains),
              nullptr);
    // A first out-of-order refusal is a question and not an error, so no toast goes with the
    // dialog. The page is also free again while the question waits for its answer.
    EXPECT_TRUE(toasts().filter(u"Déclaration antérieure manquante"_s).isEmpty());
    EXPECT_FALSE(page->occupe());
    // Searched inside the topmost modal, so the button pressed belongs to the dialog and not to
    // whatever lies beneath it.
    test::click(test::findByText<QPushButton>(topModal(), u"Déposer hors ordre"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", kPeriodesTva + u"/p02/deposer"_s, 2));
    // The answer given in the dialog has to reach the server as an explicit override. The count of
    // two above ensures the last request read here is the second one.
    EXPECT_EQ(backend.lastRequest("POST", kPeriodesTva + u"/p02/deposer"_s)
                  ->jsonObject()
                  .value(u"confirmer_depot_hors_ordre"_s),
              true);
    // Refused once more in spite of the override, the filing ends in an error toast. Asking again
    // would send the user round in a loop.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !toasts().filter(u"Déclaration antérieure manquante | "_s).isEmpty(); }));
}

TEST_F(EditeurTvaCa3PageTest, BoundsThatDropTheConfirmationOnlyWarnAndASuccessRefetchesAllButCorrections) {
    useDefaultPeriodes();
    // Keeps the new end date and drops the confirmation, as a server does when the bounds a
    // deadline rests on have changed. The start date is not copied because the test sends it
    // unchanged.
    backend.on("PATCH", kPeriodesTva + u"/p03"_s, [this](const test::RecordedRequest& r) {
        periodes[2].insert(u"date_fin"_s, r.jsonObject().value(u"date_fin"_s));
        periodes[2].insert(u"echeance_confirmee"_s, false);
        return StandInResponse::json(periodes[2]);
    });
    backend.on("GET", kPeriodesTva + u"/p03"_s,
               [this](const test::RecordedRequest&) { return StandInResponse::json(periodes[2]); });
    // A correction awaits a decision: the page watches the period's corrections, never refetches them.
    periodes[2].insert(u"nb_corrections_en_attente"_s, 1);
    backend.on(
        "GET", kPeriodesTva + u"/p03/corrections-en-attente"_s,
        StandInResponse::json(QJsonObject{
            {u"periode_id"_s, u"p03"_s}, {u"statut"_s, u"BROUILLON"_s}, {u"corrections"_s, QJsonArray()}}));
    openPage({1280, 900}, u"p03"_s);
    // The first fetch of the corrections has to be in before the baselines are taken, otherwise it
    // could be mistaken for a refetch later on.
    ASSERT_TRUE(backend.waitForRequests("GET", kPeriodesTva + u"/p03/corrections-en-attente"_s, 1));
    // Opening the page sends requests of its own, so the counts are noted here and the checks
    // below ask for one more than each of them.
    const int periodesAvant = backend.count("GET", kPeriodesTva);
    const int ca3Avant = backend.count("GET", kPeriodesTva + u"/p03/ca3"_s);
    const int regulsAvant = backend.count("GET", kRegulsTva);
    const int tardifsAvant = backend.count("GET", kTardifsTva);
    test::click(waitForButton(u"editeurTvaCorrigerBornes"_s));
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<EditeurPeriodeSheet*>() != nullptr; }));
    const QPointer feuille = w()->findChild<EditeurPeriodeSheet*>();
    // The notice about confirming again stays hidden while the bounds are the period's own, and
    // shows once the end moves from the 31st to the 30th.
    EXPECT_FALSE(feuille->avisReconfirmation()->isVisible());
    feuille->setBornes(QDate(2026, 3, 1), QDate(2026, 3, 30));
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_TRUE(feuille->avisReconfirmation()->isVisible());
    test::click(feuille->footer()->primaryButton());
    // The period was saved, yet the deadline must be confirmed again. The warning replaces the
    // usual success toast, so the user gets one message and not two that disagree.
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().filter(u"Échéance à reconfirmer | "_s).isEmpty(); }));
    EXPECT_TRUE(toasts().filter(u"Période corrigée"_s).isEmpty());
    // The key must be absent, not null: the user did not touch the deadline, so the request leaves
    // it to the server.
    EXPECT_FALSE(backend.lastRequest("PATCH", kPeriodesTva + u"/p03"_s)
                     ->jsonObject()
                     .contains(u"date_limite_depot"_s));
    // These waits allow the refetches to arrive in whatever order the page sends them.
    ASSERT_TRUE(backend.waitForRequests("GET", kPeriodesTva, periodesAvant + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", kPeriodesTva + u"/p03/ca3"_s, ca3Avant + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", kRegulsTva, regulsAvant + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", kTardifsTva, tardifsAvant + 1));
    // Read after the four refetches have arrived, so that a refetch of the corrections sent along
    // with them has had its chance to be counted.
    EXPECT_EQ(backend.count("GET", kPeriodesTva + u"/p03/corrections-en-attente"_s), 1);
}

// Places the sheet by itself, without a page or served periods, and reads confirmation() directly.
// This tests what the sheet would hand back without going through a filing.
TEST_F(EditeurTvaCa3PageTest, TheFilingSheetReturnsTheNormalisedRefund) {
    start({}, {390, 844}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    // The fixture is a Qt JSON object while the model reads another JSON type, so it passes
    // through its text form to be parsed again.
    const EditeurPeriodeTva p = EditeurPeriodeTva::fromJson(
        Json::parse(QJsonDocument(periodeTvaJson(u"p02"_s, u"Février 2026"_s, u"2026-02-01"_s,
                                                 u"2026-02-28"_s, u"PREPAREE"_s, false, true, {u"deposer"_s}))
                        .toJson()));
    // A credit above zero is what gives the sheet its refund field.
    const EditeurCa3 credit =
        EditeurCa3::fromJson(Json::parse(QJsonDocument(ca3TvaJson(u"p02"_s, false, u"12.50"_s)).toJson()));
    // `saisi` is the text typed in the field, `attendu` the amount expected in the confirmation,
    // where nullopt means that no refund is requested.
    struct RemboursementCas {
        QString saisi;
        std::optional<QString> attendu;
    };
    // The first case has a narrow no-break space between the thousands, a decimal comma and a euro
    // sign, and must come out as 1234.50. An amount of zero and an empty field both mean no
    // request.
    for (const RemboursementCas& cas :
         {RemboursementCas{u"1\u202F234,50 €"_s, u"1234.50"_s}, RemboursementCas{u"0,00"_s, std::nullopt},
          RemboursementCas{QString(), std::nullopt}}) {
        auto* feuille = place(new EditeurDepotSheet(p, credit, {}));
        ASSERT_NE(feuille->champRemboursement(), nullptr);
        feuille->champRemboursement()->setText(cas.saisi);
        // A reference made of spaces counts as no reference, so the confirmation must carry none
        // instead of a blank text.
        feuille->champReference()->setText(u"   "_s);
        EXPECT_EQ(feuille->confirmation().remboursementDemande, cas.attendu) << cas.saisi.toStdString();
        EXPECT_FALSE(feuille->confirmation().referenceDepot.has_value());
        if (cas.saisi.isEmpty()) {
            test::saveSnapshot(w(), u"editeur_tva_depot_credit_390"_s);
            EXPECT_TRUE(test::expectNothingClipped(w()));
        }
        // Removed before the next case is placed, so the window holds one sheet at a time and the
        // snapshot shows the current one alone.
        delete feuille;
    }
    // Without a credit there is no refund field.
    auto* sansCredit = place(new EditeurDepotSheet(
        p, EditeurCa3::fromJson(Json::parse(QJsonDocument(ca3TvaJson(u"p02"_s, false)).toJson())), {}));
    // ca3TvaJson gives a credit of "0" by default, for which the field is not created at all; code
    // that reads champRemboursement() has to allow for null.
    EXPECT_EQ(sansCredit->champRemboursement(), nullptr);
    EXPECT_TRUE(test::waitForText(w(), u"Net à payer"_s));
}

TEST_F(EditeurTvaCa3PageTest, TheLinesShowAsATableFromTheDesktopWidthAndOpenTheirPieces) {
    const EditeurCa3 ca3 =
        EditeurCa3::fromJson(Json::parse(QJsonDocument(ca3TvaJson(u"p02"_s, false)).toJson()));
    // The two widths sit on either side of the switch: 1099 gives cards and 1100 is already a
    // table, so the bound is inclusive.
    for (const int largeur : {1099, 1100}) {
        start({}, {largeur, 800}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
        QStringList ouvertes;
        auto* tableau = place(new EditeurCa3Tableau(
            ca3.lignes, [&](const EditeurLigneCa3& l) { ouvertes << l.numeroAffiche; }));
        ASSERT_TRUE(test::waitUntil([&] { return tableau->isVisible(); }));
        EXPECT_EQ(tableau->enTableau(), largeur == 1100) << largeur;
        // The column heading exists in the table layout alone, which confirms the mode by what is
        // on screen as well as by enTableau().
        EXPECT_EQ(test::findByText(w(), u"LIBELLÉ"_s) != nullptr, largeur == 1100);
        // The table's lines paint their pieces' count; the cards show it in a chip.
        for (const QString& compte : {u"1 pièce"_s, u"3 pièces"_s}) {
            EXPECT_TRUE(chips(w()).contains(compte) || test::findByText(w(), compte)) << largeur;
        }
        // Rows and cards carry the same object name, so one lookup serves both layouts. Index 1 is
        // the second line, number 21, and a single tap must report it exactly once.
        test::click(w()->findChildren<QWidget*>(u"editeurCa3Ligne"_s).value(1));
        EXPECT_EQ(ouvertes, QStringList{u"21"_s});
        stop();
    }
    // Eight characters are shown whole; from the ninth on, the label keeps the first eight and
    // ends with an ellipsis.
    EXPECT_EQ(shortPieceLabel(u"12345678"_s), u"Pièce 12345678"_s);
    EXPECT_EQ(shortPieceLabel(u"123456789"_s), u"Pièce 12345678…"_s);
}

// The table paints its lines; one whose label it does not lay out as a label would (an
// ampersand) is built of labels, shows its text whole and still opens its pieces, and a line no
// piece feeds takes no tap. Its amounts follow in place, painted or not.
TEST_F(EditeurTvaCa3PageTest, EveryLineOfTheTableShowsAndOpensWhetherPaintedOrBuiltOfLabels) {
    start({}, {1280, 800}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    const auto ligneCas = [](const QString& numero, const QString& libelle, int pieces,
                             const QString& montant) {
        EditeurLigneCa3 l;
        l.codeDgfip = u"C"_s + numero;
        l.numeroAffiche = numero;
        l.libelle = libelle;
        l.baseHt = u"100.00"_s;
        l.montant = montant;
        for (int k = 0; k < pieces; ++k) {
            l.piecesContributrices.append(u"eac-"_s + numero + QString::number(k));
        }
        return l;
    };
    // One line for each case: 08 has a plain label and can be painted, 09 has an ampersand and is
    // built of labels, and 10 has no piece and must ignore taps.
    QList<EditeurLigneCa3> lignes{ligneCas(u"08"_s, u"Ventes à 20 %"_s, 2, u"20.00"_s),
                                  ligneCas(u"09"_s, u"Biens & services"_s, 1, u"5.50"_s),
                                  ligneCas(u"10"_s, u"Sans pièce"_s, 0, u"0.00"_s)};
    QStringList ouvertes;
    const QPointer tableau =
        place(new EditeurCa3Tableau(lignes, [&](const EditeurLigneCa3& l) { ouvertes << l.numeroAffiche; }));
    ASSERT_TRUE(test::waitUntil([&] { return tableau && tableau->isVisible(); }));
    ASSERT_TRUE(tableau->enTableau());
    // Asks for a QLabel by type, which a painted row would not provide. The full text must be
    // found, with the ampersand that Qt could otherwise take for a shortcut mark.
    EXPECT_NE(test::findByText<QLabel>(w(), u"Biens & services"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Ventes à 20 %"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"2 pièces"_s), nullptr);
    const QList<QWidget*> rangees = w()->findChildren<QWidget*>(u"editeurCa3Ligne"_s);
    ASSERT_EQ(rangees.size(), 3);
    for (QWidget* rangee : rangees) {
        test::click(rangee);
    }
    EXPECT_EQ(ouvertes, (QStringList{u"08"_s, u"09"_s}));
    // One amount changes in a painted row and one in a row made of labels, since the two kinds are
    // updated by different means.
    lignes[0].montant = u"21.00"_s;
    lignes[1].montant = u"6.50"_s;
    ASSERT_TRUE(tableau) << "tableau went while the events ran";
    tableau->showLignes(lignes);
    // Compares the widgets themselves and their order: the update has to keep the three rows it
    // had and not build new ones.
    EXPECT_EQ(w()->findChildren<QWidget*>(u"editeurCa3Ligne"_s), rangees);
    EXPECT_TRUE(test::waitForText(w(), formaterMontantEur(u"21.00"_s, false)));
    EXPECT_TRUE(test::waitForText(w(), formaterMontantEur(u"6.50"_s, false)));
    stop();
}

TEST_F(EditeurTvaCa3PageTest, AReturnWithoutLinesSaysSoWithRoomAroundItsText) {
    for (const int largeur : {1280, 390}) {
        start({}, {largeur, 800}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
        auto* tableau = place(new EditeurCa3Tableau({}, [](const EditeurLigneCa3&) {}));
        ASSERT_TRUE(test::waitForText(w(), u"Aucune ligne à déclarer sur cette période."_s));
        QWidget* texte = test::findByText(w(), u"Aucune ligne à déclarer sur cette période."_s);
        // The text's rectangle expressed in the table's own coordinates, so the margins can be
        // read off directly.
        const QRect place(texte->mapTo(tableau, QPoint(0, 0)), texte->size());
        EXPECT_EQ(place.topLeft(), QPoint(16, 16)) << largeur;
        // QRect::right() is the last pixel inside the rectangle, hence the added one. A text 300
        // pixels wide placed at 16 has its right at 315, and the table must then be 315 + 1 + 16 =
        // 332 wide: it fits its text with the same margin on both sides.
        EXPECT_EQ(tableau->width(), place.right() + 1 + 16) << largeur;
        EXPECT_TRUE(test::expectNothingClipped(w()));
        stop();
    }
}

TEST_F(EditeurTvaCa3PageTest, ALinesPiecesSheetListsThePeriodsPurchases) {
    useDefaultPeriodes();
    QJsonArray items;
    // The ids are those that feed the lines of ca3TvaJson. a3 is a credit note and a2 has no
    // number, so the sheet has to show the "Avoir" chip and the words "Sans numéro".
    for (const QString& id : {u"a1"_s, u"a2"_s, u"a3"_s}) {
        items.append(QJsonObject{{u"id"_s, id},
                                 {u"numero_normalise"_s, id},
                                 {u"date_reception"_s, u"2026-02-10"_s},
                                 {u"devise"_s, u"EUR"_s},
                                 {u"montant_paye"_s, u"0"_s},
                                 {u"nature"_s, u"SERVICES"_s},
                                 {u"mention_option_debits"_s, false},
                                 {u"created_at"_s, u"2026-02-10T09:00:00Z"_s},
                                 {u"updated_at"_s, u"2026-02-10T09:00:00Z"_s},
                                 {u"type"_s, id == u"a3"_s ? u"AVOIR"_s : u"FACTURE"_s},
                                 {u"numero"_s, id == u"a2"_s ? QString() : u"F-"_s + id},
                                 {u"date_facture"_s, u"2026-02-10"_s},
                                 {u"montant_ht_eur"_s, u"100.00"_s},
                                 {u"montant_tva_eur"_s, u"20.00"_s},
                                 {u"montant_ttc_eur"_s, u"120.00"_s},
                                 {u"mecanisme"_s, u"ACHAT_FRANCE"_s},
                                 {u"statut_saisie"_s, u"VALIDEE"_s},
                                 {u"statut_paiement"_s, u"PAYE"_s},
                                 {u"coefficient_admission"_s, u"1"_s}});
    }
    // A path that serve() does not touch, so it may be registered before openPage.
    backend.on("GET", u"/admin/editeur/achats"_s,
               StandInResponse::json(
                   QJsonObject{{u"items"_s, items}, {u"total"_s, 3}, {u"offset"_s, 0}, {u"limit"_s, 200}}));
    openPage({390, 844}, u"p02"_s);
    // The second line is fed by a1, a2 and a3, which gives the count of three in the sheet's
    // heading.
    test::click(w()->findChildren<QWidget*>(u"editeurCa3Ligne"_s).value(1));
    ASSERT_TRUE(test::waitForText(w(), u"3 élément(s) contribuent à cette ligne · 3 pièce(s) d’achat"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_TRUE(test::waitForText(w(), u"Sans numéro"_s));
    EXPECT_TRUE(chips(w()).contains(u"Avoir"_s));
    // The sheet takes the pieces from the list of purchases. A request for a single piece would
    // show that it had failed to match the ids.
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/achats/a1"_s), 0);
    test::saveSnapshot(w(), u"editeur_tva_pieces_sheet_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EditeurTvaCa3PageTest, LatePiecesCorrectionsAndRegularisationsShowTheirBanners) {
    useDefaultPeriodes();
    // The banner's figure comes from this count: the corrections served further down are an empty
    // list, and the page still has to announce two.
    periodes[1].insert(u"nb_corrections_en_attente"_s, 2);
    periodes[1].insert(
        u"avertissements_corrections"_s,
        QJsonArray{QJsonObject{{u"code"_s, u"EDITEUR_CORRECTION_APRES_PREPARATION"_s},
                               {u"severite"_s, u"AVERTISSEMENT"_s},
                               {u"message"_s, u"Une pièce a été corrigée après la préparation."_s},
                               {u"pieces"_s, QJsonArray{u"a1-longue-reference"_s}}}});
    // Builds a late piece that belongs to the filed January. The VAT is sent as a JSON number
    // here, whereas another test sends it as text; the sheet must turn 12.5 into "12,50".
    const auto tardif = [](const QString& numero, const QString& comportement, bool perime) {
        QJsonObject d{{u"achat_id"_s, QString(u"a-"_s + numero)},
                      {u"achat_numero"_s, numero},
                      {u"date_exigibilite"_s, u"2026-01-12"_s},
                      {u"date_saisie"_s, u"2026-03-02T09:00:00Z"_s},
                      {u"periode_id"_s, u"p01"_s},
                      {u"periode_libelle"_s, u"Janvier 2026"_s},
                      {u"periode_statut"_s, u"DEPOSEE"_s},
                      {u"comportement"_s, comportement},
                      {u"message"_s, u"Pièce arrivée après le dépôt"_s},
                      {u"montant_tva"_s, 12.5},
                      {u"butoir_recuperation"_s, u"2028-12-31"_s},
                      {u"code_ligne_ca3"_s, u"20"_s}};
        // The key is left out when the right to deduct still stands, so the model has to accept a
        // piece without it.
        if (perime) {
            d.insert(u"cas_moteur"_s, u"DROIT_PERIME"_s);
        }
        return d;
    };
    // Called first, because the answers below replace two of its defaults; for the same reason the
    // page is placed by hand and not through openPage.
    serve();
    backend.on("GET", kTardifsTva,
               StandInResponse::json(QJsonObject{
                   {u"total"_s, 2},
                   {u"documents"_s, QJsonArray{tardif(u"F-12"_s, u"SIGNALEMENT_REGULARISATION"_s, false),
                                               tardif(u"F-13"_s, u"SIGNALEMENT_REGULARISATION"_s, true)}}}));
    backend.on(
        "GET", kPeriodesTva + u"/p02/corrections-en-attente"_s,
        StandInResponse::json(QJsonObject{
            {u"periode_id"_s, u"p02"_s}, {u"statut"_s, u"PREPAREE"_s}, {u"corrections"_s, QJsonArray()}}));
    backend.on(
        "GET", kRegulsTva,
        StandInResponse::json(QJsonObject{
            {u"total"_s, 1},
            {u"texte_correspondance_periode"_s, u"Régularisation de TVA déductible omise : 12,50 €."_s},
            {u"regularisations"_s,
             QJsonArray{QJsonObject{
                 {u"id"_s, u"r1"_s},
                 {u"type"_s, u"OMISSION_TVA_DEDUCTIBLE"_s},
                 {u"code_ligne_ca3"_s, u"21"_s},
                 {u"numero_affiche"_s, u"21"_s},
                 {u"libelle_ligne"_s, u"Autre TVA à déduire"_s},
                 {u"montant"_s, u"12.50"_s},
                 {u"periode_rattrapage_id"_s, u"p02"_s},
                 {u"periode_rattrapage_libelle"_s, u"Février 2026"_s},
                 {u"cadre_correspondance_obligatoire"_s, false},
                 {u"created_at"_s, u"2026-03-02T09:00:00Z"_s},
                 {u"updated_at"_s, u"2026-03-02T09:00:00Z"_s},
                 {u"texte_correspondance"_s, u"Pièce F-12 de janvier reprise en ligne 21."_s}}}}}));
    start({}, {1280, 900}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    page = place(new EditeurTvaCa3Page(scope(), u"p02"_s));
    ASSERT_TRUE(test::waitForText(w(), u"2 pièces sont arrivées après la préparation de leur déclaration"_s));
    ASSERT_TRUE(
        test::waitForText(w(), u"2 corrections concernent Février 2026 et attendent votre décision"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Pièce F-12 de janvier reprise en ligne 21."_s));
    EXPECT_NE(waitForButton(u"editeurBandeauRouvrir"_s), nullptr);
    // The reference "a1-longue-reference" is cut after eight characters, which gives "a1-longu"
    // and an ellipsis.
    EXPECT_TRUE(test::waitForText(w(), u"Voir la pièce a1-longu…"_s));
    // Both pieces are reported with the same behaviour, yet only F-12 can be regularised: the
    // right to deduct has lapsed for F-13, which gets a chip in place of the button.
    EXPECT_EQ(w()->findChildren<QPushButton*>(u"editeurTardifRegulariser"_s).size(), 1);
    EXPECT_TRUE(chips(w()).contains(u"Droit à déduction périmé"_s));
    EXPECT_TRUE(chips(w()).contains(u"En attente"_s));
    test::saveSnapshot(w(), u"editeur_tva_bandeaux_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // A late piece's due date and VAT stand on one line, beside its chips where there is room.
    const QStringList placements = test::readAtSizes(w(), [&] {
        QStringList lignes;
        for (auto* texte : w()->findChildren<QLabel*>(u"editeurLigneTardiveExigibilite"_s)) {
            auto* puce = texte->parentWidget()->findChild<admin::AdminStatusChip*>();
            // With 10000 pixels of width the text cannot wrap, so a label whose height equals that
            // one stands on a single line.
            const bool uneLigne = texte->height() == texte->heightForWidth(10000);
            // The text is beside the chips when it shares their vertical position. If the piece
            // had no chip, it would be reported as below.
            const bool aCote = puce && texte->y() == puce->y();
            lignes << (uneLigne ? (aCote ? u"une ligne, à côté"_s : u"une ligne, dessous"_s) : u"repliée"_s);
        }
        return lignes.join(u" ; "_s);
    });
    // One entry for each size tried, with both late pieces in each. The text drops below the chips
    // at the first and last sizes and stands beside them at the middle one, and it wraps at none
    // of them.
    EXPECT_EQ(placements, QStringList({u"une ligne, dessous ; une ligne, dessous"_s,
                                       u"une ligne, à côté ; une ligne, à côté"_s,
                                       u"une ligne, dessous ; une ligne, dessous"_s}));

    // Regularising a late piece opens the sheet on its period of origin and the shown period.
    test::click(waitForButton(u"editeurTardifRegulariser"_s));
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<EditeurRegularisationSheet*>() != nullptr; }));
    auto* feuille = w()->findChild<EditeurRegularisationSheet*>();
    // Two periods meet here: the catch-up goes to the one on screen, February, while the period of
    // origin comes from the late piece, January.
    EXPECT_EQ(feuille->periodeChoisie(), u"p02"_s);
    EXPECT_EQ(feuille->champMontant()->text(), u"12,50"_s);
    EXPECT_NE(test::findByText(feuille, u"Période d’origine : Janvier 2026"_s), nullptr);
}

// Opening a regularisation for a late piece: the sheet's button pressed again while the call
// runs sends nothing more, the banner's button tapped twice opens one sheet, and once the server
// holds the regularisation the piece's card says so instead of offering it again.
TEST_F(EditeurTvaCa3PageTest, ALatePieceIsRegularisedOnceAndItsCardFollowsTheServer) {
    useDefaultPeriodes();
    QJsonObject tardif{{u"achat_id"_s, u"a-12"_s},
                       {u"achat_numero"_s, u"F-12"_s},
                       {u"date_exigibilite"_s, u"2026-01-12"_s},
                       {u"date_saisie"_s, u"2026-03-02T09:00:00Z"_s},
                       {u"periode_id"_s, u"p01"_s},
                       {u"periode_libelle"_s, u"Janvier 2026"_s},
                       {u"periode_statut"_s, u"DEPOSEE"_s},
                       {u"comportement"_s, u"SIGNALEMENT_REGULARISATION"_s},
                       {u"message"_s, u"Pièce arrivée après le dépôt"_s},
                       {u"montant_tva"_s, u"41.80"_s}};
    serve();
    // The server's memory of the regularisation, empty until it is created. Both handlers hold the
    // shared pointer by copy, so it lives as long as they do.
    auto regularisation = std::make_shared<std::optional<QString>>();
    backend.on("GET", kTardifsTva, [tardif, regularisation](const test::RecordedRequest&) {
        QJsonObject d = tardif;
        // Once the regularisation exists, the piece is sent with its id. That field is what must
        // turn the card's button into a chip after the refetch.
        if (*regularisation) {
            d.insert(u"regularisation_existante_id"_s, **regularisation);
        }
        return StandInResponse::json(QJsonObject{{u"total"_s, 1}, {u"documents"_s, QJsonArray{d}}});
    });
    // The state is recorded when the request arrives, though the answer is held. A fetch made in
    // between would already see the regularisation, as with a server that has saved but not yet
    // replied.
    backend.on("POST", kRegulsTva, [regularisation](const test::RecordedRequest& r) {
        *regularisation = u"r1"_s;
        QJsonObject creee{{u"id"_s, u"r1"_s},
                          {u"type"_s, u"OMISSION_TVA_DEDUCTIBLE"_s},
                          {u"code_ligne_ca3"_s, u"21"_s},
                          {u"numero_affiche"_s, u"21"_s},
                          {u"libelle_ligne"_s, u"Autre TVA à déduire"_s},
                          {u"montant"_s, r.jsonObject().value(u"montant"_s)},
                          {u"periode_rattrapage_id"_s, u"p02"_s},
                          {u"periode_rattrapage_libelle"_s, u"Février 2026"_s},
                          {u"cadre_correspondance_obligatoire"_s, false},
                          {u"created_at"_s, u"2026-04-02T10:00:00Z"_s},
                          {u"updated_at"_s, u"2026-04-02T10:00:00Z"_s},
                          {u"achat_id"_s, u"a-12"_s}};
        // Holding the answer keeps the call running while the button is pressed again.
        return StandInResponse::json(creee, 201).heldUntilReleased();
    });
    start({}, {1280, 900}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    page = place(new EditeurTvaCa3Page(scope(), u"p02"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Une pièce est arrivée après la préparation de sa déclaration"_s));

    QPushButton* regulariser = waitForButton(u"editeurTardifRegulariser"_s);
    ASSERT_NE(regulariser, nullptr);
    // A double tap: the second press comes before the sheet has finished opening.
    QTest::mouseClick(regulariser, Qt::LeftButton);
    QTest::mouseClick(regulariser, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<EditeurRegularisationSheet*>() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Two presses and a single modal: the second one must not stack another sheet on the first.
    EXPECT_EQ(TavikModalOverlay::openIn(w()).size(), 1);
    auto* feuille = w()->findChild<EditeurRegularisationSheet*>();
    // A guarded pointer, since the sheet and its button go away once the call succeeds.
    const QPointer<QPushButton> ouvrir = feuille->footer()->primaryButton();
    test::click(ouvrir);
    // The extra presses come after the first call is known to be pending, so they really fall
    // within its run.
    ASSERT_TRUE(backend.waitForHeld(1));
    test::click(ouvrir);
    test::click(ouvrir);
    // A second call would be sent through the event loop. Running it for a moment gives an
    // unwanted request time to arrive before the count is read.
    test::runEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(backend.count("POST", kRegulsTva), 1);
    backend.releaseHeld();
    ASSERT_TRUE(toast(u"Régularisation ouverte | Ligne 21 de Février 2026."_s))
        << toasts().join(u'\n').toStdString();
    // The chip depends on a fetch of the late pieces made after the creation, so it is waited for.
    // The button is then looked up without a wait, as the same rebuild removes it.
    ASSERT_TRUE(test::waitUntil([&] { return chips(w()).contains(u"Régularisation déjà ouverte"_s); }));
    EXPECT_EQ(findButton(u"editeurTardifRegulariser"_s), nullptr);
    // Counted once more after the release, in case one of the extra presses had been queued until
    // the first call ended.
    EXPECT_EQ(backend.count("POST", kRegulsTva), 1);
}

// Reopening a period for a late piece: the page stays on the shown period while the call runs,
// then shows the document's period, even when the reopening was refused.
TEST_F(EditeurTvaCa3PageTest, ALatePiecesPeriodIsShownOnceItsReopeningHasAnswered) {
    useDefaultPeriodes();
    serve();
    // The piece belongs to February while the page opens on March, so the move from one period to
    // the other can be observed through selectionId().
    const QJsonObject tardif{{u"achat_id"_s, u"a-14"_s},
                             {u"achat_numero"_s, u"F-14"_s},
                             {u"date_exigibilite"_s, u"2026-02-07"_s},
                             {u"date_saisie"_s, u"2026-03-02T09:00:00Z"_s},
                             {u"periode_id"_s, u"p02"_s},
                             {u"periode_libelle"_s, u"Février 2026"_s},
                             {u"periode_statut"_s, u"PREPAREE"_s},
                             {u"comportement"_s, u"SIGNALEMENT_RECALCUL"_s},
                             {u"message"_s, u"Pièce arrivée après la préparation"_s},
                             {u"montant_tva"_s, u"12.60"_s}};
    backend.on("GET", kTardifsTva,
               StandInResponse::json(QJsonObject{{u"total"_s, 1}, {u"documents"_s, QJsonArray{tardif}}}));
    // A refusal, and a held one: holding it allows a check during the call, and refusing it shows
    // that the page changes period whatever the outcome.
    backend.on("POST", kPeriodesTva + u"/p02/rouvrir"_s,
               refusTva(409, u"EDITEUR_PERIODE_TRANSITION_INVALIDE"_s).heldUntilReleased());
    start({}, {1280, 900}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    page = place(new EditeurTvaCa3Page(scope(), u"p03"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Une pièce est arrivée après la préparation de sa déclaration"_s));
    test::click(waitForButton(u"editeurTardifRecalculer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText<QPushButton>(topModal(), u"Rouvrir et recalculer"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    // The call is pending at this point. Changing period before the answer would take the user
    // away from the page they were on while the action is still running.
    EXPECT_EQ(page->selectionId(), u"p03"_s);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return page->selectionId() == u"p02"_s; }));
    // The page must be free again after the refusal, as it is after a success.
    EXPECT_TRUE(test::waitUntil([&] { return !page->occupe(); }));
}

// Builds a warning straight in the model type; an empty reference or an empty list of pieces
// stands for a row without that part.
EditeurAvertissementCa3 avertissementCas(const QString& code, const QString& severite, const QString& message,
                                         const QString& reference, const QStringList& pieces) {
    EditeurAvertissementCa3 a;
    a.code = code;
    a.severite = severite;
    a.message = message;
    a.referenceLegale = reference;
    a.pieces = pieces;
    return a;
}

// Builds a regularisation with what varies between the cases. `rattrapage` serves as both id and
// label of the catch-up period, and nullopt for the text or the deadline leaves that part out of
// the row.
EditeurRegularisation regularisationCas(const QString& id, const QString& rattrapage, const QString& montant,
                                        std::optional<QString> texte, std::optional<QDate> butoir) {
    EditeurRegularisation r;
    r.id = id;
    r.type = EditeurTypeRegularisation::omissionTvaDeductible;
    r.codeLigneCa3 = u"21"_s;
    r.numeroAffiche = u"21"_s;
    r.libelleLigne = u"Autre TVA à déduire"_s;
    r.montant = montant;
    r.periodeRattrapageId = rattrapage;
    r.periodeRattrapageLibelle = rattrapage;
    r.texteCorrespondance = std::move(texte);
    r.butoirRecuperation = butoir;
    return r;
}

// A return's warnings and a period's regularisations shown in place over others' look exactly as
// the same views built afresh on them: rows whose parts change (pieces to open or only named, a
// reference or a text to copy that comes or goes, a deadline passed, a frozen catch-up period),
// counts that grow and shrink, an empty list and back.
TEST_F(EditeurTvaCa3PageTest, WarningsAndRegularisationsShownInPlaceLookAsBuiltAfresh) {
    start({}, QSize(1280, 900), QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    // Two columns of one width, as on the page: the views followed in place, the views built afresh.
    auto* hote = place(new QWidget);
    auto* colonnes = new QHBoxLayout(hote);
    // Both columns have no margins and the same stretch, so they get the same width. Texts then
    // wrap at the same place in each, without which the pictures could not be compared.
    const auto colonne = [&] {
        auto* c = new QWidget(hote);
        auto* l = new QVBoxLayout(c);
        l->setContentsMargins(0, 0, 0, 0);
        colonnes->addWidget(c, 1);
        return c;
    };
    const QPointer<QWidget> suivie = colonne();
    const QPointer<QWidget> fraiche = colonne();
    // A view added to a shown column shows on the next pass of the loop, then lays out.
    const auto poser = [] {
        QCoreApplication::processEvents();
        // Layout requests are delivered here explicitly, between two passes of the loop: the first
        // pass shows the new view and the last one handles what the new geometry has set off.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    };
    // Settles the view before taking its picture, so that neither side is captured halfway through
    // its layout.
    const auto image = [&](QWidget* vue) {
        poser();
        return vue->grab().toImage();
    };

    const QString sansEffet = u"PIECE_SANS_EFFET_CA3"_s;
    const QString nonGere = u"MECANISME_NON_GERE"_s;
    // Three warnings with different parts: two pieces and a reference, one piece and no reference,
    // then neither.
    EditeurCa3 a;
    a.estBloquante = true;
    a.avertissements = {
        avertissementCas(sansEffet, u"CRITIQUE"_s, u"Une pièce sans effet."_s, u"CGI, art. 271"_s,
                         {u"eac-1"_s, u"eac-2"_s}),
        avertissementCas(nonGere, u"AVERTISSEMENT"_s, u"Un mécanisme non géré."_s, QString(), {u"eac-3"_s}),
        avertissementCas(sansEffet, u"INFO"_s, u"Une pièce sans pièces."_s, QString(), {})};
    // Two warnings, placed so that the first two rows of `a` change code, severity, reference and
    // number of pieces. The long message also makes a row change height.
    EditeurCa3 b;
    b.avertissements = {avertissementCas(nonGere, u"AVERTISSEMENT"_s,
                                         u"Un mécanisme non géré, longuement décrit pour prendre deux "
                                         u"lignes dans la colonne étroite."_s,
                                         u"CGI, art. 283"_s, {u"eac-10"_s, u"eac-11"_s}),
                        avertissementCas(sansEffet, u"CRITIQUE"_s, u"Une pièce sans effet."_s, QString(),
                                         {u"eac-12"_s, u"eac-13"_s, u"eac-14"_s})};
    const EditeurCa3 vide;
    auto* avertissements = new EditeurCa3Avertissements(
        a, [](const QString&) {}, suivie);
    ASSERT_TRUE(suivie) << "suivie went while the events ran";
    suivie->layout()->addWidget(avertissements);
    // Starting from the three warnings of `a`, the view goes to two, to none, back to three and to
    // two again. This covers rows removed, a list emptied, and rows created after that.
    for (const EditeurCa3& ca3 : {b, vide, a, b}) {
        avertissements->showAvertissements(ca3);
        auto* frais = new EditeurCa3Avertissements(
            ca3, [](const QString&) {}, fraiche);
        ASSERT_TRUE(fraiche) << "fraiche went while the events ran";
        fraiche->layout()->addWidget(frais);
        poser();
        // With no warning the view hides itself, and the one updated in place has to agree with
        // the new one on this before any picture is taken.
        EXPECT_EQ(avertissements->isVisible(), frais->isVisible()) << ca3.avertissements.size();
        EXPECT_EQ(frais->isVisible(), !ca3.avertissements.isEmpty());
        if (frais->isVisible()) {
            EXPECT_TRUE(image(avertissements) == image(frais)) << ca3.avertissements.size() << " warnings";
        }
        // Leaves the right-hand column empty for the next round; a second view there would share
        // the height and spoil the comparison.
        delete frais;
    }
    // The followed column is used again for the regularisations panel, so the warnings have to go
    // first.
    delete avertissements;

    EditeurPeriodeTva ouverte;
    ouverte.id = u"p03"_s;
    ouverte.libelle = u"Mars 2026"_s;
    // Starts as a copy of the open period, then takes its own id, its own label and the frozen
    // flag.
    EditeurPeriodeTva figee = ouverte;
    figee.id = u"p01"_s;
    figee.libelle = u"Janvier 2026"_s;
    figee.estFigee = true;
    // Lets the panel find the catch-up period of a row from its id, and so learn whether that
    // period is frozen.
    const QHash<QString, EditeurPeriodeTva> parId{{ouverte.id, ouverte}, {figee.id, figee}};
    EditeurRegularisationListe la;
    // One row with a text, a mandatory frame and a deadline still to come, and one with neither
    // text nor deadline but with a nature of error. The list also has a text for the whole period,
    // which `lb` lacks.
    la.regularisations = {regularisationCas(u"r1"_s, u"p03"_s, u"12.50"_s,
                                            u"Pièce F-12 reprise en ligne 21."_s, QDate(2027, 12, 31)),
                          regularisationCas(u"r2"_s, u"p03"_s, u"13.50"_s, std::nullopt, std::nullopt)};
    la.regularisations[0].cadreCorrespondanceObligatoire = true;
    la.regularisations[1].natureErreur = u"Omission"_s;
    la.texteCorrespondancePeriode = u"Deux régularisations reprises sur Mars 2026."_s;
    EditeurRegularisationListe lb;
    // The deadline of 31 January 2026 is already past for the clock of this test, set to 2 April
    // 2026, whereas the one in `la` runs to the end of 2027.
    lb.regularisations = {regularisationCas(u"r4"_s, u"p01"_s, u"40.00"_s, std::nullopt, QDate(2026, 1, 31)),
                          regularisationCas(u"r5"_s, u"p01"_s, u"41.00"_s,
                                            u"Pièce F-15, reprise sur deux lignes de texte "
                                            u"dans la colonne étroite du panneau."_s,
                                            std::nullopt),
                          regularisationCas(u"r6"_s, u"p01"_s, u"42.00"_s, u"Pièce F-16."_s, std::nullopt)};
    lb.regularisations[1].fondementLegal = u"CGI, art. 224"_s;
    const EditeurRegularisationListe aucune;
    auto* panneau = new EditeurRegularisationsPanneau(
        scope(), la, parId, ouverte, [] {}, [](const EditeurRegularisation&) {}, suivie);
    suivie->layout()->addWidget(panneau);
    // The panel starts on two rows of an open period, then shows three of a frozen one, none, two,
    // and three again. The period changes along with the list, so what depends on its frozen state
    // must follow as well.
    for (const auto& [liste, periode] :
         {std::pair{lb, figee}, std::pair{aucune, ouverte}, std::pair{la, ouverte}, std::pair{lb, figee}}) {
        panneau->showRegularisations(liste, parId, periode);
        auto* frais = new EditeurRegularisationsPanneau(
            scope(), liste, parId, periode, [] {}, [](const EditeurRegularisation&) {}, fraiche);
        fraiche->layout()->addWidget(frais);
        EXPECT_TRUE(image(panneau) == image(frais))
            << liste.regularisations.size() << " regularisations on " << periode.id.toStdString();
        EXPECT_TRUE(test::expectNothingClipped(w(), {test::kDesktopScreen}));
        delete frais;
    }
}

// A period chosen in the selector's list, as a person taps it, shows what a page opened on that
// period shows, pixel for pixel, at both widths and back again; each period's body is also the
// picture it was before. The return's lines, its warnings and the regularisations follow in place
// (March has one warning and one regularisation more than February, which come and go), and
// their buttons then act on what the period now shown has.
TEST_F(EditeurTvaCa3PageTest, AChosenPeriodShowsWhatAPageOpenedOnItShows) {
    useDefaultPeriodes();
    serve();
    // February gets `graine` 0 and March 1, so March has four warnings to February's three and
    // three regularisations to its two.
    for (const auto& [id, graine] : {std::pair{u"p02"_s, 0}, std::pair{u"p03"_s, 1}}) {
        backend.on("GET", kPeriodesTva + u"/"_s + id + u"/ca3"_s,
                   StandInResponse::json(ca3Garni(id, graine)));
    }
    // Answers according to the catch-up period named in the query, so each period gets its own
    // list. The default of serve() gives the same empty list to both.
    backend.on("GET", kRegulsTva, [](const test::RecordedRequest& r) {
        const QString id = r.queryItem(u"periode_rattrapage_id"_s);
        return StandInResponse::json(id == u"p03"_s ? regularisationsGarnies(id, u"Mars 2026"_s, 1)
                                                    : regularisationsGarnies(id, u"Février 2026"_s, 0));
    });
    // The body of the page, whole (below its fold too), once the period's return and
    // regularisations show.
    int largeur = 0;
    // Waits until the page shows the given period, then returns a picture of its body, or a null
    // image if it does not come.
    const auto corpsDe = [&](const QString& id) -> QImage {
        const bool montre = test::waitUntil([&] {
            auto* declaration = test::findByName<QWidget>(w(), u"editeurTvaDeclaration"_s);
            auto* panneau = test::findByName<QWidget>(w(), u"editeurRegularisationsPanneau"_s);
            // The views are kept from one period to the next, so their mere presence proves
            // nothing. The first warning's text contains the period's id, and finding it shows
            // that the new return has replaced the old one.
            return page->periodeResolue() && page->periodeResolue()->id == id && declaration &&
                   declaration->isVisible() && panneau && panneau->isVisible() &&
                   test::findByText(w(), u"Point de vigilance n° 1 sur une pièce de %1."_s.arg(id)) !=
                       nullptr;
        });
        EXPECT_TRUE(montre) << id.toStdString();
        const QPointer defilement = test::findByName<QScrollArea>(w(), u"editeurTvaDefilement"_s);
        // An ASSERT cannot be used in a lambda that returns an image, so the failure is reported
        // above and a null image is returned, which the caller checks.
        if (!montre || !defilement) {
            return {};
        }
        // The name depends on the period and the width alone. A page opened on the period and one
        // brought to it through the selector are therefore held to the same reference picture.
        EXPECT_TRUE(test::expectSamePicture(defilement->widget(),
                                            u"editeur_tva_ca3_corps_%1_%2"_s.arg(id).arg(largeur)));
        return defilement->widget()->grab().toImage();
    };
    for (const QSize taille : {QSize(1280, 900), QSize(390, 844)}) {
        // Records the calls made to the system in place of running them, which lets the test read
        // the text that a copy button sends.
        auto os = std::make_shared<RecordingOsServices>();
        start({}, taille, QDateTime(QDate(2026, 4, 2), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
        largeur = taille.width();
        QHash<QString, QImage> frais;
        // A page opened directly on each period provides the pictures that the chosen period is
        // compared with. Each page is deleted before the next is placed, so lookups by name in the
        // window find one page.
        for (const QString& id : {u"p02"_s, u"p03"_s}) {
            page = place(new EditeurTvaCa3Page(scope(), id));
            frais.insert(id, corpsDe(id));
            delete page;
        }
        page = place(new EditeurTvaCa3Page(scope(), u"p02"_s));
        (void)corpsDe(u"p02"_s);
        // The three views are noted before the period changes, to check afterwards that the very
        // same widgets are still in use. Guarded pointers become null if a view is destroyed.
        const QPointer<QWidget> tableau = test::findByName<QWidget>(w(), u"editeurCa3Tableau"_s);
        const QPointer<QWidget> avertissements =
            test::findByName<QWidget>(w(), u"editeurCa3Avertissements"_s);
        const QPointer<QWidget> panneau = test::findByName<QWidget>(w(), u"editeurRegularisationsPanneau"_s);
        ASSERT_NE(tableau, nullptr);
        ASSERT_NE(avertissements, nullptr);
        ASSERT_NE(panneau, nullptr);
        // March comes first and February second, so rows are added on the way out and removed on
        // the way back.
        for (const auto& [id, libelle] :
             {std::pair{u"p03"_s, u"Mars 2026"_s}, std::pair{u"p02"_s, u"Février 2026"_s}}) {
            test::click(test::findByName<QWidget>(w(), u"editeurPeriodeSelecteur"_s));
            ASSERT_TRUE(
                test::waitUntil([&] { return w()->findChild<EditeurPeriodePickerSheet*>() != nullptr; }));
            ASSERT_TRUE(test::waitForAnimations(w()));
            QPointer<EditeurPeriodeLigne> ligne;
            // Lines are recognised by their label, so the test does not depend on the order of the
            // list.
            for (EditeurPeriodeLigne* l :
                 w()->findChild<EditeurPeriodePickerSheet*>()->findChildren<EditeurPeriodeLigne*>()) {
                if (test::findByText(l, libelle) != nullptr) {
                    ligne = l;
                }
            }
            ASSERT_NE(ligne, nullptr);
            test::click(ligne);
            // The sheet has to be gone before the picture is taken and before the next round looks
            // for a new one.
            ASSERT_TRUE(
                test::waitUntil([&] { return w()->findChild<EditeurPeriodePickerSheet*>() == nullptr; }));
            const QImage choisi = corpsDe(id);
            // The return's lines, its warnings and the regularisations took the period's in place.
            EXPECT_EQ(test::findByName<QWidget>(w(), u"editeurCa3Tableau"_s), tableau.data());
            EXPECT_EQ(test::findByName<QWidget>(w(), u"editeurCa3Avertissements"_s), avertissements.data());
            EXPECT_EQ(test::findByName<QWidget>(w(), u"editeurRegularisationsPanneau"_s), panneau.data());
            // A null image means that corpsDe has already failed; this says so apart from the
            // comparison that follows.
            EXPECT_FALSE(choisi.isNull());
            EXPECT_TRUE(choisi == frais.value(id)) << id.toStdString() << " at " << taille.width();
            if (id == u"p03"_s) {
                // A row tapped then opens its line as the period now shown has it.
                test::click(w()->findChildren<QWidget*>(u"editeurCa3Ligne"_s).value(1));
                ASSERT_TRUE(
                    test::waitUntil([&] { return w()->findChild<EditeurPiecesLigneSheet*>() != nullptr; }));
                const QPointer feuille = w()->findChild<EditeurPiecesLigneSheet*>();
                EXPECT_TRUE(chips(feuille).contains(u"Mars 2026"_s));
                // The amount of the line at index 1 for March, 200 + 7 + 29 with its ten cents. A
                // row still bound to February's data would give 207,10.
                EXPECT_NE(test::findByText(feuille, u"236,10"_s, test::TextMatch::Contains), nullptr);
                ASSERT_TRUE(test::waitForAnimations(w()));
                closeTavikModal(feuille);
                ASSERT_TRUE(
                    test::waitUntil([&] { return w()->findChild<EditeurPiecesLigneSheet*>() == nullptr; }));
                // A kept row copies March's text, and so does the row March added.
                const QList<QPushButton*> copies =
                    panneau->findChildren<QPushButton*>(u"editeurRegularisationCopier"_s);
                // Two regularisations plus the one that March adds.
                ASSERT_EQ(copies.size(), 3);
                // Row 0 was already there for February and row 2 was created for March, so both
                // the kept and the added rows are tried.
                for (const int rang : {0, 2}) {
                    // Clears the record so that the single call expected below is the one made by
                    // this button.
                    os->clearCalls();
                    test::click(copies[rang]);
                    ASSERT_EQ(os->calls().size(), 1);
                    // Rank 0 must copy the text of F-12 and rank 2 that of F-14, both naming
                    // March. The piece number alone would not reveal a stale text, since F-12
                    // exists in both periods.
                    EXPECT_EQ(
                        os->calls().first().arguments,
                        QStringList{u"Pièce F-%1 reprise en ligne 21 sur Mars 2026, après son omission de la "
                                    u"déclaration d’origine."_s.arg(12 + rang)});
                }
                // The second warning's piece button, kept, opens March's piece.
                const QList<QPushButton*> pieces =
                    avertissements->findChildren<QPushButton*>(u"editeurCa3Piece"_s);
                ASSERT_GE(pieces.size(), 2);
                // For the warning at index 1 and a `graine` of 1, the second id is 1 + 100 + 1.
                // February's button would read eac-101.
                EXPECT_EQ(pieces[1]->text(), u"Pièce eac-102"_s);
                test::click(pieces[1]);
                // The request is the proof that the button acts on March's piece and that its new
                // label is not a mere change of text. No answer is registered for this path, as
                // the call itself is what counts.
                EXPECT_TRUE(test::waitUntil(
                    [&] { return backend.count("GET", u"/admin/editeur/achats/eac-102"_s) == 1; }));
            }
        }
        EXPECT_TRUE(test::expectNothingClipped(w()));
        stop();
    }
}

}  // namespace
}  // namespace tavik::editeur
