#include "features/staff/click_and_collect/config/pages/click_and_collect_config_page.h"

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/click_and_collect/config/widgets/cc_service_windows_editor.h"
#include "features/staff/click_and_collect/state/click_and_collect_providers.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/settings_form_card.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCcConfigMaxWidth = 720;

// A line with a small icon in front of a wrapping text.
QWidget* ccIconLine(KitIcon icon, QLabel* text, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    auto* mark = new QLabel(line);
    mark->setPixmap(kitIconPixmap(icon, 18, colors(parent).textSecondary));
    mark->setFixedSize(18, 18);
    row->addWidget(mark, 0, Qt::AlignTop);
    text->setParent(line);
    row->addWidget(text, 1);
    return line;
}

}  // namespace

const QString ClickAndCollectConfigPage::kDeniedMessage =
    u"Vous n'avez pas l'autorisation de configurer le Click & Collect."_s;

ClickAndCollectConfigPage::ClickAndCollectConfigPage(Scope scope, QWidget* parent) : QWidget(parent) {
    setObjectName(u"click-and-collect-config-page"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new ClickAndCollectConfigView(scope);
    column->addWidget(new GatedPage(scope, PermissionCode::clickCollectManage, view_, kDeniedMessage, this));
}

ClickAndCollectConfigView::ClickAndCollectConfigView(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"click-and-collect-config"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeaderBar(u"Click & Collect — Configuration"_s, this));

    stack_ = new KitPageStates(this);
    loading_ = new QWidget(stack_);
    (new QVBoxLayout(loading_))->addWidget(new Spinner(28, 3, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    data_ = buildData();
    stack_->setContent(data_);
    column->addWidget(stack_, 1);

    dirtyBar_ = new DirtyBar({.onDiscard = [this] { onCancel(); }, .onSave = [this] { onSave(); }}, this);
    dirtyBar_->setObjectName(u"cc-config-dirty-bar"_s);
    column->addWidget(dirtyBar_);

    // Another restaurant's settings fill the page again when they arrive; edits are dropped.
    listenRestoScopeChange(scope_, this, [this](const std::optional<QString>&) { filled_ = false; });
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { redraw(); });
    scope_.listen(
        clickAndCollectConfigControllerProvider, this, [this](const auto&) { showValue(); }, FireImmediately);
}

bool ClickAndCollectConfigView::mayManage() const {
    return readPermissionOptimistic(scope_, PermissionCode::clickCollectManage);
}

QWidget* ClickAndCollectConfigView::buildData() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* scroll = new CenteredScrollColumn(kCcConfigMaxWidth, stack_);
    scroll->setObjectName(u"cc-config-scroll"_s);
    QVBoxLayout* column = scroll->column();

    // Activation.
    auto* switchRow =
        new SettingsSwitchRow(u"Activer le Click & Collect"_s,
                              u"Les clients peuvent commander à emporter et retirer au comptoir."_s);
    enabledSwitch_ = switchRow->toggle();
    enabledSwitch_->setObjectName(u"cc-config-enabled"_s);
    connect(enabledSwitch_, &QAbstractButton::clicked, this, [this](bool on) {
        form_.enabled = on;
        redraw();
    });
    counterLine_ = kitLabel(QString(), t.bodySmall.withColor(c.textSecondary), nullptr);
    counterLine_->setObjectName(u"cc-config-counter"_s);
    column->addWidget(new SettingsFormCard(
        u"Activation"_s, u"Activez la commande à emporter (Click & Collect) pour votre établissement."_s,
        {switchRow, ccIconLine(KitIcon::till, counterLine_, nullptr)}));

    // Preparation and pickup.
    auto* fields = new QWidget();
    auto* fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(space::s6);
    fieldColumn->addWidget(kitLabel(u"Délai de préparation (minutes)"_s, t.labelMedium.weight(600), fields));
    auto* prepTimeField = new KitTextField(
        {.objectName = u"cc-config-prep-time"_s, .look = KitTextField::Look::standard, .bareEdit = true},
        fields);
    prepTime_ = prepTimeField->lineEdit();
    // Named by the caption above it, which stands beside the message's in the column.
    prepTime_->setAccessibleName(u"Délai de préparation (minutes)"_s);
    prepTime_->setMinimumHeight(40);
    prepTime_->setInputMethodHints(Qt::ImhDigitsOnly);
    prepTime_->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), prepTime_));
    connect(prepTime_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.prepTimeText = text;
        redraw();
    });
    fieldColumn->addWidget(prepTimeField);
    fieldColumn->addWidget(kitLabel(u"0 à 240 minutes"_s, t.bodySmall.withColor(c.textSecondary), fields));
    fieldColumn->addSpacing(space::s16);
    fieldColumn->addWidget(
        kitLabel(u"Message de retrait (affiché au client)"_s, t.labelMedium.weight(600), fields));
    auto* pickupMessageField = new KitTextField({.objectName = u"cc-config-pickup-message"_s,
                                                 .maxLines = 2,
                                                 .look = KitTextField::Look::standard,
                                                 .bareEdit = true},
                                                fields);
    pickupMessage_ = pickupMessageField->textEdit();
    pickupMessage_->setAccessibleName(u"Message de retrait (affiché au client)"_s);
    pickupMessage_->setTabChangesFocus(true);
    const int line = pickupMessage_->fontMetrics().lineSpacing();
    pickupMessage_->setMinimumHeight(2 * line + 16);
    pickupMessage_->setMaximumHeight(4 * line + 16);
    connect(pickupMessage_, &QPlainTextEdit::textChanged, this, [this] {
        QString text = pickupMessage_->toPlainText();
        if (text.size() > CcConfigForm::kMaxPickupMessage) {
            // Typing stops at the limit: what went past it is taken back.
            text.truncate(CcConfigForm::kMaxPickupMessage);
            const QSignalBlocker quiet(pickupMessage_);
            pickupMessage_->setPlainText(text);
            pickupMessage_->moveCursor(QTextCursor::End);
        }
        if (text != form_.pickupMessageText) {
            form_.pickupMessageText = text;
            redraw();
        }
    });
    fieldColumn->addWidget(pickupMessageField);
    messageCount_ = kitLabel(QString(), t.bodySmall.withColor(c.textSecondary), fields);
    messageCount_->setObjectName(u"cc-config-message-count"_s);
    messageCount_->setAlignment(Qt::AlignRight);
    fieldColumn->addWidget(messageCount_);
    column->addWidget(new SettingsFormCard(
        u"Préparation & retrait"_s,
        u"Délai de préparation annoncé au client et message affiché au retrait."_s, {fields}));

    // Weekly windows.
    windows_ = new CcServiceWindowsEditor(
        {},
        [this](QList<CcServiceWindow> next) {
            form_.serviceWindows = std::move(next);
            redraw();
        },
        true);
    column->addWidget(new SettingsFormCard(
        u"Fenêtres horaires"_s,
        u"Plages hebdomadaires où le Click & Collect accepte les commandes. Vide = horaires d'ouverture de "
        u"l'établissement."_s,
        {windows_}));

    // Take-away VAT reminder.
    auto* catalogue = new QPushButton(u"Ouvrir le catalogue"_s);
    catalogue->setObjectName(u"cc-config-open-catalogue"_s);
    catalogue->setIcon(kitIconForButton(KitIcon::menuBook, 18, c.textPrimary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(catalogue, ButtonKind::outlined);
    connect(catalogue, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(router.get(), router->router().push(RouteNames::staffEtablissementCatalogue));
    });
    auto* vat = new SettingsFormCard(
        u"TVA à emporter"_s, QString(),
        {ccIconLine(
            KitIcon::infoCircle,
            kitLabel(u"La TVA à emporter se configure produit par produit dans le catalogue (champ « TVA "
                     u"à emporter » de la fiche produit — vide = même TVA que sur place)."_s,
                     t.bodySmall.withColor(c.textSecondary), nullptr),
            nullptr)});
    vat->body()->addWidget(catalogue, 0, Qt::AlignLeft);
    column->addWidget(vat);
    column->addStretch();
    return scroll;
}

void ClickAndCollectConfigView::showValue() {
    const AsyncValue<ClickAndCollectConfig> value = scope_.read(clickAndCollectConfigControllerProvider);
    if (value.hasError() && !value.isLoading()) {
        FailureText failure = clickAndCollectConfigFailureText();
        failure.fault = u"Une erreur est survenue."_s;
        const QString message = failureMessage(value.error(), failure);
        QWidget* next = new RetryErrorState(
            message, [this] { scope_.invalidate(clickAndCollectConfigControllerProvider); }, stack_);
        if (error_) {
            stack_->removeWidget(error_);
            error_->deleteLater();
        }
        error_ = next;
        stack_->setError(error_);
        stack_->showError();
        redraw();
        return;
    }
    if (!value.hasValue() || (value.isLoading() && !filled_)) {
        stack_->showLoading();
        redraw();
        return;
    }
    if (!filled_) {
        hydrate(*value.valueOrNull());
        filled_ = true;
    }
    stack_->showContent();
    redraw();
}

void ClickAndCollectConfigView::hydrate(const ClickAndCollectConfig& config) {
    form_ = CcConfigForm::hydrated(config);
    counterTableId_ = config.idTableComptoir;
    counterNumero_ = config.comptoirNumero;
    prepTime_->setText(form_.prepTimeText);
    const QSignalBlocker quiet(pickupMessage_);
    pickupMessage_->setPlainText(form_.pickupMessageText);
}

void ClickAndCollectConfigView::redraw() {
    const bool manage = mayManage();
    const bool shown = stack_->currentWidget() == data_;
    enabledSwitch_->setChecked(form_.enabled);
    enabledSwitch_->setEnabled(manage);
    prepTime_->setEnabled(manage);
    pickupMessage_->setEnabled(manage);
    windows_->setEditable(manage);
    if (windows_->windows() != form_.serviceWindows) {
        windows_->setWindows(form_.serviceWindows);
    }
    counterLine_->setText(!counterTableId_ || !counterNumero_
                              ? u"Le comptoir de retrait sera créé automatiquement à l'activation."_s
                              : u"Comptoir de retrait : table n° %1."_s.arg(*counterNumero_));
    messageCount_->setText(
        u"%1/%2"_s.arg(pickupMessage_->toPlainText().size()).arg(CcConfigForm::kMaxPickupMessage));
    dirtyBar_->setVisible(shown && manage && (form_.isDirty() || saving_));
    dirtyBar_->setSaving(saving_);
}

void ClickAndCollectConfigView::onSave() {
    const Json diff = form_.buildDiff();
    if (diff.size() == 0 || saving_) {
        return;
    }
    saving_ = true;
    redraw();
    FailureText failure = clickAndCollectConfigFailureText();
    failure.faultLine = u"save click & collect config"_s;
    failure.afterFailure = [this] {
        saving_ = false;
        redraw();
    };
    runAction(
        this,
        [this, diff]() -> QCoro::Task<> {
            QPointer<ClickAndCollectConfigView> self(this);
            auto saving = scope_.notifier(clickAndCollectConfigControllerProvider).savePartial(diff);
            co_await saving;
            if (!self) {
                co_return;
            }
            if (const auto& saved = scope_.read(clickAndCollectConfigControllerProvider).valueOrNull()) {
                hydrate(*saved);
            }
            saving_ = false;
            redraw();
            Toast::success(this, u"Enregistré"_s,
                           u"La configuration du Click & Collect a été mise à jour."_s);
        },
        std::move(failure));
}

void ClickAndCollectConfigView::onCancel() {
    form_.cancel();
    prepTime_->setText(form_.prepTimeText);
    {
        const QSignalBlocker quiet(pickupMessage_);
        pickupMessage_->setPlainText(form_.pickupMessageText);
    }
    redraw();
}

}  // namespace tavik::click_and_collect
