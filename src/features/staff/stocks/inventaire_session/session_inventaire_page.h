#pragma once

// The counting page of one stock-take: its date, status, notes and counters, one row per line
// with the counted quantity typed in place, the autosave indicator and the validation. All state
// lives in the count's form notifier; the page shows it, passes each keystroke on and starts the
// validation. A validated count, or a user who may not count, sees the rows read-only.

#include "features/staff/stocks/inventaire_session/state/session_inventaire_form_state.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class ElidedLabel;
class IconButton;
class KitBadgeLabel;
class LazyColumn;
class Spinner;
class WindowWidthWatcher;
}  // namespace tavik

namespace tavik::stocks {

class InventoryLineCountRow;

class SessionInventairePage : public QWidget {
    Q_OBJECT

  public:
    SessionInventairePage(Scope scope, QString countId, QWidget* parent = nullptr);

    const QString& countId() const { return countId_; }
    // The row of a line while it is built (rows far from the view are not).
    InventoryLineCountRow* rowFor(const QString& lineId) const;
    QPushButton* validateButton() const { return validate_; }
    QWidget* actionBar() const { return actionBar_; }
    QWidget* scanHint() const { return scanHint_; }
    QLabel* saveIndicatorText() const { return saveText_; }
    LazyColumn* rows() const { return rows_; }

    // "Il reste 1 ligne à compter." / "Il reste 3 lignes à compter.".
    static QString uncountedText(int uncounted);

  private:
    void render();
    void showHeader(const QDateTime& date, InventoryCountStatut statut);
    void showContent(const StockInventoryCount& count, const SessionInventaireFormState& form, bool editable);
    void showSaveIndicator(const SessionInventaireFormState& form);
    void onValidate();
    void goBack();
    bool phoneLayout() const;

    Scope scope_;
    QString countId_;
    AsyncValue<StockInventoryCount> loaded_;

    IconButton* back_;
    ElidedLabel* title_;
    KitBadgeLabel* badge_;
    KitPageStates* views_;
    QWidget* loadingView_;
    QWidget* errorView_;
    QWidget* emptyView_;
    QWidget* contentView_;
    QWidget* validatedBanner_;
    QWidget* scanHint_;
    QLabel* notes_;
    QLabel* comptees_;
    QLabel* avecEcart_;
    LazyColumn* rows_;
    QWidget* endSpace_;
    QWidget* actionBar_;
    Spinner* savingSpinner_;
    QLabel* saveIcon_;
    QLabel* saveText_;
    QPushButton* validate_;
    Spinner* validating_;
    WindowWidthWatcher* widthWatcher_;
    std::optional<InventoryLineSaveStatus> shownStatus_;
    int titleSize_ = 0;
};

}  // namespace tavik::stocks
