#pragma once

// The outbox of sales taken without network: one JSON list under one preference key, the only
// code that reads or writes it.
//
//   OfflineOutboxStore& outbox = *scope.read(offlineOutboxStoreProvider);
//   outbox.upsert(entry);                          // before printing the provisional receipt
//   if (outbox.unsyncedCount(restoId) > 0) ...     // refuse to close the cash session
//
// Each change reads the stored list, changes it and writes it back in one step that nothing can
// interrupt (there is no wait between the read and the write), so changes never overlap: a sale
// stored while a replay runs is kept. Every write replaces the whole text at once (the preference
// store writes a temporary file and renames it) and a failed write throws StorageException.
//
// The states a replay pass moves its entries through (in flight, then the outcome) are kept in
// memory and saved together: every kReplayStatesPerWrite of them, with any other change, and when
// the pass ends. Without that, each entry sent cost two rewrites of the whole list, and a till
// back online after a long outage froze while it drained. A kill loses at most the states not yet
// saved: those entries read as waiting again and are sent again under their idempotency key, which
// lets the server tell the resend from a new sale. A sale stored by the till or the bill, and every
// change a person makes, is saved before the call returns, as before.
//
// Sealed entries (accepted by the server) stay only while they are among the most recent
// kKeptSealed sealed ones in the list: every write drops the oldest beyond that, logging each
// one's ticket number, so that the list, and the cost of each write, stays bounded over the
// device's life.
//
// A stored element that cannot be read is never dropped: it stays in the list as it was, is
// reported, and counts as unsynchronised; a whole stored text that cannot be read is copied aside
// before the outbox is next written. The sync page lists both and lets a person abandon them.

#include "core/offline/offline_models.h"
#include "platform/state/provider.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace tavik {

// Something in the stored outbox that could not be read.
struct UnreadableOutboxItem {
    // The handle that removeUnreadable takes.
    QString id;
    // Why it could not be read (English, for logs and the sync page's detail).
    QString reason;
    // The restaurant it names, when that much could be read.
    std::optional<QString> idResto;
    // The stored text, as it was.
    QString rawText;
    // The whole stored list was unreadable (not one element of it).
    bool wholeOutbox = false;

    bool operator==(const UnreadableOutboxItem&) const = default;
};

class OfflineOutboxStore {
  public:
    static constexpr char kKey[] = "tavik.offline.outbox.v1";
    // Unreadable stored lists are copied under this prefix, followed by a time stamp.
    static constexpr char kUnreadablePrefix[] = "tavik.offline.outbox.v1.unreadable.";
    // Sealed entries kept in the list, the most recent ones.
    static constexpr int kKeptSealed = 100;
    // Replay states kept in memory before they are saved together.
    static constexpr int kReplayStatesPerWrite = 32;

    explicit OfflineOutboxStore(std::shared_ptr<PreferenceStore> preferences);

    // The readable entries, in stored order.
    QList<OfflineOutboxEntry> readAll() const;
    // The entry stored under that key, if any.
    std::optional<OfflineOutboxEntry> find(const QString& idempotencyKey) const;
    // Replaces the entry with the same idempotency key at its place, or appends it.
    void upsert(const OfflineOutboxEntry& entry);
    // Replaces the entry with the same key only when it is still stored; false when it is gone
    // (abandoned meanwhile), in which case nothing is written.
    bool replaceIfPresent(const OfflineOutboxEntry& entry);
    // Drops every entry with that key (logged: an abandoned sale). Writes even when none matched.
    void remove(const QString& idempotencyKey);
    // The restaurant's entries to send: pending, syncing, or failed below the attempt limit. An
    // absent or empty id means every restaurant.
    QList<OfflineOutboxEntry> readDrainable(const std::optional<QString>& restoId) const;
    // A replay pass's new state for an entry, kept with the pass's other states until they are
    // saved (see above); false when the entry is gone (abandoned meanwhile).
    bool recordReplayState(const OfflineOutboxEntry& entry);
    // Saves the replay states kept so far; nothing when there are none.
    void flushReplayStates();
    // Every dead entry (all restaurants) becomes pending with no attempts and no error; writes
    // only when one changed.
    void resetDeadToPending();
    // Entries of the restaurant the server has not accepted, unreadable ones included (those
    // whose restaurant cannot be read count for every restaurant).
    int unsyncedCount(const std::optional<QString>& restoId) const;

    // What could not be read, unreadable elements first (stored order), then whole lists.
    QList<UnreadableOutboxItem> readUnreadable() const;
    // Abandons one unreadable item (logged); unknown ids are ignored.
    void removeUnreadable(const QString& id);

  private:
    // One stored element. Shared and never changed once made: a change replaces the element, so
    // that copying the list to change one element copies pointers only.
    struct Slot {
        std::optional<OfflineOutboxEntry> entry;
        // For an unreadable element: the element as stored, and why it did not read.
        Json raw;
        QString reason;
        // The element's stored JSON text: a write re-encodes only what changed.
        QString encoded;
        std::exception_ptr error;

        static std::shared_ptr<const Slot> of(const OfflineOutboxEntry& entry);
    };
    using Slots = QList<std::shared_ptr<const Slot>>;
    struct Loaded {
        Slots slots;
        // Set when the stored text is not a readable list at all.
        std::optional<QString> wholeReason;
        std::exception_ptr wholeError;
        QString text;
    };

    Loaded load() const;
    // Reads for a change: an unreadable stored text is first copied aside.
    Slots loadForChange();
    // Writes the list, less the sealed entries beyond the most recent kKeptSealed.
    void writeAll(const Slots& slots);
    QStringList asideKeys() const;

    std::shared_ptr<PreferenceStore> preferences_;
    // The last text read and what it held, so that an unchanged text is not decoded again.
    mutable QString cachedText_;
    mutable std::shared_ptr<const Loaded> cached_;
    // The last unreadable text reported, so that one fault is reported once.
    mutable QString reportedText_;
    // The list with the replay states not saved yet, and how many they are.
    std::optional<Slots> unsaved_;
    int unsavedStates_ = 0;
};

// Filters entries to a restaurant; an absent or empty id keeps every entry.
QList<OfflineOutboxEntry> scopedToResto(const QList<OfflineOutboxEntry>& entries,
                                        const std::optional<QString>& restoId);

extern const Provider<std::shared_ptr<OfflineOutboxStore>> offlineOutboxStoreProvider;

}  // namespace tavik
