#include "features/staff/etablissement/pages/details_employe_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/api/validation_errors.h"
#include "core/forms/field_spec.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/permissions/permission_code.h"
#include "core/utils/date_format.h"
#include "core/utils/validators.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/utils/employe_error_texts.h"
#include "features/staff/etablissement/widgets/acces_employe_section.h"
#include "features/staff/etablissement/widgets/account_activation_prompt.h"
#include "features/staff/etablissement/widgets/employe_credentials_reset.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "features/staff/etablissement/widgets/etablissement_detail_stack.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/bare_retry_state.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/once_per_double_click.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/kit_tab_bar.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// The employees' list and its counts, still held by the page under this one, read the saved
// employee too.
void invalidateEmployeesList(const Scope& scope) {
    scope.invalidate(etablissementUsersProvider);
    scope.invalidate(etablissementUsersStatsProvider);
}

const QList<std::pair<QString, QString>>& employeRoleChoices() {
    static const QList<std::pair<QString, QString>> choices{
        {u"SERVEUR"_s, u"Serveur"_s}, {u"CUISINIER"_s, u"Cuisinier"_s}, {u"BARMAN"_s, u"Barman"_s},
        {u"MANAGER"_s, u"Manager"_s}, {u"CAISSIER"_s, u"Caissier"_s},   {u"PATRON"_s, u"Patron"_s}};
    return choices;
}

QString employeDateText(const std::optional<QDateTime>& moment) {
    return moment ? formatFRDateHourMin(moment->toString(Qt::ISODateWithMs)) : QString();
}

// The hire date as shown: "dd/MM/yyyy", empty when absent or unreadable.
QString displayedHireDate(const std::optional<QString>& stored) {
    if (!stored || stored->isEmpty()) {
        return QString();
    }
    const std::optional<QDateTime> moment = parseIsoMoment(*stored);
    return moment ? formatDateNumeriqueFr(moment->date()) : QString();
}

using ReadUpdate = std::function<QString(const UserUpdate&)>;
using StoreUpdate = std::function<void(UserUpdate&, const QString&)>;

ReadUpdate storedIn(QString UserUpdate::*member) {
    return [member](const UserUpdate& u) { return u.*member; };
}
ReadUpdate storedIn(std::optional<QString> UserUpdate::*member) {
    return [member](const UserUpdate& u) { return (u.*member).value_or(QString()); };
}
// The text as typed: the update sends back what the fields show.
StoreUpdate typedInto(QString UserUpdate::*member) {
    return [member](UserUpdate& u, const QString& text) { u.*member = text; };
}
StoreUpdate typedInto(std::optional<QString> UserUpdate::*member) {
    return [member](UserUpdate& u, const QString& text) { u.*member = text; };
}

// The general tab's text fields, each under the request key a 422 names it by, in the tab's order.
QList<FieldSpec<UserUpdate>> employeFields() {
    const auto required = [](const QString& label) {
        return Validators::chaine({Validators::requis(label), Validators::longueur(label, 1, 255)});
    };
    return {
        {.key = u"first_name"_s,
         .caption = u"PRÉNOM"_s,
         .check = required(u"Prénom"_s),
         .input = {.hint = u"Martin"_s},
         .read = storedIn(&UserUpdate::firstName),
         .store = typedInto(&UserUpdate::firstName)},
        {.key = u"last_name"_s,
         .caption = u"NOM"_s,
         .check = required(u"Nom"_s),
         .input = {.hint = u"DUPONT"_s},
         .read = storedIn(&UserUpdate::lastName),
         .store = typedInto(&UserUpdate::lastName)},
        {.key = u"email"_s,
         .caption = u"EMAIL"_s,
         .check = Validators::email(),
         .input = {.hint = u"prenom.nom@exemple.fr"_s},
         .read = storedIn(&UserUpdate::email),
         .store = typedInto(&UserUpdate::email)},
        {.key = u"phone"_s,
         .caption = u"TÉLÉPHONE"_s,
         .check = Validators::longueur(u"Téléphone"_s, 1, 30),
         .input = {.hint = u"0712345678"_s},
         .read = storedIn(&UserUpdate::phone),
         .store = typedInto(&UserUpdate::phone)},
        {.key = u"notes"_s,
         .caption = u"NOTE INTERNE"_s,
         .input = {.hint = u"Ajoutez une note..."_s, .maxLines = 6},
         .read = storedIn(&UserUpdate::notes),
         .store = typedInto(&UserUpdate::notes)},
    };
}

QScrollArea* employeScroll(QWidget* content, QWidget* parent) {
    auto* scroll = verticalScrollArea(parent);
    scroll->setWidget(content);
    return scroll;
}

QWidget* labelled(const QString& caption, QWidget* field, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    column->addWidget(etablissementCaption(caption, cell));
    field->setParent(cell);
    column->addWidget(field);
    return cell;
}

// A widget that puts another in place of the one shown in a layout.
void replaceShown(QVBoxLayout* host, QWidget*& shown, QWidget* next) {
    if (shown) {
        delete host->replaceWidget(shown, next);
        shown->deleteLater();
    } else {
        host->addWidget(next);
    }
    shown = next;
}

}  // namespace

DetailsEmployePage::DetailsEmployePage(Scope scope, QString id, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(id)) {
    setObjectName(u"detailsEmployePage"_s);
    // The page's one sheet: the avatar's tile, the cards and the access channels' box.
    setStyleSheet(u"#employeAvatar { background: %1; color: %2; border-radius: " TAVIK_SHEET_RADIUS(
                      card) "; }\n"_s.arg(sheetColor(colors(this).primary), sheetColor(colors(this).white)) +
                  etablissementCardRules(colors(this)) + channelChecksRules(colors(this)));
    setProperty("id", id_);
    auto* column = etablissementPageColumn(this);
    stack_ = new EtablissementDetailStack(
        u"Une erreur est survenue"_s, [this] { scope_.invalidate(userDetailProvider(id_)); }, 40, 3.0, this);
    column->addWidget(stack_, 1);
    scope_.listen(
        userDetailProvider(id_), this,
        [this](const AsyncValue<UserModel>& value) {
            stack_->showRecord(
                value, loaded_, [this](const UserModel& user) { return seed(user); },
                [this](const UserModel& user) { refreshFromEmployee(user); });
        },
        FireImmediately);
}

DetailsEmployePage::~DetailsEmployePage() = default;

QWidget* DetailsEmployePage::seed(const UserModel& user) {
    content_ = new QWidget(stack_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(content_);
    header->setFixedHeight(60);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, space::s16, 0);
    QLabel* title = etablissementLabel(u"Détails employé"_s, textStyles(this).titleLarge.weight(600), header,
                                       u"pageTitle"_s);
    headerRow->addWidget(title);
    followEtablissementHeader(header, headerRow, title, [](int width) { return isDesktop(width) ? 22 : 18; });
    column->addWidget(header);
    column->addWidget(new KitDivider(content_, &AppColors::border));

    auto* identity = new QWidget(content_);
    identity->setMinimumHeight(85);
    auto* identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
    avatar_ = new QLabel(identity);
    avatar_->setObjectName(u"employeAvatar"_s);
    avatar_->setFixedSize(50, 50);
    avatar_->setAlignment(Qt::AlignCenter);
    textStyles(this).titleLarge.weight(800).withColor(colors(this).white).applyTo(avatar_);
    identityRow->addWidget(avatar_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    fullName_ = etablissementLabel(QString(), textStyles(this).titleMedium.weight(700), identity,
                                   u"employeFullName"_s);
    const AppTextStyle small = textStyles(this).bodySmall.withColor(colors(this).textSecondary);
    email_ = etablissementLabel(QString(), small, identity, u"employeEmail"_s);
    phone_ = etablissementLabel(QString(), small, identity, u"employePhone"_s);
    role_ = etablissementLabel(QString(), small, identity, u"employeRoleCode"_s);
    for (QLabel* l : {fullName_, email_, phone_, role_}) {
        texts->addWidget(l);
    }
    identityRow->addLayout(texts, 1);
    column->addWidget(identity);
    column->addWidget(new KitDivider(content_, &AppColors::border));

    tabs_ = new KitTabBar(content_);
    tabs_->setObjectName(u"employeTabs"_s);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    for (const QString& t : {u"Général"_s, u"Permissions"_s, u"Activité"_s, u"Accès"_s}) {
        tabs_->addTab(t);
    }
    column->addWidget(tabs_);
    tabPages_ = new QStackedWidget(content_);

    // The fields, filled once.
    form_ = new KitForm(employeFields(), UserUpdate::of(user), this);
    storedHireDate_ = user.hireDate;
    // Read only: a click opens the kit's day picker.
    hireDateField_ = new KitTextField(
        {.objectName = u"employeHireDate"_s, .look = KitTextField::Look::standard, .bareEdit = true});
    hireDateField_->onClicked([this] { pickHireDate(); });
    hireDateField_->lineEdit()->setReadOnly(true);
    hireDateField_->lineEdit()->setPlaceholderText(u"jj/mm/aaaa"_s);
    hireDateField_->lineEdit()->setMinimumHeight(40);
    hireDateField_->setText(displayedHireDate(storedHireDate_));
    roleField_ = new KitDropDown;
    roleField_->setObjectName(u"employeRoleField"_s);
    roleField_->setAccessibleName(u"Rôle"_s);  // its caption, "RÔLE", stands in the card's grid
    roleField_->setPlaceholderText(u"Sélectionnez..."_s);
    for (const auto& [code, text] : employeRoleChoices()) {
        roleField_->addItem(text, code);
    }
    roleField_->setCurrentIndex(roleField_->findData(wireCode(user.role)));
    channels_ = new ChannelChecks(u"CANAUX D'ACCÈS"_s);
    channels_->setCodes(user.allowedChannels);

    tabPages_->addWidget(buildGeneralTab());
    tabPages_->addWidget(buildPermissionsTab());
    tabPages_->addWidget(buildActivityTab());
    acces_ = new AccesEmployeSection(scope_, id_, user.isActive,
                                     [this]() -> QCoro::Task<> { co_await applyActive(false); });
    tabPages_->addWidget(acces_);
    connect(tabs_, &QTabBar::currentChanged, tabPages_, &QStackedWidget::setCurrentIndex);
    column->addWidget(tabPages_, 1);
    return content_;
}

QWidget* DetailsEmployePage::buildGeneralTab() {
    auto* content = new QWidget;
    content->setMaximumWidth(1500);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s16);
    auto* card = new EtablissementCard(u"INFORMATIONS PERSONNELLES"_s, content, 1500);
    auto* grid = new ResponsiveColumns(card);
    card->body()->addWidget(grid);
    const AppTextStyle caption =
        textStyles(this).labelMedium.weight(700).withColor(colors(this).textSecondary);
    const auto made = [this, card, &caption](const QString& key, const QString& objectName) -> QWidget* {
        return form_->make(key, card, {.objectName = objectName, .captionStyle = caption});
    };
    const QList<QWidget*> cells{made(u"first_name"_s, u"employeFirstName"_s),
                                made(u"last_name"_s, u"employeLastName"_s),
                                made(u"email"_s, u"employeEmailField"_s),
                                made(u"phone"_s, u"employePhoneField"_s),
                                labelled(u"DATE D'EMBAUCHE"_s, hireDateField_, card),
                                labelled(u"RÔLE"_s, roleField_, card),
                                made(u"notes"_s, u"employeNotes"_s)};
    for (QWidget* cell : cells) {
        grid->addCell(cell);
    }
    grid->addCell(channels_);

    auto* actions = new QWidget(card);
    auto* actionsRow = new QHBoxLayout(actions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    actionsRow->addStretch();
    const auto button = [&](const QString& text, bool danger, const QString& name) {
        auto* b = new QPushButton(text, actions);
        b->setObjectName(name);
        (danger ? TavikButtonStyles::danger(this) : TavikButtonStyles::standard())
            .applyTo(b, ButtonKind::filled);
        actionsRow->addWidget(b);
        return b;
    };
    deactivate_ = button(u"Désactiver le compte"_s, true, u"deactivateEmploye"_s);
    save_ = button(u"Enregistrer"_s, false, u"saveEmploye"_s);
    actOncePerDoubleClick(save_);
    reactivate_ = button(u"Réactiver le compte"_s, false, u"reactivateEmploye"_s);
    connect(deactivate_, &QPushButton::clicked, this, [this] { askActive(false); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(reactivate_, &QPushButton::clicked, this, [this] { askActive(true); });
    card->body()->addWidget(new PermissionGuard(scope_, PermissionCode::usersManage, actions, nullptr, card));
    column->addWidget(card);

    auto* resets = new QWidget(content);
    auto* resetsColumn = new QVBoxLayout(resets);
    resetsColumn->setContentsMargins(0, 0, 0, 0);
    auto* resetPin = new ChevronRow(u"RÉINITIALISER CODE PIN"_s, resets);
    resetPin->setObjectName(u"resetPin"_s);
    auto* resetPassword = new ChevronRow(u"RÉINITIALISER MOT DE PASSE"_s, resets);
    resetPassword->setObjectName(u"resetPassword"_s);
    connect(resetPin, &QPushButton::clicked, this,
            [this] { launch(this, resetEmployeCredential(this, scope_, id_, ResetKind::pin)); });
    connect(resetPassword, &QPushButton::clicked, this,
            [this] { launch(this, resetEmployeCredential(this, scope_, id_, ResetKind::password)); });
    resetsColumn->addWidget(resetPin);
    resetsColumn->addWidget(resetPassword);
    column->addWidget(new PermissionGuard(scope_, PermissionCode::usersManage, resets, nullptr, content));

    const AppTextStyle small = textStyles(this).bodySmall.withColor(colors(this).textSecondary);
    createdAt_ = etablissementLabel(QString(), small, content, u"employeCreatedAt"_s);
    updatedAt_ = etablissementLabel(QString(), small, content, u"employeUpdatedAt"_s);
    createdAt_->setAlignment(Qt::AlignCenter);
    updatedAt_->setAlignment(Qt::AlignCenter);
    column->addWidget(createdAt_);
    column->addWidget(updatedAt_);
    column->addSpacing(space::pageEnd);
    column->addStretch();
    return employeScroll(content, nullptr);
}

QWidget* DetailsEmployePage::buildPermissionsTab() {
    auto* host = new QWidget;
    permissionsHost_ = new QVBoxLayout(host);
    permissionsHost_->setContentsMargins(0, 0, 0, 0);
    scope_.listen(
        currentPermissionsProvider, this,
        [this](const AsyncValue<PermissionSet>& set) {
            if (set.isLoading() && !set.hasValue()) {
                auto* waiting = new QWidget;
                auto* column = new QVBoxLayout(waiting);
                column->addWidget(new Spinner(28, 3.0, waiting), 0, Qt::AlignCenter);
                replaceShown(permissionsHost_, permissionsShown_, waiting);
                return;
            }
            showPermissions(set.hasValue() && !set.hasError() &&
                            set.value().contains(PermissionCode::permissionsManage));
        },
        FireImmediately);
    return host;
}

void DetailsEmployePage::showPermissions(bool allowed) {
    if (!allowed) {
        replaceShown(permissionsHost_, permissionsShown_,
                     new EmptyStateWidget(
                         KitIcon::padlock, u"Accès non autorisé"_s,
                         u"Vous n'avez pas l'autorisation de gérer les permissions de cet employé."_s));
        return;
    }
    if (permissionsWatched_) {
        return;
    }
    permissionsWatched_ = true;
    const auto& provider = userPermissionsCatalogControllerProvider(id_);
    scope_.listen(
        provider, this,
        [this, &provider](const AsyncValue<UserPermissionCatalog>& value) {
            if (value.isLoading() && !value.hasValue() && !value.hasError()) {
                auto* waiting = new QWidget;
                auto* column = new QVBoxLayout(waiting);
                column->addWidget(new Spinner(28, 3.0, waiting), 0, Qt::AlignCenter);
                replaceShown(permissionsHost_, permissionsShown_, waiting);
                return;
            }
            if (!value.hasValue()) {
                if (value.hasError()) {
                    replaceShown(permissionsHost_, permissionsShown_,
                                 new BareRetryState(u"Une erreur est survenue"_s,
                                                    [this, &provider] { scope_.invalidate(provider); }));
                }
                return;
            }
            auto* content = new QWidget;
            content->setMaximumWidth(1500);
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
            column->setSpacing(space::s16);
            for (const UserPermissionCatalogModule& module : value.value().modules) {
                auto* card = new EtablissementCard(module.libelle, content);
                for (const UserPermissionCatalogItem& item : module.permissions) {
                    auto* row = new QHBoxLayout;
                    auto* toggle = new ToggleSwitch(card);
                    toggle->setObjectName(u"permission_"_s + item.code);
                    toggle->setChecked(item.allowed);
                    const QString code = item.code;
                    connect(toggle, &QAbstractButton::toggled, this, [this, &provider, code](bool on) {
                        auto& controller = scope_.notifier(provider);
                        launch(this, controller.toggle(code, on));
                    });
                    row->addWidget(toggle, 0, Qt::AlignTop);
                    auto* texts = new QVBoxLayout;
                    texts->setSpacing(space::s2);
                    texts->addWidget(
                        etablissementLabel(item.libelle, textStyles(this).titleSmall.weight(600), card));
                    auto* description = etablissementLabel(
                        item.description, textStyles(this).bodySmall.withColor(colors(this).textSecondary),
                        card);
                    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
                    texts->addWidget(description);
                    row->addLayout(texts, 1);
                    card->body()->addLayout(row);
                    card->body()->addWidget(new KitDivider(card, &AppColors::border));
                }
                column->addWidget(card);
            }
            column->addSpacing(space::pageEnd);
            column->addStretch();
            replaceShown(permissionsHost_, permissionsShown_, employeScroll(content, nullptr));
        },
        FireImmediately);
}

QWidget* DetailsEmployePage::buildActivityTab() {
    auto* host = new QWidget;
    activityHost_ = new QVBoxLayout(host);
    activityHost_->setContentsMargins(0, 0, 0, 0);
    scope_.listen(
        userActivityDateRangeProvider, this,
        [this](const UserActivityDateRange& range) { showActivity(range); }, FireImmediately);
    return host;
}

void DetailsEmployePage::showActivity(const UserActivityDateRange& range) {
    activityKey_ = UserActivityKey{id_, range};
    const auto& provider = userActivityProvider(*activityKey_);
    const UserActivityKey key = *activityKey_;
    scope_.listen(
        provider, this,
        [this, key, &provider](const AsyncValue<UserActivityList>& value) {
            if (activityKey_ != key) {
                return;  // a later period took over
            }
            if (value.isLoading() && !value.hasValue() && !value.hasError()) {
                auto* waiting = new QWidget;
                auto* column = new QVBoxLayout(waiting);
                column->addWidget(new Spinner(28, 3.0, waiting), 0, Qt::AlignCenter);
                replaceShown(activityHost_, activityShown_, waiting);
                return;
            }
            if (value.isLoading()) {
                return;
            }
            if (value.hasError()) {
                replaceShown(activityHost_, activityShown_,
                             new BareRetryState(u"Une erreur est survenue"_s,
                                                [this, &provider] { scope_.invalidate(provider); }));
                return;
            }
            auto* content = new QWidget;
            content->setMaximumWidth(1500);
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
            auto* card = new EtablissementCard(u"ACTIVITÉ"_s, content);
            auto* chip = new QPushButton(card);
            chip->setObjectName(u"activityPeriod"_s);
            chip->setCursor(Qt::PointingHandCursor);
            const bool mobile = isMobile(this);
            QString text = mobile ? QString() : u"Période  |  "_s;
            text += key.range.start && key.range.end
                        ? formatDateNumeriqueFr(key.range.start->toLocalTime().date(), mobile) + u" → "_s +
                              formatDateNumeriqueFr(key.range.end->toLocalTime().date(), mobile)
                        : u"Sélectionnez"_s;
            chip->setText(text + u"  ▾"_s);
            TavikButtonStyles::small().applyTo(chip, ButtonKind::outlined);
            connect(chip, &QPushButton::clicked, this, [this] { pickActivityRange(); });
            card->header()->addWidget(chip);
            for (const UserActivityItem& item : value.value().items) {
                auto* row = new QHBoxLayout;
                auto* texts = new QVBoxLayout;
                texts->setSpacing(space::s2);
                texts->addWidget(etablissementLabel(item.message, textStyles(this).bodyMedium.weight(600),
                                                    card, u"activityMessage"_s));
                const AppTextStyle small = textStyles(this).bodySmall.withColor(colors(this).textSecondary);
                if (item.deviceName && !item.deviceName->isEmpty()) {
                    texts->addWidget(etablissementLabel(u"Appareil : "_s + *item.deviceName, small, card));
                }
                texts->addWidget(etablissementLabel(
                    formatFRDateHourMin(item.eventAt.toString(Qt::ISODateWithMs)), small, card));
                row->addLayout(texts, 1);
                auto* icon = new QLabel(card);
                icon->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 18, colors(this).warning));
                row->addWidget(icon, 0, Qt::AlignVCenter);
                card->body()->addLayout(row);
                card->body()->addWidget(new KitDivider(card, &AppColors::border));
            }
            column->addWidget(card);
            column->addSpacing(space::pageEnd);
            column->addStretch();
            replaceShown(activityHost_, activityShown_, employeScroll(content, nullptr));
        },
        FireImmediately);
}

void DetailsEmployePage::pickActivityRange() {
    const UserActivityDateRange range = scope_.read(userActivityDateRangeProvider);
    launch(this, [this, range]() -> QCoro::Task<> {
        QPointer<DetailsEmployePage> alive(this);
        auto picking = showDateRangePicker(this, range.start, range.end);
        const std::optional<DateRangeSelection> chosen = co_await picking;
        if (!alive || !chosen) {
            co_return;
        }
        scope_.notifier(userActivityDateRangeProvider).setRange(chosen->start, chosen->end);
    });
}

void DetailsEmployePage::refreshFromEmployee(const UserModel& user) {
    const QString first = user.firstName.trimmed();
    avatar_->setText(first.isEmpty() ? QString() : first.left(1).toUpper());
    fullName_->setText(user.firstName + u' ' + user.lastName);
    email_->setText(user.email && !user.email->isEmpty() ? *user.email : u"Mail non renseigné"_s);
    phone_->setText(user.phone && !user.phone->isEmpty() ? *user.phone : u"Téléphone non renseigné"_s);
    role_->setText(u"Rôle : "_s + wireCode(user.role));
    deactivate_->setVisible(user.isActive);
    save_->setVisible(user.isActive);
    reactivate_->setVisible(!user.isActive);
    createdAt_->setText(u"Date de création : "_s + employeDateText(user.createdAt));
    updatedAt_->setText(u"Dernière modification : "_s + employeDateText(user.updatedAt));
    acces_->setActive(user.isActive);
}

QMap<QString, QString> DetailsEmployePage::fieldErrors() const {
    return form_->errors();
}

void DetailsEmployePage::setFieldErrors(const QMap<QString, QString>& errors) {
    // The form takes each away as its own field is mended.
    form_->showErrors(errors);
}

void DetailsEmployePage::pickHireDate() {
    const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
    QDate initial = today;
    if (storedHireDate_) {
        if (const std::optional<QDateTime> moment = parseIsoMoment(*storedHireDate_)) {
            initial = moment->date();
        }
    }
    launch(this, [this, initial, today]() -> QCoro::Task<> {
        QPointer<DetailsEmployePage> alive(this);
        auto picking = showDayPicker(this, initial, QDate(2000, 1, 1), today);
        const std::optional<QDate> day = co_await picking;
        if (!alive || !day) {
            co_return;
        }
        storedHireDate_ = day->toString(Qt::ISODate);
        hireDateField_->setText(formatDateNumeriqueFr(*day));
    });
}

void DetailsEmployePage::toastForError(const std::exception_ptr& error) {
    showFailure(this, error,
                {.title = u"Impossible"_s,
                 .describe = [](const AppException& e) { return employeErrorDescription(e); },
                 .fault = u"Une erreur est survenue"_s,
                 .faultTitle = u"Impossible"_s});
}

void DetailsEmployePage::save() {
    if (saving_ || !loaded_) {
        return;
    }
    QMap<QString, QString> errors;
    for (const auto& [key, message] : form_->check()) {
        errors.insert(key, message);
    }
    setFieldErrors(errors);
    if (!errors.isEmpty()) {
        return;
    }
    saving_ = true;
    UserUpdate update = storeFields(employeFields(), form_->texts(), UserUpdate::of(*loaded_));
    update.allowedChannels = channels_->codes();
    update.hireDate = storedHireDate_;
    const QString selected = roleField_->currentData().toString();
    if (roleField_->currentIndex() >= 0 && selected != wireCode(loaded_->role)) {
        update.role = selected;
    }
    launch(this, [this, update]() -> QCoro::Task<> {
        QPointer<DetailsEmployePage> alive(this);
        std::exception_ptr failure;
        try {
            auto saving = scope_.read(employesTerminauxApiProvider)->updateUser(id_, update);
            co_await saving;
        } catch (const std::exception&) {  // held: its fields' messages, then the toast, below
            failure = std::current_exception();
        }
        if (!alive) {
            co_return;
        }
        saving_ = false;
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const ValidationException& e) {  // the server's messages under their fields too
                const QMap<QString, QString> mapped = mapValidationErrors(e);
                if (!mapped.isEmpty()) {
                    setFieldErrors(mapped);
                }
            } catch (const AppException& e) {
                // An address another account holds: said under the e-mail too.
                if (e.kind() == AppErrorKind::conflict) {
                    setFieldErrors({{u"email"_s, employeErrorDescription(e)}});
                }
            } catch (const std::exception&) {
                // Told by the toast below.
            }
            toastForError(failure);
            co_return;
        }
        Toast::success(this, u"Enregistré"_s, u"Modification(s) enregistrée(s) avec succès"_s);
        scope_.invalidate(userDetailProvider(id_));
        invalidateEmployeesList(scope_);
    });
}

void DetailsEmployePage::askActive(bool active) {
    launch(this, [this, active]() -> QCoro::Task<> {
        QPointer<DetailsEmployePage> alive(this);
        auto asking = askAccountActivation(this, active,
                                           u"La désactivation se fait en cas de départ définitif, le "
                                           u"compte ne sera plus accessible."_s);
        const std::optional<bool> confirmed = co_await asking;
        if (confirmed != true || !alive) {
            co_return;
        }
        co_await applyActive(active);
    });
}

QCoro::Task<> DetailsEmployePage::applyActive(bool active) {
    if (!loaded_) {
        co_return;
    }
    QPointer<DetailsEmployePage> alive(this);
    UserUpdate update = UserUpdate::of(*loaded_);
    update.isActive = active;
    auto sending = attemptAction(this, scope_.read(employesTerminauxApiProvider)->updateUser(id_, update),
                                 {.title = u"Impossible"_s, .describe = [](const AppException& e) {
                                      return employeErrorDescription(e);
                                  }});
    const bool sent = static_cast<bool>(co_await sending);
    if (!alive || !sent) {
        co_return;
    }
    if (active) {
        Toast::success(this, u"Compte réactivé"_s, u"Le compte est de nouveau fonctionnel."_s);
    } else {
        Toast::success(this, u"Compte désactivé"_s, u"Le compte reste consultable."_s);
    }
    scope_.invalidate(userDetailProvider(id_));
    invalidateEmployeesList(scope_);
}

}  // namespace tavik::etablissement
