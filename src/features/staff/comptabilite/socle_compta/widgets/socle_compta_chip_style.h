#pragma once

// The look of the choice chips of the accounting pages (journals, account classes), as rules for
// the page's one style sheet: rounded, outlined, filled with the primary colour once chosen.

#include <QString>

class QWidget;

namespace tavik::comptabilite {

// Rules for the checkable push buttons named `objectName`.
QString socleComptaChipRules(const QWidget* context, const QString& objectName);

}  // namespace tavik::comptabilite
