#pragma once

// The restaurant's terms as the guest reads them, on the terms page and in the sheet opened from
// the acceptance notice: who the guest buys from, the line on prices and allergens, then the
// active version rendered block by block with its footer and, when there is one, the button of
// its printable version.

#include "core/conditions/conditions_version.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace tavik::client_web {

// One published version: its blocks, the version footer, the contract sentence and the printable
// version's button (only with an address).
class ConditionsDocumentView : public QWidget {
    Q_OBJECT
  public:
    ConditionsDocumentView(Scope scope, const ConditionsVersion& version, const QString& sellerName,
                           QWidget* parent = nullptr);
};

// The terms' rules (the muted box of the line on prices), for the sheet of the page or of the
// bottom sheet that shows them.
QString conditionsContentRules(const QWidget* context);

class ConditionsContent : public QWidget {
    Q_OBJECT
  public:
    ConditionsContent(Scope scope, QString restoId, QWidget* parent = nullptr);

    // "loading", "error", "notPublished" or "document".
    QString shownState() const { return state_; }

  private:
    void showSeller();
    void showTerms();

    Scope scope_;
    QString restoId_;
    QString state_;
    QWidget* seller_;
    QVBoxLayout* terms_;
    QWidget* termsBody_ = nullptr;
};

// Opens the terms of the restaurant over the page; ends when the sheet is closed.
QCoro::Task<> showConditionsSheet(QWidget* context, Scope scope, QString restoId);

}  // namespace tavik::client_web
