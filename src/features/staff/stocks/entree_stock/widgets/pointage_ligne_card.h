#pragma once

// One line of a goods-receipt check: the article, what remains to receive, the received and unit
// price tiles, the actions (link an article on an e-invoice check, note, conforming) and the gap
// banner. Built hundreds of times, it paints itself and takes taps by zone; a new line repaints
// this card only. It keeps no state: each edit is a dialog, then a call on the check's notifier.

#include "features/staff/stocks/entree_stock/models/ligne_pointage.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_args.h"
#include "platform/state/scope.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>

namespace tavik::stocks {

class PointageLigneCard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList shownTexts READ shownTexts)

  public:
    enum class Zone { recu, prix, relier, note, conforme };

    PointageLigneCard(Scope scope, EntreeStockArgs args, int index, LignePointage ligne,
                      std::optional<QString> fournisseurId, QWidget* parent = nullptr);

    // Shows another line (or the same line at another index); repaints only when something changed.
    void setLigne(int index, const LignePointage& ligne, const std::optional<QString>& fournisseurId);
    const LignePointage& ligne() const { return ligne_; }

    // Where a zone sits, for a tap; an empty rectangle when the card does not show it.
    QRect zoneRect(Zone zone) const;
    QStringList shownTexts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Box {
        enum Kind { article, reste, recu, prix, relier, note, conforme } kind;
        QRect rect;
    };
    struct Placement {
        QList<Box> boxes;
        QRect banner;  // empty without a gap
        int height = 0;
    };
    Placement place(int width) const;
    void tap(Zone zone);
    void editQuantite();
    void editPrix();
    void editNote();
    void changerArticle();
    QString titre() const;
    std::optional<QString> banniere() const;

    Scope scope_;
    EntreeStockArgs args_;
    int index_;
    LignePointage ligne_;
    std::optional<QString> fournisseurId_;
    Placement placement_;
    int placedWidth_ = -1;
};

}  // namespace tavik::stocks
