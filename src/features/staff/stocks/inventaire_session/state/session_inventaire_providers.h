#pragma once

// The counting of one stock-take, keyed by its id. Counted quantities save themselves: each typed
// number restarts a 500 ms quiet period, after which every waiting line leaves in one request;
// numbers typed while a request runs leave with the next one of the same run, and only one
// request is in flight at a time. The validation first sends what waits. When the last screen
// lets go, lines still waiting leave in one last request whose answer changes nothing here.

#include "features/staff/stocks/inventaire_session/state/session_inventaire_form_state.h"
#include "platform/async/one_shot.h"
#include "platform/state/ref_inspection.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {
class AppException;
class Timer;
}  // namespace tavik

namespace tavik::stocks {

class StockInventoryApi;

class SessionInventaireFormNotifier : public Notifier<SessionInventaireFormState> {
  public:
    explicit SessionInventaireFormNotifier(QString countId);
    ~SessionInventaireFormNotifier() override;

    SessionInventaireFormState build(Ref& ref) override;

    const QString& countId() const { return countId_; }

    // What the staff member typed in a line's field: a number queues the line, an empty field or
    // a text that is no number records the line as uncounted without queuing it.
    void setQuantiteReelle(const QString& lineId, const QString& text);
    // True when the server validated the count; otherwise the reason is in `saveError`, if any.
    QCoro::Task<bool> validate();

    // The French text of a refused save or validation.
    static QString msgFor(const AppException& error);

  private:
    struct Outcome;
    // Awaits a request, turning its failure into the screen's text (logged when unexpected).
    QCoro::Task<Outcome> settle(QCoro::Task<StockInventoryCount> request, const QString& step);
    QCoro::Task<> flush();
    QCoro::Task<> doFlushLoop();
    // The server refuses because of the count's own state: local edits go, the count reloads.
    void handleCountConflict();
    void onDisposed();
    void invalidateCountsList();

    QString countId_;
    std::shared_ptr<StockInventoryApi> api_;
    LateInvalidator invalidator_;
    std::unique_ptr<Timer> debounce_;
    bool flushRunning_ = false;
    QList<OneShot<bool>> flushWaiters_;
    bool disposed_ = false;
    bool saved_ = false;
};

extern const NotifierProviderFamily<SessionInventaireFormNotifier, QString> sessionInventaireFormProvider;

}  // namespace tavik::stocks
