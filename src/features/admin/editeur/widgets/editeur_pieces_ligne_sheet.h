#pragma once

// The elements that feed one CA3 line: purchase pieces with their main facts (a tap closes the
// sheet and opens the piece), sales and regularisations as plain references. It watches the
// line's entry of the pieces provider while open.

#include "features/admin/editeur/models/editeur_pieces_ligne.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::editeur {

class EditeurPiecesLigneSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 760;
    static constexpr int kHauteurMax = 680;

    EditeurPiecesLigneSheet(Scope scope, EditeurLigneCa3 ligne, QString periodeId, QString periodeLibelle,
                            std::function<void(const EditeurAchat&)> onOuvrirAchat,
                            QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void montrer(const AsyncValue<QList<EditeurPieceContributrice>>& valeur);
    void showList(const QList<EditeurPieceContributrice>& pieces);
    QWidget* carte(const EditeurPieceContributrice& piece, QWidget* parent);

    Scope scope_;
    EditeurLigneCa3 ligne_;
    EditeurPiecesLigneCle cle_;
    std::function<void(const EditeurAchat&)> onOuvrirAchat_;
    QVBoxLayout* contenu_;
    QPointer<QWidget> etat_;
    ProviderSubscription abonnement_;
};

// The summary of a line's elements: the count, then the non-zero counts by nature.
QString resumePiecesLigne(const QList<EditeurPieceContributrice>& pieces);

}  // namespace tavik::editeur
