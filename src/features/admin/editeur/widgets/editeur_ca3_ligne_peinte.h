#pragma once

// One line of the CA3 return's table, painted rather than built of labels: its number over its
// code, its label, its base and its amount, and the count of the pieces that feed it with a
// chevron. A return of forty lines built each of them of nine widgets, every one polished against
// the application's sheet, shown and measured on every first frame of the page. The row places
// its texts with the layouts its labels stood in, measuring each as a wrapped label measures it,
// so that it shows the same pixels at every width; a tap on a line that pieces feed opens them.
// The texts it shows are listed in its "shownTexts" property.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace tavik::editeur {

// The width of the table's column of the pieces' count, shown or not.
inline constexpr int kLargeurColonnePiecesCa3 = 120;

class EditeurCa3LignePeinte : public QWidget {
    Q_OBJECT
  public:
    struct Textes {
        QString numero;
        QString code;
        QString libelle;
        QString base;
        QString montant;
    };

    // Whether the line paints here as its labels show it: plain texts that the kit measures as a
    // label does (no markup, mnemonic or tab) and a count of pieces whose chip stands within its
    // column (in the theme of `contexte`); a line of another kind is built of labels.
    static bool peutPeindre(const Textes& textes, qsizetype nombrePieces, const QWidget* contexte);

    // Without `ouvrir`, the line takes no tap (no piece feeds it). `traitAuDessus`: the line paints
    // the table's 1 px divider above itself, where a divider of its own stood between two lines.
    EditeurCa3LignePeinte(const Textes& textes, qsizetype nombrePieces, std::function<void()> ouvrir,
                          bool traitAuDessus, QWidget* parent = nullptr);
    ~EditeurCa3LignePeinte() override;

    // The line's amounts of another return, shown in place.
    void showMontants(const QString& base, const QString& montant);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    class Cellule;
    class Tracabilite;

    void publierTextes();

    std::function<void()> ouvrir_;
    bool traitAuDessus_;
    QHBoxLayout* rangee_;
    Cellule* numero_;
    Cellule* code_;
    Cellule* libelle_;
    Cellule* base_;
    Cellule* montant_;
    Tracabilite* trace_;
};

}  // namespace tavik::editeur
