#pragma once

// The chart of accounts, read-only: the whole chart loaded once, then searched, filtered by
// class and paged by 50 on the device without another request.

#include "features/staff/comptabilite/socle_compta/models/plan_comptable_entree.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <optional>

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
    // Refills the chips, count, rows and paging bar from the list, search, class and offset.
    void refresh();
    QWidget* buildTable(const QList<const PlanComptableEntree*>& rows, bool mobile);

    Scope scope_;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* bodyContent_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;
    QList<PlanComptableEntree> plan_;
    QString recherche_;
    std::optional<ClasseComptable> classe_;
    int offset_ = 0;
    ListSearchField* search_ = nullptr;
    QWidget* chips_ = nullptr;
    QLabel* count_ = nullptr;
    QVBoxLayout* tableHost_ = nullptr;
    QWidget* table_ = nullptr;
    PaginationBar* pager_ = nullptr;
};

}  // namespace tavik::comptabilite
