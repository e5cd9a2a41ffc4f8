#pragma once

// The month on which a purchase's VAT is declared: a year with its arrows and the twelve months.
// Closes with the first day of the month held, or with nothing.

#include "features/staff/achats/factures/models/achat_enums.h"

#include <QCoro/QCoroTask>

#include <QDate>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {
class KitChoicePill;
}

namespace tavik::achats {

class PeriodeTvaSheet : public QWidget {
    Q_OBJECT
  public:
    PeriodeTvaSheet(QDate periode, AchatDocumentKind kind, QWidget* parent = nullptr);

    QDate periodeTenue() const { return QDate(annee_, mois_, 1); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();

    int annee_;
    int mois_;
    QLabel* annee_label_;
    QList<KitChoicePill*> mois_chips_;
};

// The explanation under the period, by kind.
QString explicationPeriodeTva(AchatDocumentKind kind);

QCoro::Task<std::optional<QDate>> choosePeriodeTva(QWidget* context, QDate periode, AchatDocumentKind kind);

}  // namespace tavik::achats
