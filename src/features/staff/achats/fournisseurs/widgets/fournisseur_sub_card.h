#pragma once

// The frame of the supplier detail page's list cards: title and subtitle, the "Tout voir" link to
// the full list, then the body (tiles, an empty state, an error or a skeleton), which each card
// swaps as its list loads.

#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/skeleton_view.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik {
struct AppColors;
}

namespace tavik::achats {

// The error message of a card: "Erreur réseau" for a network failure, `notFound` for a 404, the
// message of another server failure, else "Une erreur est survenue.".
QString fournisseurCardErrorMessage(const std::exception_ptr& error, const QString& notFound);

class FournisseurSubCard : public QWidget {
    Q_OBJECT
  public:
    FournisseurSubCard(Scope scope, QWidget* title, const QString& subtitle, const QString& toutVoirRoute,
                       QWidget* parent = nullptr);
    // Replaces the body; the card owns it.
    void setBody(QWidget* body);
    // Under the body, 24 in from the edges (the articles card's association button).
    void setFooter(QWidget* footer);
    QWidget* body() const { return body_; }

    // The body for the card's list: a skeleton over `placeholders` on the first load, the previous
    // body kept while it reloads, the error block, `empty()` for no item, else the tiles.
    template <class T>
    void showList(const AsyncValue<QList<T>>& value, const QList<T>& placeholders, const QString& notFound,
                  const std::function<void()>& retry, const std::function<QWidget*()>& empty,
                  const std::function<QWidget*(const QList<T>&, bool placeholders)>& build) {
        if (value.isLoading() && !value.hasValue() && !value.hasError()) {
            setBody(new SkeletonView(build(placeholders, true)));
        } else if (value.isRefreshing()) {
            return;
        } else if (value.hasError()) {
            setBody(errorState(fournisseurCardErrorMessage(value.error(), notFound), retry, this));
        } else if (value.value().isEmpty()) {
            setBody(empty());
        } else {
            setBody(build(value.value(), false));
        }
    }

    // Opens `route` above the current page.
    static void pushRoute(const Scope& scope, const QString& route);
    // A rounded tile (radius 16, 12 inside): `content` then a forward arrow; a tap opens `route`
    // (none: the tile is a placeholder and does nothing).
    QWidget* tile(QWidget* content, const std::optional<QString>& route, QWidget* parent) const;
    // The 38 by 38 rounded box at the left of a tile, with its icon.
    static QWidget* iconBox(KitIcon icon, const QColor& color, const QColor& background, QWidget* parent);
    // The card's error: icon, message and "Réessayer".
    static QWidget* errorState(const QString& message, std::function<void()> retry, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  protected:
    Scope scope_;

  private:
    QVBoxLayout* column_;
    QVBoxLayout* bodyHost_;
    QWidget* body_ = nullptr;
};

}  // namespace tavik::achats
