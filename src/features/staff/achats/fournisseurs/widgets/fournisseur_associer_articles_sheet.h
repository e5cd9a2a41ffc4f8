#pragma once

// Links the establishment's active stock articles that have no preferred supplier yet to one
// supplier, in one request. Closes with true once they are linked, false when closed or cancelled.

#include "core/models/inventory_item.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class ElidedLabel;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::achats {

class FournisseurAssocierArticlesSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRowsStep = 30;

    FournisseurAssocierArticlesSheet(Scope scope, QString fournisseurId, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    const QStringList& selection() const { return selection_; }
    int rowsShown() const { return rowsShown_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onItems(const AsyncValue<QList<InventoryItem>>& value);
    void setQuery(const QString& query);
    void toggle(const QString& id);
    void showMore();
    void renderHeader();
    void renderBody();
    // The list's rows show `filtered` from its start, in place: a row shows the article now at its
    // place, a row past them hides, and one is built only where none was yet.
    void showRows(const QList<InventoryItem>& filtered);
    void valider();
    void fitToWindow();

    Scope scope_;
    QString fournisseurId_;
    QStringList selection_;  // in the order first ticked
    QString query_;
    int rowsShown_ = kRowsStep;
    bool submitting_ = false;
    AsyncValue<QList<InventoryItem>> items_;
    QList<InventoryItem> sansFournisseur_;
    QLabel* subtitle_ = nullptr;
    QLineEdit* search_ = nullptr;
    QVBoxLayout* bodyHost_ = nullptr;
    QWidget* body_ = nullptr;
    // The list while it is the body.
    struct Row {
        QPushButton* button = nullptr;
        QCheckBox* check = nullptr;
        ElidedLabel* name = nullptr;
        QLabel* unite = nullptr;
    };
    QScrollArea* list_ = nullptr;
    QVBoxLayout* listRows_ = nullptr;
    QList<Row> rows_;
    QPushButton* more_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

QCoro::Task<std::optional<bool>> showAssocierArticlesSheet(QWidget* context, Scope scope,
                                                           QString fournisseurId);

}  // namespace tavik::achats
