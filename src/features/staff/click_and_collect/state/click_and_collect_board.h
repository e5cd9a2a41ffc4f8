#pragma once

// The orders board's state: the day and status shown (kept for the application's life, across
// restaurants), the day's orders narrowed to the status, and the day's figures over every order.

#include "features/staff/click_and_collect/models/click_and_collect_records.h"
#include "platform/state/state.h"

#include <QDate>

#include <optional>

namespace tavik::click_and_collect {

struct ClickAndCollectFilterState {
    // A local calendar day.
    QDate day;
    // "EN_PREPARATION", "PRETE" or "RECUPEREE"; none for every order.
    std::optional<QString> statut;

    QString toString() const;
    bool operator==(const ClickAndCollectFilterState&) const = default;
};

size_t qHash(const ClickAndCollectFilterState& state, size_t seed = 0);

class ClickAndCollectFilterNotifier : public Notifier<ClickAndCollectFilterState> {
  public:
    // Today (by the application's clock), every status.
    ClickAndCollectFilterState build(Ref& ref) override;
    void setDay(const QDate& day);
    void setStatut(std::optional<QString> statut);
};

struct ClickAndCollectKpis {
    double caJour = 0;
    int enPreparation = 0;
    int pretes = 0;
    int recuperees = 0;
    int total = 0;

    bool operator==(const ClickAndCollectKpis&) const = default;
};

// The figures of a day over all its orders: the turnover counts every status, unknown ones too.
ClickAndCollectKpis computeClickAndCollectKpis(const QList<ClickAndCollectOrder>& orders);
// The orders whose status is exactly `statut`, in the server's order; all of them for none.
QList<ClickAndCollectOrder> filterClickAndCollectOrders(const QList<ClickAndCollectOrder>& orders,
                                                        const std::optional<QString>& statut);

extern const NotifierProvider<ClickAndCollectFilterNotifier> clickAndCollectFilterProvider;
// The shown day's orders with the status filter; a reload keeps the previous rows.
extern const Provider<AsyncValue<QList<ClickAndCollectOrder>>> filteredClickAndCollectOrdersProvider;
// None until the shown day has an answer.
extern const Provider<std::optional<ClickAndCollectKpis>> clickAndCollectKpisProvider;

}  // namespace tavik::click_and_collect
