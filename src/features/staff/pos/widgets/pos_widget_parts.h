#pragma once

// Small parts the till's screens build the same way: a composition section's header and the
// cart's total with its two buttons.

#include "shared/components/kit_icon.h"
#include "shared/utils/style_property.h"

#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tavik {
struct AppColors;
}

namespace tavik::pos {

// The rules of the parts addCompositionSectionHeader builds, for the sheet that shows them.
QString compositionSectionRules(const AppColors& c);

// The header of a product or menu section: its name, "Requis" when a choice is required, and its
// rule line ("Choisissez entre 1 et 3"...).
void addCompositionSectionHeader(QVBoxLayout* column, QWidget* parent, const QString& name, qint64 minimum,
                                 qint64 maximum);

// The cart's "Total" row and its buttons: online "Encaisser maintenant" and "Envoyer en
// préparation", offline "Encaisser maintenant et servir". Both "Encaisser" open the checkout
// through openCheckout, which decides between the server's order and the local pre-bill.
struct PosCartFooterParts {
    QLabel* total;
    QPushButton* encaisser;
    QPushButton* preparer;
    QPushButton* encaisserHorsLigne;

    // Shows the buttons of the connectivity the status reports.
    void showOffline(bool offline) const;
};
PosCartFooterParts addPosCartFooter(QVBoxLayout* column, QWidget* footer, const QString& namePrefix);

}  // namespace tavik::pos
