#pragma once

// One customer's line of the aged balance table: the company and its e-mail, the five age buckets
// (on desktop widths), the total due and a "Relancer" button for a customer who owes something
// when the user may send reminders. A tap on the row runs its tap action.

#include "features/staff/clients_pro/models/balance_agee.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tavik::clients_pro {

// A header cell of the table: 12/700 capitals, spaced 0.5, in the muted colour.
QLabel* balanceAgeeColumnHeader(const QString& text, bool alignEnd, QWidget* parent);
// An amount cell: the decimal text written the French way, aligned to the end.
QLabel* balanceAgeeMontantCell(const QString& montant, QWidget* parent);

// The sheet of a table of these rows (its frame and header band), set once on
// the widget that holds the table.
QString balanceAgeeTableStyleSheet(const QWidget* context);
// The tinted header band: "CLIENT", the five buckets on desktop widths, "TOTAL DÛ" and "ACTION".
QWidget* balanceAgeeHeaderRow(bool desktop, QWidget* parent);
// Asks the tone, then sends the customer a grouped reminder and tells how it went (when `context`
// is still shown).
QCoro::Task<> relancerClientPro(QWidget* context, Scope scope, QString clientProId);

class BalanceAgeeLigneRow : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        BalanceAgeeLigne ligne;
        std::function<void()> onTap;
        std::function<void()> onRelancer;
        // None: busy while the customer's grouped reminder is being sent.
        std::optional<bool> busy;
        bool canSendManual = true;
        bool desktop = true;
        bool showEmail = true;  // the account's own page shows the name alone
    };

    BalanceAgeeLigneRow(Scope scope, Config config, QWidget* parent = nullptr);

    const BalanceAgeeLigne& ligne() const { return config_.ligne; }
    // Null when the row shows no button.
    QPushButton* relancerButton() const { return relancer_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Config config_;
    QPushButton* relancer_ = nullptr;
    bool pressed_ = false;
};

}  // namespace tavik::clients_pro
