#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace tavik::admin {

// How a status chip shows a wire value: its label and its colour (none: the neutral chip).
struct AdminStatusDisplay {
    std::optional<QColor> color{};
    QString label{};
};

// "NEW" "À traiter" (warning), "HANDLED" "Traitée" (success), anything else as it came.
AdminStatusDisplay prospectStatutDisplay(const QWidget* context, const QString& status);
// "FAILED" "En échec" (danger), "PENDING" "En attente" (warning), "IN_PROGRESS" "En cours",
// "DONE" "Générée" (success), anything else as it came.
AdminStatusDisplay outboxStatutDisplay(const QWidget* context, const QString& status);

}  // namespace tavik::admin
