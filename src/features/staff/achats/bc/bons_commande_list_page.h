#pragma once

// The establishment's purchase orders: a search, six status chips with their counts, a row of
// supplier chips and the order cards, newest first; "+" opens the wizard.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitFilterChips;
class ListSearchField;
class WindowWidthWatcher;
}  // namespace tavik

namespace tavik::achats {

class BonsCommandeListPage : public QWidget {
    Q_OBJECT
  public:
    explicit BonsCommandeListPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }

  private:
    void showList(const AsyncValue<QList<BonCommande>>& value);
    void showChips();
    void showListContent(QWidget* content);
    QWidget* buildCards(const QList<BonCommande>& bons, bool placeholders);
    void openCreate();
    void refreshManageButton();

    Scope scope_;
    QWidget* plus_ = nullptr;
    ListSearchField* search_ = nullptr;
    KitFilterChips* statutChips_ = nullptr;
    QScrollArea* fournisseursRow_ = nullptr;
    QHBoxLayout* fournisseursChips_ = nullptr;
    QStringList fournisseursShown_;
    QVBoxLayout* listHost_ = nullptr;
    QWidget* listContent_ = nullptr;
    WindowWidthWatcher* widthWatcher_ = nullptr;
    AsyncValue<QList<BonCommande>> shown_;
    std::optional<QList<BonCommande>> lastLoaded_;
};

}  // namespace tavik::achats
