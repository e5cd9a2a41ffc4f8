#include "features/staff/etablissement/widgets/temp_pin_or_mdp_sheet.h"

#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/credential_clipboard.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QWidget* credentialCopyButton(QWidget* parent, const QString& objectName, std::function<QString()> value) {
    auto* copy = new IconButton(KitIcon::document, u"Copier"_s, parent);
    copy->setObjectName(objectName);
    QObject::connect(copy, &QAbstractButton::clicked, parent,
                     [parent, value = std::move(value)] { copyCredentialToClipboard(parent, value()); });
    return copy;
}

// A read-only field with its copy icon.
QWidget* credentialField(const QString& value, const QString& objectName, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* fieldKit = new KitTextField(
        {.objectName = objectName, .look = KitTextField::Look::standard, .bareEdit = true}, row);
    auto* field = fieldKit->lineEdit();
    field->setText(value);
    field->setReadOnly(true);
    field->setMinimumHeight(40);
    line->addWidget(fieldKit, 1);
    line->addWidget(credentialCopyButton(row, objectName + u"Copy"_s, [field] { return field->text(); }));
    return row;
}

QWidget* credentialCardBody(QWidget* card) {
    auto* body = new QWidget(card);
    body->setMaximumWidth(480);
    return body;
}

}  // namespace

TempPinOrMdpSheet::TempPinOrMdpSheet(bool isPin, const QString& value, QWidget* parent)
    : KitCard(Fill::surface, 500, 24, parent) {
    setObjectName(u"tempPinOrMdpSheet"_s);
    // The sheet's one rule: the outlined box of the value.
    setStyleSheet(u"QFrame#temporaryValueBox { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(
                      chip) "; }"_s.arg(sheetColor(colors(this).border)));
    auto* body = credentialCardBody(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);
    column->addWidget(etablissementLabel(isPin ? u"Code PIN temporaire :"_s : u"Mot de passe temporaire :"_s,
                                         textStyles(this).titleMedium.weight(700), body));
    auto* box = new QFrame(body);
    box->setObjectName(u"temporaryValueBox"_s);
    auto* boxRow = new QHBoxLayout(box);
    auto* shown =
        etablissementLabel(value, textStyles(this).headlineSmall.weight(800), box, u"temporaryValue"_s);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxRow->addWidget(shown, 1);
    boxRow->addWidget(credentialCopyButton(box, u"copyTemporaryValue"_s, [value] { return value; }));
    column->addWidget(box);
    column->addWidget(etablissementLabel(
        u"Conservez et transmettez ce code, il ne pourra plus être visible. En cas de perte, réinitialisez."_s,
        textStyles(this).bodySmall.withColor(colors(this).textSecondary), body));
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Fermer"_s;
    footer.cancelLabel = QString();
    footer.onPrimary = [this] { closeTavikModal(this, true); };
    auto* bar = new TavikSheetFooter(footer, body);
    bar->cancelButton()->hide();
    column->addWidget(bar);
    setContent(body);
}

TempPinMdpSheet::TempPinMdpSheet(const std::optional<QString>& password, const std::optional<QString>& pin,
                                 QWidget* parent)
    : KitCard(Fill::surface, 500, 24, parent) {
    setObjectName(u"tempPinMdpSheet"_s);
    auto* body = credentialCardBody(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s10);
    column->addWidget(
        etablissementLabel(u"Mot de passe temporaire :"_s, textStyles(this).titleSmall.weight(700), body));
    column->addWidget(credentialField(password.value_or(QString()), u"temporaryPassword"_s, body));
    column->addWidget(
        etablissementLabel(u"Code PIN temporaire :"_s, textStyles(this).titleSmall.weight(700), body));
    column->addWidget(credentialField(pin.value_or(QString()), u"temporaryPin"_s, body));
    column->addWidget(etablissementLabel(
        u"Conservez et transmettez ces codes, ils ne pourront plus être visibles. En cas de perte, réinitialisez."_s,
        textStyles(this).bodySmall.withColor(colors(this).textSecondary), body));
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Fermer"_s;
    footer.onPrimary = [this] { closeTavikModal(this, true); };
    auto* bar = new TavikSheetFooter(footer, body);
    bar->cancelButton()->hide();
    column->addWidget(bar);
    setContent(body);
}

QCoro::Task<> showTempPinOrMdpSheet(QWidget* context, bool isPin, QString value) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<bool>(context, std::make_unique<TempPinOrMdpSheet>(isPin, value), options);
    co_await shown;
}

}  // namespace tavik::etablissement
