#pragma once

// The vault's terms of use: the server's text as it sent it, a tick to say it was read, and the
// acceptance recorded on the server. Closes with true once the server has recorded it, false on
// "Annuler"; a failure leaves it open and ticked with a toast.

#include "core/api/error_texts.h"
#include "features/staff/comptabilite/models/legacy_disclaimer_status.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <optional>

class QCheckBox;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::comptabilite {

class LegacyDisclaimerModal : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 560;
    static constexpr int kHauteurTexteMax = 320;

    LegacyDisclaimerModal(Scope scope, QString restoId, const LegacyDisclaimerStatus& status,
                          QWidget* parent = nullptr);

    QCheckBox* coche() const { return coche_; }
    TavikSheetFooter* pied() const { return pied_; }
    bool isBusy() const { return busy_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void toggleTicked(bool coche);
    void refresh();
    QCoro::Task<> acceptDisclaimer();

    Scope scope_;
    QString restoId_;
    QCheckBox* coche_;
    QWidget* ligneCoche_;
    TavikSheetFooter* pied_;
    bool busy_ = false;
};

// Opens the modal centred, closable by neither a click outside nor a drag; true only when the
// terms were accepted and recorded.
QCoro::Task<bool> showLegacyDisclaimerModal(Scope scope, QWidget* context, QString restoId,
                                            LegacyDisclaimerStatus status);

// Before a use of the vault: reads whether its terms are accepted and, when not, opens the modal.
// True when they are accepted (already, or now) and `context` is still there; a failed reading
// shows as `failure` says.
QCoro::Task<bool> legacyDisclaimerAccepted(Scope scope, QWidget* context, QString restoId,
                                           FailureText failure);

}  // namespace tavik::comptabilite
