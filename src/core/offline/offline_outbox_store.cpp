/*
 * Turns the stored JSON list into shared slots, one per element, and back into text. Reads go
 * through load(), which prefers the list with unsaved replay states, then the decoded copy of the
 * last text, and decodes only when the text differs from that copy. Changes normally start at
 * loadForChange(), put new slots in place of old ones and end in writeAll(), which also refreshes
 * the cache and clears the unsaved states. An element that does not decode keeps its JSON in its
 * slot, so rewrites carry it along.
 */
#include "core/offline/offline_outbox_store.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/logging.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace tavik {
namespace {

const QString kKeyText = QString::fromLatin1(OfflineOutboxStore::kKey);
const QString kAsidePrefix = QString::fromLatin1(OfflineOutboxStore::kUnreadablePrefix);
// The id of the unreadable list still stored under the outbox key.
const QString kWholeId = QStringLiteral("outbox");

// The id comes from the element's content, not its position, so it stays valid when other entries
// are added or removed. Two identical unreadable elements share one id, and removeUnreadable then
// drops one of them per call.
QString elementId(const Json& raw) {
    return QStringLiteral("element:") +
           QString::fromLatin1(QCryptographicHash::hash(raw.toBytes(), QCryptographicHash::Sha1).toHex());
}

std::optional<QString> readableResto(const Json& raw) {
    const JsonView v = raw.view()["idResto"];
    if (v.isString()) {
        return v.toString();
    }
    return std::nullopt;
}

// An unreadable slot has no entry, so it is not taken for a sealed one and writeAll never trims
// it.
bool isSealedSlot(const auto& slot) {
    return slot->entry && slot->entry->status == OfflineEntryStatus::sealed;
}

// An unknown restaurant matches every filter: no id against "B" is true, while "A" against "B" is
// false.
bool matchesResto(const std::optional<QString>& entryResto, const std::optional<QString>& restoId) {
    return !restoId || restoId->isEmpty() || !entryResto || *entryResto == *restoId;
}

}  // namespace

QList<OfflineOutboxEntry> scopedToResto(const QList<OfflineOutboxEntry>& entries,
                                        const std::optional<QString>& restoId) {
    if (!restoId || restoId->isEmpty()) {
        return entries;
    }
    QList<OfflineOutboxEntry> result;
    for (const OfflineOutboxEntry& e : entries) {
        if (e.idResto == *restoId) {
            result.append(e);
        }
    }
    return result;
}

OfflineOutboxStore::OfflineOutboxStore(std::shared_ptr<PreferenceStore> preferences)
    : preferences_(std::move(preferences)) {}

OfflineOutboxStore::Loaded OfflineOutboxStore::load() const {
    if (unsaved_) {
        // What a replay pass changed is what the outbox holds, though not saved yet.
        Loaded pending;
        pending.slots = *unsaved_;
        pending.text = cachedText_;
        return pending;
    }
    const QString text = preferences_->getString(kKeyText).value_or(QString());
    // cached_ is tested first because cachedText_ starts empty and would otherwise equal the text
    // of an absent outbox before anything was decoded.
    if (cached_ && text == cachedText_) {
        return *cached_;
    }
    Loaded loaded;
    loaded.text = text;
    if (!text.isEmpty()) {
        try {
            const Json list = Json::parse(text);
            if (!list.isArray()) {
                throw JsonReadError({},
                                    std::string("expected an array, got ") + JsonView::typeName(list.type()));
            }
            for (qsizetype i = 0; i < list.size(); ++i) {
                auto slot = std::make_shared<Slot>();
                // Set before decoding is tried, so that an element that fails still has text for
                // writeAll to put back.
                slot->encoded = list.at(i).toJson().toText();
                // A fault stays within its element: when the second of three does not decode, the
                // first and third still become entries and the second keeps its place as a raw
                // slot.
                try {
                    slot->entry = OfflineOutboxEntry::fromJson(list.at(i));
                } catch (const JsonError& e) {
                    slot->raw = list.at(i).toJson();
                    slot->reason = QStringLiteral("entry %1: %2").arg(i).arg(e.message());
                    slot->error = std::current_exception();
                }
                loaded.slots.append(std::move(slot));
            }
        } catch (const JsonError& e) {
            loaded.slots.clear();
            loaded.wholeReason = e.message();
            loaded.wholeError = std::current_exception();
        }
    }
    // One fault is reported once, not at every read.
    const bool faulty = loaded.wholeReason || std::any_of(loaded.slots.cbegin(), loaded.slots.cend(),
                                                          [](const auto& s) { return !s->entry; });
    // The comparison is on the whole text. After a rewrite that still holds a bad element, the
    // text is new, but writeAll has cached it, so load() returns before reaching this check.
    if (faulty && text != reportedText_) {
        reportedText_ = text;
        if (loaded.wholeReason) {
            ErrorReporter::log(
                QStringLiteral("OfflineOutboxStore.readAll: outbox illisible (JSON corrompu) — "
                               "texte conservé, mis de côté avant la prochaine écriture"),
                log_names::kOffline, loaded.wholeError);
        }
        for (const auto& s : loaded.slots) {
            if (!s->entry) {
                ErrorReporter::log(
                    QStringLiteral("OfflineOutboxStore.readAll: entrée illisible conservée telle quelle (") +
                        s->reason + QStringLiteral(")"),
                    log_names::kOffline, s->error);
            }
        }
    }
    cachedText_ = text;
    cached_ = std::make_shared<const Loaded>(loaded);
    return loaded;
}

// For a text that is unreadable as a whole the result is an empty list, so the caller's next
// writeAll replaces that text. The copy aside must therefore be made here, before any slots are
// returned.
OfflineOutboxStore::Slots OfflineOutboxStore::loadForChange() {
    Loaded loaded = load();
    if (loaded.wholeReason) {
        // The unreadable text is copied aside before the outbox key is written over.
        bool alreadyAside = false;
        // A change can come here twice without a write in between: upsert first calls
        // replaceIfPresent, which finds nothing, then loads again. Without this search the same
        // text would be copied aside twice.
        for (const QString& key : asideKeys()) {
            if (preferences_->getString(key) == loaded.text) {
                alreadyAside = true;
                break;
            }
        }
        if (!alreadyAside) {
            const QString stamp =
                QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
            QString key = kAsidePrefix + stamp;
            // Two copies within the same millisecond get the same stamp; the second key then ends
            // in "_2", the next in "_3", so no earlier copy is overwritten.
            for (int n = 2; preferences_->contains(key); ++n) {
                key = kAsidePrefix + stamp + QLatin1Char('_') + QString::number(n);
            }
            // When this write throws, the change ends here and the outbox key still holds the
            // unreadable text.
            preferences_->setString(key, loaded.text);
            qCWarning(lcOffline).noquote() << "OfflineOutboxStore: outbox illisible copié sous" << key;
        }
        return {};
    }
    return loaded.slots;
}

std::shared_ptr<const OfflineOutboxStore::Slot> OfflineOutboxStore::Slot::of(
    const OfflineOutboxEntry& entry) {
    return std::make_shared<const Slot>(Slot{entry, Json(), QString(), entry.toJson().toText(), nullptr});
}

void OfflineOutboxStore::writeAll(const Slots& given) {
    Slots slots = given;
    qsizetype sealed =
        std::count_if(slots.cbegin(), slots.cend(), [](const auto& s) { return isSealedSlot(s); });
    // The oldest sealed entries come first in the list.
    for (qsizetype i = 0; sealed > kKeptSealed && i < slots.size();) {
        // With 102 sealed entries the first two sealed ones go and the loop stops; entries in
        // other states and unreadable slots between them keep their order. The index stays put
        // after a removal because the next slot has moved into its place.
        if (isSealedSlot(slots[i])) {
            const OfflineOutboxEntry& e = *slots[i]->entry;
            qCInfo(lcOffline).noquote()
                << "OfflineOutboxStore: encaissement scellé retiré de l'outbox, ticket"
                << e.sealedTicketNumero.value_or(QStringLiteral("-")) << "clé" << e.idempotencyKey;
            slots.removeAt(i);
            --sealed;
        } else {
            ++i;
        }
    }
    // Two brackets, and one comma counted per slot, which is one too many for a list that is not
    // empty: two texts of 10 characters reserve 24 and use 23.
    qsizetype size = 2;
    for (const auto& s : slots) {
        size += s->encoded.size() + 1;
    }
    QString text;
    text.reserve(size);
    text += QLatin1Char('[');
    for (qsizetype i = 0; i < slots.size(); ++i) {
        if (i > 0) {
            text += QLatin1Char(',');
        }
        text += slots[i]->encoded;
    }
    text += QLatin1Char(']');
    // Stored before any member changes: when this throws, the unsaved replay states and the cache
    // stay as they were, and a later write can still save them.
    preferences_->setString(kKeyText, text);
    // Saved with this list, whatever change asked for the write.
    unsaved_.reset();
    unsavedStates_ = 0;
    // What was just written needs no decoding at the next read.
    Loaded loaded;
    loaded.slots = slots;
    loaded.text = text;
    cachedText_ = text;
    cached_ = std::make_shared<const Loaded>(std::move(loaded));
}

QStringList OfflineOutboxStore::asideKeys() const {
    return preferences_->keys(kAsidePrefix);
}

QList<OfflineOutboxEntry> OfflineOutboxStore::readAll() const {
    QList<OfflineOutboxEntry> entries;
    // The loop binds to a member of the temporary that load() returns, which keeps the whole
    // temporary alive until the loop ends.
    for (const auto& s : load().slots) {
        if (s->entry) {
            entries.append(*s->entry);
        }
    }
    return entries;
}

std::optional<OfflineOutboxEntry> OfflineOutboxStore::find(const QString& idempotencyKey) const {
    for (const auto& s : load().slots) {
        if (s->entry && s->entry->idempotencyKey == idempotencyKey) {
            return s->entry;
        }
    }
    return std::nullopt;
}

// replaceIfPresent has already written when it returns true. Otherwise the entry goes to the end,
// which keeps the list in order of arrival, as the trimming in writeAll expects.
void OfflineOutboxStore::upsert(const OfflineOutboxEntry& entry) {
    if (!replaceIfPresent(entry)) {
        Slots slots = loadForChange();
        slots.append(Slot::of(entry));
        writeAll(slots);
    }
}

bool OfflineOutboxStore::replaceIfPresent(const OfflineOutboxEntry& entry) {
    Slots slots = loadForChange();
    for (qsizetype i = 0; i < slots.size(); ++i) {
        if (slots[i]->entry && slots[i]->entry->idempotencyKey == entry.idempotencyKey) {
            slots[i] = Slot::of(entry);
            writeAll(slots);
            return true;
        }
    }
    return false;
}

bool OfflineOutboxStore::recordReplayState(const OfflineOutboxEntry& entry) {
    Slots slots = loadForChange();
    for (qsizetype i = 0; i < slots.size(); ++i) {
        if (slots[i]->entry && slots[i]->entry->idempotencyKey == entry.idempotencyKey) {
            slots[i] = Slot::of(entry);
            // The count is of calls, not entries: an entry recorded as in flight and then with its
            // outcome counts twice. With a limit of 32, the first 31 calls stay in memory and the
            // 32nd writes the list.
            if (unsavedStates_ + 1 >= kReplayStatesPerWrite) {
                writeAll(slots);
            } else {
                // From here on load() returns this list, so the next recorded state builds on it
                // and readers see the new states before they are saved.
                unsaved_ = std::move(slots);
                ++unsavedStates_;
            }
            return true;
        }
    }
    return false;
}

void OfflineOutboxStore::flushReplayStates() {
    if (unsaved_) {
        // A copy, because writeAll resets unsaved_ and a reference into it would not outlive that.
        const Slots slots = *unsaved_;
        writeAll(slots);
    }
}

void OfflineOutboxStore::remove(const QString& idempotencyKey) {
    Slots kept;
    for (const auto& s : loadForChange()) {
        if (s->entry && s->entry->idempotencyKey == idempotencyKey) {
            const OfflineOutboxEntry& e = *s->entry;
            qCWarning(lcOffline).noquote()
                << "OfflineOutboxStore: encaissement hors-ligne abandonné" << e.idempotencyKey << "resto"
                << e.idResto << "statut" << enumWireText(kOfflineEntryStatusWire, e.status) << "tentatives"
                << e.attempts << "paiement" << e.typePaiement << "libellé" << e.displayLabel;
        } else {
            kept.append(s);
        }
    }
    // After a stored text that was unreadable as a whole, this writes an empty list; the old text
    // remains in its copy aside.
    writeAll(kept);
}

QList<OfflineOutboxEntry> OfflineOutboxStore::readDrainable(const std::optional<QString>& restoId) const {
    QList<OfflineOutboxEntry> result;
    for (const OfflineOutboxEntry& e : scopedToResto(readAll(), restoId)) {
        // Syncing entries are included so that one left in flight by an interrupted pass is sent
        // again. Dead ones wait for resetDeadToPending.
        if (e.status == OfflineEntryStatus::pending || e.status == OfflineEntryStatus::syncing ||
            (e.status == OfflineEntryStatus::failed && e.attempts < kOfflineMaxAttempts)) {
            result.append(e);
        }
    }
    return result;
}

void OfflineOutboxStore::resetDeadToPending() {
    Slots slots = loadForChange();
    bool changed = false;
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const std::optional<OfflineOutboxEntry>& e = slots[i]->entry;
        if (e && e->status == OfflineEntryStatus::dead) {
            // The new slot is complete before the assignment lets go of the old one, which may
            // free the entry that e refers to; e must not be used after this statement. The sealed
            // ticket number is carried over.
            slots[i] = Slot::of(
                e->withReplayState(OfflineEntryStatus::pending, 0, std::nullopt, e->sealedTicketNumero));
            changed = true;
        }
    }
    if (changed) {
        writeAll(slots);
    }
}

// With two unsynchronised entries of restaurant A, one unreadable element naming no restaurant and
// one list kept aside, A counts 4 and B counts 2.
int OfflineOutboxStore::unsyncedCount(const std::optional<QString>& restoId) const {
    const Loaded loaded = load();
    int count = 0;
    for (const auto& s : loaded.slots) {
        if (s->entry) {
            count += (s->entry->isUnsynced() && matchesResto(s->entry->idResto, restoId)) ? 1 : 0;
        } else {
            count += matchesResto(readableResto(s->raw), restoId) ? 1 : 0;
        }
    }
    // An unreadable list may hold anything: it counts for every restaurant until abandoned.
    for (const UnreadableOutboxItem& item : readUnreadable()) {
        // Unreadable elements also appear in this list, but with wholeOutbox false, so those
        // counted above are not counted twice.
        count += item.wholeOutbox ? 1 : 0;
    }
    return count;
}

QList<UnreadableOutboxItem> OfflineOutboxStore::readUnreadable() const {
    const Loaded loaded = load();
    QList<UnreadableOutboxItem> items;
    for (const auto& s : loaded.slots) {
        if (!s->entry) {
            items.append({elementId(s->raw), s->reason, readableResto(s->raw), s->encoded, false});
        }
    }
    if (loaded.wholeReason) {
        items.append({kWholeId, *loaded.wholeReason, std::nullopt, loaded.text, true});
    }
    // Once a later write has replaced the unreadable text, its copy aside is the only trace of it,
    // so these keys are listed even when the current outbox reads well.
    for (const QString& key : asideKeys()) {
        const QString text = preferences_->getString(key).value_or(QString());
        if (loaded.wholeReason && text == loaded.text) {
            continue;  // the same text, still under the outbox key, is listed once
        }
        items.append({key, QStringLiteral("unreadable outbox kept aside"), std::nullopt, text, true});
    }
    return items;
}

void OfflineOutboxStore::removeUnreadable(const QString& id) {
    if (id == kWholeId) {
        const Loaded loaded = load();
        // The id may come from an older listing. When the outbox has been replaced by a readable
        // list since then, nothing is removed.
        if (loaded.wholeReason) {
            qCWarning(lcOffline).noquote()
                << "OfflineOutboxStore: outbox illisible abandonné:" << loaded.text;
            preferences_->remove(kKeyText);
            // Copies of the same text go too; otherwise readUnreadable would list the abandoned
            // text again under its aside key.
            for (const QString& key : asideKeys()) {
                if (preferences_->getString(key) == loaded.text) {
                    preferences_->remove(key);
                }
            }
        }
        return;
    }
    if (id.startsWith(kAsidePrefix)) {
        if (preferences_->contains(id)) {
            qCWarning(lcOffline).noquote() << "OfflineOutboxStore: outbox illisible abandonné:"
                                           << preferences_->getString(id).value_or(QString());
            preferences_->remove(id);
        }
        return;
    }
    // load() is enough here: a text unreadable as a whole gives no slots, so nothing matches and
    // nothing is written over it.
    Slots slots = load().slots;
    for (qsizetype i = 0; i < slots.size(); ++i) {
        if (!slots[i]->entry && elementId(slots[i]->raw) == id) {
            qCWarning(lcOffline).noquote()
                << "OfflineOutboxStore: entrée illisible abandonnée:" << slots[i]->encoded;
            slots.removeAt(i);
            writeAll(slots);
            return;
        }
    }
}

// The cache and the unsaved replay states live in the store object, so its users need to share one
// instance: a second one would not see states that are not saved yet.
const Provider<std::shared_ptr<OfflineOutboxStore>> offlineOutboxStoreProvider{
    "offlineOutboxStoreProvider",
    [](Ref& ref) { return std::make_shared<OfflineOutboxStore>(ref.watch(preferenceStoreProvider)); }};

}  // namespace tavik
