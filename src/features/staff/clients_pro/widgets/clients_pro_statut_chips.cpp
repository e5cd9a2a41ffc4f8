/*
 * Keeps the segmented control and the status part of the filter in step, both ways. A tap goes to
 * the filter's notifier; a change of the filter, from here or elsewhere, comes back through the
 * listener, which moves the control only when the status differs from shown_.
 */
#include "features/staff/clients_pro/widgets/clients_pro_statut_chips.h"

#include "shared/components/segmented_control.h"

#include <QHBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

ClientsProStatutChips::ClientsProStatutChips(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"clientsProStatutChips"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    shown_ = scope_.read(clientsProFilterProvider).statutFilter;
    // In the order of ClientsProStatutFilter.
    control_ = new SegmentedControl({{u"Tous"_s}, {u"Activé"_s}, {u"Désactivé"_s}, {u"Bloqué"_s}},
                                    int(shown_), true, this);
    row->addWidget(control_);
    row->addStretch();
    control_->onChosen([this](int index) {
        // The index is cast straight to the enum, so a label added or moved above needs the same
        // change in ClientsProStatutFilter.
        scope_.notifier(clientsProFilterProvider).setStatut(static_cast<ClientsProStatutFilter>(index));
    });
    scope_.listen(clientsProFilterProvider, this, [this](const ClientsProFilterState& state) {
        if (state.statutFilter != shown_) {
            shown_ = state.statutFilter;
            control_->setSelected(int(shown_));
        }
    });
}

}  // namespace tavik::clients_pro
