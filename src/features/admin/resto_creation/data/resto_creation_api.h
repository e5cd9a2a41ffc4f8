#pragma once

// The one call of the restaurant creation wizard: POST "/admin/restos" creates the restaurant, its
// group when none is given, and its owner account at once. Failures pass as the client's
// AppException.

#include <QCoro/QCoroTask>

#include "features/admin/resto_creation/models/resto_creation_records.h"
#include "platform/state/state.h"

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::admin {

class RestoCreationApi {
  public:
    explicit RestoCreationApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The restaurant's blank texts are left out; "id_groupe" only when not blank.
    QCoro::Task<CreateRestoWizardResponse> createRestoAtomic(CreateRestoWizardRequest request);

  private:
    std::shared_ptr<ApiClient> client_;
};

// The body createRestoAtomic posts.
Json restoCreationBody(const CreateRestoWizardRequest& request);

extern const Provider<std::shared_ptr<RestoCreationApi>> restoCreationApiProvider;

}  // namespace tavik::admin
