#pragma once

// One row of the statements' tables (trial balance, ledger), painted rather
// than built of labels, so that a balance of a thousand accounts lays out and
// paints in one scroll without a widget per cell: the first column's lines (a
// bold key with an optional badge, a two-line label, notes), then the amount
// columns aligned to the end, each an amount over an optional word. Its height
// follows its width; the texts it shows are listed in the "shownTexts"
// property.

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace tavik::comptabilite {

class EtatTableRow : public QWidget {
    Q_OBJECT
  public:
    enum class Role { cle, libelle, note, entete };
    struct Ligne {
        QString texte;
        Role role = Role::libelle;
        QString badge;  // drawn after the text, bordered (a journal code)
    };
    struct Montant {
        QString texte;
        QString mot;  // under the amount, small and secondary ("débiteur")
        bool fort = false;
        bool entete = false;
    };
    struct Contenu {
        QList<Ligne> lignes;
        QList<Montant> montants;
        bool enTete = false;  // the heading row: 45 high, small spaced capitals
    };

    // Column weights: the first column 4, each amount column 2.
    static constexpr int kPoidsCompte = 4;
    static constexpr int kPoidsMontant = 2;

    explicit EtatTableRow(Contenu contenu, bool cliquable = false, QWidget* parent = nullptr);

    const Contenu& contenu() const { return contenu_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void activated();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Mise;
    // The lines cut to `width` and the height they take; remembered for the last
    // few widths asked (a layout pass asks at the row's width, at its hint's and
    // at its minimum's, several times each, and the paint asks once more).
    const Mise& layOut(int width) const;

    Contenu contenu_;
    bool cliquable_;
    mutable QList<std::shared_ptr<Mise>> mises_;
    // Per line of the first column, measured once for its font: its width on one
    // line and its badge's.
    struct Mesure {
        QFont font;
        qreal naturelle = 0;
        int badge = 0;
        bool mesuree = false;
    };
    mutable QList<Mesure> mesures_;
};

}  // namespace tavik::comptabilite

namespace tavik::comptabilite {

// The bordered box (radius 18) that holds a statement's rows, one above the
// other, with a thin divider between each two; a long table's rows may come in
// a `LazyColumn` spaced by 1.
class EtatTableBox : public QWidget {
    Q_OBJECT
  public:
    explicit EtatTableBox(QWidget* parent = nullptr);

    void add(QWidget* ligne);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::comptabilite
