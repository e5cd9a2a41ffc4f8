#pragma once

// The four dialogs that stand between a tap and a card charge or a recorded absence. None calls
// the server: each closes with the user's choice, and the flow that opened it acts on it.
//
//   auto asked = showNoShowChargeConfirmDialog(this, 45.0, false, std::nullopt);
//   if (const auto confirmation = co_await asked) { ... confirmation->reason ... }

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QPushButton;
class QPlainTextEdit;

namespace tavik::reservations {

struct Reservation;
struct ReservationCardHold;

struct NoShowChargeConfirmation {
    std::optional<QString> reason;
};

enum class NoShowChargeIssue { arrive, absentSansDebit, debiter };
enum class NoShowTableServedIssue { arrive, confirmerAbsence };
enum class HoldChargeTableServedIssue { libererEmpreinte, debiterQuandMeme };

// "Débiter la carte du client": two acknowledgements, an optional reason, then the charge button.
class NoShowChargeConfirmDialog : public QWidget {
    Q_OBJECT
  public:
    NoShowChargeConfirmDialog(double amount, bool lateCancel, std::optional<QString> disarmLabel,
                              QWidget* parent = nullptr);

    QCheckBox* firstBox() const { return first_; }
    QCheckBox* secondBox() const { return second_; }
    QPlainTextEdit* reasonField() const { return reason_; }
    QPushButton* chargeButton() const { return charge_; }

  private:
    void refresh();
    void submit();

    QCheckBox* first_;
    QCheckBox* second_;
    QPlainTextEdit* reason_;
    QPushButton* back_;
    QPushButton* charge_;
    bool submitting_ = false;
};

// Before a no-show on an imprint that could be charged: arrived, absent without charge, or charge.
class NoShowChargeProtectDialog : public QWidget {
    Q_OBJECT
  public:
    NoShowChargeProtectDialog(const Reservation& reservation, const ReservationCardHold& hold,
                              QWidget* parent = nullptr);
};

// What the server found on the table: the order(s) behind a refused no-show or charge.
struct TableServedFacts {
    QStringList tableNumeros;
    std::optional<QDateTime> commandeOpenedAt;
    bool commandeClosed = false;
    std::optional<QDateTime> openCommandeOpenedAt;
    QList<QDateTime> paidCommandesArrivedAt;
    bool arrivedBeforeNoShow = false;
};

class NoShowTableServedDialog : public QWidget {
    Q_OBJECT
  public:
    explicit NoShowTableServedDialog(const TableServedFacts& facts, QWidget* parent = nullptr);
};

class HoldChargeTableServedDialog : public QWidget {
    Q_OBJECT
  public:
    explicit HoldChargeTableServedDialog(const TableServedFacts& facts, QWidget* parent = nullptr);
};

QCoro::Task<std::optional<NoShowChargeConfirmation>> showNoShowChargeConfirmDialog(
    QWidget* context, double amount, bool lateCancel, std::optional<QString> disarmLabel);
QCoro::Task<std::optional<NoShowChargeIssue>> showNoShowChargeProtectDialog(QWidget* context,
                                                                            const Reservation& reservation,
                                                                            const ReservationCardHold& hold);
QCoro::Task<std::optional<NoShowTableServedIssue>> showNoShowTableServedDialog(QWidget* context,
                                                                               TableServedFacts facts);
QCoro::Task<std::optional<HoldChargeTableServedIssue>> showHoldChargeTableServedDialog(
    QWidget* context, TableServedFacts facts);

}  // namespace tavik::reservations
