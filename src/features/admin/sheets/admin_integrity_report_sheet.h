#pragma once

#include "features/admin/models/admin_integrity_report.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <utility>

namespace tavik::admin {

// The colour meaning and text of a status: OK success, "Anomalie" danger, "Erreur système"
// warning, "Inconnu" without colour.
std::pair<std::optional<QColor>, QString> integrityStatutDisplay(IntegrityStatut statut,
                                                                 const QWidget* context);

// One chain of the report: its name and status, the records checked (and anomalies found), its
// error message, then each anomaly as "type — message".
class AdminChainReportRow : public QWidget {
    Q_OBJECT
  public:
    AdminChainReportRow(const AdminChainReport& chain, QWidget* parent = nullptr);
};

// The report of one verification: title and global status, the restaurant, the counters as the
// server gave them, the chains (scrolling), and "Fermer".
class AdminIntegrityReportSheet : public QWidget {
    Q_OBJECT
  public:
    AdminIntegrityReportSheet(const AdminIntegrityReport& report, const QString& restoNom, bool phoneWidth,
                              QWidget* parent = nullptr);
};

}  // namespace tavik::admin
