#pragma once

// The access page's two views of who is attached where: the grid (members × establishments, a
// 260 px column of members then 170 px per establishment) on desktop widths, one card per member
// with a line per establishment elsewhere. Both paint their cells (a group of 60 members and 12
// establishments is 720 cells) and list what they show in their "shownTexts" property; a click on
// a cell or a line calls back with the member's and the establishment's positions.

#include "features/staff/groupe/models/groupe_membres.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tavik::groupe {

using CelluleAction = std::function<void(int membre, int etablissement)>;

// How a cell looks, from the member alone.
enum class EtatCellule { sansLien, lienActif, autreLien };
EtatCellule etatCellule(const GroupeMembre& membre, const QString& restoId);

class GroupeAccesGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList shownTexts READ shownTexts)
  public:
    static constexpr int kMembreColumn = 260;
    static constexpr int kEtablissementColumn = 170;
    static constexpr int kHeaderHeight = 44;
    static constexpr int kRowHeight = 60;

    GroupeAccesGrid(CelluleAction onCellule, QWidget* parent = nullptr);

    void setData(QList<GroupeMembre> membres, QList<GroupeEtablissementRef> etablissements);
    QStringList shownTexts() const { return shownTexts_; }
    // The cell of a member and an establishment, in this widget's coordinates.
    QRect cellRect(int membre, int etablissement) const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    CelluleAction onCellule_;
    QList<GroupeMembre> membres_;
    QList<GroupeEtablissementRef> etablissements_;
    QStringList shownTexts_;
};

class GroupeMembreCard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList shownTexts READ shownTexts)
  public:
    static constexpr int kIdentiteHeight = 56;
    static constexpr int kLineHeight = 48;

    GroupeMembreCard(int index, GroupeMembre membre, const QList<GroupeEtablissementRef>& etablissements,
                     CelluleAction onCellule, QWidget* parent = nullptr);

    QStringList shownTexts() const { return shownTexts_; }
    QRect lineRect(int etablissement) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int index_;
    GroupeMembre membre_;
    QList<GroupeEtablissementRef> etablissements_;
    CelluleAction onCellule_;
    QStringList shownTexts_;
};

}  // namespace tavik::groupe
