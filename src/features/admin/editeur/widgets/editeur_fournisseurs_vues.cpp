#include "features/admin/editeur/widgets/editeur_fournisseurs_vues.h"

#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "shared/components/elided_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/tap_area.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kEcartColonnesFournisseurs = 16;
constexpr int kLargeurSuppression = 48;

// The tinted header line, its two top corners curved like the card's.
class EnteteFournisseurs : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, 0);
        QPainterPath forme;
        forme.addRoundedRect(r, 15, 15);
        forme.addRect(r.adjusted(0, r.height() / 2, 0, 0));
        painter.fillPath(forme.simplified(), colors(this).surfaceMuted);
    }
};

ElidedLabel* texteFournisseur(const QString& texte, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(texte, 1, parent);
    label->setTextStyle(style);
    return label;
}

QWidget* filetFournisseurs(QWidget* parent) {
    auto* ligne = new QWidget(parent);
    ligne->setFixedHeight(1);
    ligne->setAutoFillBackground(true);
    QPalette palette = ligne->palette();
    palette.setColor(QPalette::Window, colors(parent).divider);
    ligne->setPalette(palette);
    return ligne;
}

void ajouterColonne(QHBoxLayout* ligne, QWidget* cellule, int poids) {
    QSizePolicy politique = cellule->sizePolicy();
    politique.setHorizontalPolicy(QSizePolicy::Ignored);
    politique.setHorizontalStretch(poids);
    cellule->setSizePolicy(politique);
    ligne->addWidget(cellule, poids);
}

QWidget* enCellule(QWidget* chip, QWidget* parent) {
    auto* cellule = new QWidget(parent);
    auto* ligne = new QHBoxLayout(cellule);
    ligne->setContentsMargins(0, 0, 0, 0);
    chip->setParent(cellule);
    ligne->addWidget(chip, 0, Qt::AlignLeft | Qt::AlignVCenter);
    ligne->addStretch(1);
    return cellule;
}

admin::AdminStatusChip* chipEtat(const EditeurFournisseur& f, QWidget* parent) {
    auto* chip = new admin::AdminStatusChip(
        f.actif ? u"Actif"_s : u"Inactif"_s,
        f.actif ? std::optional<QColor>(colors(parent).success) : std::nullopt, parent);
    chip->setObjectName(u"editeurChipEtatFournisseur"_s);
    return chip;
}

bool estRenseigne(const std::optional<QString>& texte) {
    return texte && !texte->isEmpty();
}

}  // namespace

QWidget* tableFournisseursEditeur(const QList<EditeurFournisseur>& fournisseurs, ActionFournisseur onOuvrir,
                                  ActionFournisseur onSupprimer, QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 0);
    carte->setObjectName(u"editeurFournisseursTable"_s);
    const AppColors& c = colors(parent);
    AppTextStyle styleEntete = textStyles(parent).bodySmall.weight(600).withColor(c.textSecondary);
    styleEntete.letterSpacing = 0.5;
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    const AppTextStyle petit = textStyles(parent).bodySmall.withColor(c.textSecondary);
    auto* entete = new EnteteFournisseurs(carte);
    auto* ligneEntete = new QHBoxLayout(entete);
    ligneEntete->setContentsMargins(16, 12, 16, 12);
    ligneEntete->setSpacing(kEcartColonnesFournisseurs);
    const QList<std::pair<QString, int>> colonnes{{u"FOURNISSEUR"_s, 3}, {u"PAYS"_s, 2},
                                                  {u"ZONE TVA"_s, 2},    {u"N° TVA INTRACOM."_s, 3},
                                                  {u"NATURE"_s, 2},      {u"ÉTAT"_s, 2}};
    for (const auto& [titre, poids] : colonnes) {
        ajouterColonne(ligneEntete, texteFournisseur(titre, styleEntete, entete), poids);
    }
    ligneEntete->addSpacing(kLargeurSuppression);
    carte->column()->addWidget(entete);
    for (const EditeurFournisseur& f : fournisseurs) {
        carte->column()->addWidget(filetFournisseurs(carte));
        auto* ligne = new TapArea([onOuvrir, f] { onOuvrir(f); }, carte);
        ligne->setObjectName(u"editeurFournisseurLigne"_s);
        ligne->setAccessibleName(f.nom);
        auto* cellules = new QHBoxLayout(ligne);
        cellules->setContentsMargins(16, 10, 16, 10);
        cellules->setSpacing(kEcartColonnesFournisseurs);
        auto* nom = new QWidget(ligne);
        auto* colonneNom = new QVBoxLayout(nom);
        colonneNom->setContentsMargins(0, 0, 0, 0);
        colonneNom->setSpacing(2);
        colonneNom->addWidget(texteFournisseur(f.nom, corps.weight(600), nom));
        if (estRenseigne(f.siret)) {
            colonneNom->addWidget(texteFournisseur(u"SIRET "_s + *f.siret, petit, nom));
        }
        ajouterColonne(cellules, nom, 3);
        ajouterColonne(cellules, texteFournisseur(libellePays(f.pays), corps, ligne), 2);
        ajouterColonne(cellules, enCellule(chipZoneFournisseur(ligne, f), ligne), 2);
        ajouterColonne(cellules,
                       texteFournisseur(estRenseigne(f.tvaIntra) ? *f.tvaIntra : u"—"_s, corps, ligne), 3);
        ajouterColonne(cellules, texteFournisseur(editeurLibelle(f.natureDefaut), corps, ligne), 2);
        ajouterColonne(cellules, enCellule(chipEtat(f, ligne), ligne), 2);
        auto* supprimer = new IconButton(KitIcon::trash, u"Supprimer"_s, ligne, 36, 20);
        supprimer->setObjectName(u"editeurFournisseurSupprimer"_s);
        supprimer->setIconColor(c.danger);
        QObject::connect(supprimer, &QToolButton::clicked, supprimer, [onSupprimer, f] { onSupprimer(f); });
        auto* place = new QWidget(ligne);
        place->setFixedWidth(kLargeurSuppression);
        auto* placeLigne = new QHBoxLayout(place);
        placeLigne->setContentsMargins(0, 0, 0, 0);
        supprimer->setParent(place);
        placeLigne->addWidget(supprimer, 0, Qt::AlignCenter);
        cellules->addWidget(place);
        carte->column()->addWidget(ligne);
    }
    return carte;
}

QWidget* cartesFournisseursEditeur(const QList<EditeurFournisseur>& fournisseurs, ActionFournisseur onOuvrir,
                                   QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 0);
    carte->setObjectName(u"editeurFournisseursCartes"_s);
    const AppColors& c = colors(parent);
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    bool premier = true;
    for (const EditeurFournisseur& f : fournisseurs) {
        if (!premier) {
            carte->column()->addWidget(filetFournisseurs(carte));
        }
        premier = false;
        auto* bloc = new TapArea([onOuvrir, f] { onOuvrir(f); }, carte);
        bloc->setObjectName(u"editeurFournisseurCarte"_s);
        bloc->setAccessibleName(f.nom);
        auto* colonne = new QVBoxLayout(bloc);
        colonne->setContentsMargins(14, 14, 14, 14);
        colonne->setSpacing(0);
        auto* haut = new QHBoxLayout;
        haut->setSpacing(8);
        haut->addWidget(texteFournisseur(f.nom, corps.weight(600), bloc), 1);
        haut->addWidget(chipEtat(f, bloc), 0, Qt::AlignVCenter);
        colonne->addLayout(haut);
        colonne->addSpacing(8);
        auto* details = new QWidget(bloc);
        auto* flux = new FlowLayout(details, 8, 6);
        flux->setContentsMargins(0, 0, 0, 0);
        flux->addWidget(texteFournisseur(libellePays(f.pays), corps, details));
        flux->addWidget(chipZoneFournisseur(details, f));
        flux->addWidget(texteFournisseur(editeurLibelle(f.natureDefaut), corps, details));
        colonne->addWidget(details);
        if (estRenseigne(f.tvaIntra)) {
            colonne->addSpacing(6);
            colonne->addWidget(texteFournisseur(
                u"TVA "_s + *f.tvaIntra, textStyles(parent).bodySmall.withColor(c.textSecondary), bloc));
        }
        carte->column()->addWidget(bloc);
    }
    return carte;
}

}  // namespace tavik::editeur
