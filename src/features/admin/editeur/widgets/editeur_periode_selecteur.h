#pragma once

// The card of the VAT period on screen, and the list it opens to choose another one. Periods come
// from the tax file as they were entered: the list keeps the server's order.

#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::admin {
class AdminStatusChip;
}

namespace tavik::editeur {

// "Mensuelle" or "Trimestrielle".
QString libellePeriodicite(EditeurFrequenceTva frequence);
// "Période partielle" in the warning colour, with its explanation as the tooltip.
admin::AdminStatusChip* badgePartielle(QWidget* parent);

class EditeurPeriodeSelecteur : public QWidget {
    Q_OBJECT
  public:
    EditeurPeriodeSelecteur(QList<EditeurPeriodeTva> periodes, std::optional<EditeurPeriodeTva> selection,
                            std::function<void(const EditeurPeriodeTva&)> choisir, QWidget* parent = nullptr);

    void ouvrir();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QList<EditeurPeriodeTva> periodes_;
    std::optional<EditeurPeriodeTva> selection_;
    std::function<void(const EditeurPeriodeTva&)> choisir_;
};

class EditeurPeriodeLigne : public EditeurBlocSelectionnable {
    Q_OBJECT
  public:
    EditeurPeriodeLigne(const EditeurPeriodeTva& periode, bool selectionnee, std::function<void()> onTap,
                        QWidget* parent = nullptr);
};

class EditeurPeriodePickerSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTailleMax = 620;

    EditeurPeriodePickerSheet(const QList<EditeurPeriodeTva>& periodes,
                              const std::optional<QString>& selectionId, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::editeur
