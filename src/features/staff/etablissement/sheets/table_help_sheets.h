#pragma once

// The help dialogs of the location screens: what a location's type means, and how the payment and
// service modes work. Each closes without a value.

#include "shared/widgets/kit_card.h"

namespace tavik::etablissement {

// "Type d'emplacement": table or counter, and what choosing a counter locks.
class InfoTypeEmplacementSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 460;
    explicit InfoTypeEmplacementSheet(QWidget* parent = nullptr);
};

// A title, a text of several paragraphs and "Fermer": the two mode explanations.
class TableModesHelpSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 700;

  protected:
    TableModesHelpSheet(const QString& name, const QString& title, const QString& text, QWidget* parent);
};

// "Modes de paiement": paying at the end against paying before ordering.
class InfoModesPaiementTablesSheet : public TableModesHelpSheet {
    Q_OBJECT
  public:
    explicit InfoModesPaiementTablesSheet(QWidget* parent = nullptr);
};

// "Modes de service": service at the table against self-service.
class InfoModesServiceTablesSheet : public TableModesHelpSheet {
    Q_OBJECT
  public:
    explicit InfoModesServiceTablesSheet(QWidget* parent = nullptr);
};

// Each opens its dialog centred over the window of `context` (not awaited).
void showInfoTypeEmplacementHelp(QWidget* context);
void showInfoModesPaiementTablesHelp(QWidget* context);
void showInfoModesServiceTablesHelp(QWidget* context);

}  // namespace tavik::etablissement
