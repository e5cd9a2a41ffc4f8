#pragma once

// Every stored fact about one vault document, its SHA-256 fingerprint among them (copied raw to
// the clipboard), and the download when the user may download.

#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tavik::comptabilite {

class LegacyDocumentProprietesSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 560;
    static constexpr int kColonneEtiquette = 190;

    // `telecharger` runs after the sheet has closed; it is offered only with `peutTelecharger`.
    LegacyDocumentProprietesSheet(Scope scope, LegacyDocument document, bool peutTelecharger,
                                  std::function<void()> download, QWidget* parent = nullptr);

  private:
    void copyEmpreinte();

    Scope scope_;
    LegacyDocument document_;
};

// Centred, closed by a click outside.
QCoro::Task<> showLegacyDocumentProprietesSheet(Scope scope, QWidget* context, LegacyDocument document,
                                                bool peutTelecharger, std::function<void()> download);

}  // namespace tavik::comptabilite
