#pragma once

// "La facturation électronique, en bref": what the 2026 e-invoicing reform asks, what an
// accredited platform is, why Tavik connects to it, where the credentials are found.

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

class QBoxLayout;

namespace tavik::settings {

class EinvoiceAideSheet : public KitCard {
    Q_OBJECT
  public:
    explicit EinvoiceAideSheet(QWidget* parent = nullptr);
    bool hintShown() const { return hintShown_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QBoxLayout* footer_;
    bool hintShown_ = false;
    QWidget* hint_;
};

// As a centred dialog, done once closed.
QCoro::Task<> showEinvoiceAide(QWidget* context);

}  // namespace tavik::settings
