#pragma once

// A supplier's 5 latest purchase invoices and credit notes, with their amount and payment status.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_sub_card.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

namespace tavik {
struct AppColors;
}

namespace tavik::achats {

class FournisseurFacturesCard : public FournisseurSubCard {
    Q_OBJECT
  public:
    FournisseurFacturesCard(Scope scope, QString fournisseurId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<Facture>>& value);
    QWidget* buildList(const QList<Facture>& factures, bool placeholders);

    QString fournisseurId_;
};

// The status badge of an invoice: its label, then its text and background colours.
struct FactureBadge {
    QString label;
    QColor foreground;
    QColor background;
};
FactureBadge factureStatutBadge(const Facture& facture, const AppColors& colors);

// "1 234,50 €" from the amount text; "0,00 €" when it is not a number.
QString factureMontantText(const Facture& facture);

}  // namespace tavik::achats
