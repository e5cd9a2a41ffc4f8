#pragma once

// The wizard's last step: the recap of the order with its totals, the wished delivery date, the
// note to the supplier and the sending options, in one column or two from 1200 px.

#include "features/staff/achats/bc/state/bon_commande_form_args.h"
#include "features/staff/achats/bc/state/bon_commande_form_state.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace tavik {
class MasonryLayout;
}

namespace tavik::achats {

// The options' explanation for the e-mail and SMS choices.
QString explicationEnvoiBc(bool doSendMail, bool doSendSms);

class BcStepRecap : public QWidget {
    Q_OBJECT
  public:
    // `noteText` is the page's note, kept across the steps; `onNoteChanged` gets every change.
    BcStepRecap(Scope scope, BonCommandeFormArgs args, QString noteText,
                std::function<void(const QString&)> onNoteChanged, QWidget* parent = nullptr);

    QPlainTextEdit* noteField() const { return note_; }
    // The delivery date field marked as missing, with its message under it and in view; the mark
    // goes once a date is chosen.
    void markDateMissing();

  private:
    void follow(const BonCommandeFormState& state);
    QWidget* buildRecap(const BonCommandeFormState& state);
    QWidget* buildLivraison(const BonCommandeFormState& state);
    QWidget* buildOptions(const BonCommandeFormState& state);
    void replaceCard(QVBoxLayout* holder, QWidget* card);
    void pickDate();

    Scope scope_;
    BonCommandeFormArgs args_;
    MasonryLayout* grid_ = nullptr;
    QVBoxLayout* recap_ = nullptr;
    QVBoxLayout* livraison_ = nullptr;
    QVBoxLayout* options_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QWidget* dateField_ = nullptr;
    QLabel* dateError_ = nullptr;
    std::optional<BonCommandeFormState> shown_;
};

}  // namespace tavik::achats
