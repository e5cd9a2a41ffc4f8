#pragma once

// The product page's "Postes de préparation": the names of the product's stations ("Aucun" when
// none is known), and the stations picker on a tap. Whatever the picker answers, the choice comes
// back without the stations that no longer exist.

#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "platform/state/state.h"
#include "theme/app_colors.h"

#include <QFrame>

#include <functional>

namespace tavik {
class ElidedLabel;
}

namespace tavik::etablissement {

// The cell's rules, for the one sheet of the page that holds it.
QString prepStationsProductCellRules(const AppColors& c);

class PrepStationsProductCell : public QFrame {
    Q_OBJECT
  public:
    // `help` goes after the title; `onChosen` gets the new choice.
    PrepStationsProductCell(Scope scope, QWidget* help, std::function<void(QStringList)> onChosen,
                            QWidget* parent = nullptr);

    void setSelection(const QStringList& ids);
    QString shownText() const;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void render();
    void pick();

    Scope scope_;
    std::function<void(QStringList)> onChosen_;
    QStringList ids_;
    QList<PrepStation> stations_;
    ElidedLabel* names_;
};

}  // namespace tavik::etablissement
