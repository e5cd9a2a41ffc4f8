#pragma once

// The state behind the till's past-orders sheet: the restaurant's orders, open and closed, read
// page by page (15 a page), narrowed on the device by a status filter. The server is always asked
// for every status, so a filtered view may show fewer orders than a page.

#include "features/staff/pos/models/past_order.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tavik::pos {

struct PastOrdersPickerState {
    // The first page as received; never changed afterwards.
    QList<PastOrder> pageInitiale{};
    // Every order held once a further page was loaded.
    QList<PastOrder> commandesState{};
    // True once a further page was loaded: commandesState is then the list's source.
    bool refreshed = false;
    qint64 ordersNextOffset = 0;
    // Whether the last page received was full.
    bool ordersHasMore = false;
    // "TOUTES", "OUVERTE" or "FERMEE".
    QString statutCmd = QStringLiteral("TOUTES");
    bool isLoadingMore = false;

    // The orders shown: the source narrowed by the status filter, in the source's order.
    QList<PastOrder> visibleCommandes() const;
    QString toString() const;
    bool operator==(const PastOrdersPickerState&) const = default;
};

size_t qHash(const PastOrdersPickerState& state, size_t seed = 0);

class PastOrdersPickerNotifier : public AsyncNotifier<PastOrdersPickerState> {
  public:
    explicit PastOrdersPickerNotifier(QString restoId) : restoId_(std::move(restoId)) {}

    // The first page.
    QCoro::Task<PastOrdersPickerState> build(Ref& ref) override;
    // The next page; does nothing without a state or while a page loads. A failure leaves the
    // list as it was (loading flag cleared) and reaches the caller.
    QCoro::Task<> loadMore();
    void setFilter(const QString& statut);

  private:
    QString restoId_;
};

// Keyed by the restaurant id; disposed with the sheet, so each opening loads afresh.
extern const AsyncNotifierProviderFamily<PastOrdersPickerNotifier, QString> pastOrdersPickerProvider;

}  // namespace tavik::pos
