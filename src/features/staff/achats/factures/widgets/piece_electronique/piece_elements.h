#pragma once

// The small display pieces of a purchase's electronic piece: a toned banner, a label-value row, a
// sub-title with its note, and a tinted pill.

#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;
class QPainter;

namespace tavik::achats {

// A rounded box with a thin border, filled with a colour when one is given: the cards and frames
// of the piece's screens.
class PieceCadre : public QWidget {
    Q_OBJECT
  public:
    explicit PieceCadre(QWidget* parent = nullptr, int rayon = 12, std::optional<QColor> fond = std::nullopt);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int rayon_;
    std::optional<QColor> fond_;
};

// A full-width notice of the piece's screens: the icon, the text taking the width, and an optional
// control at the right (the notice takes it).
KitNotice* newPieceBandeau(KitIcon icon, const QString& texte, KitNotice::Kind kind,
                           QWidget* parent = nullptr, QWidget* controle = nullptr);

// A label in a column 132 wide, then the value, or the fallback in the secondary colour when the
// value is missing or blank.
class PieceChamp : public QWidget {
    Q_OBJECT
  public:
    PieceChamp(const QString& libelle, const std::optional<QString>& valeur, const QString& repli,
               QWidget* parent = nullptr);

    QString valeurAffichee() const;

  private:
    QString valeurBrute_;
    QLabel* valeur_;
};

// A title in the sub-title style, then its note, small and secondary, aligned at the bottom.
class PieceSousTitre : public QWidget {
    Q_OBJECT
  public:
    PieceSousTitre(const QString& titre, const std::optional<QString>& note, QWidget* parent = nullptr);
};

// The pill's look, for the rows that paint their pills themselves: its size in `font`, and its
// tinted background, icon and label painted in `box`.
QSize taillePastille(const QFont& font, const QString& libelle, bool avecIcone);
void paintBadge(QPainter& painter, const QRect& box, const QFont& font, const QString& libelle,
                const QColor& couleur, std::optional<KitIcon> icone = std::nullopt);

// A pill tinted with its colour at 12 %, the icon and a small bold label in that colour.
class PiecePastille : public QWidget {
    Q_OBJECT
  public:
    PiecePastille(const QString& libelle, const QColor& couleur, QWidget* parent = nullptr,
                  std::optional<KitIcon> icone = std::nullopt);

    QString libelle() const { return libelle_; }
    QColor couleur() const { return couleur_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString libelle_;
    QColor couleur_;
    std::optional<KitIcon> icone_;
};

}  // namespace tavik::achats
