#pragma once

// The guest's side of an order-opening request on a table the staff open: asks whether to send
// one ("Vous souhaitez commander ?"), or opens already waiting on a request the server created;
// then asks the request's status every 5 s (the container's clock) until the staff accept or
// refuse, and on acceptance stores the opened order in the session. Closing the sheet stops the
// polling at its next step; it cannot be dragged closed.
//
//   co_await showConfirmerOuvertureSessionSheet(this, scope, true, requestId);

#include "features/client_web/widgets/session_message_sheets.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

class QPushButton;

namespace tavik {
class LottieView;
}

namespace tavik::client_web {

class ConfirmerOuvertureSessionSheet : public ClientWebMessageSheet {
    Q_OBJECT
  public:
    enum class OuvertureStatus { unset, pending, accepted, refused };
    static constexpr std::chrono::seconds kPollInterval{5};

    // `isRequest`: the request exists already (`idCmdOpenReq`), the sheet starts waiting.
    ConfirmerOuvertureSessionSheet(Scope scope, bool isRequest, std::optional<QString> idCmdOpenReq,
                                   QWidget* parent = nullptr);

    OuvertureStatus status() const { return status_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void setStatus(OuvertureStatus status);
    void onFirstShown();
    void onConfirm();
    QCoro::Task<> confirmAndPoll();
    QCoro::Task<> pollStatus(QString requestId);
    bool stillShown() const;
    void showError();
    void close();

    Scope scope_;
    bool isRequest_;
    std::optional<QString> idCmdOpenReq_;
    OuvertureStatus status_;
    bool started_ = false;
    bool confirming_ = false;
    bool closing_ = false;
    QWidget* titleText_;
    QWidget* pendingText_;
    QWidget* acceptedText_;
    QWidget* refusedText_;
    QWidget* subtext_;
    QWidget* questionButtons_;
    QPushButton* confirm_;
    LottieView* waiting_;
    LottieView* success_;
    QPushButton* close_;
};

QCoro::Task<> showConfirmerOuvertureSessionSheet(QWidget* context, Scope scope, bool isRequest,
                                                 std::optional<QString> idCmdOpenReq = std::nullopt);

}  // namespace tavik::client_web
