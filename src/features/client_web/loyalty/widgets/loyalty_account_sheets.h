#pragma once

// The two sheets of the loyalty account page: the guest's personal data as indented JSON, to read
// and copy; and the account's deletion, confirmed with the password (the sheet closes with true
// once deleted, false otherwise).

#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tavik {
class KitButton;
class KitTextField;
}  // namespace tavik

namespace tavik::client_web {

class LoyaltyExportDataSheet : public ClientWebGlassSheetScaffold {
    Q_OBJECT
  public:
    explicit LoyaltyExportDataSheet(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return text_; }
    void copy();

  private:
    QPlainTextEdit* text_;
};

class LoyaltyDeleteAccountSheet : public ClientWebGlassSheetScaffold {
    Q_OBJECT
  public:
    explicit LoyaltyDeleteAccountSheet(Scope scope, QWidget* parent = nullptr);

    KitTextField* passwordField() const { return password_; }
    KitButton* confirmButton() const { return confirm_; }
    bool isBusy() const { return busy_; }
    std::optional<QString> error() const { return error_; }
    QCoro::Task<> confirm();

  private:
    void setBusy(bool busy);
    void showError(std::optional<QString> error);

    Scope scope_;
    bool busy_ = false;
    std::optional<QString> error_;
    KitTextField* password_;
    KitButton* confirm_;
    QPushButton* cancel_;
};

QCoro::Task<> showLoyaltyExportDataSheet(QWidget* context, QString text);
// True once the account was deleted.
QCoro::Task<bool> showLoyaltyDeleteAccountSheet(QWidget* context, Scope scope);

}  // namespace tavik::client_web
