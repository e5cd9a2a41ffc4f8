#pragma once

// The duration rules of the booking rules page, one row per rule: "up to N covers" and the
// minutes such a party keeps its table. It reads the rules only when it is built (the page builds
// a new one after each fill or cancel), hands every new list back at each keystroke, and neither
// checks nor sorts: the page passes the first fault back for display.

#include "features/staff/reservations/config/models/reservation_config.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik::reservations {

class ReservationDurationRulesEditor : public QWidget {
    Q_OBJECT
  public:
    using Changed = std::function<void(const QList<ReservationDurationRule>&)>;

    ReservationDurationRulesEditor(const QList<ReservationDurationRule>& initial, Changed onChanged,
                                   bool canEdit, const std::optional<QString>& error,
                                   QWidget* parent = nullptr);

    void setError(const std::optional<QString>& error);
    // The edit right as it stands now (permissions load after the page).
    void setCanEdit(bool canEdit);
    int rowCount() const { return rows_.size(); }

  private:
    struct Row {
        QWidget* box;
        KitTextField* threshold;
        KitTextField* minutes;
        QWidget* remove;
    };
    void appendRow(const ReservationDurationRule& rule);
    void addRow();
    void removeAt(QWidget* box);
    void emitRules();
    void refreshEmpty();

    Changed onChanged_;
    bool canEdit_;
    QList<Row> rows_;
    QVBoxLayout* rowsColumn_;
    QLabel* empty_;
    QLabel* error_;
    QPushButton* add_;
};

}  // namespace tavik::reservations
