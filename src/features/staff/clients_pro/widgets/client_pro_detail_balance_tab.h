#pragma once

// What one customer owes by age, on its page: its line of the aged balance with a "Relancer"
// button, its unpaid invoices ten a page (each with its dispute switch and its reminder history),
// and whether the establishment's automatic reminders are on.

#include "features/staff/clients_pro/models/balance_agee.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <exception>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik::clients_pro {

// "Échéance le 05/03/2026 · 12 jours de retard" (two-digit years when compact).
QString echeanceLibelle(const FactureImpayee& facture, bool compact);
// The description of the error toast of a failed suspension or resumption ("suspendues",
// "reprises").
QString litigeFailureMessage(const std::exception_ptr& error, const QString& participe);

// One unpaid invoice: its number and due line, what remains, the dispute flag and its buttons.
class FactureImpayeeRow : public QWidget {
    Q_OBJECT
  public:
    FactureImpayeeRow(Scope scope, FactureImpayee facture, QString clientProId, QString restoId,
                      QWidget* parent = nullptr);

    // Null without the permission to suspend reminders.
    QPushButton* litigeButton() const { return litige_; }

  private:
    void suspendre();
    void reprendre();

    Scope scope_;
    FactureImpayee facture_;
    QString clientProId_;
    QString restoId_;
    QPushButton* litige_ = nullptr;
};

class ClientProFacturesImpayeesSection : public QWidget {
    Q_OBJECT
  public:
    static constexpr qsizetype kPageSize = 10;

    ClientProFacturesImpayeesSection(Scope scope, QString clientProId, QString restoId,
                                     QList<FactureImpayee> factures, QWidget* parent = nullptr);

    // Keeps the page offset; the list may have shrunk.
    void setFactures(QList<FactureImpayee> factures);
    qsizetype offset() const { return offset_; }
    void setOffset(qsizetype offset);

  private:
    void rebuild();

    Scope scope_;
    QString clientProId_;
    QString restoId_;
    QList<FactureImpayee> factures_;
    qsizetype offset_ = 0;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
};

class ClientProDetailBalanceTab : public QWidget {
    Q_OBJECT
  public:
    ClientProDetailBalanceTab(Scope scope, QString clientProId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<std::optional<BalanceAgeeLigne>>& value);
    QWidget* buildData(const BalanceAgeeLigne& ligne, bool placeholder);
    QWidget* buildInfoPanel(bool placeholder, QWidget* parent);

    Scope scope_;
    QString clientProId_;
    std::optional<QString> restoId_;
    qsizetype sectionOffset_ = 0;  // outlives the section, rebuilt with each load
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    ClientProFacturesImpayeesSection* section_ = nullptr;
};

}  // namespace tavik::clients_pro
