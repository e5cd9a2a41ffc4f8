#pragma once

// The rounded badges that tell a location's payment and service modes, in the list rows, the
// statistics banner and the detail page's summary: an icon and a bold label on a tinted fill.

#include "core/models/enums/payment_mode.h"
#include "shared/components/kit_icon.h"

#include <QColor>
#include <QFrame>

#include <optional>

namespace tavik::etablissement {

struct TableModeLook {
    KitIcon icon = KitIcon::creditCard;
    QColor foreground{};
    QColor fill{};
    QColor border{};
    QString label{};
    // The look's name, matched by the badges' rules ("payBefore", "payAtEnd", "tableService",
    // "selfService").
    QString tone{};
};

// The badges' rules, one per look, for the one sheet of the page that holds them.
QString tableModeBadgeRules(const QWidget* context);

// "Avant commande" or "À la fin"; none for an unknown mode.
std::optional<TableModeLook> paymentModeLook(PaymentMode mode, const QWidget* context);
// "À table" (green) or "Self-service" (amber).
TableModeLook serviceModeLook(bool tableService, const QWidget* context);

// The look's icon and label on the page sheet's pill of its tone; `label` replaces the look's own
// label when given ("À table • x3").
QFrame* newTableModeBadge(const TableModeLook& look, int iconSize = 16, const QString& label = {},
                          QWidget* parent = nullptr);

}  // namespace tavik::etablissement
