#pragma once

// The new account wizard's view of the professional customer's fields (`clientProFields`): the
// rows it types or sends, flattened with its own caption, check and sending, in the request's
// order. The wizard builds its text fields from them, the local check runs their checks in order,
// and the creation request writes its body from them.

#include "features/staff/clients_pro/utils/client_pro_fields.h"

#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

struct ClientProFormField {
    QString key;  // the request key, and the field's name
    int etape = 1;
    ClientProFieldPlace place = ClientProFieldPlace::none;
    ClientProFieldSending sending = ClientProFieldSending::whenPresent;
    QString caption{};
    QString hint{};
    std::optional<QString> help{};
    QString initial{};
    Qt::InputMethodHints inputHints = Qt::ImhNone;
    std::optional<QString> summaryLabel{};
    FieldValidator check{};
    std::optional<QString> copiedFrom{};
};

// Every field of the wizard, in the request's order.
const QList<ClientProFormField>& clientProFormFields();

// The row of a request key, none for a key of no field ("id_resto").
const ClientProFormField* clientProFormField(const QString& key);

}  // namespace tavik::clients_pro
