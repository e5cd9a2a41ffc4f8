#pragma once

// "Actions caisse": the cash desk of a terminal with a register and an open session. The
// theoretical cash in the drawer, then two tabs: "Mouvements" (cash brought in, taken out, to or
// from the safe, or the cash of a sale taken elsewhere deposited here) and "Clôturer la caisse".

#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QMap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::pos {

class ClotureCaisseSheetContent;

class MouvementCaisseSheet : public KitCard {
    Q_OBJECT
  public:
    explicit MouvementCaisseSheet(Scope scope, QWidget* parent = nullptr);

    QTabBar* tabs() const { return tabs_; }
    // "APPORT", "VENTE_ESPECES", "RETRAIT_COFFRE", "SORTIE", "DEPOT_COFFRE".
    QWidget* typeCard(const QString& code) const { return typeCards_.value(code); }
    QLineEdit* montantField() const;
    QPlainTextEdit* motifField() const;
    TavikSheetFooter* footer() const { return footer_; }
    ClotureCaisseSheetContent* cloture() const { return cloture_; }

  private:
    QWidget* buildHeader();
    QWidget* buildMouvementsTab();
    void refresh();
    void refreshSolde();
    void validateFields();
    void chooseType(const QString& code);
    void onValider();

    Scope scope_;
    QLabel* solde_;
    QLabel* soldeTime_;
    QWidget* soldeLine_;
    QTabBar* tabs_;
    QMap<QString, QWidget*> typeCards_;
    QWidget* form_;
    KitTextField* montant_;
    KitTextField* motif_;
    QWidget* depot_;
    QLabel* depotTicket_;
    QLabel* depotBy_;
    QLabel* depotAmount_;
    TavikSheetFooter* footer_;
    ClotureCaisseSheetContent* cloture_;
};

// Opens it (a bottom sheet on a phone, a dialog elsewhere), until it closes.
QCoro::Task<> showMouvementCaisseSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
