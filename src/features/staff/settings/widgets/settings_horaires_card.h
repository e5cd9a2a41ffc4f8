#pragma once

#include "features/staff/settings/utils/horaire_slot.h"
#include "platform/state/state.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::settings {

// The weekly opening-hours editor of the current establishment: for each day any number of
// slots, edited locally and saved as a whole week by its own button.
class SettingsHorairesCard : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsHorairesCard(Scope scope, QWidget* parent = nullptr);

  private:
    void refresh();
    void showPage(int page);
    void hydrate();
    void rebuildDay(int dayIndex);
    void addSlot(int dayIndex);
    void removeSlot(int dayIndex, int slotIndex);
    void pickTime(int dayIndex, int slotIndex, bool opening);
    void save();

    Scope scope_;
    QMap<QString, QList<HoraireSlot>> week_;
    bool saving_ = false;
    bool hydrated_ = false;
    std::optional<QString> restoId_;
    QWidget* stack_;
    QList<QWidget*> pages_;
    QList<QVBoxLayout*> dayBoxes_;
    KitButton* saveButton_;
};

}  // namespace tavik::settings
