#pragma once

// The help dialogs of the product page, each opened from an information icon beside the setting
// it explains.

#include <QCoro/QCoroTask>

#include "shared/components/help_cards.h"

namespace tavik::catalogue {

// Price incl. VAT, the two VAT rates and the type of sale.
class InfoPrixTvaTypeVenteSheet : public GuideHelpCard {
    Q_OBJECT
  public:
    explicit InfoPrixTvaTypeVenteSheet(QWidget* parent = nullptr);
};

// Availability and the three visibilities on the card.
class InfoVisibiliteProduitSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoVisibiliteProduitSheet(QWidget* parent = nullptr);
};

// Bar or kitchen: the channel the order goes to.
class InfoLieuDePrepSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoLieuDePrepSheet(QWidget* parent = nullptr);
};

// A product the customer composes from sections.
class InfoPersonnalisableSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoPersonnalisableSheet(QWidget* parent = nullptr);
};

// Preparation stations: a display filter of the preparation screens.
class InfoPostePreparationSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoPostePreparationSheet(QWidget* parent = nullptr);
};

// Preparation and cooking times (no title).
class InfoTempsPrepCuissonSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoTempsPrepCuissonSheet(QWidget* parent = nullptr);
};

// Composition of a plain and of a customisable product.
class InfoCompositionProduitSheet : public TwoPartHelpCard {
    Q_OBJECT
  public:
    explicit InfoCompositionProduitSheet(QWidget* parent = nullptr);
};

QCoro::Task<> showInfoPrixTvaTypeVenteHelp(QWidget* context);

}  // namespace tavik::catalogue
