#pragma once

// The legal basis invoked by a correction: a drop-down "Base juridique (facultatif)" of the
// references the server serves, sorted by their label, "Aucune" first; when the server serves
// none, a warning note that the basis will stay empty stands in its place. No reference is ever
// written into the application.

#include "features/admin/editeur/models/editeur_qualification.h"
#include "shared/components/kit_icon.h"

#include <QWidget>

#include <optional>

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::editeur {

class EditeurEncadre;
class EditeurSelecteur;

class EditeurSelecteurBaseJuridique : public QWidget {
    Q_OBJECT
  public:
    struct Textes {
        QString aide;
        // Shown instead of the drop-down.
        QString indisponible;
        KitIcon icone = KitIcon::warningTriangle;
    };

    EditeurSelecteurBaseJuridique(const std::optional<EditeurReferentielQualification>& referentiel,
                                  Textes textes, QWidget* parent = nullptr);

    // The references in the order offered (plain order of their labels).
    static QList<EditeurReferenceLegale> referencesTriees(
        const std::optional<EditeurReferentielQualification>& referentiel);

    // The chosen key; none for "Aucune" and when no reference is served.
    std::optional<QString> cle() const { return cle_; }
    // Null when no reference is served.
    KitDropDown* liste() const;
    EditeurEncadre* note() const { return note_; }

  Q_SIGNALS:
    void choisie();

  private:
    std::optional<QString> cle_;
    EditeurSelecteur* selecteur_ = nullptr;
    EditeurEncadre* note_ = nullptr;
};

}  // namespace tavik::editeur
