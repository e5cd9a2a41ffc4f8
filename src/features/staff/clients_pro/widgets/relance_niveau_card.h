#pragma once

// The card of one reminder level on the settings page: its title and switch, the delay box
// ("Envoyer la relance" N "jours après ...") and "Modifier le contenu du mail".

#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include "shared/components/kit_button.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

namespace tavik {
class ToggleSwitch;
}

namespace tavik::clients_pro {

class RelanceNiveauCard : public QFrame {
    Q_OBJECT
  public:
    struct Config {
        NiveauRelance niveau = NiveauRelance::relanceAmiable;
        bool active = false;
        qint64 delaiJours = 0;
        std::function<void(bool)> onToggle;
        std::function<void()> onEditDelai;
        std::function<void()> onEditMail;
        bool canEdit = true;
    };

    explicit RelanceNiveauCard(Config config, QWidget* parent = nullptr);

    // Shows the server's values (the switch changes only when the settings do).
    void setValues(bool active, qint64 delaiJours);
    void setCanEdit(bool canEdit);

    ToggleSwitch* toggle() const { return toggle_; }
    QPushButton* delaiBox() const { return delai_; }
    QPushButton* mailButton() const { return mail_; }

  private:
    Config config_;
    ToggleSwitch* toggle_;
    KitButton* delai_;
    QPushButton* mail_;
};

}  // namespace tavik::clients_pro
