#pragma once

// The "Plus d'actions" button of an invoice row: record a payment, the payments received, resend
// the invoice by e-mail, regenerate its online payment link (and, on a phone, the e-invoice and
// the credit note), each offered by the invoice's status and the user's rights.

#include "core/api/error_texts.h"
#include "core/models/enums/user_role.h"
#include "features/staff/clients_pro/models/facture_b2b.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <optional>

namespace tavik {
class IconButton;
}

namespace tavik::clients_pro {

// What the menu offers, in its order; a separator is named "—".
QStringList factureActionLabels(const FactureB2B& facture, bool compact, bool gereLesFactures,
                                std::optional<UserRole> role);
// The toast of a refused regeneration or resend: its title and its text by kind.
FailureText regenererLienFailureText();
FailureText renvoyerEmailFailureText();

class FactureB2BActionsMenu : public QWidget {
    Q_OBJECT
  public:
    FactureB2BActionsMenu(Scope scope, FactureB2B facture, bool compact, QWidget* parent = nullptr);

    // Null when the menu offers nothing.
    IconButton* button() const { return button_; }
    // Runs the entry as a tap on it would (for the menu's own popover and the tests).
    void run(const QString& label);

  private:
    void ouvrir();
    void invalider();
    void regenererLien();
    void renvoyerEmail();
    void voirReglements();
    void enregistrerReglement();
    void setBusy(bool busy);

    Scope scope_;
    FactureB2B facture_;
    bool compact_;
    IconButton* button_ = nullptr;
    bool busy_ = false;
};

}  // namespace tavik::clients_pro
