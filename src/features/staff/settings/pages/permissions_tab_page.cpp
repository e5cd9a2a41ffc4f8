#include "features/staff/settings/pages/permissions_tab_page.h"

#include "core/api/app_exception.h"
#include "core/api/services/permissions_api.h"
#include "core/api/services/service_providers.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/settings/state/settings_permissions_providers.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/segmented_control.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

const QList<UserRole> kPermissionChipRoles{UserRole::patron,  UserRole::manager, UserRole::caissier,
                                           UserRole::serveur, UserRole::barman,  UserRole::cuisinier,
                                           UserRole::autre};

QColor permissionsRoleColor(const QWidget* context, UserRole role) {
    const AppColors& c = colors(context);
    switch (role) {
        case UserRole::patron:
            return c.primary;
        case UserRole::admin:
            return c.secondaryAccent;
        case UserRole::manager:
            return c.infoBlue;
        case UserRole::serveur:
            return c.success;
        case UserRole::barman:
            return featureColors(context).planSwatchLilac;
        case UserRole::caissier:
            return c.warning;
        case UserRole::cuisinier:
            return featureColors(context).planSwatchTerracotta;
        case UserRole::respSalle:
            return featureColors(context).planSwatchSage;
        case UserRole::autre:
        case UserRole::unknown:
            break;
    }
    return c.textSecondary;
}

QWidget* permissionsRetry(const QString& message, std::function<void()> retry, const QString& name,
                          QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    auto* glyph = new QLabel(box);
    glyph->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.danger));
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto* title =
        kitLabel(u"Une erreur est survenue"_s, textStyles(parent).titleSmall.withColor(c.textPrimary), box);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* text = kitLabel(message, textStyles(parent).bodySmall.withColor(c.textSecondary), box);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto* button = new QPushButton(u"Réessayer"_s, box);
    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    QObject::connect(button, &QPushButton::clicked, box, std::move(retry));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

QWidget* permissionsSpinner(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->addWidget(new Spinner(28, 3.0, box), 0, Qt::AlignCenter);
    return box;
}

// "Activer une permission critique": true only on "Confirmer".
class CriticalConfirmModal : public KitCard {
  public:
    explicit CriticalConfirmModal(const QString& libelle) : KitCard(Fill::surface, 480, 20, nullptr) {
        setObjectName(u"criticalConfirmModal"_s);
        const AppColors& c = colors(this);
        auto* body = new QWidget(this);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(space::s24, space::s22, space::s24, space::s20);
        column->setSpacing(space::s12);
        column->addWidget(kitLabel(u"Activer une permission critique"_s,
                                   textStyles(this).titleMedium.withColor(c.textPrimary), body));
        column->addWidget(
            kitLabel(u"Vous allez activer « "_s + libelle +
                         u" », une permission sensible. Assurez-vous que les employés concernés "
                         u"doivent réellement y avoir accès."_s,
                     textStyles(this).bodyMedium.withColor(c.textSecondary), body));
        column->addWidget(new TavikSheetFooter({.primaryLabel = u"Confirmer"_s,
                                                .onPrimary = [this] { closeTavikModal(this, true); },
                                                .cancelLabel = u"Annuler"_s,
                                                .onCancel = [this] { closeTavikModal(this, false); }},
                                               body));
        setContent(body);
    }
};

}  // namespace

QString permissionsRoleLabel(UserRole role) {
    return role == UserRole::unknown ? u"Autre"_s : label(role);
}

void PermissionsTabPage::toastErreur(const QWidget* context, const AppException& error) {
    if (error.kind() == AppErrorKind::forbidden) {
        Toast::error(
            context, u"Action non autorisée"_s,
            u"Cette permission ne peut pas être modifiée : le patron est super-admin du restaurant, et vos "
            u"propres droits peuvent limiter cette action."_s);
    } else if (error.kind() == AppErrorKind::validation) {
        Toast::error(context, u"Données invalides"_s, u"La permission demandée est invalide."_s);
    } else {
        Toast::error(context, u"Erreur"_s, error.message());
    }
}

PermissionsTabPage::PermissionsTabPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"permissionsTabPage"_s);
    fillWithPageBackground(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_);
    loading_ = permissionsSpinner(stack_);
    stack_->setLoading(loading_);
    denied_ = new EmptyStateWidget(KitIcon::padlock, u"Accès non autorisé"_s,
                                   u"Vous n'avez pas l'autorisation de gérer les permissions de l'équipe."_s,
                                   stack_);
    denied_->setObjectName(u"permissionsRefus"_s);
    stack_->addState(denied_);

    content_ = new QWidget(stack_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, space::s16, 0, 0);
    column->setSpacing(space::s12);
    selector_ = new SegmentedControl({{u"Par rôle"_s}, {u"Par employé"_s}}, 0, false, content_);
    selector_->setObjectName(u"permissionsVue"_s);
    selector_->onChosen([this](int index) { showByUser(index == 1); });
    auto* selectorRow = new QHBoxLayout;
    selectorRow->setContentsMargins(space::s24, 0, space::s24, 0);
    selectorRow->addWidget(selector_);
    selectorRow->addStretch();
    column->addLayout(selectorRow);
    views_ = new QStackedWidget(content_);
    column->addWidget(views_, 1);

    roleStates_ = new KitPageStates(views_);
    views_->addWidget(roleStates_);
    roleSpinner_ = permissionsSpinner(roleStates_);
    roleStates_->setLoading(roleSpinner_);
    roleEmpty_ = new EmptyStateWidget(KitIcon::padlock, u"Aucune permission"_s,
                                      u"Le catalogue des permissions est vide."_s, roleStates_);
    roleStates_->setEmpty(roleEmpty_);
    auto* roleScroll = new CenteredScrollColumn(760, roleStates_, CenteredScrollColumn::Placement::start);
    roleScroll->setObjectName(u"permissionsParRole"_s);
    roleScroll->widget()->layout()->setContentsMargins(space::s24, space::s8, space::s24, space::s24);
    roleScroll_ = roleScroll;
    roleStates_->setContent(roleScroll);
    QVBoxLayout* roleColumn = roleScroll->column();
    QWidget* roleParent = roleColumn->parentWidget();
    roleColumn->setSpacing(space::s14);
    auto* chips = new QWidget(roleParent);
    chips->setObjectName(u"permissionsRoles"_s);
    auto* flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const AppColors& c = colors(this);
    for (UserRole role : kPermissionChipRoles) {
        auto* chip = new QPushButton(permissionsRoleLabel(role), chips);
        chip->setObjectName(u"permissionsRole-"_s + wireCode(role));
        TavikButtonStyles::small().applyTo(chip, ButtonKind::outlined);
        chip->setIcon(
            kitIconForButton(KitIcon::emptyCircle, 10, permissionsRoleColor(this, role), c.textTertiary));
        chip->setCheckable(true);
        chip->setChecked(false);
        connect(chip, &QPushButton::clicked, this, [this, role] { selectRole(role); });
        chips_.insert(role, chip);
        flow->addWidget(chip);
    }
    roleColumn->addWidget(chips);
    patronBanner_ = conditionsBandeau(
        ConditionsBandeauVariante::rappel,
        u"Le patron est super-admin du restaurant — ses droits ne sont pas modifiables."_s, roleParent);
    patronBanner_->setObjectName(u"permissionsPatronLock"_s);
    roleColumn->addWidget(patronBanner_);
    auto* modules = new QWidget(roleParent);
    modulesColumn_ = new QVBoxLayout(modules);
    modulesColumn_->setContentsMargins(0, 0, 0, 0);
    modulesColumn_->setSpacing(space::s14);
    roleColumn->addWidget(modules);
    roleColumn->addStretch();

    userStates_ = new QStackedWidget(views_);
    views_->addWidget(userStates_);
    userList_ = nullptr;
    stack_->setContent(content_);

    scope_.listen(
        currentPermissionsProvider, this, [this](const auto&) { showAccess(); }, FireImmediately);
}

void PermissionsTabPage::showAccess() {
    const auto permissions = scope_.read(currentPermissionsProvider);
    if (permissions.isLoading() && !permissions.hasValue()) {
        stack_->showLoading();
        return;
    }
    const bool allowed =
        permissions.hasValue() && permissions.value().contains(PermissionCode::permissionsManage);
    if (!allowed) {
        stack_->showState(denied_);
        return;
    }
    stack_->showContent();
    showByUser(byUser_);
}

void PermissionsTabPage::showByUser(bool byUser) {
    byUser_ = byUser;
    selector_->setSelected(byUser ? 1 : 0);
    // Each view watches what it shows; the other view's values are released once the new
    // subscriptions are made (the catalogue, watched by both, stays loaded).
    std::vector<ProviderSubscription> former = std::move(watching_);
    watching_.clear();
    if (byUser) {
        views_->setCurrentWidget(userStates_);
        watching_.push_back(
            scope_.listen(settingsPermissionsCatalogProvider, [this](const auto&) { showOverrides(); }));
        watching_.push_back(
            scope_.listen(settingsUserOverridesProvider, [this](const auto&) { showOverrides(); }));
    } else {
        views_->setCurrentWidget(roleStates_);
        watching_.push_back(
            scope_.listen(settingsPermissionsCatalogProvider, [this](const auto&) { showByRole(); }));
        watching_.push_back(scope_.listen(settingsRoleMatrixProvider, [this](const auto&) { showByRole(); }));
    }
    former.clear();
    if (byUser) {
        showOverrides();
    } else {
        showByRole();
    }
}

void PermissionsTabPage::selectRole(UserRole role) {
    role_ = role;
    refreshSwitches();
}

void PermissionsTabPage::showByRole() {
    if (byUser_) {
        return;
    }
    const AsyncValue<PermissionCatalog> catalog = scope_.read(settingsPermissionsCatalogProvider);
    const AsyncValue<RoleMatrix> matrix = scope_.read(settingsRoleMatrixProvider);
    if (roleRetry_) {
        roleStates_->removeWidget(roleRetry_);
        roleRetry_->deleteLater();
        roleRetry_ = nullptr;
    }
    if ((catalog.isLoading() && !catalog.hasError()) || (matrix.isLoading() && !matrix.hasError())) {
        roleStates_->showLoading();
        return;
    }
    if (catalog.hasError()) {
        roleRetry_ = permissionsRetry(
            u"Impossible de charger le catalogue des permissions."_s,
            [this] { scope_.invalidate(settingsPermissionsCatalogProvider); },
            u"permissionsCatalogueErreur"_s, roleStates_);
    } else if (matrix.hasError()) {
        roleRetry_ = permissionsRetry(
            u"Impossible de charger les permissions des rôles."_s,
            [this] { scope_.invalidate(settingsRoleMatrixProvider); }, u"permissionsRolesErreur"_s,
            roleStates_);
    }
    if (roleRetry_) {
        roleStates_->setError(roleRetry_);
        roleStates_->showError();
        return;
    }
    if (!catalog.hasValue() || !matrix.hasValue()) {
        roleStates_->showLoading();
        return;
    }
    if (catalog.value().modules.isEmpty()) {
        roleStates_->showEmpty();
        return;
    }
    if (builtCatalog_ != catalog.value()) {
        buildCatalogue(catalog.value());
    }
    roleStates_->showContent();
    refreshSwitches();
}

void PermissionsTabPage::buildCatalogue(const PermissionCatalog& catalog) {
    builtCatalog_ = catalog;
    switches_.clear();
    while (QLayoutItem* item = modulesColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* parent = modulesColumn_->parentWidget();
    for (const PermissionCatalogModule& module : catalog.modules) {
        auto* card = new ConditionsCadre(c.surface, c.border, parent);
        card->setObjectName(u"permissionsModule-"_s + module.key);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(space::s16, space::s14, space::s16, space::s10);
        column->setSpacing(space::s8);
        column->addWidget(kitLabel(module.libelle, t.titleSmall.withColor(c.textPrimary), card));
        for (const PermissionCatalogItem& item : module.permissions) {
            auto* divider = new QFrame(card);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            QPalette p = divider->palette();
            p.setColor(QPalette::WindowText, c.divider);
            divider->setPalette(p);
            column->addWidget(divider);
            auto* row = new QHBoxLayout;
            row->setSpacing(space::s12);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(space::s2);
            auto* head = new QHBoxLayout;
            head->setSpacing(space::s6);
            head->addWidget(kitLabel(item.libelle, t.bodyMedium.withColor(c.textPrimary), card), 1);
            if (item.isCritical) {
                head->addWidget(new ConditionsPastille(u"Critique"_s, c.errorText, c.errorSurface, card), 0,
                                Qt::AlignTop);
            }
            const QString description = item.description.trimmed();
            if (!description.isEmpty()) {
                auto* info = new QLabel(card);
                info->setPixmap(kitIconPixmap(KitIcon::infoCircle, 14, c.textTertiary));
                info->setToolTip(description);
                head->addWidget(info, 0, Qt::AlignTop);
            }
            texts->addLayout(head);
            if (!description.isEmpty()) {
                texts->addWidget(kitLabel(description, t.bodySmall.withColor(c.textSecondary), card));
            }
            row->addLayout(texts, 1);
            auto* toggle = new ToggleSwitch(card);
            toggle->setObjectName(u"permission-"_s + item.code);
            // Named by the right it grants, its description said after it (a row of the card holds
            // several labels).
            toggle->setAccessibleName(item.libelle);
            toggle->setAccessibleDescription(description);
            connect(toggle, &ToggleSwitch::toggled, this, [this, toggle, item](bool on) {
                // The switch shows the matrix only: the change goes through it.
                const QSignalBlocker quiet(toggle);
                toggle->setChecked(!on);
                onToggle(item, on);
            });
            switches_.insert(item.code, toggle);
            row->addWidget(toggle, 0, Qt::AlignVCenter);
            column->addLayout(row);
        }
        modulesColumn_->addWidget(card);
    }
}

void PermissionsTabPage::refreshSwitches() {
    for (auto it = chips_.cbegin(); it != chips_.cend(); ++it) {
        QPushButton* chip = it.value();
        const bool selected = it.key() == role_;
        if (chip->isChecked() != selected) {
            chip->setChecked(selected);
            // Seven chips: the selected one is drawn filled.
            TavikButtonStyles::small().applyTo(chip, selected ? ButtonKind::filled : ButtonKind::outlined);
        }
    }
    if (patronBanner_) {
        patronBanner_->setVisible(role_ == UserRole::patron);
    }
    const AsyncValue<RoleMatrix> matrix = scope_.read(settingsRoleMatrixProvider);
    const RoleMatrix held = matrix.hasValue() ? matrix.value() : RoleMatrix{};
    for (auto it = switches_.cbegin(); it != switches_.cend(); ++it) {
        ToggleSwitch* toggle = it.value();
        const bool on = roleGrants(held, role_, it.key());
        if (toggle->isChecked() != on) {
            const QSignalBlocker quiet(toggle);
            toggle->setChecked(on);
            toggle->update();
        }
        // A switch whose change is on its way waits for its answer, greyed, before it takes another tap.
        toggle->setEnabled(role_ != UserRole::patron &&
                           !sending_.contains(wireCode(role_) + u'/' + it.key()));
    }
}

void PermissionsTabPage::onToggle(const PermissionCatalogItem& item, bool value) {
    const UserRole role = role_;
    const QString key = wireCode(role) + u'/' + item.code;
    if (sending_.contains(key)) {
        return;
    }
    launch(this, [this, item, value, role, key]() -> QCoro::Task<> {
        QPointer<PermissionsTabPage> self(this);
        const Scope scope = scope_;
        if (item.isCritical && value) {
            TavikModalOptions options;
            options.variant = TavikModalVariant::centeredDialog;
            auto asking =
                showTavikModal<bool>(this, std::make_unique<CriticalConfirmModal>(item.libelle), options);
            const std::optional<bool> confirmed = co_await asking;
            if (!self || !confirmed.value_or(false) || sending_.contains(key)) {
                co_return;
            }
        }
        // Held from the write to its answer: a tap while the question is up falls on its barrier, and
        // one once it is answered asks again.
        sending_.insert(key);
        refreshSwitches();
        const auto done = qScopeGuard([self, key] {
            if (self) {
                self->sending_.remove(key);
                self->refreshSwitches();
            }
        });
        try {
            auto toggling = scope.notifier(settingsRoleMatrixProvider).toggle(role, item.code, value);
            co_await toggling;
        } catch (const AppException& e) {
            if (self) {
                toastErreur(this, e);
            }
        }
    });
}

void PermissionsTabPage::showOverrides() {
    if (!byUser_) {
        return;
    }
    const AsyncValue<QList<UserPermissionGroup>> overrides = scope_.read(settingsUserOverridesProvider);
    const AsyncValue<PermissionCatalog> catalog = scope_.read(settingsPermissionsCatalogProvider);
    if (userList_) {
        userStates_->removeWidget(userList_);
        userList_->deleteLater();
        userList_ = nullptr;
    }
    if (overrides.isLoading() || (!overrides.hasValue() && !overrides.hasError())) {
        userList_ = permissionsSpinner(userStates_);
    } else if (overrides.hasError()) {
        userList_ = permissionsRetry(
            u"Impossible de charger les exceptions par employé."_s,
            [this] { scope_.invalidate(settingsUserOverridesProvider); }, u"permissionsExceptionsErreur"_s,
            userStates_);
    } else if (overrides.value().isEmpty()) {
        userList_ =
            new EmptyStateWidget(KitIcon::sliders, u"Aucune exception"_s,
                                 u"Aucun employé n'a de permission personnalisée. Les exceptions se créent "
                                 u"depuis la fiche d'un employé."_s,
                                 userStates_);
    } else {
        QHash<QString, QString> labels;
        if (catalog.hasValue()) {
            for (const PermissionCatalogModule& module : catalog.value().modules) {
                for (const PermissionCatalogItem& item : module.permissions) {
                    labels.insert(item.code, item.libelle);
                }
            }
        }
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* scroll = new CenteredScrollColumn(760, userStates_, CenteredScrollColumn::Placement::start);
        scroll->setObjectName(u"permissionsParEmploye"_s);
        scroll->widget()->layout()->setContentsMargins(space::s24, space::s8, space::s24, space::s24);
        userList_ = scroll;
        QVBoxLayout* column = scroll->column();
        QWidget* parent = column->parentWidget();
        column->setSpacing(space::s14);
        column->addWidget(conditionsBandeau(
            ConditionsBandeauVariante::info,
            u"Cette vue n'affiche que les exceptions de permissions par employé. Pour gérer l'ensemble des "
            u"permissions "
            u"d'un employé, ouvrez son détail depuis Établissement > Gestion des comptes."_s,
            parent));
        for (const UserPermissionGroup& group : overrides.value()) {
            const PermissionUserInfo& user = group.user;
            const bool patron = user.role.value == UserRole::patron;
            auto* card = new ConditionsCadre(c.surface, c.border, parent);
            card->setObjectName(u"permissionsEmploye-"_s + user.id);
            auto* cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(space::s16, space::s14, space::s16, space::s10);
            cardColumn->setSpacing(space::s8);
            auto* head = new QHBoxLayout;
            const QString name = QString(user.firstName + u' ' + user.lastName).trimmed();
            // A long name wraps on two lines, then ends with an ellipsis: the role's badge and the
            // card keep to the window.
            auto* title = new ElidedLabel(name.isEmpty() ? u"Employé"_s : name, 2, card);
            title->setObjectName(u"permissionsEmployeNom"_s);
            title->setTextStyle(t.titleSmall.withColor(c.textPrimary));
            head->addWidget(title, 1);
            QColor tone = permissionsRoleColor(this, user.role.value);
            QColor wash = tone;
            wash.setAlphaF(0.12);
            head->addWidget(new ConditionsPastille(permissionsRoleLabel(user.role.value), tone, wash, card));
            cardColumn->addLayout(head);
            if (patron) {
                cardColumn->addWidget(kitLabel(u"Les droits du patron ne sont pas modifiables."_s,
                                               t.bodySmall.withColor(c.textSecondary), card));
            }
            for (const RolePermissionEntry& entry : group.permissions) {
                auto* divider = new QFrame(card);
                divider->setFrameShape(QFrame::HLine);
                divider->setFixedHeight(1);
                cardColumn->addWidget(divider);
                auto* row = new QHBoxLayout;
                auto* texts = new QVBoxLayout;
                texts->addWidget(kitLabel(labels.value(entry.permissionCode, entry.permissionCode),
                                          t.bodyMedium.withColor(c.textPrimary), card));
                texts->addWidget(kitLabel(entry.allowed ? u"Autorisé (exception)"_s : u"Refusé (exception)"_s,
                                          t.bodySmall.withColor(entry.allowed ? c.successText : c.errorText),
                                          card));
                row->addLayout(texts, 1);
                auto* toggle = new ToggleSwitch(card);
                toggle->setObjectName(u"exception-"_s + user.id + u'-' + entry.permissionCode);
                toggle->setChecked(entry.allowed);
                toggle->setEnabled(!patron);
                const QString userId = user.id;
                const QString code = entry.permissionCode;
                connect(toggle, &ToggleSwitch::toggled, this, [this, toggle, userId, code](bool on) {
                    const QSignalBlocker quiet(toggle);
                    toggle->setChecked(!on);
                    const QString key = userId + u'/' + code;
                    if (sending_.contains(key)) {
                        return;
                    }
                    sending_.insert(key);
                    launch(this, [this, userId, code, on, key]() -> QCoro::Task<> {
                        QPointer<PermissionsTabPage> self(this);
                        const auto done = qScopeGuard([self, key] {
                            if (self) {
                                self->sending_.remove(key);
                            }
                        });
                        const Scope scope = scope_;
                        try {
                            auto sending =
                                scope.read(permissionsApiProvider)->upsertUserOverride(on, userId, code);
                            co_await sending;
                            if (self) {
                                scope.invalidate(settingsUserOverridesProvider);
                            }
                        } catch (const AppException& e) {
                            if (self) {
                                toastErreur(this, e);
                            }
                        }
                    });
                });
                row->addWidget(toggle, 0, Qt::AlignVCenter);
                auto* remove = new QPushButton(card);
                remove->setObjectName(u"retirer-"_s + user.id + u'-' + entry.permissionCode);
                remove->setToolTip(u"Retirer l'exception"_s);
                remove->setAccessibleName(u"Retirer l'exception"_s);
                TavikButtonStyles::small().applyTo(remove, ButtonKind::text);
                remove->setIcon(kitIconForButton(KitIcon::trash, 16, c.danger, c.textTertiary));
                remove->setEnabled(!patron);
                connect(remove, &QPushButton::clicked, this, [this, userId, code] {
                    launch(this, [this, userId, code]() -> QCoro::Task<> {
                        QPointer<PermissionsTabPage> self(this);
                        const Scope scope = scope_;
                        try {
                            auto sending =
                                scope.read(permissionsApiProvider)->deleteUserOverride(userId, code);
                            co_await sending;
                            if (self) {
                                scope.invalidate(settingsUserOverridesProvider);
                            }
                        } catch (const AppException& e) {
                            if (self) {
                                toastErreur(this, e);
                            }
                        }
                    });
                });
                row->addWidget(remove, 0, Qt::AlignVCenter);
                cardColumn->addLayout(row);
            }
            column->addWidget(card);
        }
        column->addStretch();
    }
    userStates_->addWidget(userList_);
    userStates_->setCurrentWidget(userList_);
}

}  // namespace tavik::settings
