#pragma once

// The reason asked before staff refuse a customer's request: the kit's reason sheet, its field
// free text with ready-made reasons to insert with one tap, "Valider" only with a reason. It closes
// with the text as typed (spaces included), or with nothing on "Annuler".
//
//   auto asked = showSetRaisonSheet(this, scope);   // the table summary's and the kitchen's variant
//   const std::optional<QString> raison = co_await asked;

#include "platform/state/scope.h"
#include "shared/forms/reason_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tavik {

class KeyedDebouncer;
class TavikSheetFooter;

// The ready-made reasons of a refusal: of an item cancellation, or of an order opening.
QStringList setRaisonReadyMadeReasons(bool isCancelRequest);

class SetRaisonSheet : public ReasonSheet {
    Q_OBJECT
  public:
    enum class Variant {
        // The table summary and the kitchen: outlined reasons, the clear button follows the text
        // 2 s after the last keystroke.
        refusal,
        // The service page: filled reasons, the clear button follows each keystroke.
        service,
    };

    SetRaisonSheet(Scope scope, bool isCancelRequest, Variant variant, QWidget* parent = nullptr);
    ~SetRaisonSheet() override;

    QPlainTextEdit* field() const;
    QPushButton* clearButton() const { return clear_; }
    TavikSheetFooter* footer() const { return footer_; }
    // Inserts a ready-made reason: the field's text, ", " and the reason (the reason alone when empty).
    void insertReason(const QString& reason);

  private:
    void onTextChanged();
    void refreshClearButton();

    Variant variant_;
    QPushButton* clear_;
    TavikSheetFooter* footer_;
    KeyedDebouncer* debouncer_ = nullptr;
};

// The variant of the table summary and the kitchen, as a centred dialog that a tap outside closes.
QCoro::Task<std::optional<QString>> showSetRaisonSheet(QWidget* context, Scope scope);

}  // namespace tavik
