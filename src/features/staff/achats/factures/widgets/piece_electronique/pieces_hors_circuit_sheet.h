#pragma once

// The received e-invoices that left the circuit, set aside or refused: a set-aside piece can be
// put back (the server makes its purchase again, to be verified); a refusal is final.

#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <QList>

class QPushButton;
class QVBoxLayout;

namespace tavik::achats {

// The received e-invoices set aside or refused (the first 50): the member of the e-invoice lists
// keyed by those two statuses.
const FutureProvider<QList<EInvoiceSummary>>& piecesHorsCircuitProvider();

class PiecesHorsCircuitSheet : public QWidget {
    Q_OBJECT
  public:
    explicit PiecesHorsCircuitSheet(Scope scope, QWidget* parent = nullptr);

    // `bouton` is the tile's button, given back after a failure so that it can be tried again.
    QCoro::Task<> reintegrer(QString id, QPointer<QPushButton> bouton = {});
    bool enCours(const QString& id) const { return enCours_.contains(id); }
    QSize sizeHint() const override { return {640, QWidget::sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showState(const AsyncValue<QList<EInvoiceSummary>>& value);
    QWidget* tuile(const EInvoiceSummary& piece, QWidget* parent);

    Scope scope_;
    QSet<QString> enCours_;
    std::optional<QList<EInvoiceSummary>> pieces_;
    QVBoxLayout* corps_ = nullptr;
    QPointer<QWidget> contenu_;
};

QCoro::Task<> showPiecesHorsCircuitSheet(QWidget* context, Scope scope);

}  // namespace tavik::achats
