#pragma once

// The tile of a purchase that arrived as an electronic invoice: where it came from and its state
// on the e-invoicing side, then its piece in three tabs (detail, PDF, history), the link to a goods
// receipt and the answers to the e-invoice. A piece that cannot be loaded leaves the purchase
// usable.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace tavik::achats {

enum class PieceOnglet { detail, pdf, historique };

class PiecePastille;

// The PDF the supplier joined, or the sentence of an invoice that came in XML only.
class PieceElectroniquePdfOnglet : public QWidget {
    Q_OBJECT
  public:
    PieceElectroniquePdfOnglet(Scope scope, const PieceElectronique& piece, QWidget* parent = nullptr);
};

class PieceElectroniqueTuile : public QWidget {
    Q_OBJECT
  public:
    PieceElectroniqueTuile(Scope scope, Facture facture, QWidget* parent = nullptr);

    // The purchase reloaded: the header's pill and the blocks that read it follow.
    void setFacture(const Facture& facture);
    PieceOnglet onglet() const { return onglet_; }
    void chooseTab(PieceOnglet onglet);

  private:
    void subscribe();
    void majPastille();
    void showState(const AsyncValue<std::optional<PieceElectronique>>& value);
    void showBody(QWidget* corps);
    QWidget* buildBody(const PieceElectronique& piece);
    QWidget* buildTab(const PieceElectronique& piece, QWidget* parent);

    Scope scope_;
    Facture facture_;
    QWidget* contenu_ = nullptr;
    PieceOnglet onglet_ = PieceOnglet::detail;
    bool ecoute_ = false;
    std::optional<PieceElectronique> piece_;
    QHBoxLayout* entete_ = nullptr;
    QPointer<PiecePastille> pastille_;
    QVBoxLayout* corpsHost_ = nullptr;
    QPointer<QWidget> corps_;
    QVBoxLayout* ongletHost_ = nullptr;
    QPointer<QWidget> contenuOnglet_;
    QList<QWidget*> onglets_;
};

}  // namespace tavik::achats
