#pragma once

// The status of a received e-invoice and its document type, as small pills: an icon and a label in
// the tone's colour on the same colour at 12 %. A type other than "AVOIR" takes no room.

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QWidget>

namespace tavik::achats {

class EInvoicePastille : public QWidget {
    Q_OBJECT
  public:
    EInvoicePastille(KitIcon icon, const QString& texte, const QColor& ton, QWidget* parent = nullptr);

    const QString& texte() const { return texte_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    QString texte_;
    QColor ton_;
};

class EInvoiceStatutBadge : public EInvoicePastille {
    Q_OBJECT
  public:
    explicit EInvoiceStatutBadge(const QString& statut, QWidget* parent = nullptr);
};

class EInvoiceTypeBadge : public EInvoicePastille {
    Q_OBJECT
  public:
    explicit EInvoiceTypeBadge(const QString& typeDocument, QWidget* parent = nullptr);
};

}  // namespace tavik::achats
