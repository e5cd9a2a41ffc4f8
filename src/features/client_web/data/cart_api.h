#pragma once

// The table's shared cart and order, as the customer pages reach them: quantities per product, the
// shared cart and the wish list, adding plain, composed and menu lines, removing and moving lines,
// sending lines to the kitchen, the customer record, the table's order, the add-to-cart check and
// the request asking the staff to open an order. Failed requests raise the client's AppException
// unchanged; an answer of the wrong shape raises JsonReadError; a line-creating answer without a
// usable id raises ClientWebFormatError.

#include "core/models/shared_cart.h"
#include "features/client_web/models/cart_records.h"
#include "features/client_web/models/composition_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class CartApi {
  public:
    explicit CartApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<CartItemQty>> getQuantitesPanier(QString clientId);
    QCoro::Task<SharedCartResp> getSharedCartDetails(QString commandeId, QString restoId, QString tableId);
    // The guest's wish list.
    QCoro::Task<SharedCartSection> getPanierSecondaireDetails(QString clientId, QString restoId,
                                                              QString tableId);
    // Each returns the new line's id.
    QCoro::Task<QString> postContenir(QString clientId, QString payeurId, QString produitId, bool isMenu,
                                      std::optional<QString> remarques);
    QCoro::Task<QString> postContenirWithComponents(QList<BodyListChoice> components, QString clientId,
                                                    QString payeurId, QString produitId,
                                                    std::optional<QString> remarques);
    // The ids of the created lines, in the server's order.
    QCoro::Task<QStringList> addMenuWithComponents(QString clientId, QString payeurId, QString menuId,
                                                   QString tableId, QList<SectionChoixWithProducts> sections);
    QCoro::Task<> deleteContenirByLine(QString clientId, QString ligneId, QString tableId);
    QCoro::Task<> deleteContenirByProduct(QString clientId, QString produitId, QString tableId);
    // Moves a line to the guest's wish list, and back.
    QCoro::Task<> markPanierSecondaire(QString contenirId, QString tableId);
    QCoro::Task<> moveToPanier(QString contenirId, QString tableId);
    // `scope` is "COMMAND_ALL_PANIER" or "COMMAND_CLIENT_PANIER".
    QCoro::Task<> sendContenirsToPreparation(QString clientId, QString commandeId,
                                             std::optional<QString> conditionsVersionId, QString scope);
    QCoro::Task<ClientCreateResp> postClient(QString commandeId, QString nom);
    QCoro::Task<CommandeCreateResponse> postCommande(QString tableId, bool isEmporter);
    // Nothing when the table has no open order.
    QCoro::Task<std::optional<OpenCommandeResp>> getLastOpenCommandeByTable(QString tableId);
    QCoro::Task<CanAddToCartResp> canAddToCart(std::optional<QString> clientId,
                                               std::optional<QString> commandeId, QString tableId);
    QCoro::Task<CommandeOpenRequestResp> createCommandeOpenRequest(QString restoId, QString tableId);
    QCoro::Task<CommandeOpenRequestStatusResp> getCommandeOpenRequestStatus(QString requestId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
