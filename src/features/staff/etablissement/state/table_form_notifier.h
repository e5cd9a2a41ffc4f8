#pragma once

// The form of a location's detail page: its payment and service modes, its happy-hour eligibility
// and a drawing newly chosen for it.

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

    QString toString() const;
    bool operator==(const TableFormState&) const = default;
};

size_t qHash(const TableFormState& state, size_t seed = 0);

// Starts from the defaults; the detail page fills it from the loaded location.
class TableFormNotifier : public Notifier<TableFormState> {
  public:
    TableFormState build(Ref& ref) override;
};

extern const NotifierProvider<TableFormNotifier> tableFormNotifierProvider;

}  // namespace tavik::etablissement
