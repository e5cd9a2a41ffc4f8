#pragma once

// The inbox of the electronic invoices received from the suppliers: a search (400 ms after the
// last keystroke), a status filter, a sort, one card per entry opening its reading sheet, and
// pages of 50.

#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class ListSearchField;
class PaginationBar;
class IconButton;
}  // namespace tavik

namespace tavik::achats {

class EInvoicesRecuesPage : public QWidget {
    Q_OBJECT
  public:
    explicit EInvoicesRecuesPage(Scope scope, QWidget* parent = nullptr);

    const EInvoiceRecuesFilter& filtre() const { return filtre_; }
    QLineEdit* recherche() const;

  private:
    void setFiltre(EInvoiceRecuesFilter filtre);
    void showState(const AsyncValue<EInvoiceSearchResponse>& value);
    void remplacer(QWidget* contenu);
    QWidget* liste(const EInvoiceSearchResponse& page);
    QWidget* vide();
    QWidget* erreur(const std::exception_ptr& error);
    void showBadges();

    Scope scope_;
    EInvoiceRecuesFilter filtre_;
    qint64 totalAffiche_ = 0;
    QLineEdit* champ_ = nullptr;
    QList<QPushButton*> pastilles_;
    KitDropDown* tri_ = nullptr;
    QLabel* titre_ = nullptr;
    QVBoxLayout* host_ = nullptr;
    QPointer<QWidget> contenu_;
    std::optional<ProviderSubscription> abonnement_;
};

}  // namespace tavik::achats
