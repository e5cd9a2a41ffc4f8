#pragma once

// The banners at the head of the entry form, in their order: an electronic invoice of the other
// kind, the fields prefilled from it, its rate not deduced, what a credit note does to the VAT,
// the invoice already received electronically, the same number already entered, and the invoice
// a credit note probably corrects. The block takes no room while none shows.

#include <QWidget>

#include <functional>

namespace tavik {
class KitNotice;
}

namespace tavik::achats {

class NouvelleFactureDraft;

class SaisieBandeauxBlock : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> switchToAvoir;  // an invoice's only
        std::function<void()> openDoublonEinvoice;
        std::function<void()> openDoublon;
        std::function<void()> linkOrigineSuggeree;
    };

    SaisieBandeauxBlock(bool avoir, Actions actions, QWidget* parent = nullptr);

    void display(const NouvelleFactureDraft& draft, bool enregistrementEnCours,
                 bool ouvertureEinvoiceEnCours);

  private:
    Actions actions_;
    bool avoir_ = false;
    KitNotice* bandeauType_ = nullptr;
    KitNotice* bandeauPrefill_ = nullptr;
    KitNotice* bandeauTauxNonDeduit_ = nullptr;
    KitNotice* bandeauAvoir_ = nullptr;
    KitNotice* bandeauDejaRecue_ = nullptr;
    KitNotice* bandeauDoublon_ = nullptr;
    KitNotice* bandeauOrigine_ = nullptr;
};

}  // namespace tavik::achats
