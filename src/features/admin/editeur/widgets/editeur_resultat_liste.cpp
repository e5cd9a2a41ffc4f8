#include "features/admin/editeur/widgets/editeur_resultat_liste.h"

#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {

ListSearchField* rechercheListeEditeur(const QString& indication, const QString& nom,
                                       std::shared_ptr<Clock> horloge,
                                       std::function<void(std::optional<QString>)> chercher) {
    ListSearchOptions options;
    options.pause = 350ms;
    options.maxWidth = QWIDGETSIZE_MAX;
    const auto searchText = [chercher = std::move(chercher)](const QString& texte) {
        const QString q = texte.trimmed();
        chercher(q.isEmpty() ? std::nullopt : std::optional<QString>(q));
    };
    auto* recherche =
        new ListSearchField(indication, QString(), std::move(horloge), searchText, nullptr, options);
    recherche->setObjectName(nom);
    return recherche;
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
