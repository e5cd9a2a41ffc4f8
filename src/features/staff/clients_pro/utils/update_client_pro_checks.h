#pragma once

// The profile form of an account's page beside its fields' own checks: the toast's list of
// faulty fields.

#include "features/staff/clients_pro/utils/create_client_pro_checks.h"

namespace tavik::clients_pro {

// "Champs à corriger : Raison sociale, E-mail".
QString profileErrorsSummary(const ClientProFieldErrors& errors);

}  // namespace tavik::clients_pro
