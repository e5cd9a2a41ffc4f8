#pragma once

// The two purchase lists, one design for two kinds: supplier invoices ("Factures d'achats", with
// its figure cards, its access to the set-aside e-invoices and its till-receipt entry) and
// supplier credit notes ("Avoirs"). Each shows its period, its filters and fifty purchases a page;
// a purchase opens on its detail page, and a new one starts with the document import. All state
// lives in the list's providers; the page holds its search field only.

#include "features/staff/achats/factures/models/achat_counts.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/state/factures_filters.h"
#include "platform/state/async_value.h"
#include "platform/state/future_provider.h"
#include "shared/widgets/sales_list_page.h"

#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace tavik {
class IconButton;
class LazyColumn;
class PaginationBar;
class ListSearchField;
class PeriodSelector;
}  // namespace tavik

namespace tavik::achats {

class AchatsFiltresBar;

class FacturesListePage : public SalesListPage {
    Q_OBJECT
  public:
    ListSearchField* searchField() const { return search_; }
    AchatsFiltresBar* filtresBar() const { return bar_; }
    PeriodSelector* periodSelector() const { return period_; }
    // The figure cards' row (invoices only; null for credit notes).
    QWidget* statCards() const { return cards_; }
    IconButton* piecesHorsCircuitButton() const { return horsCircuit_; }

    // The "Nouvelle facture" / "Nouvel avoir" action: the import, then what its result calls for.
    void openCreation();

  protected:
    FacturesListePage(Scope scope, AchatDocumentKind kind, QWidget* parent);
    void render() override;

  private:
    template <class F, class D>
    void wire(const F& filterProvider, const D& periodProvider);
    void showList(const AsyncValue<AchatSearchResult>& value, bool relayout);
    void refreshFigures();
    void refreshBar();
    void refreshCreation();
    void onFournisseur(const QString& nom);
    void openFacture(const QString& id);
    void refresh();
    void piecesHorsCircuit();

    AchatDocumentKind kind_;
    bool avoir_;
    const FutureProvider<AchatSearchResult>* recherche_;
    const FutureProvider<AchatCounts>* counts_;
    const FutureProvider<AchatSearchResult>* panorama_;
    std::function<AchatsFilterNotifier&()> filter_;
    std::function<FacturesFilterState()> filterState_;
    std::function<AchatsPeriode()> periode_;

    ListSearchField* search_ = nullptr;
    AchatsFiltresBar* bar_ = nullptr;
    PeriodSelector* period_ = nullptr;
    QWidget* cards_ = nullptr;
    IconButton* horsCircuit_ = nullptr;
    QList<QWidget*> creation_;
    // The rows of the page shown, and its pagination bar, while the list shows rows.
    QPointer<LazyColumn> rows_;
    QPointer<PaginationBar> pagination_;
    qint64 listTotal_ = 0;
    // The width class the rows' heights were learned at.
    std::optional<bool> rowsMobile_;
    std::optional<AsyncValue<AchatSearchResult>> value_;
    std::optional<AchatCounts> countsValue_;
    std::optional<AchatSearchResult> panoramaValue_;
};

class FacturesAchatsPage : public FacturesListePage {
    Q_OBJECT
  public:
    explicit FacturesAchatsPage(Scope scope, QWidget* parent = nullptr);
};

class FacturesAvoirPage : public FacturesListePage {
    Q_OBJECT
  public:
    explicit FacturesAvoirPage(Scope scope, QWidget* parent = nullptr);
};

}  // namespace tavik::achats
