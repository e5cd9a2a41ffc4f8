#pragma once

// Where a transmission stands, as a pill: a failed sending first, then the platform's lifecycle
// status when there is one, else the transmission's own status.

#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"
#include "shared/components/kit_icon.h"

#include <QColor>
#include <QWidget>

namespace tavik::clients_pro {

struct EInvoiceEmissionDisplay {
    QString label;
    QColor color;
    KitIcon icon = KitIcon::infoCircle;
};

class EInvoiceEmissionBadge : public QWidget {
    Q_OBJECT
  public:
    explicit EInvoiceEmissionBadge(const EInvoiceEmission& emission, QWidget* parent = nullptr);

    // The label, colour (from the theme of `context`) and icon of a transmission.
    static EInvoiceEmissionDisplay resolve(const QWidget* context, const EInvoiceEmission& emission);

    const EInvoiceEmissionDisplay& display() const { return display_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont labelFont() const;

    EInvoiceEmissionDisplay display_;
};

}  // namespace tavik::clients_pro
