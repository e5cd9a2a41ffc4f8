#pragma once

// The framed boxes of the purchase detail page: a full-width box in one of four tones (neutral,
// information, warning, error) with an icon beside an optional bold title and a wrapped body; and
// the small helpers its blocks share (a wrapped text in a style and colour, a section card with
// its title).

#include "shared/components/kit_icon.h"

#include <QWidget>

#include <functional>
#include <optional>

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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    EditeurTon ton_;
    QLabel* titre_ = nullptr;
    QLabel* corps_ = nullptr;
    QVBoxLayout* colonne_;
};

enum class EditeurStyleTexte { corps, petit, grasCorps, titre };

// A wrapped label in the given style; muted is the secondary text colour, `ton` colours it.
QLabel* texteEditeur(const QString& texte, EditeurStyleTexte style, QWidget* parent, bool attenue = false,
                     std::optional<EditeurTon> ton = std::nullopt);

// The surface every bookkeeping sheet paints behind its content: rounded, on the theme's surface,
// with a thin border.
void peindreSurfaceFeuille(QWidget* feuille);
// A rounded box of the given surface and border, painted over the whole widget.
void peindreCadreEditeur(QWidget* widget, const QColor& fond, const QColor& bord, qreal epaisseur,
                         qreal rayon);

// The footer of a bookkeeping sheet: "Annuler" closes its modal with nothing, the primary button
// runs `onPrimary`.
TavikSheetFooter* piedFeuilleEditeur(QWidget* feuille, const QString& libelle, KitIcon icone,
                                     std::function<void()> onPrimary);

// A section card of the detail page: its title, then what the caller adds to its column.
admin::AdminPanelCard* sectionEditeur(const QString& titre, QWidget* parent);

}  // namespace tavik::editeur
