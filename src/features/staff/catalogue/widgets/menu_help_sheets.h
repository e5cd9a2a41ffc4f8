#pragma once

// The help dialogs of the menu page.

#include "shared/components/help_cards.h"

#include <QCoro/QCoroTask>

namespace tavik::catalogue {

// Sections, the menu's price, extra prices and visibility: opened beside "Composition".
class InfoMenuSectionsSheet : public GuideHelpCard {
    Q_OBJECT
  public:
    explicit InfoMenuSectionsSheet(QWidget* parent = nullptr);
};

// "Affiché" and "Ne pas afficher": opened from the visibility cell.
class InfoVisibiliteMenuSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoVisibiliteMenuSheet(QWidget* parent = nullptr);
};

QCoro::Task<> showInfoMenuSectionsHelp(QWidget* context);
QCoro::Task<> showInfoVisibiliteMenuHelp(QWidget* context);

}  // namespace tavik::catalogue
