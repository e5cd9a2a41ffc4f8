#pragma once

// The rows of the five sales tables and the columns they line up under. Every cell is one line,
// cut with an ellipsis when the column is too narrow; on a phone the middle columns are left out.

#include "core/models/session_caisse.h"
#include "features/staff/ventes/models/remboursement.h"
#include "features/staff/ventes/models/remise.h"
#include "features/staff/ventes/models/ticket_addition.h"
#include "features/staff/ventes/models/ticket_z.h"
#include "features/staff/ventes/utils/ventes_labels.h"
#include "features/staff/ventes/widgets/sales_table.h"
#include "theme/app_colors.h"

#include <QColor>

#include <functional>

namespace tavik::ventes {

const QList<SalesColumn>& remboursementColumns();
// Display only: a refund row opens nothing.
SalesRow* remboursementRow(const Remboursement& remboursement, bool mobile);

const QList<SalesColumn>& remiseColumns();
// The delete slot shows only for a discount not used yet: a spinner while its deletion runs,
// otherwise the delete button that calls `onDelete`.
SalesRow* remiseRow(const Remise& remise, bool mobile, bool deleting, std::function<void()> onDelete);

const QList<SalesColumn>& ticketAdditionColumns();
// "Comptoir" at the counter, else "Table 5" or "Tables 3+4".
QString emplacementTicketAddition(const TicketAdditionListItem& item);
// Without `onDownload` the download button is disabled; `downloading` shows a spinner instead.
SalesRow* ticketAdditionRow(const TicketAdditionListItem& item, bool mobile, bool downloading,
                            std::function<void()> onDownload);

const QList<SalesColumn>& ticketZColumns();
SalesRow* ticketZRow(const TicketZListItem& item, bool mobile);

const QList<SalesColumn>& sessionCaisseColumns();
SalesRow* sessionCaisseRow(const SessionCaisse& session, bool mobile, bool desktop);

// An amount the server may leave out: "—" when it did, else the French price.
QString montantOuTiret(const std::optional<double>& amount);
QString montantOuTiret(const std::optional<QString>& amount);
// The colour of a cash gap: none for no gap or 0, warning above, error below.
std::optional<QColor> couleurEcart(const std::optional<double>& ecart, const QWidget* context);
// The colours of a status pill: the open day's, the day closed without its Z report's, the closed
// day's.
enum class SalesPillTone { success, warning, accent };
// A small rounded pill of text in the colours of its tone ("En cours"), from the rules of
// salesPillRules in the sheet of the page that shows it.
QWidget* salesPill(const QString& text, SalesPillTone tone);
// The pills' rules, for the one sheet of each page that shows them.
QString salesPillRules(const AppColors& c);

}  // namespace tavik::ventes
