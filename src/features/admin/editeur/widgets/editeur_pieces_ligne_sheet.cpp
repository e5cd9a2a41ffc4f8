#include "features/admin/editeur/widgets/editeur_pieces_ligne_sheet.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_pieces_ligne_provider.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

qsizetype countNature(const QList<EditeurPieceContributrice>& pieces,
                      EditeurNaturePieceContributrice nature) {
    return std::count_if(pieces.cbegin(), pieces.cend(),
                         [nature](const EditeurPieceContributrice& p) { return p.nature == nature; });
}

QString titreNature(EditeurNaturePieceContributrice nature) {
    switch (nature) {
        case EditeurNaturePieceContributrice::achat:
            return u"Pièce d’achat"_s;
        case EditeurNaturePieceContributrice::vente:
            return u"Vente encaissée"_s;
        case EditeurNaturePieceContributrice::regularisation:
            return u"Régularisation"_s;
        case EditeurNaturePieceContributrice::horsAchat:
            break;
    }
    return u"Vente encaissée ou régularisation"_s;
}

}  // namespace

QString resumePiecesLigne(const QList<EditeurPieceContributrice>& pieces) {
    using N = EditeurNaturePieceContributrice;
    QStringList parts;
    const std::pair<N, QString> natures[] = {{N::achat, u" pièce(s) d’achat"_s},
                                             {N::vente, u" vente(s)"_s},
                                             {N::regularisation, u" régularisation(s)"_s},
                                             {N::horsAchat, u" vente(s) ou régularisation(s)"_s}};
    for (const auto& [nature, suffixe] : natures) {
        if (const qsizetype n = countNature(pieces, nature)) {
            parts << QString::number(n) + suffixe;
        }
    }
    return QString::number(pieces.size()) + u" élément(s) contribuent à cette ligne · "_s +
           parts.join(u" · "_s);
}

EditeurPiecesLigneSheet::EditeurPiecesLigneSheet(Scope scope, EditeurLigneCa3 ligne, QString periodeId,
                                                 QString periodeLibelle,
                                                 std::function<void(const EditeurAchat&)> onOuvrirAchat,
                                                 QWidget* parent)
    : QWidget(parent),
      scope_(std::move(scope)),
      ligne_(std::move(ligne)),
      cle_(EditeurPiecesLigneCle::depuisLigne(ligne_, periodeId)),
      onOuvrirAchat_(std::move(onOuvrirAchat)) {
    setObjectName(u"editeurPiecesLigneSheet"_s);
    setMaximumSize(kLargeurMax, kHauteurMax);
    const AppColors& c = colors(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    colonne->setSpacing(space::s10);
    auto* tete = new QHBoxLayout;
    tete->addWidget(texteEditeur(u"Ligne "_s + ligne_.numeroAffiche + u" — "_s + ligne_.libelle,
                                 EditeurStyleTexte::titre, this),
                    1);
    auto* fermer = new QToolButton(this);
    fermer->setObjectName(u"editeurPiecesFermer"_s);
    fermer->setIcon(QIcon(kitIconPixmap(KitIcon::close, 18, c.textSecondary)));
    fermer->setToolTip(u"Fermer"_s);
    fermer->setAccessibleName(u"Fermer"_s);
    fermer->setAutoRaise(true);
    connect(fermer, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    tete->addWidget(fermer, 0, Qt::AlignTop);
    colonne->addLayout(tete);
    auto* puces = new QWidget(this);
    auto* flux = new FlowLayout(puces, 8, 6);
    flux->setContentsMargins(0, 0, 0, 0);
    flux->addWidget(new admin::AdminStatusChip(u"Code "_s + ligne_.codeDgfip, std::nullopt, puces));
    flux->addWidget(new admin::AdminStatusChip(periodeLibelle, std::nullopt, puces));
    flux->addWidget(texteEditeurSurUneLigne(u"Base : "_s + formaterMontantEur(ligne_.baseHt) +
                                                u" · Montant : "_s + formaterMontantEur(ligne_.montant),
                                            EditeurStyleTexte::petit, puces, true));
    colonne->addWidget(puces);
    contenu_ = new QVBoxLayout;
    colonne->addLayout(contenu_, 1);
    abonnement_ = scope_.listen(
        editeurPiecesLigneProvider(cle_),
        [this](const AsyncValue<QList<EditeurPieceContributrice>>& v) { montrer(v); }, FireImmediately);
}

void EditeurPiecesLigneSheet::montrer(const AsyncValue<QList<EditeurPieceContributrice>>& valeur) {
    if (valeur.isLoading() && valeur.hasError()) {
        return;  // the error block stays until the new load ends
    }
    delete etat_;
    if (valeur.isLoading() && !valeur.hasValue()) {
        etat_ = new admin::AdminLoadingBlock(this);
    } else if (valeur.hasError()) {
        etat_ = new admin::AdminErrorBlock([this] { scope_.invalidate(editeurPiecesLigneProvider(cle_)); },
                                           admin::AdminErrorBlock::kDefaultMessage, this);
    } else {
        showList(valeur.value());
        return;
    }
    contenu_->addWidget(etat_);
}

void EditeurPiecesLigneSheet::showList(const QList<EditeurPieceContributrice>& pieces) {
    if (pieces.isEmpty()) {
        etat_ = texteEditeur(u"Aucune pièce n’alimente cette ligne."_s, EditeurStyleTexte::corps, this, true);
        contenu_->addWidget(etat_);
        return;
    }
    auto* bloc = new QWidget(this);
    etat_ = bloc;
    contenu_->addWidget(bloc);
    auto* col = new QVBoxLayout(bloc);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(texteEditeur(resumePiecesLigne(pieces), EditeurStyleTexte::petit, bloc, true));
    auto* defilement = framelessScrollArea(bloc);
    col->addWidget(defilement, 1);
    auto* liste = new QWidget(defilement);
    defilement->setWidget(liste);
    auto* lignes = new QVBoxLayout(liste);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(space::s8);
    for (const EditeurPieceContributrice& p : pieces) {
        lignes->addWidget(carte(p, liste));
    }
    lignes->addStretch(1);
}

QWidget* EditeurPiecesLigneSheet::carte(const EditeurPieceContributrice& piece, QWidget* parent) {
    const AppColors& c = colors(parent);
    if (!piece.achat) {
        auto* boite = new EditeurBoiteTeintee(c.textSecondary, parent, 4, 20);
        boite->setObjectName(u"editeurPieceReference"_s);
        auto* r = new QHBoxLayout;
        r->addWidget(
            iconeEditeur(piece.nature == EditeurNaturePieceContributrice::regularisation ? KitIcon::ruler
                                                                                         : KitIcon::till,
                         18, c.textSecondary, boite),
            0, Qt::AlignTop);
        auto* t = new QVBoxLayout;
        t->addWidget(texteEditeur(titreNature(piece.nature), EditeurStyleTexte::grasCorps, boite));
        t->addWidget(
            texteEditeur(u"Réf. "_s + piece.referenceCourte() +
                             u" — cet élément alimente la ligne sans être une pièce d’achat : il ne s’ouvre "
                             "pas depuis cet écran."_s,
                         EditeurStyleTexte::petit, boite, true));
        r->addLayout(t, 1);
        boite->colonne()->addLayout(r);
        return boite;
    }
    const EditeurAchat achat = *piece.achat;
    auto* zone = new TapArea(
        [this, achat] {
            const std::function<void(const EditeurAchat&)> ouvrir = onOuvrirAchat_;
            closeTavikModal(this);
            ouvrir(achat);
        },
        parent);
    zone->setObjectName(u"editeurPieceAchat"_s);
    zone->setCursor(Qt::PointingHandCursor);
    auto* cadre = new QVBoxLayout(zone);
    cadre->setContentsMargins(0, 0, 0, 0);
    auto* boite = new EditeurBoiteTeintee(c.textSecondary, zone, 0, 30);
    cadre->addWidget(boite);
    auto* haut = new QWidget(boite);
    auto* flux = new FlowLayout(haut, 8, 4);
    flux->setContentsMargins(0, 0, 0, 0);
    flux->addWidget(texteEditeur(achat.numero.isEmpty() ? u"Sans numéro"_s : achat.numero,
                                 EditeurStyleTexte::grasCorps, haut));
    const bool avoir = achat.type == EditeurAchatType::avoir;
    flux->addWidget(new admin::AdminStatusChip(
        avoir ? u"Avoir"_s : u"Facture"_s, avoir ? std::optional<QColor>(c.warning) : std::nullopt, haut));
    if (achat.aCoefficientReduit()) {
        flux->addWidget(new admin::AdminStatusChip(
            u"Coeff. "_s + formaterCoefficient(achat.coefficientAdmission), c.warning, haut));
    }
    auto* rangee = new QHBoxLayout;
    rangee->addWidget(haut, 1);
    rangee->addWidget(iconeEditeur(KitIcon::chevronRight, 16, c.textSecondary, boite));
    boite->colonne()->addLayout(rangee);
    QString dates = u"Facture du "_s + formatDateNumeriqueFr(achat.dateFacture);
    if (achat.dateExigibilite) {
        dates += u" · exigible le "_s + formatDateNumeriqueFr(*achat.dateExigibilite);
    }
    boite->colonne()->addWidget(texteEditeur(dates, EditeurStyleTexte::petit, boite, true));
    auto* montants = new QWidget(boite);
    auto* m = new FlowLayout(montants, 12, 4);
    m->setContentsMargins(0, 0, 0, 0);
    m->addWidget(
        texteEditeur(u"HT "_s + formaterMontantEur(achat.montantHtEur), EditeurStyleTexte::corps, montants));
    m->addWidget(texteEditeur(u"TVA "_s + formaterMontantEur(achat.montantTvaEur),
                              EditeurStyleTexte::grasCorps, montants));
    m->addWidget(
        texteEditeurSurUneLigne(editeurLibelle(achat.mecanisme), EditeurStyleTexte::petit, montants, true));
    boite->colonne()->addWidget(montants);
    return zone;
}

QSize EditeurPiecesLigneSheet::sizeHint() const {
    return {kLargeurMax, std::min(kHauteurMax, QWidget::sizeHint().height() + 200)};
}

void EditeurPiecesLigneSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
