#pragma once

// The VAT return resource: the CA3 preview the server computes for one period from the
// establishment's validated entries, and the returns already filed. Failed requests raise the client's
// AppException unchanged, with the server's code; an answer that does not decode raises JsonReadError.

#include "features/staff/comptabilite/models/ca3_declaration.h"
#include "features/staff/comptabilite/models/ca3_preview.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::comptabilite {

class Ca3Api {
  public:
    explicit Ca3Api(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // `periode` is a month ("2026-03") or a quarter ("2026-T1") key.
    QCoro::Task<Ca3Preview> preview(QString periode, QString restoId);
    // The first 100 returns filed, in the server's order.
    QCoro::Task<Ca3DeclarationListe> listDeclarations(QString restoId);
    // One filed return with its figures frozen at filing.
    QCoro::Task<Ca3DeclarationDetail> getDeclaration(QString declarationId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::comptabilite
