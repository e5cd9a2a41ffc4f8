#include "core/offline/offline_outbox_store.h"

#include "platform/async/logging.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace tavik {
namespace {

const QString kKeyText = QString::fromLatin1(OfflineOutboxStore::kKey);
const QString kAsidePrefix = QString::fromLatin1(OfflineOutboxStore::kUnreadablePrefix);
// The id of the unreadable list still stored under the outbox key.
const QString kWholeId = QStringLiteral("outbox");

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
    const QString text = preferences_->getString(kKeyText).value_or(QString());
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
                Slot slot;
                try {
                    slot.entry = OfflineOutboxEntry::fromJson(list.at(i));
                } catch (const JsonError& e) {
                    slot.raw = list.at(i).toJson();
                    slot.reason = QStringLiteral("entry %1: %2").arg(i).arg(e.message());
                }
                loaded.slots.append(std::move(slot));
            }
        } catch (const JsonError& e) {
            loaded.slots.clear();
            loaded.wholeReason = e.message();
        }
    }
    // One fault is reported once, not at every read.
    const bool faulty = loaded.wholeReason || std::any_of(loaded.slots.cbegin(), loaded.slots.cend(),
                                                          [](const Slot& s) { return !s.entry; });
    if (faulty && text != reportedText_) {
        reportedText_ = text;
        if (loaded.wholeReason) {
            qCCritical(lcOffline).noquote()
                << "OfflineOutboxStore.readAll: outbox illisible (JSON corrompu) — texte conservé à part:"
                << *loaded.wholeReason;
        }
        for (const Slot& s : loaded.slots) {
            if (!s.entry) {
                qCCritical(lcOffline).noquote()
                    << "OfflineOutboxStore.readAll: entrée illisible conservée telle quelle:" << s.reason;
            }
        }
    }
    cachedText_ = text;
    cached_ = std::make_shared<const Loaded>(loaded);
    return loaded;
}

QList<OfflineOutboxStore::Slot> OfflineOutboxStore::loadForChange() {
    Loaded loaded = load();
    if (loaded.wholeReason) {
        // The unreadable text is copied aside before the outbox key is written over.
        bool alreadyAside = false;
        for (const QString& key : asideKeys()) {
            if (preferences_->getString(key) == loaded.text) {
                alreadyAside = true;
                break;
            }
        }
        if (!alreadyAside) {
            QString key =
                kAsidePrefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
            for (int n = 2; preferences_->contains(key); ++n) {
                key = kAsidePrefix +
                      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz")) +
                      QLatin1Char('_') + QString::number(n);
            }
            preferences_->setString(key, loaded.text);
            qCWarning(lcOffline).noquote() << "OfflineOutboxStore: outbox illisible copié sous" << key;
        }
        return {};
    }
    return loaded.slots;
}

void OfflineOutboxStore::writeAll(const QList<Slot>& slots) {
    Json list = Json::array();
    for (const Slot& s : slots) {
        list.append(s.entry ? s.entry->toJson() : s.raw);
    }
    const QString text = list.toText();
    preferences_->setString(kKeyText, text);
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
    for (const Slot& s : load().slots) {
        if (s.entry) {
            entries.append(*s.entry);
        }
    }
    return entries;
}

std::optional<OfflineOutboxEntry> OfflineOutboxStore::find(const QString& idempotencyKey) const {
    for (const Slot& s : load().slots) {
        if (s.entry && s.entry->idempotencyKey == idempotencyKey) {
            return s.entry;
        }
    }
    return std::nullopt;
}

void OfflineOutboxStore::upsert(const OfflineOutboxEntry& entry) {
    QList<Slot> slots = loadForChange();
    for (Slot& s : slots) {
        if (s.entry && s.entry->idempotencyKey == entry.idempotencyKey) {
            s.entry = entry;
            writeAll(slots);
            return;
        }
    }
    slots.append(Slot{entry, Json(), QString()});
    writeAll(slots);
}

bool OfflineOutboxStore::replaceIfPresent(const OfflineOutboxEntry& entry) {
    QList<Slot> slots = loadForChange();
    for (Slot& s : slots) {
        if (s.entry && s.entry->idempotencyKey == entry.idempotencyKey) {
            s.entry = entry;
            writeAll(slots);
            return true;
        }
    }
    return false;
}

void OfflineOutboxStore::remove(const QString& idempotencyKey) {
    QList<Slot> slots = loadForChange();
    QList<Slot> kept;
    for (const Slot& s : slots) {
        if (s.entry && s.entry->idempotencyKey == idempotencyKey) {
            const OfflineOutboxEntry& e = *s.entry;
            qCWarning(lcOffline).noquote()
                << "OfflineOutboxStore: encaissement hors-ligne abandonné" << e.idempotencyKey << "resto"
                << e.idResto << "statut" << enumWireText(kOfflineEntryStatusWire, e.status) << "tentatives"
                << e.attempts << "paiement" << e.typePaiement << "libellé" << e.displayLabel;
        } else {
            kept.append(s);
        }
    }
    writeAll(kept);
}

QList<OfflineOutboxEntry> OfflineOutboxStore::readDrainable(const std::optional<QString>& restoId) const {
    QList<OfflineOutboxEntry> result;
    for (const OfflineOutboxEntry& e : scopedToResto(readAll(), restoId)) {
        if (e.status == OfflineEntryStatus::pending || e.status == OfflineEntryStatus::syncing ||
            (e.status == OfflineEntryStatus::failed && e.attempts < kOfflineMaxAttempts)) {
            result.append(e);
        }
    }
    return result;
}

void OfflineOutboxStore::resetDeadToPending() {
    QList<Slot> slots = loadForChange();
    bool changed = false;
    for (Slot& s : slots) {
        if (s.entry && s.entry->status == OfflineEntryStatus::dead) {
            s.entry = s.entry->withReplayState(OfflineEntryStatus::pending, 0, std::nullopt,
                                               s.entry->sealedTicketNumero);
            changed = true;
        }
    }
    if (changed) {
        writeAll(slots);
    }
}

int OfflineOutboxStore::unsyncedCount(const std::optional<QString>& restoId) const {
    const Loaded loaded = load();
    int count = 0;
    for (const Slot& s : loaded.slots) {
        if (s.entry) {
            count += (s.entry->isUnsynced() && matchesResto(s.entry->idResto, restoId)) ? 1 : 0;
        } else {
            count += matchesResto(readableResto(s.raw), restoId) ? 1 : 0;
        }
    }
    // An unreadable list may hold anything: it counts for every restaurant until abandoned.
    for (const UnreadableOutboxItem& item : readUnreadable()) {
        count += item.wholeOutbox ? 1 : 0;
    }
    return count;
}

QList<UnreadableOutboxItem> OfflineOutboxStore::readUnreadable() const {
    const Loaded loaded = load();
    QList<UnreadableOutboxItem> items;
    for (const Slot& s : loaded.slots) {
        if (!s.entry) {
            items.append({elementId(s.raw), s.reason, readableResto(s.raw), s.raw.toText(), false});
        }
    }
    if (loaded.wholeReason) {
        items.append({kWholeId, *loaded.wholeReason, std::nullopt, loaded.text, true});
    }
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
        if (loaded.wholeReason) {
            preferences_->remove(kKeyText);
            for (const QString& key : asideKeys()) {
                if (preferences_->getString(key) == loaded.text) {
                    preferences_->remove(key);
                }
            }
            qCWarning(lcOffline).noquote()
                << "OfflineOutboxStore: outbox illisible abandonné:" << loaded.text;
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
    QList<Slot> slots = load().slots;
    for (qsizetype i = 0; i < slots.size(); ++i) {
        if (!slots[i].entry && elementId(slots[i].raw) == id) {
            qCWarning(lcOffline).noquote()
                << "OfflineOutboxStore: entrée illisible abandonnée:" << slots[i].raw.toText();
            slots.removeAt(i);
            writeAll(slots);
            return;
        }
    }
}

}  // namespace tavik
