#pragma once

// Where every guest enters: a table's QR code ("token") or a click-and-collect link ("cc" = "1"
// with "resto_id"). Resolves the table and the restaurant, decides whether the stored session may
// go on, is replaced, or is blocked on another table, then goes to the welcome page (or, blocked,
// to the bill). A loading card meanwhile; an error card with "Réessayer" when something fails.
// The chain starts once the page is first shown and stops, silently, as soon as the page is gone.

#include "features/client_web/models/public_records.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik::client_web {

class RedirectionPage : public QWidget {
    Q_OBJECT
  public:
    RedirectionPage(Scope scope, bool isClickAndCollect, std::optional<QString> restoId,
                    std::optional<QString> token, QWidget* parent = nullptr);

    // Click-and-collect needs the flag and a non-empty restaurant id; anything else is a QR entry.
    bool isClickAndCollectMode() const;
    bool hasError() const { return error_; }
    // What the chain learnt, for as long as the page lives.
    const std::optional<QrCodePublicResp>& resolvedScan() const { return scan_; }
    const std::optional<CheckClientSessionResp>& sessionCheck() const { return check_; }
    const std::optional<RestoPublicResp>& resto() const { return resto_; }

    void retry();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QCoro::Task<> runChain();
    void showError(std::optional<QString> message);
    void buildErrorView();
    void readAheadWhileResolving();
    void readWhatTheWelcomeNeeds();
    void retranslate();

    Scope scope_;
    bool isClickAndCollect_;
    std::optional<QString> restoId_;
    std::optional<QString> token_;
    QString trimmedToken_;
    std::optional<QrCodePublicResp> scan_;
    std::optional<CheckClientSessionResp> check_;
    std::optional<RestoPublicResp> resto_;
    bool error_ = false;
    std::optional<QString> errorKey_;
    bool started_ = false;
    KitPageStates* views_;
    // The error card's parts, once a failure has built it.
    QLabel* errorTitle_ = nullptr;
    QLabel* errorBody_ = nullptr;
    QPushButton* retryButton_ = nullptr;
};

}  // namespace tavik::client_web
