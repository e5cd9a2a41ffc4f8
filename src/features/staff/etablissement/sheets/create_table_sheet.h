#pragma once

#include "platform/state/state.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::etablissement {

// The sheet that registers a new table or counter of the current establishment. It closes with
// the new location's id (a QString), or without a value when dismissed or when the server gave
// no id.
class CreateTableSheet : public QWidget {
    Q_OBJECT
  public:
    explicit CreateTableSheet(Scope scope, QWidget* parent = nullptr);

  private:
    void render();
    void create();

    Scope scope_;
    QPushButton* tableToggle_;
    QPushButton* comptoirToggle_;
    QLineEdit* numero_;
    QLineEdit* etage_;
    QLineEdit* places_;
    QCheckBox* paiementFin_;
    QCheckBox* paiementDebut_;
    QCheckBox* serviceTable_;
    QCheckBox* selfService_;
    QCheckBox* happyHour_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::etablissement
