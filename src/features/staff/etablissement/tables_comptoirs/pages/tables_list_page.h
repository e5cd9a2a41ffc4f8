#pragma once

// "/staff/etablissement/tables-comptoirs": the establishment's tables and counters with their
// statistics, a search on numbers and floors (applied 150 ms after the last keystroke) and a floor
// filter; a row opens its location, and the header leads to the online ordering per table, the
// floor plan and the creation of a location.
//
//   new TablesListPage(scope)

#include "core/models/resto_table.h"
#include "platform/state/state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
}

namespace tavik::etablissement {

class TablesListBody;

class TablesListPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kSearchDelay{150};

    explicit TablesListPage(Scope scope, QWidget* parent = nullptr);
    ~TablesListPage() override;

    // How the page moves: `replace` for the floor plan; by default through the router.
    void setNavigator(std::function<void(const QString& path, bool replace)> navigate) {
        navigate_ = std::move(navigate);
    }
    QLineEdit* searchField() const;
    const QString& appliedQuery() const { return query_; }
    std::optional<qint64> selectedEtage() const { return etage_; }

    // What the body's chips and rows ask of the page.
    void setEtageFromBody(std::optional<qint64> etage);
    void openTable(const QString& tableId);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showResto(const std::optional<QString>& restoId);
    void onSearch(const QString& text);
    void onAdd();
    void go(const QString& path, bool replace = false);

    Scope scope_;
    QVBoxLayout* content_;
    ListSearchField* search_;
    QString query_;
    std::optional<qint64> etage_;
    TablesListBody* body_ = nullptr;
    std::function<void(const QString&, bool)> navigate_;
};

}  // namespace tavik::etablissement
