#include "features/staff/pos/state/cfd_cart_publication.h"

#include "features/staff/cfd/state/cfd_publisher.h"
#include "features/staff/pos/state/pos_cart_notifier.h"

namespace tavik::pos {

void publishCartState(cfd::CfdPublisher& publisher, const PosCartEngineState& cart,
                      const std::optional<QString>& tableLabel) {
    // Emptiness is the draft's; the lines shown come from the preview.
    if (cart.orderDraft.items.isEmpty()) {
        publisher.publishIdle();
        return;
    }
    publisher.publishCart(cart.orderPreview, tableLabel);
}

}  // namespace tavik::pos
