#pragma once

// The small print under a button that commits the guest to the restaurant's terms: "En validant,
// vous acceptez les conditions de vente et de réservation de <restaurant>." and the link "Les
// consulter", which opens the terms over the page. Hidden while the restaurant or its name is
// unknown, while the terms load, when they fail to load and when none are published.

#include "platform/state/scope.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace tavik::client_web {

class ConditionsAcceptNotice : public QWidget {
    Q_OBJECT
  public:
    explicit ConditionsAcceptNotice(Scope scope, QWidget* parent = nullptr);

    void setRestaurant(const QString& restoId, const QString& restoNom);
    // The sentence as shown; empty while hidden.
    QString shownText() const;
    // Opens the terms sheet, as the link does.
    void openTerms();

  private:
    void refresh();

    Scope scope_;
    QString restoId_;
    QString restoNom_;
    QString listenedId_;
    QLabel* text_;
};

}  // namespace tavik::client_web
