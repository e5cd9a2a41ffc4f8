#pragma once

#include "features/staff/qr_codes/models/qr_code.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace tavik::qr_codes {

// One line of the QR codes table: its tick, label, token and state (both left out on a phone
// width), table, and "Assigner" for a blank code or "Désassigner" for any other. A tap elsewhere
// on the line opens the code.
class QrCodeRow : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void(bool)> selectionChanged;
        std::function<void()> tapped;
        std::function<void()> assign;
        std::function<void()> unassign;
    };

    QrCodeRow(const QrCode& code, bool selected, bool compact, Actions actions, QWidget* parent = nullptr);
    const QrCode& code() const { return code_; }
    QCheckBox* checkBox() const { return check_; }
    void setSelected(bool selected);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QrCode code_;
    Actions actions_;
    QCheckBox* check_;
};

// The header of the table; its tick selects every shown row.
class QrCodesTableHeader : public QWidget {
    Q_OBJECT
  public:
    QrCodesTableHeader(bool compact, std::function<void(bool)> selectAll, QWidget* parent = nullptr);
    QCheckBox* checkBox() const { return check_; }
    void setChecked(bool checked);

  private:
    QCheckBox* check_;
};

// "Table 4", "Comptoir" for a code on a counter, or "-" for a code on no table.
QString qrTableCellText(const QrCode& code);
// A token's last characters after "…" ("…1c2d"), a short one whole.
QString qrTokenTail(const QString& token);

}  // namespace tavik::qr_codes
