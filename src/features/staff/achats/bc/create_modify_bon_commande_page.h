#pragma once

// The three-step wizard that creates a purchase order or modifies a draft: the supplier, the
// articles and quantities, then the recap with the delivery date, the sending options and the note.
// Every value lives in the wizard's state; the page draws the steps, runs the primary action,
// opens the PDF when asked, and passes the note on 2 s after the last keystroke.

#include "features/staff/achats/bc/state/bon_commande_form_args.h"
#include "features/staff/achats/bc/state/bon_commande_form_state.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class Timer;
}

namespace tavik::achats {

class CreateModifyBonCommandePage : public QWidget {
    Q_OBJECT
  public:
    CreateModifyBonCommandePage(Scope scope, std::optional<BonCommandeFormArgs> args,
                                QWidget* parent = nullptr);

    const BonCommandeFormArgs& args() const { return args_; }
    const QString& noteText() const { return noteText_; }

  private:
    void onState(const std::optional<BonCommandeFormState>& previous, const BonCommandeFormState& state);
    void showStep(const BonCommandeFormState& state);
    void refreshStepper(const BonCommandeFormState& state);
    void refreshFooter(const BonCommandeFormState& state);
    void onPrimary(BonCommandeFormState state);
    QCoro::Task<> downloadPdf(QString bonCommandeId);
    // After a save: the saved order's page.
    void showSaved(const QString& bonCommandeId);
    void onNotesChanged(const QString& text);
    void applyPendingNote();

    Scope scope_;
    BonCommandeFormArgs args_;
    QString noteText_;
    Timer* noteTimer_ = nullptr;
    QWidget* stepper_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* stepView_ = nullptr;
    int stepShown_ = 0;
    bool loadingShown_ = false;
    QWidget* summary_ = nullptr;
    QLabel* summaryFournisseur_ = nullptr;
    QLabel* summaryLignes_ = nullptr;
    QLabel* summaryTotal_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* primary_ = nullptr;
    std::optional<BonCommandeFormState> last_;
};

}  // namespace tavik::achats
