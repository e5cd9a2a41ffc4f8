#pragma once

// The chart of accounts, read-only: the whole chart loaded once, then searched, filtered by
// class and paged by 50 on the device without another request.

#include "features/staff/comptabilite/socle_compta/models/plan_comptable_entree.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
class PaginationBar;
class WidthClassWatcher;
}  // namespace tavik

namespace tavik::comptabilite {

class PlanComptablePage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPageSize = 50;

    explicit PlanComptablePage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }

  private:
    void show(const AsyncValue<QList<PlanComptableEntree>>& value);
    void showBody(QWidget* content);
    QWidget* buildDataView();
    QWidget* buildErrorView(const std::exception_ptr& error);
    QWidget* buildSkeleton();
    // One account's row of the table: its widgets, which a refill gives another account's texts.
    struct TableRow {
        QWidget* widget = nullptr;
        QLabel* number = nullptr;
        QVBoxLayout* names = nullptr;
        QLabel* name = nullptr;
        QLabel* description = nullptr;
        QLabel* classe = nullptr;
        QString key;
    };

    // Refills the chips, count, rows and paging bar from the list, search, class and offset.
    void refresh();
    QWidget* buildTable(bool mobile);
    TableRow buildRow(bool mobile);
    void showInRow(TableRow& row, const PlanComptableEntree& entree, bool mobile);
    // The table shows `rows` in their order: a row already showing an account keeps it, the
    // others take the rows that leave, and only what is missing is built.
    void fillTable(const QList<const PlanComptableEntree*>& rows, bool mobile);

    Scope scope_;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* bodyContent_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;
    QList<PlanComptableEntree> plan_;
    PlanComptableRecherche rechercheIndex_;
    QString recherche_;
    std::optional<ClasseComptable> classe_;
    int offset_ = 0;
    ListSearchField* search_ = nullptr;
    QWidget* chips_ = nullptr;
    QLabel* count_ = nullptr;
    QVBoxLayout* tableHost_ = nullptr;
    QWidget* table_ = nullptr;
    // The rows of table_ in their order; empty while it is the empty state.
    std::vector<TableRow> rows_;
    bool tableHasRows_ = false;
    bool tableMobile_ = false;
    PaginationBar* pager_ = nullptr;
};

}  // namespace tavik::comptabilite
