#pragma once

// The opening of this terminal's cash session: the float typed (0 accepted), the drawer kicked
// open on demand, and the session started.

#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLineEdit;
class QPushButton;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::pos {

// The float typed: blanks around ignored, a comma read as a point; none when it is not a
// number or is negative ("12,5 €", "1 000", "-3").
std::optional<double> parseFondOuverture(const QString& text);

class OuvrirCaisseSessionSheet : public KitCard {
    Q_OBJECT
  public:
    explicit OuvrirCaisseSessionSheet(Scope scope, QWidget* parent = nullptr);

    QLineEdit* amountField() const { return amount_; }
    TavikSheetFooter* footer() const { return footer_; }
    QPushButton* drawerButton() const { return drawer_; }

  private:
    void refresh();
    void onStartSession();
    void onOpenDrawer();

    Scope scope_;
    QLineEdit* amount_;
    QPushButton* drawer_;
    TavikSheetFooter* footer_;
};

QCoro::Task<> showOuvrirCaisseSessionSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
