#pragma once

// The restaurant creation wizard's state: the step shown, the field and global messages, the
// request in flight and the server's answer. Dropped with the page: coming back starts empty.
//
//   auto& wizard = scope.notifier(restoCreationControllerProvider);
//   if (wizard.validateResto(resto)) wizard.goTo(RestoWizardStep::patron);
//   auto creating = wizard.submit(request); co_await creating;

#include <QCoro/QCoroTask>

#include "core/state/form_notifier.h"
#include "features/admin/resto_creation/models/resto_creation_records.h"
#include "platform/state/state.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {
class ValidationException;
}

namespace tavik::admin {

enum class RestoWizardStep { resto, patron, success };

// The form's messages by form key ("nom", "patronEmail"...).
struct RestoCreationState : FormState<> {
    RestoWizardStep step = RestoWizardStep::resto;
    std::optional<CreateRestoWizardResponse> result{};

    // Keeps what is not given, except the global message, which a change without one removes.
    RestoCreationState copyWith(std::optional<RestoWizardStep> step, std::optional<bool> submitting,
                                std::optional<QMap<QString, QString>> errors,
                                std::optional<QString> global = std::nullopt,
                                std::optional<CreateRestoWizardResponse> answer = std::nullopt) const;
    bool operator==(const RestoCreationState&) const = default;
};

// The thirteen form keys of the restaurant step, "idGroupe" last.
const QStringList& restoStepFormKeys();

// Every faulty field of each step at once, by form key (values trimmed first).
QMap<QString, QString> restoInputErrors(const WizardRestoInput& input);
QMap<QString, QString> patronInputErrors(const WizardPatronInput& input);
// The server's field errors placed on the form's keys (first message of each, unknown names dropped).
QMap<QString, QString> mapRestoCreationValidationErrors(const ValidationException& error);

class RestoCreationController : public FormNotifier<RestoCreationState> {
  public:
    bool validateResto(const WizardRestoInput& input);
    bool validatePatron(const WizardPatronInput& input);
    void goTo(RestoWizardStep step);
    // True only when the restaurant was created; every failure becomes the state's messages.
    QCoro::Task<bool> submit(CreateRestoWizardRequest request);
    void reset();
};

extern const NotifierProvider<RestoCreationController> restoCreationControllerProvider;

}  // namespace tavik::admin
