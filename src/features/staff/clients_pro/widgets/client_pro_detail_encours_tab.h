#pragma once

// An account's consumption not yet invoiced: the lines twenty a page (consumer, time, amounts; no
// HT and VAT columns on a phone), the total of every line and a button that has the server
// invoice them at once and e-mail the invoice.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <exception>

class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::clients_pro {

// The toast after the invoice was issued: whether it is a success, its title and description.
struct FacturerNowOutcome {
    bool success = false;
    QString title;
    QString description;
    bool operator==(const FacturerNowOutcome&) const = default;
};
FacturerNowOutcome facturerNowOutcome(const FacturerNowResult& result);
// The description of the error toast when the invoice could not be issued.
QString facturerNowFailureMessage(const std::exception_ptr& error);

// The invoicing button: no confirmation, busy (disabled, a spinner) until the answer is handled.
class FacturerNowButton : public QWidget {
    Q_OBJECT
  public:
    FacturerNowButton(Scope scope, QString clientProId, QWidget* parent = nullptr);

    KitButton* button() const { return button_; }

  private:
    void facturer();

    Scope scope_;
    QString clientProId_;
    KitButton* button_;
};

class ClientProDetailEncoursTab : public QWidget {
    Q_OBJECT
  public:
    static constexpr qsizetype kPageSize = 20;

    ClientProDetailEncoursTab(Scope scope, QString clientProId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<LigneEncoursClientPro>>& value);
    QWidget* buildTable(const QList<LigneEncoursClientPro>& lignes, bool placeholder);

    Scope scope_;
    QString clientProId_;
    qsizetype offset_ = 0;
    QList<LigneEncoursClientPro> lignes_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace tavik::clients_pro
