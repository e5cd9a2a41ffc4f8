/*
 * Creates one consumer of an account by handing the request to the base class's submitWith, as a
 * callable, and passing on its result.
 */
#include "features/staff/clients_pro/state/create_consommateur_form_notifier.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString CreateConsommateurFormState::toString() const {
    return formStateText(u"CreateConsommateurFormState"_s, *this);
}

QCoro::Task<bool> CreateConsommateurFormNotifier::submit(QString idClientPro, QString email, QString nom,
                                                         QString prenom, QString telephone) {
    // The lambda owns copies of the texts and of the shared api pointer, so it doesn't depend on
    // this call's arguments.
    auto creating =
        submitWith(u"CreateConsommateurFormNotifier.submit"_s,
                   [api = ref().read(clientsProApiProvider), idClientPro, nom, prenom, email, telephone] {
                       // The request takes the e-mail after the names while submit takes it before
                       // them; all are QString, so the compiler would not notice a swap.
                       return api->createConsommateur(idClientPro, nom, prenom, email, telephone);
                   });
    co_return co_await creating;
}

const NotifierProvider<CreateConsommateurFormNotifier> createConsommateurFormNotifierProvider{
    "createConsommateurFormNotifierProvider", AutoDispose};

}  // namespace tavik::clients_pro
