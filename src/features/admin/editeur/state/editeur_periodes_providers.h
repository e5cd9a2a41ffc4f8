#pragma once

// The cached reads of the publisher's VAT periods: the client (rebuilt with a new shared client),
// the period list (one for the whole program), one period and its CA3 return. Each read takes
// the client once, without watching it, and is dropped when no view watches it.

#include "features/admin/editeur/models/editeur_ca3.h"
#include "features/admin/editeur/models/editeur_document_tardif.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/models/editeur_regularisation.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace tavik::editeur {

class EditeurPeriodesApi;
class EditeurRegularisationsApi;

extern const Provider<std::shared_ptr<EditeurPeriodesApi>> editeurPeriodesApiProvider;
extern const FutureProviderFamily<EditeurPeriodeTvaListe, EditeurPeriodesFiltre> editeurPeriodesProvider;
extern const FutureProviderFamily<EditeurPeriodeTva, QString> editeurPeriodeProvider;
extern const FutureProviderFamily<EditeurCa3, QString> editeurCa3Provider;
extern const FutureProviderFamily<EditeurDocumentsTardifsListe, EditeurDocumentsTardifsCle>
    editeurDocumentsTardifsProvider;
extern const Provider<std::shared_ptr<EditeurRegularisationsApi>> editeurRegularisationsApiProvider;
// The regularisations carried by one catch-up period; whoever creates or deletes one invalidates it.
extern const FutureProviderFamily<EditeurRegularisationListe, EditeurRegularisationsCle>
    editeurRegularisationsProvider;

}  // namespace tavik::editeur
