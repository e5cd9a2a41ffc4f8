#pragma once

// The test receipt of the personalisation page: whether this device can print it, and the print
// payload it hands to the receipt printing (no number, no signature: it counts in no sales).

#include "core/models/device_model.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::settings {

// `navigateur` stands for a run inside a web browser, which this application never is.
enum class EtatImpressionTest { navigateur, sansTerminal, sansImprimante, pret };

// From whether a shared terminal is signed in, whether it has a receipt printer, and its printer
// settings: ready only with an address (the IP of a network printer, the name of a local one).
EtatImpressionTest etatImpressionTest(bool terminalConnecte, bool aImprimante,
                                      const std::optional<DevicePrinterConfig>& config);

// 32 columns for paper of at most 60 mm, 42 for wider paper and when no width is set.
int colonnesTicket(const std::optional<DevicePrinterConfig>& config);

struct TicketTestContenu {
    QString nom{};
    QString adresse{};
    QString message{};
    std::optional<QString> logo384{};
    std::optional<QString> logo576{};
};

// "printer_config", "options", "ticket", "facture_view", in that order. Paper 80 and the drawer
// pulse m 0, t1 25, t2 250 when the settings lack them; the raster for the paper used, only when
// given; `imprimeLe` is written as local time without zone.
Json chargeUtileTicketTest(const DevicePrinterConfig& config, const TicketTestContenu& contenu,
                           const QDateTime& imprimeLe);

}  // namespace tavik::settings
