/*
 * Builds the sheet that asks for confirmation before a VAT return is filed, and turns its boxes
 * and fields into an EditeurDepotConfirmation. The constructor lays out the recap, then adds the
 * out-of-order box, the critical-warnings box and the refund field if the data calls for them; a
 * pointer left null means the question was not asked. Toggling a box runs majBouton(), which
 * enables the footer's primary button according to peutDeposer(). That button closes the modal
 * with confirmation(), while cancelling closes it without a value.
 */
#include "features/admin/editeur/widgets/editeur_depot_sheet.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// Fixed width of the label column: each recap row is a layout of its own, so this is what makes
// the values start at the same place from one row to the next.
constexpr int kColonneRecap = 150;

// Adds one label and value row to `col`. The value takes all the stretch, and the label is held at
// the top so that it stays level with the first line of a value that runs over several.
void ligneRecap(QVBoxLayout* col, const QString& libelle, const QString& valeur, QWidget* parent) {
    auto* r = new QHBoxLayout;
    r->setSpacing(space::s10);
    QLabel* l = texteEditeur(libelle, EditeurStyleTexte::petit, parent, true);
    l->setFixedWidth(kColonneRecap);
    r->addWidget(l, 0, Qt::AlignTop);
    r->addWidget(texteEditeur(valeur, EditeurStyleTexte::grasCorps, parent), 1);
    col->addLayout(r);
}

// Trims first, then turns an empty result into nullopt: "   " counts as not filled in, and " A12 "
// becomes "A12".
std::optional<QString> texteOuRien(const QString& texte) {
    const QString t = texte.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

}  // namespace

// The arguments are moved into the members, so the body must read periode_, ca3_ and anterieures_;
// the parameters have been moved from by then.
EditeurDepotSheet::EditeurDepotSheet(EditeurPeriodeTva periode, EditeurCa3 ca3,
                                     QList<EditeurPeriodeTva> anterieures, QWidget* parent)
    : QWidget(parent),
      periode_(std::move(periode)),
      ca3_(std::move(ca3)),
      anterieures_(std::move(anterieures)) {
    setObjectName(u"editeurDepotSheet"_s);
    setMaximumSize(kLargeurMax, kHauteurMax);
    const AppColors& c = colors(this);
    // Settles two things further down: whether the recap shows the credit or the net due, and
    // whether the refund field exists at all.
    const bool aCredit = !montantEstNul(ca3_.credit);
    // corps_ receives the scrolling body here. It is the parent of the widgets that follow, so
    // this call has to come before them.
    QVBoxLayout* col = colonneFeuilleDefilante(this, corps_);
    auto* titre = new QHBoxLayout;
    titre->setSpacing(space::s10);
    titre->addWidget(iconeEditeur(KitIcon::padlock, 22, c.primary, corps_), 0, Qt::AlignTop);
    titre->addWidget(
        texteEditeur(u"Déposer la déclaration — "_s + periode_.libelle, EditeurStyleTexte::titre, corps_), 1);
    col->addLayout(titre);
    col->addWidget(
        texteEditeur(u"Le dépôt fige cette déclaration : son contenu est scellé (empreinte et chaînage) et "
                     "ne sera plus jamais recalculé. Une pièce arrivant après ce dépôt ne modifiera pas "
                     "cette période — elle se rattrapera par une régularisation sur une période "
                     "ultérieure."_s,
                     EditeurStyleTexte::corps, corps_, true));

    auto* recap = new EditeurBoiteTeintee(c.textSecondary, corps_, 6, 25);
    recap->setObjectName(u"editeurDepotRecap"_s);
    QVBoxLayout* r = recap->colonne();
    ligneRecap(r, u"Période"_s,
               periode_.libelle + u" — "_s + formaterBornesPeriode(periode_.dateDebut, periode_.dateFin),
               recap);
    ligneRecap(r, u"Échéance de dépôt"_s, formatDateNumeriqueFr(periode_.dateLimiteDepot), recap);
    ligneRecap(r, u"TVA brute"_s, formaterMontantEur(ca3_.totalBrut), recap);
    ligneRecap(r, u"TVA déductible"_s, formaterMontantEur(ca3_.totalDeductible), recap);
    ligneRecap(r, aCredit ? u"Crédit de TVA"_s : u"Net à payer"_s,
               formaterMontantEur(aCredit ? ca3_.credit : ca3_.netDu), recap);
    ligneRecap(r, u"Éléments retenus"_s,
               QString::number(ca3_.nbElementsContributeurs()) +
                   u" élément(s) alimentent les lignes de cette déclaration"_s,
               recap);
    ligneRecap(r, u"Éléments examinés"_s,
               QString::number(ca3_.nbPiecesAchat) + u" pièce(s) d’achat · "_s +
                   QString::number(ca3_.nbVentes) + u" vente(s) · "_s +
                   QString::number(ca3_.nbRegularisations) + u" régularisation(s)"_s,
               recap);
    // The anomaly is an optional text: it is dereferenced under this test alone, and adds no row
    // when absent.
    if (ca3_.anomalieReportCredit) {
        r->addWidget(texteEditeur(u"Report de crédit : "_s + *ca3_.anomalieReportCredit,
                                  EditeurStyleTexte::petit, recap, false, EditeurTon::avertissement));
    }
    if (ca3_.declarationNeant) {
        r->addWidget(new admin::AdminStatusChip(u"Déclaration néant"_s, c.textSecondary, recap), 0,
                     Qt::AlignLeft);
    }
    col->addWidget(recap);

    // The list is taken as given, with no filter on dates or statuses here: one period in it is
    // enough to demand the extra confirmation.
    if (!anterieures_.isEmpty()) {
        auto* boite =
            new EditeurEncadre(EditeurTon::avertissement, std::nullopt,
                               u"Une déclaration antérieure n’a pas encore été déposée"_s, QString(), corps_);
        boite->setObjectName(u"editeurDepotHorsOrdre"_s);
        for (const EditeurPeriodeTva& p : anterieures_) {
            boite->colonne()->addWidget(texteEditeur(
                u"• "_s + p.libelle + u" — "_s + formatDateNumeriqueFr(p.dateDebut) + u" → "_s +
                    formatDateNumeriqueFr(p.dateFin) + u" ("_s + editeurLibelle(p.statut).toLower() + u")"_s,
                EditeurStyleTexte::corps, boite));
        }
        boite->colonne()->addWidget(texteEditeur(
            u"Le crédit de TVA de la ligne 27 d’une période devient la ligne 22 de la suivante : déposer "
            u"dans le désordre "
            "déclare un report qui n’existe pas encore, ou en perd un. Déposez d’abord les périodes "
            "ci-dessus. Ne "
            "cochez la case que si elles ne seront JAMAIS déposées dans Tavik — déclaration papier, reprise "
            "d’historique incomplète."_s,
            EditeurStyleTexte::petit, boite, true));
        horsOrdre_ = caseEditeur(
            u"Je dépose hors ordre en connaissance de cause (la confirmation est figée dans la déclaration)."_s,
            u"editeurDepotCaseHorsOrdre"_s, boite, boite->colonne());
        col->addWidget(boite);
    }
    // Independent of the out-of-order case above: both boxes can be present at once, and each must
    // then be ticked.
    const QList<EditeurAvertissementCa3> critiques = ca3_.critiques();
    if (!critiques.isEmpty()) {
        auto* boite =
            new EditeurEncadre(EditeurTon::erreur, std::nullopt,
                               u"Cette déclaration porte des avertissements critiques"_s, QString(), corps_);
        boite->setObjectName(u"editeurDepotCritiques"_s);
        for (const EditeurAvertissementCa3& a : critiques) {
            boite->colonne()->addWidget(texteEditeur(u"• "_s + a.message, EditeurStyleTexte::corps, boite));
        }
        boite->colonne()->addWidget(texteEditeur(u"Le forçage est enregistré dans la déclaration figée."_s,
                                                 EditeurStyleTexte::petit, boite, true));
        critiques_ = caseEditeur(u"Je dépose malgré ces avertissements critiques."_s,
                                 u"editeurDepotCaseCritiques"_s, boite, boite->colonne());
        col->addWidget(boite);
    }
    // With a net amount due there is nothing to refund: remboursement_ stays null and
    // confirmation() leaves the refund unset.
    if (aCredit) {
        remboursement_ = new KitTextField(
            editeurFieldConfig(
                {.label = u"Remboursement de crédit demandé (€, facultatif)"_s,
                 .help =
                     u"Renseigné uniquement si vous demandez le remboursement sur le formulaire n° 3519."_s}),
            corps_);
        remboursement_->setObjectName(u"editeurDepotRemboursement"_s);
        // A hint for on-screen keyboards, not a check: other characters can still be typed, and
        // the text is interpreted later, by normaliserSaisieMontant() in confirmation().
        remboursement_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        col->addWidget(remboursement_);
    }
    reference_ = new KitTextField(
        editeurFieldConfig(
            {.label = u"Référence du dépôt (facultatif)"_s,
             .maxLength = 255,
             .help = u"Numéro ou référence affichée par l’espace professionnel après la télédéclaration."_s,
             .counterFrom = 215}),
        corps_);
    reference_->setObjectName(u"editeurDepotReference"_s);
    col->addWidget(reference_);
    notes_ = new KitTextField(editeurFieldConfig({.label = u"Notes internes (facultatif)"_s,
                                                  .maxLines = 2,
                                                  .maxLength = 5000,
                                                  .counterFrom = 4800}),
                              corps_);
    notes_->setObjectName(u"editeurDepotNotes"_s);
    col->addWidget(notes_);
    // Created whatever the data, unlike the two other boxes, so peutDeposer() reads it without a
    // null test.
    principale_ = caseEditeur(
        u"Je confirme que cette déclaration est celle que je dépose dans mon espace professionnel."_s,
        u"editeurDepotCasePrincipale"_s, corps_, col);
    // The two optional boxes may be null here, hence the test. The slot reaches footer_, which is
    // created further down, so no box may be toggled before the constructor has got that far.
    for (QCheckBox* caseACocher : {principale_, critiques_, horsOrdre_}) {
        if (caseACocher) {
            connect(caseACocher, &QCheckBox::toggled, this, [this] { majBouton(); });
        }
    }
    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Déposer définitivement"_s;
    pied.primaryIcon = KitIcon::padlock;
    // Asks peutDeposer() again at the moment of the click, so that filing does not rest on the
    // button's enabled state alone.
    pied.onPrimary = [this] {
        if (peutDeposer()) {
            closeTavikModal(this, confirmation());
        }
    };
    pied.onCancel = [this] { closeTavikModal(this); };
    // The footer goes into a fixed part of the sheet instead of `col`, so that it stays in view
    // while the body scrolls.
    QVBoxLayout* piedFixe = piedFixeSheet(this, 20);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
    // Gives the button its first state, since the boxes have not signalled a change yet.
    majBouton();
}

// A null box counts as satisfied. With critical warnings and no earlier period, for instance,
// principale_ and critiques_ must be ticked and horsOrdre_ is ignored.
bool EditeurDepotSheet::peutDeposer() const {
    return principale_->isChecked() && (!critiques_ || critiques_->isChecked()) &&
           (!horsOrdre_ || horsOrdre_->isChecked());
}

void EditeurDepotSheet::majBouton() {
    footer_->primaryButton()->setEnabled(peutDeposer());
}

// Reads the widgets as they stand when called and does not test peutDeposer(): called before the
// boxes are ticked, it still returns a result, with the flags false.
EditeurDepotConfirmation EditeurDepotSheet::confirmation() const {
    EditeurDepotConfirmation r;
    // False both when the box was not shown and when it is shown but unticked; the flag does not
    // tell the two apart.
    r.confirmerAvertissementsCritiques = critiques_ && critiques_->isChecked();
    r.confirmerDepotHorsOrdre = horsOrdre_ && horsOrdre_->isChecked();
    const std::optional<QString> rembourse =
        remboursement_ ? normaliserSaisieMontant(remboursement_->text()) : std::nullopt;
    // An entry that normalises to nothing and an amount of zero both leave remboursementDemande
    // unset, so typing 0 is the same as asking for no refund.
    if (rembourse && !montantEstNul(rembourse)) {
        r.remboursementDemande = rembourse;
    }
    r.referenceDepot = texteOuRien(reference_->text());
    r.notes = texteOuRien(notes_->text());
    return r;
}

// The height the layout asks for is capped at kHauteurMax, then fitted to the window. Content
// asking for 900 is brought down to 720 before that last step, while content asking for 500 keeps
// 500.
QSize EditeurDepotSheet::sizeHint() const {
    return {kLargeurMax, hauteurDansFenetre(this, std::min(kHauteurMax, QWidget::sizeHint().height()))};
}

// A negative height is Qt's way of saying that height does not depend on width. It is passed on
// untouched, as fitting it to the window would turn that answer into a real height.
int EditeurDepotSheet::heightForWidth(int largeur) const {
    const int hauteur = QWidget::heightForWidth(largeur);
    return hauteur < 0 ? hauteur : hauteurDansFenetre(this, std::min(kHauteurMax, hauteur));
}

void EditeurDepotSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
