#pragma once

#include "features/admin/models/admin_attestation_286.h"

#include <QWidget>

class QLineEdit;

namespace tavik {
class KitTextField;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::admin {

// The emission form: the optional city (100 characters at most) and the forced re-issue switch.
// "Émettre" closes it with an AttestationEmitRequest (the city trimmed, none when blank).
class AttestationEmitFormSheet : public QWidget {
    Q_OBJECT
  public:
    explicit AttestationEmitFormSheet(QWidget* parent = nullptr);

    QLineEdit* city() const;
    ToggleSwitch* forceSwitch() const { return force_; }
    AttestationEmitRequest result() const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitTextField* city_;
    ToggleSwitch* force_;
};

}  // namespace tavik::admin
