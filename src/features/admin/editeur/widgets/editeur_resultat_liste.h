#pragma once

// What the paged list pages of the publisher's books share (suppliers, manual sales, purchase
// pieces), beside the back office's page body and result slot: the search field, the block of a
// page past the end, the delete question and the pagination bar.

#include "shared/components/confirm_dialog.h"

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

// The search field of a list page, named `nom`: 350 ms after the last key, `chercher` receives the
// trimmed text, none when empty (at once when the field is cleared).
ListSearchField* rechercheListeEditeur(const QString& indication, const QString& nom,
                                       std::shared_ptr<Clock> horloge,
                                       std::function<void(std::optional<QString>)> chercher);

// The block of a page past the end of a list that shrank: "Aucun résultat sur cette page", the
// count in `detail`, and the way back to the first page (button named `nomBouton`).
QWidget* blocPageVideEditeur(const QString& detail, const QString& nomBouton,
                             std::function<void()> premierePage);

// The question asked before a row is deleted: "Supprimer" in the danger colour, or "Annuler".
ConfirmQuestion questionSuppressionEditeur(const QString& titre, const QString& message);

// The pagination bar under the rows, named `nom`, added to `colonne`.
PaginationBar* paginationEditeur(qint64 offset, qsizetype nombre, qint64 total, qint64 limite,
                                 const QString& nom, QVBoxLayout* colonne, QWidget* parent,
                                 std::function<void()> precedente, std::function<void()> suivante);

}  // namespace tavik::editeur
