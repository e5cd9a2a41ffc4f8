#pragma once

// The framed boxes of the purchase detail page: a full-width box in one of four tones (neutral,
// information, warning, error) with an icon beside an optional bold title and a wrapped body; and
// the small helpers its blocks share (a wrapped text in a style and colour, a section card with
// its title).

#include "shared/components/kit_icon.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace tavik::admin {
class AdminPanelCard;
}

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::editeur {

enum class EditeurTon { neutre, info, avertissement, erreur };

class EditeurEncadre : public QWidget {
    Q_OBJECT
  public:
    EditeurEncadre(EditeurTon ton, std::optional<KitIcon> icone, const QString& titre, const QString& corps,
                   QWidget* parent = nullptr);

    EditeurTon ton() const { return ton_; }
    QLabel* titre() const { return titre_; }
    QLabel* corps() const { return corps_; }
    // Where further content (rows, buttons) goes, under the body.
    QVBoxLayout* colonne() const { return colonne_; }
    // Puts `fin` (a chip) at the end of the title's row, the title taking what is left.
    void addTitleEnd(QWidget* fin);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    EditeurTon ton_;
    QLabel* titre_ = nullptr;
    QLabel* corps_ = nullptr;
    QVBoxLayout* colonne_;
};

// The notice that renders one server message (a CA3 warning, a late piece, a row of the
// corrections banner): a full-width rounded box tinted with its colour at 8 %, bordered with it
// at 28 %. The caller fills its column.
class EditeurBoiteTeintee : public QWidget {
    Q_OBJECT
  public:
    EditeurBoiteTeintee(const QColor& couleur, QWidget* parent = nullptr, int opaciteFond = 8,
                        int opaciteBord = 28);
    QVBoxLayout* colonne() const { return colonne_; }
    const QColor& couleur() const { return couleur_; }
    // A notice that follows another message in place takes its colour.
    void setCouleur(const QColor& couleur);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor couleur_;
    int opaciteFond_;
    int opaciteBord_;
    QVBoxLayout* colonne_;
};

// A check box placed before its text, the text wrapping (a tap on it ticks the box too); the
// row goes in `colonne`.
QCheckBox* caseEditeur(const QString& texte, const QString& nom, QWidget* parent, QVBoxLayout* colonne);

// The scrolling column of a sheet that paints its own surface behind it (peindreSurfaceFeuille):
// `corps` receives the scrolled content, whose column is returned (margins 20, spacing 12); the
// body and the scroll area let the surface through, only the vertical direction scrolls, and the
// sheet is as tall as its content at its width.
QVBoxLayout* colonneFeuilleDefilante(QWidget* feuille, QWidget*& corps);

// A rounded block that is chosen by a tap, tinted with the primary colour while selected (a
// period of the picker, a choice of the deadline sheet).
class EditeurBlocSelectionnable : public QWidget {
    Q_OBJECT
  public:
    EditeurBlocSelectionnable(std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelectionne(bool selectionne);
    bool selectionne() const { return selectionne_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool selectionne_ = false;
    std::function<void()> onTap_;
};

// Shows or hides `widget` only when it is not so already: a widget never shown nor hidden shows
// with its parent, and setVisible(true) on it would polish it at once, before its parent.
void setVisibleIfChanged(QWidget* widget, bool montre);

// An icon of the kit as a label, in a colour.
QLabel* iconeEditeur(KitIcon icone, int taille, const QColor& couleur, QWidget* parent);

enum class EditeurStyleTexte { corps, petit, grasCorps, titre };

// A wrapped label in the given style; muted is the secondary text colour, `ton` colours it.
QLabel* texteEditeur(const QString& texte, EditeurStyleTexte style, QWidget* parent, bool attenue = false,
                     std::optional<EditeurTon> ton = std::nullopt);
// The same among chips: on one line wherever the line has room for it, wrapped only on a line
// narrower than the text (a wrapped label prefers a squarer shape, which broke a short figure in
// two beside its chips).
QLabel* texteEditeurSurUneLigne(const QString& texte, EditeurStyleTexte style, QWidget* parent,
                                bool attenue = false);

// The surface every bookkeeping sheet paints behind its content: rounded, on the theme's surface,
// with a thin border.
void paintSheetSurface(QWidget* feuille);
// A rounded box of the given surface and border, painted over the whole widget.
void paintEditeurFrame(QWidget* widget, const QColor& fond, const QColor& bord, qreal epaisseur, qreal rayon);

// The footer of a bookkeeping sheet: "Annuler" closes its modal with nothing, the primary button
// runs `onPrimary`.
TavikSheetFooter* piedFeuilleEditeur(QWidget* feuille, const QString& libelle, KitIcon icone,
                                     std::function<void()> onPrimary,
                                     const QString& annuler = QStringLiteral("Annuler"));

// A section card of the detail page: its title, then what the caller adds to its column.
admin::AdminPanelCard* sectionEditeur(const QString& titre, QWidget* parent);

}  // namespace tavik::editeur
