#pragma once

// The form of a location's detail page: its payment and service modes, its happy-hour eligibility
// and a drawing newly chosen for it.

#include "core/models/resto_table.h"
#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik::etablissement {

struct TableFormState {
    bool paiementFin = false;
    bool paiementDebut = false;
    bool serviceTable = false;
    bool selfService = false;
    bool happyHour = false;
    // None until a drawing is chosen on the page.
    std::optional<QString> urlNewPhoto{};

    // The boxes of a loaded location: its payment mode (an unknown one ticks neither box), its
    // service, its happy hour; no new drawing.
    static TableFormState fromTable(const RestoTable& table);
    QString toString() const;
    bool operator==(const TableFormState&) const = default;
};

size_t qHash(const TableFormState& state, size_t seed = 0);

// Starts from the defaults; the detail page fills it from the loaded location.
class TableFormNotifier : public Notifier<TableFormState> {
  public:
    TableFormState build(Ref& ref) override;

    void initFrom(const RestoTable& table);
    // Ticking one box of a pair unticks the other; unticking leaves the other as it is.
    void setPaiementDebut(bool value);
    void setPaiementFin(bool value);
    void setServiceTable(bool value);
    void setSelfService(bool value);
    void setHappyHour(bool value);
    void setPhoto(const QString& path);
};

extern const NotifierProvider<TableFormNotifier> tableFormNotifierProvider;

}  // namespace tavik::etablissement
