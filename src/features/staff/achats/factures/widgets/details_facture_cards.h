#pragma once

// The information cards of the purchase detail page: the summary with amounts, dates, supplier,
// status and linked order; the product lines; the declared VAT with a credit note's mention.

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik::achats {

struct Facture;

// A rounded, bordered card of the detail page.
class DetailFactureCardFrame : public QWidget {
    Q_OBJECT
  public:
    explicit DetailFactureCardFrame(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

QWidget* carteHeroFacture(const Scope& scope, const Facture& facture, bool mobile);
// Null when the purchase was entered by declared amounts without product lines.
QWidget* carteLignesFacture(const Facture& facture, bool mobile);
// Null when there is nothing declared to show.
QWidget* carteTvaProclamee(const Scope& scope, const Facture& facture);
// The card's title and subtitle, as every card of the page starts.
void addCardTitle(QWidget* card, const QString& titre, const QString& sousTitre);

}  // namespace tavik::achats
