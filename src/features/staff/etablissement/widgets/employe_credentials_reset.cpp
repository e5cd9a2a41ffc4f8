#include "features/staff/etablissement/widgets/employe_credentials_reset.h"

#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/api/path_segment.h"
#include "core/utils/json_reader.h"
#include "features/personnel/sheets/confirmer_reset_pin_mdp_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// Shows the temporary value once, selectable so the manager can copy it.
class TemporaryValueDialog : public QWidget {
  public:
    TemporaryValueDialog(const QString& title, const QString& value) {
        setObjectName(u"temporaryValueDialog"_s);
        setAttribute(Qt::WA_StyledBackground);
        setMinimumWidth(380);
        const AppColors& c = colors(this);
        setStyleSheet(
            u"#temporaryValueDialog { background: %1; border-radius: 24px; }"_s.arg(c.surface.name()));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 20);
        column->setSpacing(12);
        auto* heading = new QLabel(title, this);
        textStyles(this).titleMedium.weight(700).applyTo(heading);
        column->addWidget(heading);
        auto* shown = new QLabel(value, this);
        shown->setObjectName(u"temporaryValue"_s);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textStyles(this).headlineSmall.weight(800).applyTo(shown);
        column->addWidget(shown, 0, Qt::AlignHCenter);
        TavikSheetFooter::Config footer;
        footer.primaryLabel = u"Fermer"_s;
        footer.onPrimary = [this] { closeTavikModal(this); };
        footer.onCancel = [this] { closeTavikModal(this); };
        column->addWidget(new TavikSheetFooter(footer, this));
    }
};

}  // namespace

QCoro::Task<> resetEmployeCredential(QWidget* context, Scope scope, QString userId, ResetKind kind) {
    QPointer<QWidget> guard(context);
    const bool password = kind == ResetKind::password;
    auto confirm =
        personnel::showConfirmerResetPinMdpSheet(context, password ? u"mot de passe"_s : u"code PIN"_s);
    const std::optional<bool> confirmed = co_await confirm;
    if (confirmed != true || !guard) {
        co_return;
    }
    QString value;
    try {
        const QString path =
            u"/users/"_s + encodePathSegment(userId) + (password ? u"/reset-password"_s : u"/reset-pin"_s);
        auto request = scope.read(apiClientProvider)->patch(path);
        const ApiResponse answer = co_await request;
        if (answer.data.isObject()) {
            value = JsonReader(answer.data).lenientString(password ? "temporary_password" : "temporary_pin");
        }
    } catch (const AppException& e) {
        if (guard) {
            Toast::error(guard, u"Réinitialisation impossible"_s, e.message());
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    if (value.isEmpty()) {
        Toast::error(guard, u"Réinitialisation impossible"_s);
        co_return;
    }
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown =
        showTavikModal(guard,
                       std::make_unique<TemporaryValueDialog>(
                           password ? u"Mot de passe temporaire"_s : u"Code PIN temporaire"_s, value),
                       options);
    co_await shown;
}

}  // namespace tavik::etablissement
