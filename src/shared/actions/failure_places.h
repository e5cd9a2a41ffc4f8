#pragma once

// Where the runner (`runAction`/`attemptAction`) shows a failure when the page keeps it in place
// rather than as a toast, and the words of its one table where the action runs.
//
//   runAction(this, [this] { return save(); },
//             {.title = u"Enregistrement impossible"_s, .place = inNotice(saveNotice_)});
//   runAction(this, [this] { return create(); }, {.place = underField(form_, u"nom"_s)});

#include "core/api/error_texts.h"

#include <QObject>
#include <QString>

namespace tavik {

class KitForm;
class KitNotice;

// The notice shows the failure's message (and its title when the notice is titled) and is shown;
// it is hidden again as the action runs once more.
FailurePlace inNotice(KitNotice* notice);

// A 422's field messages show under the form's fields of their keys (the first of each); any other
// failure, or a 422 naming no field of the form, shows its message under the field of `key`. The
// messages stay until the user mends their fields, as the form's own do. For a form whose messages
// the page keeps nowhere else (a notifier's state shown again would take them away).
FailurePlace underField(KitForm* form, QString key);

// The one table's words at `owner`: the guest's language on a customer page (its title, its
// connection text, and one generic text in place of the server's French), the back office's
// French anywhere else.
FailureWords failureWordsAt(const QObject* owner);

}  // namespace tavik
