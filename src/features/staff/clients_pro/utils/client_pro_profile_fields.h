#pragma once

// The profile form's view of the professional customer's fields (`clientProFields`): the rows it
// shows, flattened with its place, width and sending, place by place. The page builds its fields
// from them, the local check runs their checks in order, and the update writes its body from them.

#include "features/staff/clients_pro/utils/client_pro_fields.h"

#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavik::clients_pro {

struct ClientProProfileField {
    QString key;  // the update's key, and the field's name
    ClientProProfilePlace place;
    QString caption;
    int width;
    std::function<QString(const ClientProFiche&)> read;
    ClientProProfileSending sending = ClientProProfileSending::whenPresent;
    Qt::InputMethodHints inputHints = Qt::ImhNone;
    std::optional<QString> summaryLabel{};
    FieldValidator check{};
};

// Every field of the profile, in the form's order.
const QList<ClientProProfileField>& clientProProfileFields();

// The text a field starts with: the account's value, the ceiling as "1500.0", the term in days.
QString clientProProfileText(const ClientProFiche& account, const ClientProProfileField& field);

}  // namespace tavik::clients_pro
