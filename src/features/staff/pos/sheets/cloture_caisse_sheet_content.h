#pragma once

// The closing of this terminal's cash session, second tab of the cash actions sheet: a recap of
// the open session, the cash counted with its gap to the theoretical cash, an optional comment,
// and the closing, which issues the Z ticket. Closing is refused while cash payments wait to be
// deposited or offline sales are not synchronised; a session closed without its Z ticket offers
// to issue it again.

#include "core/models/session_caisse.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavik {
struct AppColors;
class KitButton;
class KitNotice;
}  // namespace tavik

namespace tavik::pos {

// The rules of the closing form's boxes, for the one sheet of the sheet that shows it.
QString clotureCaisseRules(const AppColors& c);

class ClotureCaisseSheetContent : public QWidget {
    Q_OBJECT
  public:
    explicit ClotureCaisseSheetContent(Scope scope, QWidget* parent = nullptr);

    QLineEdit* comptageField() const { return comptage_; }
    QPlainTextEdit* commentField() const { return comment_; }
    KitButton* closeButton() const { return close_; }
    QLabel* ecartLine() const { return ecart_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildRecap();
    void showRecap(const AsyncValue<std::optional<SessionCaisse>>& value);
    void refreshForm();
    void placeTiles();
    void fitCommentHeight();
    int pendingCount() const;
    void cloturer();

    Scope scope_;
    KitPageStates* states_;
    std::optional<SessionCaisse> session_;
    QLabel* periode_;
    QLabel* ouvertPar_;
    QLabel* fond_;
    QLabel* theorique_;
    QLabel* theoriqueNote_;
    QLineEdit* comptage_;
    QLabel* comptageError_;
    QLabel* ecart_;
    QPlainTextEdit* comment_;
    QLabel* commentError_;
    QGridLayout* tiles_;
    KitNotice* infoTile_;
    KitNotice* pendingTile_;
    KitButton* close_;
};

}  // namespace tavik::pos
