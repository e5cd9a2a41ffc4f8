#pragma once

// The supplier directory: two figures over all the establishment's suppliers, a search kept for
// the application's life, and a masonry grid of supplier cards.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik {
class ListSearchField;
class MasonryLayout;
class WindowWidthWatcher;
}  // namespace tavik

namespace tavik::achats {

class FournisseursStatCard;

class FournisseursListPage : public QWidget {
    Q_OBJECT
  public:
    explicit FournisseursListPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }

  private:
    void showList(const AsyncValue<QList<Fournisseur>>& value);
    void showFigures(const AsyncValue<QList<Fournisseur>>& value);
    void showGridContent(QWidget* content);
    QWidget* buildGrid(const QList<Fournisseur>& fournisseurs, bool placeholders);
    void openCreationModal();
    void refreshManageButton();

    Scope scope_;
    QWidget* plus_ = nullptr;
    FournisseursStatCard* actifs_ = nullptr;
    FournisseursStatCard* enCours_ = nullptr;
    ListSearchField* search_ = nullptr;
    QVBoxLayout* gridHost_ = nullptr;
    QWidget* gridContent_ = nullptr;
    WindowWidthWatcher* widthWatcher_ = nullptr;
    AsyncValue<QList<Fournisseur>> shown_;
};

}  // namespace tavik::achats
