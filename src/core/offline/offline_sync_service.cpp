#include "core/offline/offline_sync_service.h"

#include "core/api/app_exception.h"
#include "core/api/write_outcome.h"
#include "platform/async/logging.h"

namespace tavik {
namespace {

// Clears the running flag however the pass ends.
struct DrainingFlag {
    std::shared_ptr<bool> flag;
    explicit DrainingFlag(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
    ~DrainingFlag() { *flag = false; }
    DrainingFlag(const DrainingFlag&) = delete;
    DrainingFlag& operator=(const DrainingFlag&) = delete;
};

// Failures that say nothing about the entry itself: the next pass tries again under the same key,
// attempts unchanged. A success answer that cannot be read is one: the sale may be recorded.
bool isTransient(const AppException& e) {
    return writeOutcomeUnknown(e.exceptionPtr()) || e.kind() == AppErrorKind::unauthorized ||
           e.statusCode() == 429 || (e.statusCode() && *e.statusCode() >= 500);
}

std::optional<QString> ticketNumber(const Json& answer) {
    const JsonView v = answer.view()["numero_ticket_addition"];
    if (v.isString()) {
        return v.toString();
    }
    if (v.isAbsent()) {
        return std::nullopt;
    }
    return QString::fromUtf8(v.toBytes());
}

bool isDrainable(const OfflineOutboxEntry& e) {
    return e.status == OfflineEntryStatus::pending || e.status == OfflineEntryStatus::syncing ||
           (e.status == OfflineEntryStatus::failed && e.attempts < kOfflineMaxAttempts);
}

// Saves the pass's states kept in memory however the pass ends. The normal ends save them
// themselves, so that a failure to save reaches the caller; here it can only be logged.
struct ReplayStatesSaver {
    std::shared_ptr<OfflineOutboxStore> store;
    ~ReplayStatesSaver() {
        try {
            store->flushReplayStates();
        } catch (const std::exception& e) {
            qCWarning(lcOffline).noquote()
                << "OfflineSyncService: états de la passe non enregistrés :" << e.what();
        }
    }
};

// Writes an entry's new state unless it was abandoned meanwhile.
void record(OfflineOutboxStore& store, const OfflineOutboxEntry& next) {
    if (!store.recordReplayState(next)) {
        qCWarning(lcOffline).noquote()
            << "OfflineSyncService: entrée abandonnée pendant son envoi, état"
            << enumWireText(kOfflineEntryStatusWire, next.status) << "non enregistré" << next.idempotencyKey
            << "ticket" << next.sealedTicketNumero.value_or(QStringLiteral("-"));
    }
}

QCoro::Task<OfflineDrainResult> runPass(std::shared_ptr<OfflineOutboxStore> store,
                                        OfflineSyncService::Sender sender, OfflineDrainSession session) {
    const ReplayStatesSaver saver{store};
    // Entries a previous pass left in flight are sendable again, whatever their restaurant.
    for (const OfflineOutboxEntry& e : store->readAll()) {
        if (e.status == OfflineEntryStatus::syncing) {
            store->recordReplayState(e.withReplayState(OfflineEntryStatus::pending, e.attempts, e.lastError,
                                                       e.sealedTicketNumero));
        }
    }

    OfflineDrainResult result;
    if (!session.restoId || session.restoId->isEmpty() || !session.hasToken) {
        qCInfo(lcOffline)
            << "OfflineSyncService: pas de restaurant courant ou pas de session, rien n'est envoyé";
        store->flushReplayStates();
        co_return result;
    }

    const QList<OfflineOutboxEntry> list = store->readDrainable(session.restoId);
    for (const OfflineOutboxEntry& listed : list) {
        // The list was read at the start: an entry may have been abandoned since.
        const std::optional<OfflineOutboxEntry> current = store->find(listed.idempotencyKey);
        if (!current || !isDrainable(*current)) {
            continue;
        }
        const OfflineOutboxEntry entry = *current;
        const OfflineOutboxEntry inFlight = entry.withReplayState(OfflineEntryStatus::syncing, entry.attempts,
                                                                  entry.lastError, entry.sealedTicketNumero);
        if (!store->recordReplayState(inFlight)) {
            continue;
        }
        std::optional<Json> answer;
        std::unique_ptr<AppException> failure;
        try {
            auto send = sender(inFlight);
            answer = co_await send;
        } catch (const AppException& e) {
            failure = e.clone();
        }
        if (answer) {
            record(*store, entry.withReplayState(OfflineEntryStatus::sealed, entry.attempts + 1, std::nullopt,
                                                 ticketNumber(*answer)));
            ++result.synced;
            continue;
        }
        if (isTransient(*failure)) {
            record(*store, entry.withReplayState(OfflineEntryStatus::pending, entry.attempts, entry.lastError,
                                                 entry.sealedTicketNumero));
            qCInfo(lcOffline).noquote() << "OfflineSyncService: passe interrompue (" << failure->kindName()
                                        << failure->statusCode().value_or(0) << ")";
            break;
        }
        const int attempts = entry.attempts + 1;
        if (failure->kind() == AppErrorKind::conflict) {
            record(*store, entry.withReplayState(OfflineEntryStatus::conflict, attempts, failure->message(),
                                                 entry.sealedTicketNumero));
            ++result.conflicts;
        } else {
            const OfflineEntryStatus next =
                attempts < kOfflineMaxAttempts ? OfflineEntryStatus::failed : OfflineEntryStatus::dead;
            record(*store,
                   entry.withReplayState(next, attempts, failure->message(), entry.sealedTicketNumero));
            ++result.failures;
        }
    }
    store->flushReplayStates();
    co_return result;
}

}  // namespace

OfflineSyncService::OfflineSyncService(std::shared_ptr<OfflineOutboxStore> store, Sender sender,
                                       SessionReader session)
    : store_(std::move(store)), sender_(std::move(sender)), session_(std::move(session)) {}

QCoro::Task<OfflineDrainResult> OfflineSyncService::drainAll() {
    if (*draining_) {
        OfflineDrainResult busy;
        busy.alreadyRunning = true;
        co_return busy;
    }
    const DrainingFlag running(draining_);
    // Everything the pass needs is copied: it does not touch this service after its first wait.
    auto store = store_;
    auto sender = sender_;
    const OfflineDrainSession session = session_ ? session_() : OfflineDrainSession{};
    auto pass = runPass(std::move(store), std::move(sender), session);
    co_return co_await pass;
}

}  // namespace tavik
