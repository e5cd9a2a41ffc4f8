#include "features/admin/editeur/widgets/editeur_resultat_liste.h"

#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {

QVBoxLayout* colonneDefilantePageEditeur(QWidget* page, QVBoxLayout* layout, QWidget*& corps) {
    auto* defilement = new QScrollArea(page);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    layout->addWidget(defilement, 1);
    corps = new QWidget(defilement);
    defilement->setWidget(corps);
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(24, 20, 24, 20);
    colonne->setSpacing(0);
    return colonne;
}

ListSearchField* rechercheListeEditeur(const QString& indication, const QString& nom,
                                       std::shared_ptr<Clock> horloge,
                                       std::function<void(std::optional<QString>)> chercher) {
    ListSearchOptions options;
    options.pause = 350ms;
    options.maxWidth = QWIDGETSIZE_MAX;
    const auto chercherTexte = [chercher = std::move(chercher)](const QString& texte) {
        const QString q = texte.trimmed();
        chercher(q.isEmpty() ? std::nullopt : std::optional<QString>(q));
    };
    auto* recherche = new ListSearchField(
        indication, QString(), std::move(horloge), chercherTexte,
        [chercherTexte] { chercherTexte(QString()); }, options);
    recherche->setObjectName(nom);
    return recherche;
}

void EditeurResultatListe::placer(QWidget* page, QVBoxLayout* colonne) {
    page_ = page;
    colonne_ = new QVBoxLayout;
    colonne_->setSpacing(0);
    colonne->addLayout(colonne_);
    colonne->addStretch(1);
}

void EditeurResultatListe::remplacer(QWidget* contenu) {
    if (actuel_) {
        actuel_->hide();
        actuel_->deleteLater();
    }
    contenu->setParent(page_);
    colonne_->addWidget(contenu);
    actuel_ = contenu;
}

bool EditeurResultatListe::montrerBloc(bool chargement, bool erreur, std::function<void()> reessayer) {
    if (chargement) {
        remplacer(new admin::AdminLoadingBlock);
        return true;
    }
    if (erreur) {
        remplacer(new admin::AdminErrorBlock(std::move(reessayer)));
        return true;
    }
    return false;
}

QWidget* blocPageVideEditeur(const QString& detail, const QString& nomBouton,
                             std::function<void()> premierePage) {
    return blocVideEditeur(
        new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat sur cette page"_s, detail),
        boutonEditeur(nullptr, u"Revenir à la première page"_s, ButtonKind::outlined, std::nullopt, nomBouton,
                      std::move(premierePage)));
}

ConfirmQuestion questionSuppressionEditeur(const QString& titre, const QString& message) {
    ConfirmQuestion question;
    question.title = titre;
    question.message = message;
    question.confirmLabel = u"Supprimer"_s;
    question.cancelLabel = u"Annuler"_s;
    question.isDestructive = true;
    return question;
}

QVBoxLayout* colonneContenuListeEditeur(const QString& nom, QWidget*& contenu) {
    contenu = new QWidget;
    contenu->setObjectName(nom);
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(16);
    return colonne;
}

PaginationBar* paginationEditeur(qint64 offset, qsizetype nombre, qint64 total, qint64 limite,
                                 const QString& nom, QVBoxLayout* colonne, QWidget* parent,
                                 std::function<void()> precedente, std::function<void()> suivante) {
    auto* pages = new PaginationBar(offset, nombre, total, limite, parent);
    pages->setObjectName(nom);
    QObject::connect(pages, &PaginationBar::previousRequested, parent,
                     [precedente = std::move(precedente)] { precedente(); });
    QObject::connect(pages, &PaginationBar::nextRequested, parent,
                     [suivante = std::move(suivante)] { suivante(); });
    colonne->addWidget(pages);
    return pages;
}

}  // namespace tavik::editeur
