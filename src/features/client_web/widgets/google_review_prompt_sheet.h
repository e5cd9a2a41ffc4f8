#pragma once

// The invitation to leave a review: five stars, a word of thanks, "Laisser un avis ⭐" (opens the
// restaurant's review page outside the application, only when it is https, then closes) and
// "Plus tard". A tap beside the card closes it too.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

namespace tavik::client_web {

class GoogleReviewPromptSheet : public QWidget {
    Q_OBJECT
  public:
    GoogleReviewPromptSheet(Scope scope, QString reviewUrl, QWidget* parent = nullptr);

  private:
    void onLeaveReview();

    Scope scope_;
    QString reviewUrl_;
};

QCoro::Task<> showGoogleReviewPromptSheet(QWidget* context, Scope scope, QString reviewUrl);

}  // namespace tavik::client_web
