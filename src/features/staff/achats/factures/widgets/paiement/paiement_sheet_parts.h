#pragma once

// The parts the payment sheets share: their card with a header (title, subtitle, close button) and
// a scrolling body, a labelled field with its error line, a multi-line notes field with a limit,
// and a tinted note.

#include "shared/components/kit_text_field.h"
#include "shared/components/wrap_label.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace tavik::achats {

class PaiementSheetCard : public QWidget {
    Q_OBJECT
  public:
    PaiementSheetCard(const QString& objectName, int largeur, QWidget* parent = nullptr);

    void setTitres(const QString& titre, const QString& sousTitre);
    QVBoxLayout* body() const { return body_; }
    // Under the scrolling body, outside it (the footer).
    QVBoxLayout* pied() const { return pied_; }
    QToolButton* fermer() const { return fermer_; }
    QLabel* sousTitre() const { return sousTitre_; }
    // As wide as the sheet's width on a wide window, whatever its panel holds.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* titre_;
    QLabel* sousTitre_;
    QToolButton* fermer_;
    QVBoxLayout* body_;
    QVBoxLayout* pied_;
    int largeur_;
};

// A one-line field of the payment sheets: the kit's field in the application's plain look, its label
// small above it, its error under it once one is set.
KitTextField* newChampTexte(const QString& label, const QString& indication, int longueurMax,
                            const QString& objectName, QWidget* parent = nullptr);

// A read-only field showing a day, with a calendar at its end; a click asks for another day.
class ChampDate : public KitTextField {
    Q_OBJECT
  public:
    ChampDate(const QString& label, const QString& objectName, QWidget* parent = nullptr);

  Q_SIGNALS:
    void demande();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A notes field: the kit's multi-line field in the application's plain look, its caption small, showing
// `lignes` lines, keeping at most `longueurMax` characters without a counter.
KitTextField* newChampNotes(const QString& label, const QString& indication, int longueurMax, int lignes,
                            const QString& objectName, QWidget* parent = nullptr);

// A wrapped text on a rounded background of its tone at 12 %.
class NoteTeintee : public WrapLabel {
    Q_OBJECT
  public:
    NoteTeintee(const QString& texte, const QColor& ton, const QColor& couleurTexte,
                QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor ton_;
};

// The amount typed in `champ` when it is a number above zero; otherwise the field says why.
std::optional<double> montantPositifSaisi(KitTextField* champ);
// False, with the error shown over `sheet`, when no restaurant is chosen.
bool restoConnu(const QString& restoId, QWidget* sheet);

// A trimmed text, none when empty.
std::optional<QString> texteOuRien(const QString& text);
// A new version-4 UUID without braces.
QString nouvelleCleIdempotence();

}  // namespace tavik::achats
