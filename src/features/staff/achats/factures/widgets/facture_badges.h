#pragma once

// The small pills of a purchase row: new, electronic, suspected duplicate, and the workflow status;
// each is absent (hidden, no room) when its condition fails. The colours of statuses and duplicate
// scores come from the theme.

#include "features/staff/achats/factures/models/facture.h"

#include <QColor>
#include <QWidget>

namespace tavik::achats {

QColor achatStatutWorkflowCouleur(const QWidget* context, AchatStatutWorkflow statut);
QColor doublonBadgeCouleur(const QWidget* context, AchatDoublonScore score);

// A rounded pill tinted with its colour at 12 %: an optional icon or dot, then a bold text.
class AchatPill : public QWidget {
    Q_OBJECT
  public:
    enum class Marque { aucune, point, eclair, copie };
    AchatPill(const QString& text, const QColor& color, Marque marque, int fontSize,
              QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor color_;
    Marque marque_;
    int fontSize_;
};

// The purchases' pills of an invoice row, each named as its function without "new"
// ("factureNouvelleBadge"):
// "Nouvelle" with a dot; tooltip "Reçue automatiquement, pas encore ouverte". Hidden unless new.
AchatPill* newFactureNouvelleBadge(const Facture& facture, QWidget* parent = nullptr);
// A lightning bolt alone; hidden unless the purchase is electronic.
AchatPill* newFactureElectroniqueBadge(const Facture& facture, QWidget* parent = nullptr);
// "Doublon ?" / "Doublon ? (3)" in the score's colour, the score and motive as tooltip; hidden
// without a suspicion.
AchatPill* newFactureDoublonBadge(const Facture& facture, QWidget* parent = nullptr);
// The workflow status's label for the document's kind, in its colour.
AchatPill* newAchatStatutWorkflowBadge(AchatStatutWorkflow statut, bool avoir, QWidget* parent = nullptr);

}  // namespace tavik::achats
