#pragma once

// The guest's menu ("/client/catalogue"): the restaurant's name and the table (with the order
// number once there is an order), a search with suggestions, a row of category chips, then every
// category with its products, each showing the guest's own quantity in the table's cart with its
// add and remove controls. "Mon panier" at the bottom leads to the cart. After five minutes on the
// page the guest may be invited to leave a review. The system back action does not leave it.

#include "features/client_web/models/cart_records.h"
#include "features/client_web/models/menu_records.h"
#include "features/client_web/state/menu_providers.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QHBoxLayout;

namespace tavik {
class KitScrollArea;
class KeyedDebouncer;
class PullToRefresh;
class SuggestionListPanel;
class Timer;
struct RouteState;
}  // namespace tavik

namespace tavik::client_web {

class CatalogueProductRow;

class CataloguePage : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kSearchTag = QStringLiteral("catalogue_search");

    explicit CataloguePage(Scope scope, const RouteState* route = nullptr, QWidget* parent = nullptr);
    ~CataloguePage() override;

    QLineEdit* searchField() const { return search_; }
    // What the list is filtered by, and what the last search kept (best first).
    const QString& query() const { return query_; }
    const QStringList& matches() const { return matches_; }
    const QStringList& suggestions() const { return suggestions_; }
    QList<CatalogueProductRow*> rows() const { return rows_; }
    // The row of that product (the first one), or null.
    CatalogueProductRow* rowOf(const QString& produitId) const;
    void chooseSuggestion(qsizetype index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether the window is short and wide, where the head scrolls with the list.
    bool scrollsTop() const;
    // `evenTyping`: also from under a search being typed (its list going).
    void placeTop(bool inList, bool evenTyping = false);
    struct CategorySection {
        QString id;
        QWidget* box = nullptr;
        QVBoxLayout* column = nullptr;
        QPointer<QWidget> anchor;
        QList<CatalogueProductRow*> rows;
    };

    void follow();
    void showMenu(const AsyncValue<QList<MenuCategory>>& value);
    void buildContent(const QList<MenuCategory>& categories);
    void buildEmpty();
    void refreshHeader();
    void retranslate();
    void applyFilter();
    void reclaimAnchor(const QString& id);
    void runSearch();
    void onFieldEdited(const QString& text);
    void clearSearch();
    void refreshSuggestions();
    void placeSuggestions();
    void showQuantities(const AsyncValue<QList<CartItemQty>>& value);
    void onTap(const MenuItem& item);
    void onAdd(const MenuItem& item);
    QCoro::Task<> removeFromCart(QString produitId);
    QCoro::Task<> pullToRefresh(PullToRefresh* pull);
    QCoro::Task<> maybeShowGoogleReviewPrompt();
    void openSheet(const MenuItem& item);

    Scope scope_;
    MenuKey key_;
    bool keyed_ = false;
    ProviderSubscription menuSubscription_;
    ProviderSubscription cartSubscription_;
    std::optional<QList<MenuCategory>> shownMenu_;
    QList<CartItemQty> quantities_;

    KitPageStates* body_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* empty_ = nullptr;
    QWidget* content_;
    QLabel* title_;
    QLabel* tableLine_;
    QLineEdit* search_;
    QAction* clearAction_ = nullptr;
    SuggestionListPanel* suggestionPanel_;
    QWidget* chips_;
    QHBoxLayout* chipsRow_;
    KitScrollArea* list_;
    PullToRefresh* listPull_ = nullptr;
    PullToRefresh* emptyPull_ = nullptr;
    QWidget* listContent_ = nullptr;
    // The title, the search and the chips, above the list or at its head.
    QWidget* top_;
    QLabel* footerLine_ = nullptr;
    QWidget* noResults_ = nullptr;
    QList<CategorySection> sections_;
    QList<CatalogueProductRow*> rows_;
    QHash<QString, CatalogueProductRow*> rowById_;
    QWidget* bottomBar_;

    KeyedDebouncer* debouncer_;
    Timer* reviewTimer_;
    Timer* reviewRetry_;
    QString query_;
    QStringList productNames_;
    QStringList matches_;
    QSet<QString> matchSet_;
    QStringList suggestions_;
};

}  // namespace tavik::client_web
