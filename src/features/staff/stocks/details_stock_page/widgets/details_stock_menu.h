#pragma once

// The article page's actions menu: a clear layer over the whole window, and at the page's top end
// a card with "Modifier" (enabled once the article is loaded) and "Supprimer" with its warning. A
// tap anywhere else closes it; an entry closes it, then runs its action.

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QPushButton;

namespace tavik::stocks {

class DetailsStockMenu : public QWidget {
    Q_OBJECT
  public:
    // Over the window of `page`, the card under its top end.
    DetailsStockMenu(QWidget* page, bool loaded, std::function<void()> onModifier,
                     std::function<void()> onSupprimer);
    QPushButton* modifierButton() const { return modifier_; }
    QAbstractButton* supprimerButton() const { return supprimer_; }
    void setLoaded(bool loaded);
    void close();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void place();

    QPointer<QWidget> page_;
    QWidget* card_;
    QPushButton* modifier_;
    QAbstractButton* supprimer_;
};

}  // namespace tavik::stocks
