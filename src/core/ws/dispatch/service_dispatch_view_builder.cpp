/*
 * Turns a raw snapshot into the lists shown to waiters, leaving the snapshot itself unchanged.
 * `rebuildServiceDispatchView` splits the ready runs by pickup code and take-away, then either
 * regroups each run or merges the runs of an order into a card; both ways obtain a run's lines
 * through `gatheredLines`, which asks the memo when there is one. The memo keeps two generations:
 * entries used while a view is built go into `current_`, and `endView` makes them `previous_` and
 * drops the rest. It must therefore be called only after the four lists are built.
 */
#include "core/ws/dispatch/service_dispatch_view_builder.h"

#include "core/utils/ws_date_text.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace tavik {

namespace {

// A code that is present but empty does not count; one line with a code decides for the whole run.
bool hasPickupCode(const WsServiceDispatchTournee& run) {
    return std::any_of(run.items.cbegin(), run.items.cend(), [](const WsServiceDispatchItem& item) {
        return item.pickupCode && !item.pickupCode->isEmpty();
    });
}

// Lines with the same key are one line to the waiter; the run id is part of it, so lines of two
// runs are never gathered.
QString itemGroupKey(const WsServiceDispatchItem& item) {
    // A missing text and an empty one give the same key, as do a missing menu flag and false.
    return item.produitId.value_or(QString()) + u'|' + item.remarques.value_or(QString()) + u'|' +
           (item.isMenu.value_or(false) ? QLatin1StringView("true") : QLatin1StringView("false")) + u'|' +
           item.nomMenu.value_or(QString()) + u'|' + componentFingerprint(item.component) + u'|' +
           item.tourneeId.value_or(QString());
}

WsServiceDispatchItem cloneItemWithTourneeInfo(const WsServiceDispatchItem& item,
                                               const WsServiceDispatchTournee& run) {
    // The run's id, first update and waiting time are stamped on the line, so gathered lines
    // depend on them as well as on the items; `ServiceDispatchGatheredLines::of` compares these
    // three for that reason.
    WsServiceDispatchItem copy = item;
    copy.tempsPreparation.reset();
    copy.tempsCuisson.reset();
    copy.tourneeId = run.tourneeId;
    copy.tourneeFirstUpdatedAt = run.firstUpdatedAt;
    copy.etaSeconds = run.etaSeconds;
    return copy;
}

// Gathers identical lines: the first line's details, summed quantities, the union of unit ids and
// of customers. Sets keep the "not yet held" tests linear; they are made only for a line that
// absorbs another (most lines stand alone).
class MergedItem {
  public:
    explicit MergedItem(WsServiceDispatchItem first) : line_(std::move(first)) {
        total_ = line_.quantite.value_or(0);
        // The single name counts only when the customer list is empty, here and in `absorb`.
        if (!line_.clients.isEmpty()) {
            customers_ = line_.clients;
        } else if (line_.nomClient && !line_.nomClient->isEmpty()) {
            customers_ = QStringList{*line_.nomClient};
        }
    }

    void absorb(const WsServiceDispatchItem& line) {
        // The sets are filled from the first line before anything is added, so that its own ids
        // and customers already count as held.
        if (!absorbed_) {
            absorbed_ = true;
            ids_ = QSet<QString>(line_.contenirIds.cbegin(), line_.contenirIds.cend());
            heldCustomers_ = QSet<QString>(customers_.cbegin(), customers_.cend());
        }
        total_ += line.quantite.value_or(0);
        for (const QString& id : line.contenirIds) {
            if (!ids_.contains(id)) {
                ids_.insert(id);
                line_.contenirIds.append(id);
            }
        }
        for (const QString& name : line.clients) {
            addCustomer(name);
        }
        if (line.clients.isEmpty() && line.nomClient && !line.nomClient->isEmpty()) {
            addCustomer(*line.nomClient);
        }
    }

    // Empties the object, hence the rvalue qualifier. The quantity is always set, a missing one
    // counting as 0: lines of 2, none and 1 give 3. Customers ["A", "B"] give the name "A & B"; no
    // customer gives no name.
    WsServiceDispatchItem toStruct() && {
        WsServiceDispatchItem out = std::move(line_);
        out.quantite = total_;
        out.clients = std::move(customers_);
        out.nomClient =
            out.clients.isEmpty() ? std::nullopt : std::optional<QString>(out.clients.join(u" & "));
        out.tempsPreparation.reset();
        out.tempsCuisson.reset();
        return out;
    }

  private:
    void addCustomer(const QString& name) {
        if (!heldCustomers_.contains(name)) {
            heldCustomers_.insert(name);
            customers_.append(name);
        }
    }

    // The first line; its unit ids grow as lines are absorbed.
    WsServiceDispatchItem line_;
    bool absorbed_ = false;
    qint64 total_ = 0;
    QSet<QString> ids_;
    QStringList customers_;
    QSet<QString> heldCustomers_;
};

}  // namespace

// Appends the lines of one run, with the run's details, gathered by key in order of first
// appearance.
void ServiceDispatchGatheredLines::gather(const WsServiceDispatchTournee& run,
                                          QList<WsServiceDispatchItem>& out) {
    QList<MergedItem> merged;
    merged.reserve(run.items.size());
    // A run's few lines are looked up in their list; a long run's through a table.
    constexpr qsizetype kLinesLookedUpInTheList = 8;
    // `keys` and `merged` run in parallel: the position of a key is the position of its line.
    QStringList keys;
    keys.reserve(run.items.size());
    QHash<QString, qsizetype> byKey;
    const auto indexOf = [&](const QString& key) -> qsizetype {
        if (keys.size() <= kLinesLookedUpInTheList) {
            return keys.indexOf(key);
        }
        // Built at the first lookup that finds nine keys, with positions 0 to 8, and extended at
        // each new line after that. The ninth key was added while the table was still empty, so it
        // is this loop that brings it in.
        if (byKey.isEmpty()) {
            byKey.reserve(run.items.size());
            for (qsizetype i = 0; i < keys.size(); ++i) {
                byKey.insert(keys.at(i), i);
            }
        }
        return byKey.value(key, -1);
    };
    for (const WsServiceDispatchItem& item : run.items) {
        WsServiceDispatchItem line = cloneItemWithTourneeInfo(item, run);
        // The key is made from the stamped copy, so that it holds the id of the run and not the
        // one the item came with.
        QString key = itemGroupKey(line);
        if (const qsizetype found = indexOf(key); found >= 0) {
            merged[found].absorb(line);
        } else {
            // Must come before the two appends: `merged.size()` is still the new line's position,
            // and `key` has not been moved from yet.
            if (!byKey.isEmpty()) {
                byKey.insert(key, merged.size());
            }
            keys.append(std::move(key));
            merged.append(MergedItem(std::move(line)));
        }
    }
    for (MergedItem& m : merged) {
        out.append(std::move(m).toStruct());
    }
}

QList<WsServiceDispatchItem> ServiceDispatchGatheredLines::of(const WsServiceDispatchTournee& run) {
    QList<WsServiceDispatchItem> gathered;
    if (run.items.isEmpty()) {
        return gathered;
    }
    // An entry shares the run's list, so writing to that list through another holder detaches it
    // to a new address, and the lines stored under this key stay as they were when gathered.
    const void* key = run.items.constData();
    const auto matches = [&](const Entry& e) {
        // These details are copied into the gathered lines, so they must match too: the same list
        // with a waiting time gone from 120 to 60 is gathered again.
        return e.lines.isSharedWith(run.items) && e.tourneeId == run.tourneeId &&
               e.firstUpdatedAt == run.firstUpdatedAt && e.etaSeconds == run.etaSeconds;
    };
    if (const auto it = current_.constFind(key); it != current_.constEnd() && matches(*it)) {
        return it->gathered;
    }
    if (const auto it = previous_.constFind(key); it != previous_.constEnd() && matches(*it)) {
        // Carried over to the current generation; otherwise `endView` would drop an entry that
        // this view uses.
        return current_.insert(key, *it)->gathered;
    }
    gather(run, gathered);
    current_.insert(key, Entry{run.items, run.tourneeId, run.firstUpdatedAt, run.etaSeconds, gathered});
    return gathered;
}

void ServiceDispatchGatheredLines::endView() {
    previous_ = std::move(current_);
    current_.clear();
}

namespace {

// The lines of a run gathered, through the memory when there is one.
QList<WsServiceDispatchItem> gatheredLines(const WsServiceDispatchTournee& run,
                                           ServiceDispatchGatheredLines* memo) {
    if (memo) {
        return memo->of(run);
    }
    QList<WsServiceDispatchItem> lines;
    ServiceDispatchGatheredLines::gather(run, lines);
    return lines;
}

WsServiceDispatchTournee regroupTournee(const WsServiceDispatchTournee& run,
                                        ServiceDispatchGatheredLines* memo) {
    WsServiceDispatchTournee copy = run;
    copy.items = gatheredLines(run, memo);
    return copy;
}

WsServiceDispatchTournees regroupEach(const WsServiceDispatchTournees& runs,
                                      ServiceDispatchGatheredLines* memo) {
    WsServiceDispatchTournees out;
    out.reserve(runs.size());
    for (const WsServiceDispatchTournee& run : runs) {
        out.append(regroupTournee(run, memo));
    }
    return out;
}

const QString& firstUpdatedKey(const WsServiceDispatchTournee& run) {
    // The function returns a reference, so the missing case needs an object that outlives the
    // call.
    static const QString empty;
    return run.firstUpdatedAt ? *run.firstUpdatedAt : empty;
}

void sortByFirstUpdated(QList<const WsServiceDispatchTournee*>& runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const auto* a, const auto* b) {
        return wsDateTextLess(firstUpdatedKey(*a), firstUpdatedKey(*b));
    });
}

// `group` must hold at least one run; it is taken by value because it is sorted here. Lane, table
// and numbers come from the run that sorts first, while lines, times and ids are computed over the
// whole group.
WsServiceDispatchTournee mergeGroup(QList<const WsServiceDispatchTournee*> group, const QString& key,
                                    bool ready, ServiceDispatchGatheredLines* memo) {
    sortByFirstUpdated(group);
    const WsServiceDispatchTournee& first = *group.front();

    WsServiceDispatchTournee merged;
    merged.lane = first.lane;
    merged.numeroCommande = first.numeroCommande;
    merged.tableId = first.tableId;
    merged.numeroTicket = first.numeroTicket;
    merged.numeroTable = first.numeroTable;
    merged.tableLabel = first.tableLabel;
    merged.tableIds = first.tableIds;
    merged.isEmporter = first.isEmporter;
    // The key shared by runs without an order id is not an order id, so the card gets none.
    merged.commandeId = key == u"unknown" ? std::nullopt : std::optional<QString>(key);

    qint64 eta = 0;
    qint64 prep = 0;
    QStringList ids;
    std::optional<QString> earliest;
    for (const WsServiceDispatchTournee* run : group) {
        merged.items.append(gatheredLines(*run, memo));
        // An order waits for its slowest run, while preparation adds up: waits of 120 and 300 with
        // preparations of 60 and 90 give 300 and 150, and the text "~5 min".
        eta = std::max(eta, run->etaSeconds.value_or(0));
        prep += run->sumPrepSeconds.value_or(0);
        if (run->tourneeId && !run->tourneeId->isEmpty()) {
            ids.append(*run->tourneeId);
        }
        // Runs without a date do not compete; if none has one, the first run's value is taken as
        // it is.
        if (run->firstUpdatedAt && !run->firstUpdatedAt->isEmpty() &&
            (!earliest || wsDateTextLess(*run->firstUpdatedAt, *earliest))) {
            earliest = run->firstUpdatedAt;
        }
    }
    if (!ready) {
        merged.etaSeconds = eta;
        merged.sumPrepSeconds = prep;
        merged.etaHuman = formatServiceEta(eta);
    }
    merged.counts = countsFromItems(merged.items);
    merged.firstUpdatedAt = earliest ? earliest : first.firstUpdatedAt;
    merged.tourneeId = ids.isEmpty() ? std::nullopt : std::optional<QString>(ids.join(u','));
    return merged;
}

// One card per order, in order of first update; runs without an order id make one card.
WsServiceDispatchTournees mergeByCommande(const WsServiceDispatchTournees& runs, bool ready,
                                          ServiceDispatchGatheredLines* memo) {
    // A hash has no order of its own, so `keys` holds the orders as they first appear, and the
    // stable sort below keeps that for equal dates. The groups hold pointers into `runs`, which
    // must stay unchanged until the cards are made.
    QStringList keys;
    QHash<QString, QList<const WsServiceDispatchTournee*>> groups;
    for (const WsServiceDispatchTournee& run : runs) {
        const QString key =
            run.commandeId && !run.commandeId->isEmpty() ? *run.commandeId : QStringLiteral("unknown");
        auto it = groups.find(key);
        if (it == groups.end()) {
            keys.append(key);
            it = groups.insert(key, {});
        }
        it->append(&run);
    }
    WsServiceDispatchTournees merged;
    merged.reserve(keys.size());
    for (const QString& key : keys) {
        merged.append(mergeGroup(groups.value(key), key, ready, memo));
    }
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) {
        return wsDateTextLess(firstUpdatedKey(a), firstUpdatedKey(b));
    });
    return merged;
}

}  // namespace

QString formatServiceEta(qint64 seconds) {
    if (seconds <= 0) {
        return QStringLiteral("< 1 min");
    }
    if (seconds < 60) {
        return QString::number(seconds) + QStringLiteral(" sec");
    }
    // Rounded up: 61 seconds give (61 + 59) / 60 = 2 minutes. 3541 seconds give 60 minutes, shown
    // as "~1h", and 3700 give 62, shown as "~1h02".
    const qint64 minutes = (seconds + 59) / 60;
    if (minutes < 60) {
        return u'~' + QString::number(minutes) + QStringLiteral(" min");
    }
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0) {
        return u'~' + QString::number(hours) + u'h';
    }
    return u'~' + QString::number(hours) + u'h' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

WsServiceDispatch rebuildServiceDispatchView(const WsServiceDispatch& snapshot, const QString& mode,
                                             ServiceDispatchGatheredLines* memo) {
    WsServiceDispatchTournees plain;
    WsServiceDispatchTournees counter;
    WsServiceDispatchTournees clickAndCollect;
    if (snapshot.readyNow) {
        for (const WsServiceDispatchTournee& run : *snapshot.readyNow) {
            // Only `readyNow` is split; the snapshot's own counter and click-and-collect lists are
            // not read. A run with a pickup code but no take-away flag goes to the counter.
            if (!hasPickupCode(run)) {
                plain.append(run);
            } else if (run.isEmporter.value_or(false)) {
                clickAndCollect.append(run);
            } else {
                counter.append(run);
            }
        }
    }
    const WsServiceDispatchTournees readySoon = snapshot.readySoon.value_or(WsServiceDispatchTournees());

    WsServiceDispatch view;
    view.generatedAt = snapshot.generatedAt;
    if (mode == QLatin1StringView(kServiceViewModeCommande)) {
        view.readyNow = mergeByCommande(plain, true, memo);
        view.servedCounter = mergeByCommande(counter, true, memo);
        view.clickAndCollect = mergeByCommande(clickAndCollect, true, memo);
        view.readySoon = mergeByCommande(readySoon, false, memo);
    } else {
        view.readyNow = regroupEach(plain, memo);
        view.servedCounter = regroupEach(counter, memo);
        view.clickAndCollect = regroupEach(clickAndCollect, memo);
        view.readySoon = regroupEach(readySoon, memo);
    }
    if (memo) {
        memo->endView();
    }
    return view;
}

}  // namespace tavik
