/*
 * Shows the owner of a group who is attached where, and runs the three changes the page offers:
 * attach, change a role, detach. The page reads the user's group role first and puts AccesBody in
 * its stack when that role may manage access; AccesBody then follows the two lists and sends
 * clicks back to the page. Each flow asks in a sheet or dialog, then hands its request to
 * executer(), which reloads the shared providers on success. That reload is what redraws the body,
 * so no flow edits the lists itself.
 */
#include "features/staff/groupe/pages/groupe_acces_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/groupe_predicates.h"
#include "core/state/mes_etablissements_provider.h"
#include "features/staff/groupe/data/groupe_api.h"
#include "features/staff/groupe/state/groupe_providers.h"
#include "features/staff/groupe/utils/groupe_error_message.h"
#include "features/staff/groupe/widgets/groupe_acces_views.h"
#include "features/staff/groupe/widgets/groupe_link_form_sheet.h"
#include "features/staff/groupe/widgets/groupe_shared_widgets.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::groupe {

using namespace Qt::StringLiterals;

namespace {

QScrollArea* accesScroll(QWidget* parent) {
    auto* scroll = framelessScrollArea(parent);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// Waits for the members and the establishments, then shows the counts, "Rattacher" and the grid
// or the cards.
class AccesBody : public QWidget {
  public:
    AccesBody(Scope scope, GroupeAccesPage* page, QWidget* parent)
        : QWidget(parent), scope_(scope), page_(page) {
        setObjectName(u"groupeAccesBody"_s);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        stack_ = new QStackedWidget(this);
        column->addWidget(stack_);
        // content() picks the grid or the cards while it builds, so a new width class needs a full
        // refresh() to change from one to the other.
        widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) { refresh(); });
        const auto changed = [this](const auto&) { refresh(); };
        scope_.listen(groupeMembresProvider, this, changed);
        scope_.listen(groupeEtablissementsProvider, this, changed);
        refresh();
    }

  private:
    // Picks one view from the two loads, in a fixed order: loading, error, no establishment, no
    // member, content. value() is called only in the last three cases, once both loads are neither
    // running nor failed. If the members have failed while the establishments still load, the
    // spinner stays until the second load ends.
    void refresh() {
        const AsyncValue<GroupeMembres> membres = scope_.read(groupeMembresProvider);
        const AsyncValue<QList<GroupeEtablissementRef>> etablissements =
            scope_.read(groupeEtablissementsProvider);
        QWidget* shown = nullptr;
        if (membres.isLoading() || etablissements.isLoading()) {
            shown = groupeSpinner(stack_);
        } else if (membres.hasError() || etablissements.hasError()) {
            const std::exception_ptr error = membres.hasError() ? membres.error() : etablissements.error();
            shown = new GroupeErrorState(
                groupeErrorMessageOr(error, u"Impossible de charger les accès du groupe."_s),
                [scope = scope_] {
                    // Both lists are reloaded whichever one failed. The lambda holds a copy of the
                    // scope and not this, so the retry does not touch the body.
                    scope.invalidate(groupeMembresProvider);
                    scope.invalidate(groupeEtablissementsProvider);
                },
                stack_);
        } else if (etablissements.value().isEmpty()) {
            shown = new EmptyStateWidget(KitIcon::storefront, u"Aucun établissement"_s,
                                         u"Ce groupe ne compte encore aucun établissement."_s, stack_);
        } else if (membres.value().membres.isEmpty()) {
            shown = new EmptyStateWidget(
                KitIcon::group, u"Aucun membre"_s,
                u"Aucune personne n’est encore rattachée aux établissements de ce groupe."_s, stack_);
        } else {
            shown = content(membres.value().membres, etablissements.value());
        }
        groupeMontrer(stack_, current_, shown);
    }

    // Builds the whole view anew as a child of stack_. Nothing in it is updated later: a change in
    // the lists or in the width class means another call.
    QWidget* content(const QList<GroupeMembre>& membres,
                     const QList<GroupeEtablissementRef>& etablissements) {
        auto* content = new QWidget(stack_);
        content->setObjectName(u"groupeAccesContent"_s);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(space::s16, space::s16, space::s16, 0);
        column->setSpacing(space::s12);
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s12);
        auto* compte = new QLabel(QString::number(membres.size()) + u" membre(s) · "_s +
                                      QString::number(etablissements.size()) + u" établissement(s)"_s,
                                  content);
        compte->setObjectName(u"groupeAccesCompte"_s);
        compte->setWordWrap(true);
        textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(compte);
        row->addWidget(compte, 1);
        auto* rattacher = new QPushButton(u"Rattacher"_s, content);
        rattacher->setObjectName(u"groupeAccesRattacher"_s);
        rattacher->setIcon(
            kitIconForButton(KitIcon::person, 18, colors(this).white, colors(this).textTertiary));
        TavikButtonStyles::standard().applyTo(rattacher, ButtonKind::filled);
        QPointer<GroupeAccesPage> page = page_;
        connect(rattacher, &QPushButton::clicked, this, [page] {
            if (page) {
                page->rattacher(std::nullopt, std::nullopt);
            }
        });
        row->addWidget(rattacher);
        column->addLayout(row);

        // The views report a cell by two indexes, the member first. The lambda keeps its own
        // copies of the lists the view was drawn from, so the indexes stay right even when the
        // providers have reloaded since: (2, 0) is still the third member and the first
        // establishment as drawn.
        const CelluleAction onCellule = [page, membres, etablissements](int m, int e) {
            if (page) {
                page->actionsCellule(membres.at(m), etablissements.at(e));
            }
        };
        QScrollArea* scroll = accesScroll(content);
        column->addWidget(scroll, 1);
        auto* inner = new QWidget(scroll);
        inner->setAutoFillBackground(false);
        scroll->setWidget(inner);
        auto* list = new QVBoxLayout(inner);
        list->setContentsMargins(0, 0, 0, space::s32);
        list->setSpacing(space::s8);
        if (isDesktop(this)) {
            scroll->setObjectName(u"groupeAccesMatrice"_s);
            auto* cadre = new GroupeCadre(inner);
            auto* cadreLayout = new QVBoxLayout(cadre);
            cadreLayout->setContentsMargins(space::hairline, space::hairline, space::hairline,
                                            space::hairline);
            QScrollArea* sideways = accesScroll(cadre);
            // The grid keeps its own width instead of being squeezed to the viewport, which is
            // what makes a wide grid scroll sideways. It needs no vertical bar, since the area is
            // given the grid's full height below.
            sideways->setWidgetResizable(false);
            sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* grid = new GroupeAccesGrid(onCellule, sideways);
            sideways->setWidget(grid);
            // Has to follow setWidget(), because QScrollArea turns auto-fill on for the widget it
            // takes.
            grid->setAutoFillBackground(false);  // the card's surface shows through
            grid->setData(membres, etablissements);
            // The frame stops at the grid's width plus 2, so a group with few establishments does
            // not get a frame stretched across the page: a 640-pixel grid gives at most 642. The
            // size is read here, after setData().
            cadre->setMaximumWidth(grid->width() + 2);
            // Room for the horizontal bar is reserved whether or not it shows, so that it does not
            // cover the last row: a grid 400 high with a bar of 14 gives 414.
            sideways->setFixedHeight(grid->height() + sideways->horizontalScrollBar()->sizeHint().height());
            cadreLayout->addWidget(sideways);
            list->addWidget(cadre);
        } else {
            scroll->setObjectName(u"groupeAccesCartes"_s);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            for (int m = 0; m < membres.size(); ++m) {
                list->addWidget(new GroupeMembreCard(m, membres.at(m), etablissements, onCellule, inner));
            }
        }
        list->addStretch();
        return content;
    }

    Scope scope_;
    QPointer<GroupeAccesPage> page_;
    QStackedWidget* stack_;
    QWidget* current_ = nullptr;
    WidthClassWatcher* widthWatcher_;
};

}  // namespace

// Builds the header and an empty stack once; the title and the body come from showTitle() and
// showRole(), called here for the first display and again when the providers they read change.
GroupeAccesPage::GroupeAccesPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"GroupeAccesPage"_s);
    groupePageBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(u"groupeAccesHeader"_s);
    header->setFixedHeight(62);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(isDesktop(this) ? space::s24 : space::s64, 0, space::s16, 0);
    auto* title = new ElidedLabel(QString(), 1, header);
    title->setObjectName(u"groupeAccesTitle"_s);
    title->setTextStyle(textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary));
    title_ = title;
    headerRow->addWidget(title_, 1, Qt::AlignVCenter);
    auto* vueGroupe = new QPushButton(u"Vue groupe"_s, header);
    vueGroupe->setObjectName(u"groupeAccesVueGroupe"_s);
    vueGroupe->setIcon(
        kitIconForButton(KitIcon::barChart, 18, colors(this).accent, colors(this).textTertiary));
    TavikButtonStyles::standard().applyTo(vueGroupe, ButtonKind::text);
    connect(vueGroupe, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(router.get(), router->router().go(RouteNames::staffGroupe));
    });
    headerRow->addWidget(vueGroupe);
    new WidthClassWatcher(header, [headerRow](WidthClass width) {
        headerRow->setContentsMargins(width == WidthClass::desktop ? space::s24 : space::s64, 0, space::s16,
                                      0);
    });
    column->addWidget(header);
    column->addWidget(new KitDivider(this));
    stack_ = new QStackedWidget(this);
    column->addWidget(stack_, 1);

    scope_.listen(mesEtablissementsProvider, this, [this](const auto&) { showTitle(); });
    scope_.listen(monRoleGroupeProvider, this, [this](const auto&) { showRole(); });
    showTitle();
    showRole();
}

void GroupeAccesPage::showTitle() {
    const std::optional<MesEtablissements> mes = scope_.read(mesEtablissementsProvider).valueOrNull();
    title_->setText(mes && mes->groupe ? u"Accès du groupe · "_s + mes->groupe->nom : u"Accès du groupe"_s);
}

// Chooses what fills the stack from the user's group role. A reload that still holds a role goes
// on to the role test without the spinner, so the body stays; an error replaces it even when an
// older role is kept.
void GroupeAccesPage::showRole() {
    const AsyncValue<std::optional<QString>> role = scope_.read(monRoleGroupeProvider);
    QWidget* shown = nullptr;
    if (role.isLoading() && !role.hasValue()) {
        shown = groupeSpinner(stack_);
    } else if (role.hasError()) {
        shown = new GroupeErrorState(
            groupeErrorMessageOr(role.error(), u"Impossible de charger votre contexte de groupe."_s),
            [scope = scope_] { scope.invalidate(mesEtablissementsProvider); }, stack_);
    } else if (role.hasValue() && peutGererAccesGroupe(*role.valueOrNull())) {
        // The name is the one AccesBody sets on itself, so the two strings have to match. Without
        // this test each notice of the role would build a new body and lose its scroll position.
        if (body_ && body_->objectName() == u"groupeAccesBody"_s) {
            return;  // already shown: the body follows its own lists
        }
        shown = new AccesBody(scope_, this, stack_);
    } else {
        shown = groupeAccesReserve(u"La gestion des accès est réservée au propriétaire du groupe."_s, stack_);
    }
    groupeMontrer(stack_, body_, shown);
}

// A cell without a link goes to the attach form, started with its member and establishment; a cell
// with one opens the actions sheet, which leads to detacher() or to the role form.
void GroupeAccesPage::actionsCellule(const GroupeMembre& membre,
                                     const GroupeEtablissementRef& etablissement) {
    const GroupeMembreLink* link = membre.linkPour(etablissement.id);
    if (!link) {
        rattacher(membre, etablissement);
        return;
    }
    // Copied out because link points into membre, a reference that need not outlive this call,
    // while the coroutine runs on after the user's answer.
    const UserRole role = link->role;
    launch(this, [this, membre, etablissement, role]() -> QCoro::Task<> {
        QPointer<GroupeAccesPage> alive(this);
        // The last argument says whether this is where the member currently works; with no current
        // establishment the comparison is false.
        auto asking =
            showActionsLienSheet(this, membre, etablissement, role, membre.idRestoActif == etablissement.id);
        const std::optional<ActionLien> action = co_await asking;
        if (!action || !alive) {
            co_return;
        }
        if (*action == ActionLien::detacher) {
            co_await detacher(membre, etablissement);
            co_return;
        }
        const std::optional<GroupeMembres> membres = scope_.read(groupeMembresProvider).valueOrNull();
        const std::optional<QList<GroupeEtablissementRef>> etablissements =
            scope_.read(groupeEtablissementsProvider).valueOrNull();
        // roleSeul is needed here: outside role-only mode the form offers just the establishments
        // where the member has no link, which would leave out this very one.
        auto form = showGroupeLinkFormSheet(
            this, membres ? membres->membres : QList<GroupeMembre>{},
            etablissements.value_or(QList<GroupeEtablissementRef>{}),
            GroupeLinkFormStart{
                .membre = membre, .etablissement = etablissement, .role = role, .roleSeul = true});
        const std::optional<GroupeLinkFormResult> result = co_await form;
        if (!result || !alive) {
            co_return;
        }
        // The ids come from the cell and only the role from the form, so the update goes to the
        // link the user clicked.
        const QString userId = membre.userId;
        const QString restoId = etablissement.id;
        const UserRole nouveau = result->role;
        auto running = executer([userId, restoId, nouveau](
                                    GroupeApi& api) { return api.updateLinkRole(userId, restoId, nouveau); },
                                u"Rôle mis à jour."_s);
        co_await running;
    });
}

// Unlike the role change, this sends the member and the establishment the form returns: the
// arguments are a starting choice, empty when called from "Rattacher". They are copied into the
// coroutine, which goes on after the form has closed.
void GroupeAccesPage::rattacher(std::optional<GroupeMembre> membre,
                                std::optional<GroupeEtablissementRef> etablissement) {
    launch(this, [this, membre, etablissement]() -> QCoro::Task<> {
        QPointer<GroupeAccesPage> alive(this);
        const std::optional<GroupeMembres> membres = scope_.read(groupeMembresProvider).valueOrNull();
        const std::optional<QList<GroupeEtablissementRef>> etablissements =
            scope_.read(groupeEtablissementsProvider).valueOrNull();
        auto form =
            showGroupeLinkFormSheet(this, membres ? membres->membres : QList<GroupeMembre>{},
                                    etablissements.value_or(QList<GroupeEtablissementRef>{}),
                                    GroupeLinkFormStart{.membre = membre, .etablissement = etablissement});
        const std::optional<GroupeLinkFormResult> result = co_await form;
        if (!result || !alive) {
            co_return;
        }
        const GroupeLinkFormResult choix = *result;
        auto running = executer(
            [choix](GroupeApi& api) { return api.createLink(choix.userId, choix.restoId, choix.role); },
            u"Rattachement créé."_s);
        co_await running;
    });
}

// The parameters are values because the coroutine uses them after the question is answered, when a
// referenced member could be gone. Refusing, or losing the page meanwhile, sends nothing.
QCoro::Task<> GroupeAccesPage::detacher(GroupeMembre membre, GroupeEtablissementRef etablissement) {
    QPointer<GroupeAccesPage> alive(this);
    ConfirmQuestion question;
    question.title = u"Retirer ce rattachement ?"_s;
    question.message =
        membre.nomAffichage() + u" ne pourra plus basculer sur "_s + etablissement.nom + u"."_s;
    question.confirmLabel = u"Retirer"_s;
    question.isDestructive = true;
    auto asking = showGroupeConfirm(this, question);
    const bool oui = co_await asking;
    if (!oui || !alive) {
        co_return;
    }
    const QString userId = membre.userId;
    const QString restoId = etablissement.id;
    auto running = executer([userId, restoId](GroupeApi& api) { return api.deleteLink(userId, restoId); },
                            u"Rattachement retiré."_s);
    co_await running;
}

// The common end of the three changes. When attemptAction() gives false, nothing is reloaded and
// no success is announced.
QCoro::Task<> GroupeAccesPage::executer(std::function<QCoro::Task<>(GroupeApi&)> request, QString succes) {
    QPointer<GroupeAccesPage> alive(this);
    // Scope and API are held in the coroutine itself: the page may go while the request runs, and
    // request receives the API by reference, so the shared_ptr has to last until the answer.
    const Scope scope = scope_;
    const std::shared_ptr<GroupeApi> api = scope.read(groupeApiProvider);
    auto sending = attemptAction(this, request(*api),
                                 {.title = u"Action impossible"_s,
                                  .describe = [](const AppException& e) { return groupeErrorMessage(e); },
                                  .faultTitle = u"Action impossible"_s,
                                  .faultLine = u"GroupeAccesPage: mutation de rattachement echouee"_s});
    if (!co_await sending) {
        co_return;
    }
    // Done before alive is tested, because the server has changed even if the page is gone. The
    // user's own establishments are included since the link changed may be one of theirs.
    scope.invalidate(groupeMembresProvider);
    scope.invalidate(groupeEtablissementsProvider);
    scope.invalidate(mesEtablissementsProvider);
    if (alive) {
        Toast::success(this, u"Accès du groupe"_s, succes);
    }
}

}  // namespace tavik::groupe
