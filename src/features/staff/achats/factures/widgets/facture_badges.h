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

// "Nouvelle" with a dot; tooltip "Reçue automatiquement, pas encore ouverte". Hidden unless new.
class FactureNouvelleBadge : public AchatPill {
    Q_OBJECT
  public:
    FactureNouvelleBadge(const Facture& facture, QWidget* parent = nullptr);
};

// A lightning bolt alone; hidden unless the purchase is electronic.
class FactureElectroniqueBadge : public AchatPill {
    Q_OBJECT
  public:
    FactureElectroniqueBadge(const Facture& facture, QWidget* parent = nullptr);
};

// "Doublon ?" / "Doublon ? (3)" in the score's colour, the score and motive as tooltip; hidden
// without a suspicion.
class FactureDoublonBadge : public AchatPill {
    Q_OBJECT
  public:
    FactureDoublonBadge(const Facture& facture, QWidget* parent = nullptr);
};

// The workflow status's label for the document's kind, in its colour.
class AchatStatutWorkflowBadge : public AchatPill {
    Q_OBJECT
  public:
    AchatStatutWorkflowBadge(AchatStatutWorkflow statut, bool avoir, QWidget* parent = nullptr);
};

}  // namespace tavik::achats
