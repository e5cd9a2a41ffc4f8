/*
 * Shows the entries of one ledger account over a period, one page at a time, with its balances and
 * an optional limit to one third party. The account, the two bounds, the offset, the third party
 * and the establishment together make the key of the provider it listens to, so a change of page
 * or filter sets its field first and then calls rechercher(). Answers arrive in showValue(), which
 * keeps the last good one in affiche_ and has buildLivre() turn it into widgets. relayer() builds
 * again from that kept answer, with no new request.
 */
#include "features/staff/comptabilite/pages/grand_livre_page.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/utils/etats_comptables_format.h"
#include "features/staff/comptabilite/widgets/etat_table_row.h"
#include "features/staff/comptabilite/widgets/etats_comptables_shell.h"
#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/scale_down_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

GrandLivrePage::GrandLivrePage(Scope scope, QString compte, const std::optional<QString>& debut,
                               const std::optional<QString>& fin, QWidget* parent)
    : EtatsComptablesPage(scope, parent), compte_(std::move(compte)) {
    setObjectName(u"grandLivrePage"_s);
    // What the location gave, as the route passed it ("null" when absent).
    setProperty("compte", compte_);
    setProperty("debut", debut.value_or(u"null"_s));
    setProperty("fin", fin.value_or(u"null"_s));
    // Each bound on its own: the location's, else the chosen period's, else the current month's.
    debut_ = parseBorneGrandLivre(debut).value_or(debut_);
    // The two bounds fall back separately: a valid start with an unreadable end keeps the
    // location's start and takes the end that fin_ already held.
    fin_ = parseBorneGrandLivre(fin).value_or(fin_);
    const AppColors& c = colors(this);
    // The second rule changes only the border colour, and applies to a card whose "accent"
    // property is true; carteSolde() sets that property.
    setStyleSheet(
        u"QFrame#grandLivreCarte { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
        "QFrame#grandLivreCarte[accent=\"true\"] { border-color: %3; }"_s.arg(
            sheetColor(c.surface), sheetColor(c.border), sheetColor(c.primary)));
    // Comes last so that the account, both bounds and the style sheet are in place before the page
    // starts working with them.
    start();
}

// The account number is part of the title only when accorde is true; otherwise the title does not
// tell which account was asked for.
QString GrandLivrePage::titre(bool accorde) const {
    return accorde ? u"Grand livre · "_s + compte_ : u"Grand livre"_s;
}

// The returned function holds a bare pointer to the page, so it must not be called once the page
// is gone.
std::function<void()> GrandLivrePage::retour() {
    return [this] { retourBalance(); };
}

// The offset goes back to 0 before the new period applies, because an offset counts entries of the
// old one: 200 may be valid over a year and lie past the end of a single month. The third party
// filter is not touched here.
void GrandLivrePage::changePeriode(const QDate& debut, const QDate& fin) {
    offset_ = 0;
    applyPeriode(debut, fin);
}

void GrandLivrePage::changeTiers(const QString& tiers) {
    // Picking the entry already in force stops here, so the reader stays on the current page and
    // nothing is searched again.
    if (tiers == tiers_) {
        return;
    }
    // Both fields change before the search, since the key is built from them. The offset restarts
    // because the filtered list has its own, often shorter, run of pages.
    tiers_ = tiers;
    offset_ = 0;
    rechercher();
}

// Moves on only if the next page has at least one entry. With pages of 50 and 120 entries, 50
// leads to 100, but 100 stays put as 150 is not below 120. With exactly 100 entries, 50 is already
// the last page, so a full last page is not followed by an empty one.
void GrandLivrePage::pageSuivante(qint64 totalCount) {
    if (offset_ + kTaillePage < totalCount) {
        goTo(offset_ + kTaillePage);
    }
}

// Stops at the first entry: with pages of 50, an offset of 30 leads to 0 and not to -20. From 0
// the target equals the current offset, and goTo() does nothing.
void GrandLivrePage::pagePrecedente() {
    goTo(std::max(0, offset_ - kTaillePage));
}

void GrandLivrePage::goTo(int offset) {
    if (offset == offset_) {
        return;
    }
    offset_ = offset;
    rechercher();
}

// Stores this page's bounds as the chosen period before navigating, so that whatever the
// navigation opens can already read them.
void GrandLivrePage::retourBalance() {
    scope_.update(periodeEtatsChoisieProvider, std::optional<PeriodeEtats>(PeriodeEtats{debut_, fin_}));
    launch(this, scope_.read(appRouterProvider)->router().go(RouteNames::staffComptabiliteBalance));
}

// Needs an establishment, as restoId() is dereferenced without a test. The key is a snapshot of
// the fields at this moment: changing one of them later does not move the listener, which takes a
// new subscription.
void GrandLivrePage::subscribe() {
    const GrandLivreCle cle{compte_, formatDateKey(debut_), formatDateKey(fin_), offset_, *restoId(), tiers_};
    abonnement_ = scope_.listen(
        grandLivreProvider(cle), [this](const AsyncValue<GrandLivre>& valeur) { showValue(valeur); },
        FireImmediately);
}

// Drops the kept answer so that relayer() cannot bring back entries of an earlier key. The shell
// may not exist yet, hence the test before clearing the account's label.
void GrandLivrePage::oublier() {
    affiche_.reset();
    // While the answer is loading, the title shows the account number and no label.
    if (shell()) {
        shell()->header()->setSubtitle(QString());
    }
}

void GrandLivrePage::showValue(const AsyncValue<GrandLivre>& valeur) {
    const GrandLivreCle cle{compte_, formatDateKey(debut_),         formatDateKey(fin_),
                            offset_, restoId().value_or(QString()), tiers_};
    const auto message = [](const std::exception_ptr& erreur) {
        return messageErreurEtats(erreur, u"Le grand livre est réservé au gérant de cet établissement."_s,
                                  u"Le grand livre n'a pas pu être chargé."_s);
    };
    // The retry action copies the scope and the key, so it invalidates the provider this state
    // came from even if the page's fields have changed by then. When handleState() returns false
    // there is no ledger to show, and the rest is skipped.
    if (!handleState(valeur, u"Grand livre indisponible"_s, message,
                     [scope = scope_, cle] { scope.invalidate(grandLivreProvider(cle)); })) {
        return;
    }
    // Kept before building, because relayer() needs it to draw the same ledger again.
    affiche_ = valeur.value();
    shell()->header()->setSubtitle(affiche_->compteLibelle);
    showContent(buildLivre(*affiche_));
}

// Colours, text styles and the compact or wide layout are read while the widgets are built, so a
// change in them is taken up by building again. Without an answer there is nothing to redo.
void GrandLivrePage::relayer() {
    if (affiche_) {
        showContent(buildLivre(*affiche_));
    }
}

QWidget* GrandLivrePage::carteSolde(const QString& libelle, double montant, const QString& note, bool accent,
                                    QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* carte = new QFrame(parent);
    carte->setObjectName(u"grandLivreCarte"_s);
    // Set while the card is being built, because a style sheet does not re-evaluate a property
    // selector by itself when the property changes after the widget has been styled.
    carte->setProperty("accent", accent);
    // A fixed width lets the flow layout wrap whole cards: on mobile, two cards of 160 and the gap
    // of 12 take 332 across.
    carte->setFixedWidth(isMobile(this) ? 160 : 230);
    auto* column = new QVBoxLayout(carte);
    column->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    column->setSpacing(space::s4);
    auto* titre = etatsTexte(libelle, carte);
    t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(titre);
    column->addWidget(titre);
    auto* valeur = new ScaleDownLabel(montantEtatFr(montant), carte);
    valeur->setTextStyle(t.titleLarge.weight(800).withColor(c.textPrimary));
    column->addWidget(valeur);
    if (!note.isEmpty()) {
        auto* texte = etatsTexte(note, carte);
        t.bodySmall.withColor(c.textSecondary).applyTo(texte);
        column->addWidget(texte);
    }
    // Cards on one line share the same height, so a card without a note has room to spare; the
    // stretch keeps its texts at the top.
    column->addStretch(1);
    return carte;
}

// The account's suppliers or customers of the period, one of which the lines may be limited to.
QWidget* GrandLivrePage::filtreTiers(const GrandLivre& livre, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Only the prefix counts, so a subdivided account such as 401100 is also treated as a supplier
    // account. Accounts under neither prefix get the neutral wording.
    const bool fournisseurs = livre.compteNum.startsWith(u"401"_s);
    const bool clients = livre.compteNum.startsWith(u"411"_s);
    auto* bloc = new QWidget(parent);
    auto* column = new QVBoxLayout(bloc);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    auto* titre = etatsTexte(fournisseurs ? u"Fournisseur"_s : clients ? u"Client"_s : u"Tiers"_s, bloc);
    t.labelMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
    column->addWidget(titre);
    auto* liste = new KitDropDown(bloc);
    liste->setObjectName(u"grandLivreTiers"_s);
    liste->setAccessibleName(titre->text());
    liste->setMinimumHeight(40);
    liste->setMaximumWidth(360);
    liste->addItem(fournisseurs ? u"Tous les fournisseurs"_s
                   : clients    ? u"Tous les clients"_s
                                : u"Tous les tiers"_s,
                   QString());
    // The label is what the reader sees, while the auxiliary account number is the item's data and
    // the value changeTiers() compares and stores.
    for (const GrandLivreTiers& tiers : livre.tiers) {
        liste->addItem(tiers.compteAuxLibelle, tiers.compteAuxNum);
    }
    liste->setCurrentIndex(std::max(0, liste->findData(tiers_)));
    connect(liste, &KitDropDown::activated, this,
            [this, liste](int index) { changeTiers(liste->itemData(index).toString()); });
    titre->setBuddy(liste);
    column->addWidget(liste);
    return bloc;
}

QWidget* GrandLivrePage::vide(const GrandLivre& livre, QWidget* parent) {
    auto* vue = new QWidget(parent);
    vue->setObjectName(u"grandLivreVide"_s);
    auto* column = new QVBoxLayout(vue);
    column->setContentsMargins(0, space::s16, 0, space::s16);
    column->setSpacing(space::s12);
    // No lines but a total above zero means the offset lies past the end, for instance offset 100
    // with 80 entries left. The way out is then the first page, not another period.
    if (livre.totalCount > 0) {
        column->addWidget(
            new EmptyStateWidget(KitIcon::inbox, u"Cette page est vide"_s,
                                 u"Les "_s + QString::number(livre.totalCount) +
                                     u" écritures de ce compte tiennent sur les pages précédentes."_s,
                                 vue));
        auto* retour = new QPushButton(u"Revenir à la première page"_s, vue);
        retour->setObjectName(u"grandLivrePremierePage"_s);
        retour->setFlat(true);
        retour->setCursor(Qt::PointingHandCursor);
        const AppColors& c = colors(this);
        retour->setIcon(kitIconForButton(KitIcon::firstPage, 18, c.primary, c.textTertiary));
        connect(retour, &QPushButton::clicked, this, [this] { goTo(0); });
        column->addWidget(retour, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(new EmptyStateWidget(KitIcon::inbox, u"Aucune écriture"_s,
                                               u"Aucune écriture validée sur ce compte pour cette période."_s,
                                               vue));
    }
    return vue;
}

// Builds the whole view afresh and returns it without a parent, for showContent() to take over.
// Nothing is remembered in the widgets: page and filter live in the fields of the page.
QWidget* GrandLivrePage::buildLivre(const GrandLivre& livre) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool compact = !isDesktop(this);
    auto* scroll = new CenteredScrollColumn(1300);
    scroll->setObjectName(u"grandLivreScroll"_s);
    QVBoxLayout* column = scroll->column();
    column->setSpacing(space::s16);
    QWidget* contenu = column->parentWidget();

    auto* compte = etatsTexte(livre.compteNum + u" · "_s + livre.compteLibelle, contenu);
    compte->setObjectName(u"grandLivreCompte"_s);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(compte);
    column->addWidget(compte);
    auto* periode =
        etatsTexte(u"Période du "_s + libellePeriodeIso(livre.dateDebut, livre.dateFin) +
                       u" · écritures validées uniquement. Montants en euros tels qu'enregistrés en "
                       u"comptabilité."_s,
                   contenu);
    t.bodySmall.withColor(c.textSecondary).applyTo(periode);
    column->addWidget(periode);

    auto* cartes = new QWidget(contenu);
    cartes->setObjectName(u"grandLivreCartes"_s);
    auto* flow = new FlowLayout(cartes, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setEqualLineHeights(true);
    flow->addWidget(carteSolde(u"SOLDE INITIAL"_s, livre.soldeInitial,
                               u"avant le "_s + formatDateIsoFr(livre.dateDebut), false, cartes));
    flow->addWidget(carteSolde(u"DÉBIT DE LA PÉRIODE"_s, livre.totalDebit, {}, false, cartes));
    flow->addWidget(carteSolde(u"CRÉDIT DE LA PÉRIODE"_s, livre.totalCredit, {}, false, cartes));
    flow->addWidget(carteSolde(u"SOLDE FINAL"_s, livre.soldeFinal, u"au "_s + formatDateIsoFr(livre.dateFin),
                               true, cartes));
    column->addWidget(cartes);
    // Placed before the test for empty lines, so the filter stays within reach when the chosen
    // third party has no entry in the period.
    if (!livre.tiers.isEmpty()) {
        column->addWidget(filtreTiers(livre, contenu));
    }

    if (livre.lignes.isEmpty()) {
        column->addWidget(vide(livre, contenu));
        column->addStretch(1);
        return scroll;
    }

    auto* table = new EtatTableBox(contenu);
    column->addWidget(table);
    using Ligne = EtatTableRow::Ligne;
    using Role = EtatTableRow::Role;
    using Montant = EtatTableRow::Montant;
    const auto titreColonne = [](const QString& texte) { return Montant{texte, {}, false, true}; };
    EtatTableRow::Contenu entete{{Ligne{u"ÉCRITURE"_s, Role::entete}}, {}, true};
    // Heading and rows must agree on their amount columns: three on desktop (debit, credit,
    // balance), only the balance elsewhere.
    if (!compact) {
        entete.montants = {titreColonne(u"DÉBIT"_s), titreColonne(u"CRÉDIT"_s)};
    }
    entete.montants.append(titreColonne(u"SOLDE APRÈS"_s));
    table->add(new EtatTableRow(entete, false, table));
    for (const GrandLivreLigne& ligne : livre.lignes) {
        EtatTableRow::Contenu contenuLigne{
            {Ligne{formatDateIsoFr(ligne.dateEcriture), Role::cle, ligne.journalCode},
             Ligne{ligne.libelle, Role::libelle}},
            {},
            false};
        if (const std::optional<QString> piece = ligne.piece()) {
            contenuLigne.lignes.append(Ligne{u"Pièce "_s + *piece, Role::note});
        }
        // The letter the FEC gives the line with those that settle it.
        if (ligne.lettrage && !ligne.lettrage->isEmpty()) {
            QString lettre = u"Lettrage "_s + *ligne.lettrage;
            // The settlement date is only looked at when there is a letter; a date alone adds no
            // note.
            if (ligne.dateLettrage && !ligne.dateLettrage->isEmpty()) {
                lettre += u" · soldé le "_s + formatDateIsoFr(*ligne.dateLettrage);
            }
            contenuLigne.lignes.append(Ligne{lettre, Role::note});
        }
        const QString debit = montantEtatFr(ligne.debit);
        const QString credit = montantEtatFr(ligne.credit);
        // Without the two columns, debit and credit move into a note under the entry, so no amount
        // is lost in the compact layout.
        if (compact) {
            contenuLigne.lignes.append(Ligne{u"Débit "_s + debit + u" · Crédit "_s + credit, Role::note});
        } else {
            contenuLigne.montants = {Montant{debit}, Montant{credit}};
        }
        // The running balance comes with each line and is not summed here, so a later page needs
        // nothing from the pages before it.
        contenuLigne.montants.append(Montant{montantEtatFr(ligne.soldeApres), {}, true});
        table->add(new EtatTableRow(contenuLigne, false, table));
    }

    // The bar describes the answer being shown, hence its own offset and line count and not the
    // page's offset_, which may already have moved on.
    auto* pager =
        new PaginationBar(livre.offset, livre.lignes.size(), livre.totalCount, kTaillePage, contenu);
    pager->setObjectName(u"grandLivrePagination"_s);
    connect(pager, &PaginationBar::previousRequested, this, [this] { pagePrecedente(); });
    // The total is captured by value, since the ledger reference need not outlive this call while
    // the button does.
    connect(pager, &PaginationBar::nextRequested, this,
            [this, total = livre.totalCount] { pageSuivante(total); });
    column->addWidget(pager);
    column->addStretch(1);
    return scroll;
}

}  // namespace tavik::comptabilite
