#pragma once

#include "core/models/pre_ticket.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace tavik {
class ReceiptTicketWidget;
}

namespace tavik::pos {

// The pre-bill of the order being paid, drawn as the receipt will look, with "Télécharger le
// ticket": the drawn ticket captured at three pixels per point, saved as
// "ticket-{numero_commande}.png" and handed to the system's share facility. It shows the
// checkout's pre-bill and follows it while open.
class PreTicketPreviewSheet : public QWidget {
    Q_OBJECT
  public:
    explicit PreTicketPreviewSheet(Scope scope, QWidget* parent = nullptr);

    bool isDownloading() const { return downloading_; }
    QPushButton* downloadButton() const { return download_; }
    ReceiptTicketWidget* ticket() const { return ticket_; }
    QSize sizeHint() const override;

  private:
    void setPreTicket(const std::optional<PreTicket>& preTicket);
    void downloadTicket();
    void setDownloading(bool downloading);

    Scope scope_;
    std::optional<PreTicket> preTicket_;
    QStackedWidget* stack_;
    QScrollArea* ticketScroll_;
    ReceiptTicketWidget* ticket_ = nullptr;
    QPushButton* download_;
    bool downloading_ = false;
};

// "ticket-1042.png", or "ticket.png" without a pre-ticket; the number reduced to a safe name.
QString preTicketFileName(const std::optional<PreTicket>& preTicket);

QCoro::Task<> showPreTicketPreviewSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
