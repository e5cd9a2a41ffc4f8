#pragma once

// The sections of the loyalty account page: the header card (greeting, sign-out, the unverified
// e-mail notice), a restaurant's points, a reward (as the account shows it, and as the redemption
// sheet offers it), the programme-inactive banner, a receipt and the error card with its retry.

#include "core/customer_auth/customer_session.h"
#include "features/client_web/loyalty/models/loyalty_records.h"

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace tavik {
class KitButton;
class IconButton;
class Spinner;
}  // namespace tavik

namespace tavik::client_web {

// The rules of the tiles, set once on the page or the sheet that holds them.
QString loyaltyTilesStyleSheet(const QWidget* context);

class LoyaltyAccountHeaderCard : public QFrame {
    Q_OBJECT
  public:
    LoyaltyAccountHeaderCard(std::function<void()> onLogout, std::function<void()> onResend,
                             QWidget* parent = nullptr);

    void setSession(const CustomerSession& session);
    void setResending(bool resending);
    QLabel* greeting() const { return greeting_; }
    IconButton* logoutButton() const { return logout_; }
    KitButton* resendButton() const { return resend_; }
    QWidget* notVerifiedNotice() const { return notice_; }

  private:
    QLabel* avatar_;
    QLabel* greeting_;
    QLabel* email_;
    IconButton* logout_;
    QWidget* notice_;
    KitButton* resend_;
};

QFrame* loyaltyRestoPointsTile(const LoyaltyRestoOverview& resto, QWidget* parent);
// A reward's row (it takes no tap): a gift when reachable, else a padlock and the points missing.
QFrame* loyaltyRewardTile(const LoyaltyReward& reward, qint64 points, QWidget* parent);
// The same content in `tile`; `muteUnreachable` greys the label of a reward out of reach.
void fillLoyaltyRewardTile(QFrame* tile, const LoyaltyReward& reward, qint64 points, bool muteUnreachable);
QWidget* loyaltyProgramInactiveBanner(QWidget* parent);
QFrame* loyaltyErrorRetryCard(std::function<void()> retry, QWidget* parent);

class LoyaltyTicketTile : public QFrame {
    Q_OBJECT
  public:
    LoyaltyTicketTile(const LoyaltyTicket& ticket, std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& ticketId() const { return id_; }
    void setOpening(bool opening);
    bool isOpening() const { return opening_; }
    // The issue date in the page's language (local time), or the receipt's number without one.
    static QString dateLine(const LoyaltyTicket& ticket, const QString& localeName);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString id_;
    std::function<void()> onTap_;
    bool opening_ = false;
    QLabel* icon_;
    Spinner* spinner_;
};

}  // namespace tavik::client_web
