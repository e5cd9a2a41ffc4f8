/*
 * Shows a trial balance as a table that adapts to the window's width. The base class drives the
 * page through the overrides: subscribe listens to the provider for the current period and
 * establishment, showValue lets handleState deal with anything that is not yet a balance, and
 * buildEtat turns a received balance into widgets. The last balance is kept in affichee_, so
 * relayer can lay it out again without another request. Account rows are built lazily and lead to
 * the ledger through openGrandLivre.
 */
#include "features/staff/comptabilite/pages/balance_comptable_page.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/utils/etats_comptables_format.h"
#include "features/staff/comptabilite/widgets/etat_table_row.h"
#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// A total the server may leave out is written "—".
QString montantBalance(std::optional<double> montant) {
    // The test is on presence, not on the amount: a total of 0 is still written as an amount.
    return montant ? montantEtatFr(*montant) : u"—"_s;
}

// Picks the side that carries the balance, the debit side being tested first. An account with 120
// on the debit side shows 120 marked "débiteur"; with 0 on both sides it shows zero marked
// "soldé".
EtatTableRow::Montant soldeBalance(const BalanceLigne& ligne) {
    if (ligne.soldeDebiteur > 0) {
        return {montantEtatFr(ligne.soldeDebiteur), u"débiteur"_s, true};
    }
    if (ligne.soldeCrediteur > 0) {
        return {montantEtatFr(ligne.soldeCrediteur), u"créditeur"_s, true};
    }
    return {montantEtatFr(0.0), u"soldé"_s, true};
}

QString debitCredit(const QString& debit, const QString& credit) {
    return u"Débit "_s + debit + u" · Crédit "_s + credit;
}

// An account's row before one is built: its number and a two-line label.
constexpr int kHauteurLigneEstimee = 64;

}  // namespace

BalanceComptablePage::BalanceComptablePage(Scope scope, QWidget* parent)
    : EtatsComptablesPage(scope, parent) {
    setObjectName(u"balanceComptablePage"_s);
    // Runs once the base is constructed, when virtual calls reach the overrides of this class;
    // from the base constructor they would not.
    start();
}

// The flag is ignored: this title reads the same whatever the access.
QString BalanceComptablePage::titre(bool) const {
    return u"Balance comptable"_s;
}

QList<QWidget*> BalanceComptablePage::actionsEnPlus() {
    QPushButton* comptes = etatsBoutonContour(u"Voir les comptes"_s, KitIcon::listCheck);
    comptes->setObjectName(u"balanceVoirComptes"_s);
    connect(comptes, &QPushButton::clicked, this, [this] {
        launch(this, scope_.read(appRouterProvider)->router().go(RouteNames::staffComptabilitePlanComptable));
    });
    return {comptes};
}

void BalanceComptablePage::subscribe() {
    // An establishment must be selected before this runs, because restoId() is dereferenced
    // without a test.
    const BalanceComptableCle cle{formatDateKey(debut_), formatDateKey(fin_), *restoId()};
    // FireImmediately delivers the current state at once, so a balance already loaded shows
    // without waiting for a change.
    abonnement_ = scope_.listen(
        balanceComptableProvider(cle),
        [this](const AsyncValue<BalanceComptable>& valeur) { showValue(valeur); }, FireImmediately);
}

void BalanceComptablePage::showValue(const AsyncValue<BalanceComptable>& valeur) {
    // Must be built from the same three parts as in subscribe, otherwise the retry below would
    // invalidate another entry than the one listened to. Here a missing establishment falls back
    // to an empty string instead of being dereferenced.
    const BalanceComptableCle cle{formatDateKey(debut_), formatDateKey(fin_), restoId().value_or(QString())};
    const auto message = [](const std::exception_ptr& erreur) {
        return messageErreurEtats(erreur,
                                  u"La balance comptable est réservée au gérant de cet établissement."_s,
                                  u"La balance comptable n'a pas pu être chargée."_s);
    };
    // A false result means there is no balance to lay out, so value() must not be reached. The
    // retry callback holds its own copies of the scope and the key because it can run long after
    // this call has returned.
    if (!handleState(valeur, u"Balance indisponible"_s, message,
                     [scope = scope_, cle] { scope.invalidate(balanceComptableProvider(cle)); })) {
        return;
    }
    affichee_ = valeur.value();
    showContent(buildEtat(*affichee_));
}

// Does nothing until a balance has been received, or after oublier has dropped it.
void BalanceComptablePage::relayer() {
    if (affichee_) {
        showContent(buildEtat(*affichee_));
    }
}

QWidget* BalanceComptablePage::buildEtat(const BalanceComptable& balance) {
    // A balance without accounts gets a message in place of a table with nothing but headings and
    // totals.
    if (balance.lignes.isEmpty()) {
        return new EmptyStateWidget(KitIcon::inbox, u"Aucun compte mouvementé"_s,
                                    u"Aucune écriture validée sur cette période."_s);
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool compact = !isDesktop(this);
    auto* scroll = new CenteredScrollColumn(1300);
    scroll->setObjectName(u"balanceScroll"_s);
    QVBoxLayout* column = scroll->column();
    column->setSpacing(space::s16);
    QWidget* contenu = column->parentWidget();

    // The flag is compared with false here and with true further down, so a flag that holds
    // neither shows neither the warning nor the green mark.
    if (balance.isEquilibre == false) {
        column->addWidget(new KitNotice(
            {.kind = KitNotice::Kind::error,
             .icon = KitIcon::warningTriangle,
             .text = u"Le total des débits et le total des crédits diffèrent sur cette période : "_s +
                     montantBalance(balance.totalDebit) + u" au débit contre "_s +
                     montantBalance(balance.totalCredit) +
                     u" au crédit. Signalez-le à votre expert-comptable avant tout usage de cet état."_s,
             .title = u"Balance déséquilibrée"_s,
             .objectName = u"balanceDesequilibre"_s},
            contenu));
    }

    auto* entete = new QWidget(contenu);
    auto* enteteColonne = new QVBoxLayout(entete);
    enteteColonne->setContentsMargins(0, 0, 0, 0);
    enteteColonne->setSpacing(space::s6);
    auto* premiere = new QHBoxLayout;
    premiere->setSpacing(space::s8);
    auto* periode =
        etatsTexte(u"Période du "_s + libellePeriodeIso(balance.dateDebut, balance.dateFin), entete);
    periode->setObjectName(u"balancePeriode"_s);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(periode);
    premiere->addWidget(periode, 1);
    if (balance.isEquilibre == true) {
        auto* icone = new QLabel(entete);
        icone->setPixmap(kitIconPixmap(KitIcon::checkCircle, 18, c.success));
        premiere->addWidget(icone);
        auto* equilibre = new QLabel(u"Débit = crédit"_s, entete);
        equilibre->setObjectName(u"balanceEquilibre"_s);
        t.bodyMedium.weight(600).withColor(c.success).applyTo(equilibre);
        premiere->addWidget(equilibre);
    }
    enteteColonne->addLayout(premiere);
    auto* note = etatsTexte(
        u"Montants en euros tels qu'enregistrés en comptabilité : les comptes de vente et "
        u"d'achat sont hors taxes, la TVA figure sur ses propres comptes 445. Écritures "
        u"validées uniquement."_s,
        entete);
    t.bodySmall.withColor(c.textSecondary).applyTo(note);
    enteteColonne->addWidget(note);
    column->addWidget(entete);

    auto* table = new EtatTableBox(contenu);
    column->addWidget(table);
    using Ligne = EtatTableRow::Ligne;
    using Role = EtatTableRow::Role;
    using Montant = EtatTableRow::Montant;
    const auto titreColonne = [](const QString& texte) { return Montant{texte, {}, false, true}; };
    EtatTableRow::Contenu enteteTable{{Ligne{u"COMPTE"_s, Role::entete}}, {}, true};
    // Header, account rows and footer must carry the same number of amounts for the columns to
    // line up: three on a desktop (debit, credit, balance), one when compact. A change to one of
    // them has to be made in all three.
    if (!compact) {
        enteteTable.montants = {titreColonne(u"DÉBIT"_s), titreColonne(u"CRÉDIT"_s)};
    }
    enteteTable.montants.append(titreColonne(u"SOLDE"_s));
    table->add(new EtatTableRow(enteteTable, false, table));
    // A thousand accounts are a thousand rows: only those near the view are built, the others as
    // scrolling brings them near.
    auto* comptes = new LazyColumn(table);
    comptes->setObjectName(u"balanceComptes"_s);
    comptes->setSpacing(space::hairline);
    comptes->setRowHeights(nullptr, kHauteurLigneEstimee);
    QList<LazyColumn::Entry> entrees;
    entrees.reserve(balance.lignes.size());
    for (const BalanceLigne& ligne : balance.lignes) {
        // The account number identifies the row, while the stamp is a hash of the whole line and
        // so follows its figures. The builder runs later, when scrolling calls for the row, and
        // therefore captures the line by value: the balance passed to buildEtat may be gone by
        // then.
        entrees.append(
            {.key = ligne.compteNum, .stamp = qHash(ligne), .build = [this, ligne, compact](QWidget* parent) {
                 EtatTableRow::Contenu contenuLigne{
                     {Ligne{ligne.compteNum, Role::cle}, Ligne{ligne.compteLibelle, Role::libelle}},
                     {},
                     false};
                 const QString debit = montantEtatFr(ligne.totalDebit);
                 const QString credit = montantEtatFr(ligne.totalCredit);
                 // On a narrow window the two amounts move under the label as one line, "Débit … ·
                 // Crédit …", which leaves the balance as the single amount column.
                 if (compact) {
                     contenuLigne.lignes.append(Ligne{debitCredit(debit, credit), Role::note});
                 } else {
                     contenuLigne.montants = {Montant{debit}, Montant{credit}};
                 }
                 contenuLigne.montants.append(soldeBalance(ligne));
                 auto* row = new EtatTableRow(contenuLigne, true, parent);
                 // The click handler copies the account number, since the row can be clicked after
                 // the builder and its copy of the line are gone.
                 connect(row, &EtatTableRow::activated, this,
                         [this, compte = ligne.compteNum] { openGrandLivre(compte); });
                 return row;
             }});
    }
    comptes->setEntries(std::move(entrees));
    table->add(comptes);
    EtatTableRow::Contenu pied{{Ligne{u"TOTAUX DE LA PÉRIODE"_s, Role::cle}}, {}, false};
    if (compact) {
        pied.lignes.append(
            Ligne{debitCredit(montantBalance(balance.totalDebit), montantBalance(balance.totalCredit)),
                  Role::note});
    } else {
        pied.montants = {Montant{montantBalance(balance.totalDebit), {}, true},
                         Montant{montantBalance(balance.totalCredit), {}, true}};
    }
    // The totals have no balance of their own. The empty amount fills the SOLDE column so that the
    // debit and credit totals stay under their headings.
    pied.montants.append(Montant{});
    auto* totaux = new EtatTableRow(pied, false, table);
    totaux->setObjectName(u"balanceTotaux"_s);
    // Added last so that the totals close the table, after the headings and the accounts.
    table->add(totaux);

    if (!balance.disclaimer.isEmpty()) {
        auto* avertissement = etatsTexte(balance.disclaimer, contenu);
        avertissement->setObjectName(u"balanceDisclaimer"_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(avertissement);
        column->addWidget(avertissement);
    }
    // Takes up the spare height, which keeps a short balance at the top of the view.
    column->addStretch(1);
    return scroll;
}

// Passes the page's current dates in the same key format subscribe uses, so the ledger is asked
// for the same period as the balance.
void BalanceComptablePage::openGrandLivre(const QString& compteNum) {
    const QString lieu =
        RouteNames::staffComptabiliteGrandLivreFor(compteNum, formatDateKey(debut_), formatDateKey(fin_));
    launch(this, scope_.read(appRouterProvider)->router().go(lieu));
}

}  // namespace tavik::comptabilite
