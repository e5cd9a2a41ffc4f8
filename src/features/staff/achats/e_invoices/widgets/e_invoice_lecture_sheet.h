#pragma once

// One received e-invoice in full, read-only: its number, supplier, type and status, its totals,
// dates, what could not be read in it, its lines, and the saving of the PDF that came with it.

#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::achats {

class EInvoiceLectureSheet : public QWidget {
    Q_OBJECT
  public:
    EInvoiceLectureSheet(Scope scope, QString id, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }
    bool telechargementEnCours() const { return telechargement_; }
    QCoro::Task<> downloadPdf();

    // As wide as its card may be: the modal narrows it on a phone.
    QSize sizeHint() const override { return {520, QWidget::sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showState(const AsyncValue<EInvoiceDetail>& value);
    void remplacer(QWidget* contenu);
    QWidget* contenu(const EInvoiceDetail& e);
    QWidget* erreur(const std::exception_ptr& error);
    QWidget* barreTitre(QWidget* parent, const QString& titre);

    Scope scope_;
    QString id_;
    std::optional<EInvoiceDetail> detail_;
    bool telechargement_ = false;
    QVBoxLayout* host_ = nullptr;
    QPointer<QWidget> contenu_;
    QPointer<TavikSheetFooter> footer_;
};

QCoro::Task<> showEInvoiceLectureSheet(QWidget* context, Scope scope, QString id);

}  // namespace tavik::achats
