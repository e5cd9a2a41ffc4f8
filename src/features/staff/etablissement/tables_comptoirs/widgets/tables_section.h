#pragma once

// One card of the tables and counters list: a header band with the column titles, then one row
// per location in the order given. On a phone-width window the modes go, and the QR column too
// for tables. A row opens its location; its happy-hour switch acts on its own.

#include "core/models/resto_table.h"
#include "platform/state/scope.h"
#include "theme/app_colors.h"

#include <QFrame>

#include <functional>

namespace tavik::etablissement {

// The sections' rules, for the one sheet of the page that holds them.
QString tablesSectionRules(const AppColors& c);

class TablesSection : public QFrame {
    Q_OBJECT
  public:
    TablesSection(Scope scope, const QList<RestoTable>& tables, const QString& restoId, bool isComptoirs,
                  bool mobile, std::function<void(const RestoTable&)> onOpen, QWidget* parent = nullptr);
};

}  // namespace tavik::etablissement
