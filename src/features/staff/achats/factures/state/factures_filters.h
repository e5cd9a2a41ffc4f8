#pragma once

// The filters and periods of the two purchase lists (invoices and credit notes). They live as long
// as the application and do not follow the current restaurant: a list keeps its search, status,
// sort, page and period when its page closes, and shows the same view when it opens again.

#include "core/state/paged_filter_notifier.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "platform/state/notifier.h"
#include "platform/state/state.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace tavik::achats {

struct FacturesFilterState {
    QString searchQuery;  // as typed; the client trims it
    QString statut = QStringLiteral("TOUS");
    bool electroniquesSeulement = false;
    AchatSearchSort tri = AchatSearchSort::createdAtDesc;
    qint64 offset = 0;
    bool operator==(const FacturesFilterState&) const = default;
};

// No bound: every date.
struct AchatsPeriode {
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool operator==(const AchatsPeriode&) const = default;
};

// The request bounds: local midnight of the start's day, and the last instant of the end's day.
std::pair<std::optional<QDateTime>, std::optional<QDateTime>> bornesCivilesAchats(
    const AchatsPeriode& periode);

// The operations of both lists' filters; every change but a page move goes back to the first page.
class AchatsFilterNotifier : public PagedFilterNotifier<FacturesFilterState> {
  public:
    FacturesFilterState build(Ref& ref) override;
    void setSearch(const QString& text);
    // A second tap on the current status clears it back to "TOUS".
    void setStatut(const QString& value);
    void setElectroniquesSeulement(bool seulement);
    void setTri(AchatSearchSort sort);
};

class FacturesFilterNotifier final : public AchatsFilterNotifier {};
class AvoirsFilterNotifier final : public AchatsFilterNotifier {};

class FactureDateRangeNotifier final : public Notifier<AchatsPeriode> {
  public:
    AchatsPeriode build(Ref& ref) override;
    void setRange(std::optional<QDateTime> start, std::optional<QDateTime> end);
};

class AvoirDateRangeNotifier final : public Notifier<AchatsPeriode> {
  public:
    AchatsPeriode build(Ref& ref) override;
    void setRange(std::optional<QDateTime> start, std::optional<QDateTime> end);
};

extern const NotifierProvider<FacturesFilterNotifier> facturesFilterProvider;
extern const NotifierProvider<AvoirsFilterNotifier> avoirsFilterProvider;
extern const NotifierProvider<FactureDateRangeNotifier> factureDateRangeProvider;
extern const NotifierProvider<AvoirDateRangeNotifier> avoirDateRangeProvider;

}  // namespace tavik::achats
