#pragma once

// The summary over the tables list: how many locations, tables, counters and seats, their payment
// and service modes, and how many have no QR code. A failed fetch shows every figure at 0.

#include "features/staff/etablissement/tables_comptoirs/models/table_stats.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_colors.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik::etablissement {

// The banner's rules, for the one sheet of the page that holds it: its frame and its small cards.
QString tablesStatsBannerRules(const AppColors& c);

class TablesStatsBanner : public QWidget {
    Q_OBJECT
  public:
    TablesStatsBanner(Scope scope, QString restoId, QWidget* parent = nullptr);

  private:
    void showState(const AsyncValue<TableStats>& value);
    void fill(const TableStats& stats);
    void openMapSansQr();

    Scope scope_;
    QString restoId_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
    std::optional<TableStats> shown_;
};

}  // namespace tavik::etablissement
