#pragma once

// The shape the guest's requests to the staff share: a form over a button row ("Annuler" and the
// confirm button with its spinner), then, once sent, a view with the plane animation, the words
// that say the request went and "Fermer". While a request is sent both buttons are disabled and a
// second confirm does nothing.

#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::client_web {

class ClientWebRequestSheet : public ClientWebGlassSheetScaffold {
    Q_OBJECT
  public:
    bool isSending() const { return sending_; }
    bool isSent() const { return sent_; }
    KitButton* confirmButton() const { return confirm_; }

  protected:
    // `name`: the sheet's object name; the button texts and the sent view's words are
    // localisation keys.
    ClientWebRequestSheet(const QString& name, const char* cancelKey, const char* confirmKey,
                          const char* closeKey, const char* sentKey, QWidget* parent);

    // The form's column, above the buttons.
    QVBoxLayout* form() const { return formColumn_; }
    void setSending(bool sending);
    void showSent();
    virtual void onConfirm() = 0;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QStackedWidget* views_;
    QVBoxLayout* formColumn_;
    // The button row, pinned under the scrolling form.
    QWidget* actions_;
    QPushButton* cancel_;
    KitButton* confirm_;
    bool sending_ = false;
    bool sent_ = false;
};

}  // namespace tavik::client_web
