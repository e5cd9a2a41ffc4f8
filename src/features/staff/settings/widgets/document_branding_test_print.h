#pragma once

// The test receipt of the personalisation page: "Imprimer un ticket test" on a shared counter
// terminal with a printer, and what to do elsewhere. The ticket carries the settings being edited,
// saved or not, and counts in no sales.

#include "features/staff/settings/utils/test_ticket_payload.h"
#include "platform/state/state.h"

#include <QWidget>

class QPushButton;

namespace tavik {
class Spinner;
class WrapLabel;
}  // namespace tavik

namespace tavik::settings {

class DocumentBrandingTestPrint : public QWidget {
    Q_OBJECT
  public:
    explicit DocumentBrandingTestPrint(Scope scope, QWidget* parent = nullptr);

    void setContenu(TicketTestContenu contenu) { contenu_ = std::move(contenu); }
    EtatImpressionTest etat() const;
    bool isPrinting() const { return printing_; }
    QPushButton* button() const { return button_; }

  private:
    void refresh();
    void imprimer();
    void ouvrirEmployesTerminaux();

    Scope scope_;
    TicketTestContenu contenu_;
    bool printing_ = false;
    QPushButton* button_;
    Spinner* spinner_;
    WrapLabel* explication_;
    QPushButton* terminaux_;
};

}  // namespace tavik::settings
