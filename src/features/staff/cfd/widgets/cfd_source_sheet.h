#pragma once

#include "core/models/device_model.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QList>
#include <QString>

#include <utility>

class QScrollArea;
class QVBoxLayout;

namespace tavik::cfd {

struct CfdMirrorState;

// The tills a display may mirror: the restaurant's devices (a blank name shows the code) with the
// tills seen in snapshots over them (a till keeps its snapshots' label), sorted by label without
// regard to case.
QList<std::pair<QString, QString>> cfdSourceChoices(const QList<DeviceModel>& devices,
                                                    const QList<std::pair<QString, QString>>& seen);

// "Caisse affichée": the choice of till, live with the mirror and the device list, and the two staff
// actions: leave the display, and sign this device out after a confirmation. Opened by the display
// page with showTavikModal.
class CfdSourceSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 420;
    static constexpr int kMaxHeight = 560;

    explicit CfdSourceSheet(Scope scope, QWidget* parent = nullptr);

  private:
    void rebuild();
    void select(const QString& filter);
    void quitCfd();
    void confirmLogoutDevice();

    Scope scope_;
    QScrollArea* list_;
    QVBoxLayout* choices_;
};

}  // namespace tavik::cfd
