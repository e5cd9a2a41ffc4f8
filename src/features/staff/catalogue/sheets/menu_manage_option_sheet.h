#pragma once

// The small dialog of the catalogue page's add button: create a product or a menu, or manage the
// categories. Each choice opens its page or sheet and closes this dialog once that one is closed.

#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

namespace tavik::catalogue {

class MenuManageOptionSheet : public KitCard {
    Q_OBJECT

  public:
    explicit MenuManageOptionSheet(Scope scope, QWidget* parent = nullptr);

  private:
    void openChild(std::function<std::unique_ptr<QWidget>()> makePage);

    Scope scope_;
};

}  // namespace tavik::catalogue
