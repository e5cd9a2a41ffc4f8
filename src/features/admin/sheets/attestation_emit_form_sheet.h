#pragma once

#include "features/admin/models/admin_attestation_286.h"

#include <QWidget>

class QLineEdit;

namespace tavik {
class ToggleSwitch;
}

namespace tavik::admin {

// The emission form: the optional city (100 characters at most) and the forced re-issue switch.
// "Émettre" closes it with an AttestationEmitRequest (the city trimmed, none when blank).
class AttestationEmitFormSheet : public QWidget {
    Q_OBJECT
  public:
    AttestationEmitFormSheet(bool phoneWidth, QWidget* parent = nullptr);

    QLineEdit* city() const;
    ToggleSwitch* forceSwitch() const { return force_; }
    AttestationEmitRequest result() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool phoneWidth_;
    class AdminTextField* city_;
    ToggleSwitch* force_;
};

}  // namespace tavik::admin
