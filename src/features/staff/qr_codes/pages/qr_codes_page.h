#pragma once

// The restaurant's table QR codes: three counters, a search kept in the filter (the field starts
// empty on each visit), the table of codes with a selection kept in tick order, and the dialogs
// that create, print, assign and open codes.

#include "features/staff/qr_codes/models/qr_code.h"
#include "features/staff/qr_codes/state/qr_codes_actions_notifier.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QWidget>

class QFrame;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
class WidthClassWatcher;
}  // namespace tavik

namespace tavik::qr_codes {

class QrCodeRow;
class QrCodesStatCard;
class QrCodesTableHeader;

class QrCodesPage : public QWidget {
    Q_OBJECT
  public:
    explicit QrCodesPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    const QStringList& selection() const { return selected_; }
    // What "Imprimer la sélection" prints: the ticked codes in tick order, else every loaded code.
    QStringList idsToPrint() const;

  private:
    void showCodes(const AsyncValue<QList<QrCode>>& value);
    void showStats();
    void rebuildTable();
    QWidget* newStateHost();
    void dropStateHost();
    void placeState(QWidget* state);
    void fillRows(const QList<QrCode>& codes);
    void dropRows();
    QWidget* buildSkeleton();
    void onActionsChanged(const QrCodesActionsState& next);
    void setSelected(const QString& id, bool selected);
    void selectAllShown(bool selected);
    void refreshSelectAll();
    void openCreation();
    void openUnassignMap();
    void openPrint();
    void openDetail(const QrCode& code);
    void assign(const QString& qrId);

    Scope scope_;
    ListSearchField* search_ = nullptr;
    QList<QrCodesStatCard*> statCards_;
    QVBoxLayout* tableColumn_ = nullptr;
    // The loading, error and empty states, built again for each.
    QWidget* tableContent_ = nullptr;
    // The header and the rows, kept while codes show: a search hides the rows it leaves out and
    // shows them again rather than building them anew.
    struct ShownRow {
        QrCodeRow* row = nullptr;
        QFrame* divider = nullptr;
    };
    QWidget* rowsHost_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    QHash<QString, ShownRow> rows_;
    QrCodesTableHeader* header_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;
    bool compact_ = false;
    AsyncValue<QList<QrCode>> shown_;
    QStringList selected_;
    QrCodesActionsState lastActions_;
};

}  // namespace tavik::qr_codes
