#include "features/admin/editeur/widgets/editeur_qualification_affichage.h"

#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/layouts/flow_layout.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QString sansBlancs(const std::optional<QString>& texte) {
    return texte ? texte->trimmed() : QString();
}

}  // namespace

QString libelleNatureQualification(const EditeurAchatLigneTva& ligne,
                                   const std::optional<EditeurReferentielQualification>& referentiel) {
    if (ligne.exonere) {
        return u"Exonérée (déclarée)"_s;
    }
    if (!ligne.categorieServiceValeur) {
        return u"Non renseignée — la catégorie de service reste à préciser."_s;
    }
    const std::optional<EditeurCategorieServiceOption> categorie =
        referentiel ? referentiel->categoriePourValeur(ligne.categorieServiceValeur) : std::nullopt;
    if (!categorie) {
        return u"Inconnue de cette version de l’application : le référentiel du serveur ne décrit pas cette catégorie."_s;
    }
    if (!categorie->natureTaxable) {
        return u"Non tranchée par le droit français — une confirmation explicite sera demandée."_s;
    }
    return *categorie->natureTaxable ? u"Taxable"_s : u"Exonérée d’après la grille du serveur"_s;
}

QString libelleCategorieQualification(const EditeurAchatLigneTva& ligne,
                                      const std::optional<EditeurReferentielQualification>& referentiel) {
    const std::optional<EditeurCategorieServiceOption> categorie =
        referentiel ? referentiel->categoriePourValeur(ligne.categorieServiceValeur) : std::nullopt;
    if (!categorie) {
        return ligne.categorieServiceValeur.value_or(QString());
    }
    const QString explication = sansBlancs(categorie->explication);
    return explication.isEmpty() ? categorie->libelleAffiche()
                                 : categorie->libelleAffiche() + u" — "_s + explication;
}

QString libelleExonerationQualification(const EditeurAchatLigneTva& ligne,
                                        const std::optional<EditeurReferentielQualification>& referentiel) {
    const std::optional<EditeurMotifExonerationOption> motif =
        referentiel ? referentiel->motifPourValeur(ligne.motifExonerationValeur) : std::nullopt;
    QString texte =
        motif ? motif->libelleAffiche() : ligne.motifExonerationValeur.value_or(u"motif absent"_s);
    const QString justification = sansBlancs(ligne.motifExonerationTexte);
    if (!justification.isEmpty()) {
        texte += u" — "_s + justification;
    }
    return texte;
}

EditeurQualificationLigneBloc::EditeurQualificationLigneBloc(
    int numero, const EditeurAchatLigneTva& ligne, std::optional<EditeurMecanismeTva> mecanismePiece,
    const std::optional<EditeurReferentielQualification>& referentiel, std::function<void()> onAction,
    std::optional<QString> libelleAction, QWidget* parent)
    : EditeurEncadre(ligne.bloqueLaDeclaration() ? EditeurTon::avertissement : EditeurTon::info, std::nullopt,
                     QString(), QString(), parent) {
    setObjectName(u"editeurQualificationLigne-"_s + QString::number(numero));
    const bool bloque = ligne.bloqueLaDeclaration();
    const AppColors& c = colors(this);
    auto* tete = new FlowLayout(nullptr, 8, 6);
    auto* titre = texteEditeur(u"Ligne "_s + QString::number(numero), EditeurStyleTexte::grasCorps, this);
    tete->addWidget(titre);
    tete->addWidget(new admin::AdminStatusChip(editeurLibelle(ligne.statutQualification),
                                               bloque ? c.warning : c.success, this));
    const bool confirmee = ligne.origineDecision == EditeurOrigineDecision::confirmeeUtilisateur;
    tete->addWidget(new admin::AdminStatusChip(editeurLibelle(ligne.origineDecision),
                                               confirmee ? std::optional<QColor>(c.success) : std::nullopt,
                                               this));
    colonne()->addLayout(tete);
    textes_ << titre->text();

    const auto rangee = [this](const QString& libelle, const QString& valeur, const QString& complement) {
        colonne()->addWidget(texteEditeur(libelle, EditeurStyleTexte::petit, this, false));
        colonne()->addWidget(texteEditeur(valeur, EditeurStyleTexte::corps, this));
        textes_ << libelle << valeur;
        if (!complement.isEmpty()) {
            colonne()->addWidget(texteEditeur(complement, EditeurStyleTexte::petit, this, true));
            textes_ << complement;
        }
    };
    if (!ligne.mecanismeTva) {
        rangee(
            u"Traitement retenu"_s,
            u"Aucun — les règles n’ont pas pu déterminer qui est redevable de la taxe."_s,
            u"Tant qu’elle n’a pas de mécanisme propre, cette ligne n’entre dans aucune ligne de la "
            u"déclaration : "
            "celui de la pièce ne la remplace pas, et le confirmer ne le ferait pas apparaître. Précisez la "
            "catégorie de service ou la nature bien / service, ou choisissez le mécanisme."_s);
    } else {
        rangee(u"Traitement retenu"_s, editeurLibelle(*ligne.mecanismeTva),
               mecanismePiece == ligne.mecanismeTva ? QString()
                                                    : u"Propre à cette ligne — il diverge de l’en-tête."_s);
    }
    rangee(u"Nature de l’opération"_s, libelleNatureQualification(ligne, referentiel), QString());
    if (ligne.categorieServiceValeur) {
        rangee(u"Catégorie de service"_s, libelleCategorieQualification(ligne, referentiel), QString());
    }
    if (ligne.exonere) {
        rangee(u"Exonération"_s, libelleExonerationQualification(ligne, referentiel), QString());
    }
    const QString explication = sansBlancs(ligne.qualificationExplication);
    rangee(u"Pourquoi ce traitement"_s,
           explication.isEmpty()
               ? u"Le moteur n’a pas encore composé d’explication pour cette ligne : enregistrez "
                 "la pièce pour qu’il la requalifie."_s
               : explication,
           QString());
    if (ligne.baseJuridique && !ligne.baseJuridique->isEmpty()) {
        const std::optional<QString> libelle =
            referentiel ? referentiel->libelleBaseJuridique(ligne.baseJuridique) : std::nullopt;
        rangee(u"Base juridique"_s, libelle.value_or(*ligne.baseJuridique), QString());
    }
    rangee(u"Décidé par"_s, editeurLibelleLong(ligne.origineDecision),
           editeurDescription(ligne.origineDecision));
    if (confirmee) {
        if (ligne.qualificationConfirmeeLe) {
            rangee(u"Confirmé le"_s, formaterHorodatageFr(ligne.qualificationConfirmeeLe),
                   ligne.qualificationConfirmeeParUserId ? u"L’auteur de la décision est tracé avec elle."_s
                                                         : QString());
        } else {
            rangee(
                u"Confirmé le"_s, u"Date non enregistrée"_s,
                u"Cet arbitrage a été rendu avant que l’horodatage des confirmations n’existe. Rouvrir cette "
                "ligne et confirmer de nouveau le datera."_s);
        }
    }
    if (bloque) {
        const QString phrase =
            u"Cette ligne empêche la validation de la pièce : tant qu’elle n’est pas tranchée, "
            "elle n’entre dans aucune déclaration."_s;
        auto* alerte = new QHBoxLayout;
        auto* icone = new QLabel(this);
        icone->setPixmap(kitIconPixmap(KitIcon::gavel, 16, c.warningText));
        alerte->addWidget(icone, 0, Qt::AlignTop);
        alerte->addWidget(
            texteEditeur(phrase, EditeurStyleTexte::grasCorps, this, false, EditeurTon::avertissement), 1);
        colonne()->addLayout(alerte);
        textes_ << phrase;
    }
    if (onAction) {
        const QString libelle =
            libelleAction.value_or(bloque ? u"Trancher cette ligne"_s : u"Modifier la qualification"_s);
        action_ = boutonEditeur(this, libelle, ButtonKind::text, bloque ? KitIcon::ruler : KitIcon::sliders,
                                u"editeurQualificationAction"_s, std::move(onAction));
        colonne()->addWidget(action_, 0, Qt::AlignLeft);
    }
}

EditeurQualificationBandeau::EditeurQualificationBandeau(
    const EditeurAchatDetail& detail, std::function<void(int, const EditeurAchatLigneTva&)> onTrancher,
    QWidget* parent)
    : EditeurEncadre(
          EditeurTon::avertissement, KitIcon::gavel,
          detail.lignesAQualifierNumerotees().size() == 1
              ? u"1 ligne reste à trancher"_s
              : QString::number(detail.lignesAQualifierNumerotees().size()) + u" lignes restent à trancher"_s,
          u"Les règles ne suffisent pas à qualifier ces lignes. Tant qu’elles ne sont pas tranchées, la "
          "pièce ne peut pas être validée et ces lignes n’entrent dans aucune déclaration. Le logiciel ne "
          "décide jamais d’une incertitude de droit à votre place."_s,
          parent) {
    setObjectName(u"editeurQualificationBandeau"_s);
    const QMap<int, EditeurAchatLigneTva> lignes = detail.lignesAQualifierNumerotees();
    for (auto it = lignes.cbegin(); it != lignes.cend(); ++it) {
        const int numero = it.key();
        const EditeurAchatLigneTva ligne = it.value();
        auto* rangee = new QHBoxLayout;
        const QString explication = sansBlancs(ligne.qualificationExplication);
        rangee->addWidget(
            texteEditeur(u"Ligne "_s + QString::number(numero) + u" — "_s +
                             (explication.isEmpty() ? u"traitement TVA non établi."_s : explication),
                         EditeurStyleTexte::corps, this),
            1);
        rangee->addWidget(boutonEditeur(this, u"Trancher"_s, ButtonKind::text, std::nullopt,
                                        u"editeurBandeauTrancher-"_s + QString::number(numero),
                                        [onTrancher, numero, ligne] { onTrancher(numero, ligne); }));
        colonne()->addLayout(rangee);
    }
}

}  // namespace tavik::editeur
