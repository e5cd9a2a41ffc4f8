#pragma once

// The frame of the supplier detail page's list cards: title and subtitle, the "Tout voir" link to
// the full list, then the body (tiles, an empty state, an error or a skeleton), which each card
// swaps as its list loads.

#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::achats {

class FournisseurSubCard : public QWidget {
    Q_OBJECT
  public:
    FournisseurSubCard(QWidget* title, const QString& subtitle, std::function<void()> onToutVoir,
                       QWidget* parent = nullptr);
    // Replaces the body; the card owns it.
    void setBody(QWidget* body);
    // Under the body, 24 in from the edges (the articles card's association button).
    void setFooter(QWidget* footer);
    QWidget* body() const { return body_; }

    // Opens `route` above the current page.
    static void pushRoute(const Scope& scope, const QString& route);
    // A rounded tile (radius 16, 12 inside) opening an item: `content` then a forward arrow.
    static QWidget* tile(QWidget* content, std::function<void()> onTap, QWidget* parent);
    // The card's error: icon, message and "Réessayer".
    static QWidget* errorState(const QString& message, std::function<void()> retry, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* column_;
    QVBoxLayout* bodyHost_;
    QWidget* body_ = nullptr;
};

// The error message of a card: "Erreur réseau" for a network failure, `notFound` for a 404, the
// message of another server failure, else "Une erreur est survenue.".
QString fournisseurCardErrorMessage(const std::exception_ptr& error, const QString& notFound);

}  // namespace tavik::achats
