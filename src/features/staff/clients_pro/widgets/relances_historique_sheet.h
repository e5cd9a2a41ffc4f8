#pragma once

// The reminders sent for one invoice, ten a page, each with its level, date, how it was sent and,
// when the e-mail did not leave, why.

#include "features/staff/clients_pro/models/relance_facture.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace tavik::clients_pro {

class RelancesHistoriqueSheet : public QWidget {
    Q_OBJECT
  public:
    RelancesHistoriqueSheet(Scope scope, QString factureId, QString numeroFacture, QWidget* parent = nullptr);

    static constexpr int kPageSize = 10;

  private:
    void show(const AsyncValue<QList<RelanceFacture>>& value);
    void showContent(QWidget* content);
    QWidget* buildListe(const QList<RelanceFacture>& relances);

    Scope scope_;
    QString factureId_;
    qsizetype offset_ = 0;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

QCoro::Task<> showRelancesHistoriqueSheet(QWidget* context, Scope scope, QString factureId,
                                          QString numeroFacture);

}  // namespace tavik::clients_pro
