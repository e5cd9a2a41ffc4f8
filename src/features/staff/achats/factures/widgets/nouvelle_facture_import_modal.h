#pragma once

// The first step of every purchase entry: the user picks the supplier's PDF or photo, which is
// uploaded as a stored document and handed back (FactureImportee). When the opener allows it and
// the file is a Factur-X invoice, the modal shows what the server read in it and offers to create
// the purchase from the file's data; a creation cut off by the network leaves only "see the list"
// or "close", since the purchase may exist. An uploaded file that is then abandoned stays stored.

#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/widgets/facture_importee.h"
#include "platform/state/scope.h"
#include "shared/components/kit_dialog_card.h"

#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace tavik {
class IconButton;
class TavikSheetFooter;
}  // namespace tavik
namespace tavik {
class ModalBusyGuard;
}  // namespace tavik

namespace tavik::achats {

class NouvelleFactureImportModal : public KitDialogCard {
    Q_OBJECT
  public:
    NouvelleFactureImportModal(Scope scope, AchatDocumentKind natureDemandee, bool recapFacturx,
                               QWidget* parent = nullptr);

    bool isSending() const { return sending_; }
    bool isCreating() const { return creating_; }
    bool isUncertain() const { return incertain_; }
    std::optional<QString> errorText() const { return error_; }
    TavikSheetFooter* footer() const { return footer_; }
    QLabel* title() const { return title_; }

    // The footer's actions, as its buttons run them.
    void chooseAndSend();
    void createFromFacturx();

  private:
    NouvelleFactureImportModal(Scope scope, AchatDocumentKind natureDemandee, bool recapFacturx,
                               QWidget* body, QWidget* footerPlace, QWidget* parent);
    void render();
    void showFooter();
    void finish(const FactureImportee& importee);
    // The current restaurant; none (with its error shown) when there is none.
    std::optional<QString> restoId();

    Scope scope_;
    AchatDocumentKind natureDemandee_;
    bool recapFacturx_;
    bool picking_ = false;
    bool sending_ = false;
    bool creating_ = false;
    bool incertain_ = false;
    std::optional<QString> error_;
    std::optional<FactureImportee> importee_;

    QLabel* title_;
    IconButton* close_;
    QWidget* avantEnvoi_;
    QWidget* dropZone_;
    QWidget* recapPlace_;
    QVBoxLayout* recapLayout_;
    QWidget* erreur_;
    QLabel* erreurText_;
    QWidget* footerPlace_;
    TavikSheetFooter* footer_ = nullptr;
    ModalBusyGuard* guard_;
};

}  // namespace tavik::achats
