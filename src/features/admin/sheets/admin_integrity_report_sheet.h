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

// The head of one chain of the report: its name and status, the records checked (and anomalies
// found) and its error message. Its anomalies follow it, one line each.
class AdminChainReportRow : public QWidget {
    Q_OBJECT
  public:
    AdminChainReportRow(const AdminChainReport& chain, QWidget* parent = nullptr);
};

// One anomaly of a chain, as "type — message" after a warning sign; the chain's last one closes
// the chain's block.
class AdminAnomalyLine : public QWidget {
    Q_OBJECT
  public:
    AdminAnomalyLine(const AdminIntegrityAnomaly& anomaly, const QPixmap& warning, bool lastOfChain,
                     QWidget* parent = nullptr);
};

// The report of one verification: title and global status, the restaurant, the counters as the
// server gave them, the chains (scrolling), and "Fermer". A report may hold thousands of anomalies:
// the lines the sheet's first view can show are built with it, so that the sheet takes its height
// from them, and the others as scrolling brings them near.
class AdminIntegrityReportSheet : public QWidget {
    Q_OBJECT
  public:
    AdminIntegrityReportSheet(const AdminIntegrityReport& report, const QString& restoNom,
                              QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
};

}  // namespace tavik::admin
