#pragma once

// What the paged list pages of the publisher's books share (suppliers, manual sales, purchase
// pieces): the scrolling body under the page header, and the place under the filters where the
// result shows, one block at a time (loading, error with its retry, an empty state, or the rows
// with their pagination), the block before removed.

#include "platform/state/async_value.h"
#include "shared/components/confirm_dialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavik {
class Clock;
class ListSearchField;
class PaginationBar;
}  // namespace tavik

namespace tavik::editeur {

// Adds to `layout` the scroll area that fills the rest of `page` and returns the column of its
// body (24 on the sides, 20 above and below), the body itself in `corps`.
QVBoxLayout* colonneDefilantePageEditeur(QWidget* page, QVBoxLayout* layout, QWidget*& corps);

// The search field of a list page, named `nom`: 350 ms after the last key, `chercher` receives the
// trimmed text, none when empty (at once when the field is cleared).
ListSearchField* rechercheListeEditeur(const QString& indication, const QString& nom,
                                       std::shared_ptr<Clock> horloge,
                                       std::function<void(std::optional<QString>)> chercher);

class EditeurResultatListe {
  public:
    // Adds the place to `colonne`, followed by the stretch that keeps it at the top.
    void placer(QWidget* page, QVBoxLayout* colonne);
    void remplacer(QWidget* contenu);

    // The loading or error block of the list's query, which forgets the rows shown; nothing while
    // a reload keeps them until it answers. False when the value's rows are to be shown.
    template <class Liste>
    bool montrerAttente(const AsyncValue<Liste>& valeur, std::optional<Liste>& montree,
                        std::function<void()> reessayer) {
        if (valeur.isRefreshing()) {
            return true;
        }
        if (!montrerBloc(valeur.isLoading(), valeur.hasError(), std::move(reessayer))) {
            return false;
        }
        montree.reset();
        return true;
    }

  private:
    bool montrerBloc(bool chargement, bool erreur, std::function<void()> reessayer);

    QWidget* page_ = nullptr;
    QVBoxLayout* colonne_ = nullptr;
    QPointer<QWidget> actuel_;
};

// The block of a page past the end of a list that shrank: "Aucun résultat sur cette page", the
// count in `detail`, and the way back to the first page (button named `nomBouton`).
QWidget* blocPageVideEditeur(const QString& detail, const QString& nomBouton,
                             std::function<void()> premierePage);

// The question asked before a row is deleted: "Supprimer" in the danger colour, or "Annuler".
ConfirmQuestion questionSuppressionEditeur(const QString& titre, const QString& message);

// The block that holds a page of rows and its pagination bar (16 apart), to fill from the column
// returned; the block itself in `contenu`.
QVBoxLayout* colonneContenuListeEditeur(const QString& nom, QWidget*& contenu);

// The pagination bar under the rows, named `nom`, added to `colonne`.
PaginationBar* paginationEditeur(qint64 offset, qsizetype nombre, qint64 total, qint64 limite,
                                 const QString& nom, QVBoxLayout* colonne, QWidget* parent,
                                 std::function<void()> precedente, std::function<void()> suivante);

}  // namespace tavik::editeur
