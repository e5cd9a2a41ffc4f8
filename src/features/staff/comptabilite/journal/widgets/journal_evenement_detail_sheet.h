#pragma once

// An event of the journal told in words (when, who, on what, level, detail, version), its
// technical details as plain text, and on request the history of the object it concerns. The
// history is loaded when shown and dropped when hidden or when the sheet closes.

#include "features/staff/comptabilite/journal/models/journal_auteurs.h"
#include "features/staff/comptabilite/journal/models/journal_evenement.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

class QVBoxLayout;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::comptabilite {

class JournalEvenementDetailSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 560;
    static constexpr int kHauteurMax = 680;

    JournalEvenementDetailSheet(Scope scope, JournalEvenement evenement, JournalAuteurs auteurs,
                                QWidget* parent = nullptr);

    bool historiqueAffiche() const { return historique_ != nullptr; }
    TavikSheetFooter* pied() const { return pied_; }

  private:
    void toggleHistorique();

    Scope scope_;
    JournalEvenement evenement_;
    TavikSheetFooter* pied_;
    QWidget* historique_ = nullptr;
    bool historiqueDejaMontre_ = false;
};

// True when the event names both the kind and the id of its object (blanks ignored).
bool objetIdentifieJournal(const JournalEvenement& evenement);

// Centred; completes when the sheet closes.
QCoro::Task<> showJournalEvenementDetail(Scope scope, QWidget* context, JournalAuteurs auteurs,
                                         JournalEvenement evenement);

}  // namespace tavik::comptabilite
