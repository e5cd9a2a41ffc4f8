/*
 * Builds the callbacks through which the action runner puts a failure into a page, and picks the
 * words it uses. Each place holds its widget weakly: show returns false once the widget is gone,
 * and showActionFailure then falls back to a toast.
 */
#include "shared/actions/failure_places.h"

#include "core/api/app_exception.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_notice.h"
#include "shared/forms/kit_form.h"

#include <QPointer>

namespace tavik {

FailurePlace inNotice(KitNotice* notice) {
    QPointer<KitNotice> target(notice);
    return {.show =
                [target](const QString& title, const QString& message, const AppException*) {
                    if (!target) {
                        return false;
                    }
                    // An untitled notice stays untitled, so the failure's title is dropped there.
                    if (!target->title().isEmpty()) {
                        target->setTitle(title);
                    }
                    target->setText(message);
                    target->show();
                    return true;
                },
            .clear =
                [target] {
                    if (target) {
                        target->hide();
                    }
                }};
}

FailurePlace underField(KitForm* form, QString key) {
    QPointer<KitForm> target(form);
    return {.show = [target, key](const QString&, const QString& message, const AppException* error) {
        if (!target) {
            return false;
        }
        const QStringList keys = target->keys();
        FormFieldErrors shown;
        if (const auto* validation = dynamic_cast<const ValidationException*>(error)) {
            for (const auto& [field, messages] : validation->fieldErrors()) {
                // A field the form does not have is skipped, and so is one already filled. Blank
                // lines are passed over too: with a blank message and then "Requis" for a form
                // key, "Requis" shows.
                if (!keys.contains(field) || shown.contains(field)) {
                    continue;
                }
                for (const QString& line : messages) {
                    if (!line.trimmed().isEmpty()) {
                        shown.insert(field, line);
                        break;
                    }
                }
            }
        }
        // Covers a null error, another kind of failure, and a 422 with no usable line, so the form
        // never gets an empty set.
        if (shown.isEmpty()) {
            shown.insert(key, message);
        }
        target->showErrors(shown);
        return true;
    }};
}

FailureWords failureWordsAt(const QObject* owner) {
    if (!AppLocalizations::isInLanguageScope(owner)) {
        return {};
    }
    const AppLocalizations l10n = AppLocalizations::of(owner);
    const QString generic = l10n.text("clientWebCatalogueGenericError");
    return {.title = l10n.text("clientWebAskHelpErrorTitle"),
            .network = l10n.text("clientWebCatalogueMenuErrorSubtitle"),
            .generic = generic,
            .fault = generic};
}

}  // namespace tavik
