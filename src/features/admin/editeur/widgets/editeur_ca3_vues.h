#pragma once

// Read-only views of a computed CA3 return: its lines (a table from the desktop width, cards
// below, each line opening the pieces that feed it), the panel of the warnings the server
// attached to it, and the warning row of the corrections banner, which adds its actions. They
// sort, total and call nothing: every tap goes back to the page.

#include "features/admin/editeur/models/editeur_ca3.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

namespace tavik::editeur {

class EditeurBoiteTeintee;
class EditeurCa3LignePeinte;

// "Pièce " and the identifier, cut to its first 8 characters and "…" when longer.
QString shortPieceLabel(const QString& identifiant);

class EditeurCa3Tableau : public QWidget {
    Q_OBJECT
  public:
    EditeurCa3Tableau(QList<EditeurLigneCa3> lignes, std::function<void(const EditeurLigneCa3&)> openLigne,
                      QWidget* parent = nullptr);
    bool enTableau() const { return enTableau_; }
    // Shows other lines: lines of the same form (number, code, label, feeding pieces) in the same
    // order keep their rows and take their new amounts in place; any other change builds the rows
    // again.
    void showLignes(QList<EditeurLigneCa3> lignes);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The texts of a row that follow its line's amounts: a painted row's, or its labels.
    struct Montants {
        EditeurCa3LignePeinte* peinte = nullptr;
        QLabel* base = nullptr;
        QLabel* montant = nullptr;
    };

    void build();
    QString baseText(const EditeurLigneCa3& ligne) const;
    QString montantText(const EditeurLigneCa3& ligne) const;

    QList<EditeurLigneCa3> lignes_;
    std::function<void(const EditeurLigneCa3&)> openLigne_;
    QVBoxLayout* colonne_;
    QWidget* contenu_ = nullptr;
    QList<Montants> montants_;
    bool enTableau_ = false;
};

// The count of a line's pieces and a chevron; nothing when no piece feeds it.
QWidget* buildTraceabilityAffordance(const EditeurLigneCa3& ligne, QWidget* parent);

class EditeurCa3Avertissements : public QWidget {
    Q_OBJECT
  public:
    EditeurCa3Avertissements(const EditeurCa3& ca3, std::function<void(const QString&)> openPiece,
                             QWidget* parent = nullptr);
    // Shows another return's warnings in place: the rows stay, by position, and take the new
    // warnings' colours, texts and pieces; only the difference of counts builds or deletes rows.
    // A piece's button opens the piece its row shows when it is pressed.
    void showAvertissements(const EditeurCa3& ca3);

  private:
    // The parts of a warning's row that follow the warning shown.
    struct Ligne {
        EditeurBoiteTeintee* boite = nullptr;
        QLabel* icone = nullptr;
        QLabel* message = nullptr;
        QLabel* reference = nullptr;
        QWidget* pieces = nullptr;
        QLayout* flux = nullptr;
        bool piecesEnBoutons = false;
        QList<QWidget*> elementsPieces;
    };

    void buildCard();
    Ligne newLigne();
    void showLigne(qsizetype rang);

    std::function<void(const QString&)> openPiece_;
    QList<EditeurAvertissementCa3> avertissements_;
    bool estBloquante_ = false;
    bool construit_ = false;
    QWidget* carte_ = nullptr;
    QHBoxLayout* tete_ = nullptr;
    QLabel* iconeTete_ = nullptr;
    QLabel* titre_ = nullptr;
    QWidget* compte_ = nullptr;
    QWidget* bloquante_ = nullptr;
    QList<Ligne> lignes_;
};

// The corrections banner's row of one warning: the code's title, the message, the reference,
// then "Rouvrir et recalculer la période" when given and one button per openable piece.
QWidget* ligneAvertissementBandeau(const EditeurAvertissementCa3& avertissement,
                                   std::function<void(const QString&)> openPiece,
                                   std::function<void()> rouvrir, QWidget* parent);

}  // namespace tavik::editeur
