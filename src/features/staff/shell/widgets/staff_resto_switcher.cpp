/*
 * Shows the current establishment in the sidebar and lets the user move to another one. A click or
 * a key press runs onOpen, which shows EtablissementSwitcherSheet as a modal; a tile closes it
 * with a SwitcherChoice, which leads to the group page or to switchEtablissement. The switcher's
 * body is thrown away and rebuilt by refresh whenever one of four providers changes. The switch is
 * launched on the application's router, not on this widget, so it can outlast the switcher.
 */
#include "features/staff/shell/widgets/staff_resto_switcher.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/api/services/etablissements_api.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "features/staff/shell/utils/sidebar_names.h"
#include "features/staff/shell/widgets/switch_offline_guard.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/etablissement_pastille.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::shell {

using namespace Qt::StringLiterals;

namespace {

// Badge sides in pixels. The dialog's tiles use the retracted size too, and so does the spinner's
// holder, so the retracted switcher keeps its height while a switch runs.
constexpr int kSwitcherBadgeRetracted = 36;
constexpr int kSwitcherBadgeExpanded = 32;

// "Ville · Rôle", the town only when it is set and not blank.
QString tileSubtitle(const EtablissementLien& lien) {
    QStringList parts;
    // The town is tested trimmed but shown as stored. When it is blank the role stands alone,
    // since join writes the separator only between two parts.
    if (lien.ville && !lien.ville->trimmed().isEmpty()) {
        parts << *lien.ville;
    }
    parts << label(lien.role);
    return parts.join(u" · "_s);
}

// A row of the dialog that closes it with a choice, or with nothing.
class SwitcherTile : public QWidget {
  public:
    // An empty choice makes a tile that only closes the dialog; current gives it the accent look
    // and has no effect on the click.
    SwitcherTile(std::optional<SwitcherChoice> choice, bool current, QWidget* parent)
        : QWidget(parent), choice_(std::move(choice)), current_(current) {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the tile when the pointer enters or leaves, which the underMouse test
        // in paintEvent relies on.
        setAttribute(Qt::WA_Hover);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Half a pixel inwards, so that the 1 px antialiased pen falls on whole pixels and is not
        // cut at the widget's edge.
        addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        if (current_) {
            painter.fillPath(path, etablissementPastilleTint(c));
        } else if (underMouse()) {
            painter.fillPath(path, c.surfaceMuted);
        }
        painter.setPen(QPen(current_ ? c.accent : c.border, 1));
        painter.drawPath(path);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on release inside the tile, so a press can be called off by dragging out of it.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
            return;
        }
        if (choice_) {
            closeTavikModal(this, *choice_);
        } else {
            // Closes without a value: the task waiting in onOpen gets an empty optional and ends
            // there.
            closeTavikModal(this);
        }
    }

  private:
    std::optional<SwitcherChoice> choice_;
    bool current_;
};

ElidedLabel* switcherText(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, 1, parent);
    label->setTextStyle(style);
    return label;
}

QWidget* etablissementTile(const EtablissementLien& lien, QWidget* parent) {
    const AppColors& c = colors(parent);
    std::optional<SwitcherChoice> choice;
    // The active establishment gets no choice, so clicking its tile closes the dialog without
    // starting a switch to where the user already is.
    if (!lien.isActive) {
        choice = SwitcherChoice{.vueGroupe = false, .restoId = lien.restoId};
    }
    auto* tile = new SwitcherTile(choice, lien.isActive, parent);
    tile->setObjectName(u"etablissementTile_"_s + lien.restoId);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    row->addWidget(new EtablissementPastille(lien.nom, kSwitcherBadgeRetracted, tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    // A copy of the theme's style, so the size set next changes this label alone.
    AppTextStyle name = textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary);
    name.size = 14;
    texts->addWidget(switcherText(lien.nom, name, tile));
    texts->addWidget(
        switcherText(tileSubtitle(lien), textStyles(parent).bodySmall.withColor(c.textSecondary), tile));
    row->addLayout(texts, 1);
    if (lien.isActive) {
        auto* check = new QLabel(tile);
        check->setPixmap(kitIconPixmap(KitIcon::checkCircle, 20, c.accent));
        row->addWidget(check);
    }
    return tile;
}

QWidget* vueGroupeTile(const GroupeInfo& groupe, QWidget* parent) {
    const AppColors& c = colors(parent);
    // restoId stays unset; onOpen tests vueGroupe first and does not look at it. The tile is never
    // drawn as current.
    auto* tile = new SwitcherTile(SwitcherChoice{.vueGroupe = true}, false, parent);
    tile->setObjectName(u"vueGroupeTile"_s);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(tile);
    icon->setPixmap(kitIconPixmap(KitIcon::dashboard, 20, c.accent));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    AppTextStyle title = textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary);
    title.size = 14;
    texts->addWidget(switcherText(u"Vue groupe"_s, title, tile));
    texts->addWidget(switcherText(u"Comparatif du jour · "_s + groupe.nom,
                                  textStyles(parent).bodySmall.withColor(c.textSecondary), tile));
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(tile);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 20, c.textSecondary));
    row->addWidget(chevron);
    return tile;
}

// The messages of a failed switch; logged ones are the unexpected failures.
struct SwitchFailure {
    QString title;
    QString description;
    // Unset for failures that are shown to the user but not reported.
    std::optional<QString> logLine;
};

// Rethrows the stored exception to sort it by type, so error must not be null; switchEtablissement
// calls it only after a catch has filled it. Handlers are tried in the order written: the
// undetermined outcome comes first, with its own text and a log line, and the catch-all has to
// stay last.
SwitchFailure switchFailureOf(const std::exception_ptr& error) {
    const QString impossible = u"Changement d'établissement impossible"_s;
    const QString retry = unexpectedFailureMessage();
    try {
        std::rethrow_exception(error);
    } catch (const SwitchEtablissementDesynchronise&) {
        return {
            u"Établissement indéterminé"_s,
            u"Impossible de confirmer l'établissement actif. Rechargez l'application avant de continuer à "
            u"encaisser."_s,
            u"StaffRestoSwitcher: issue du switch indeterminee"_s};
    } catch (const AppException& e) {
        // A refusal with a known message shows that message; another AppException, with or without
        // a code, gets the general text. Neither is logged.
        if (const std::optional<QString> refusal = switchRefusalMessage(e.code().value_or(QString()))) {
            return {impossible, *refusal, std::nullopt};
        }
        return {impossible, retry, std::nullopt};
    } catch (...) {
        return {impossible, retry, u"StaffRestoSwitcher: switch etablissement echoue"_s};
    }
}

// Moves the account to `restoId`, unless offline sales of the current establishment wait to be
// synchronised. What follows the server's answer goes through the application's scope: in the
// phone drawer the switcher has gone with the drawer by then, and the user must still learn the
// outcome.
QCoro::Task<> switchEtablissement(Scope scope, QString restoId) {
    // The name is looked up before the switch, in the list as it stands then. If the id is not
    // found there, the closing toast shows the id itself.
    std::optional<QString> nom;
    if (const std::optional<MesEtablissements> mes = scope.read(mesEtablissementsProvider).valueOrNull()) {
        for (const EtablissementLien& lien : mes->etablissements) {
            if (lien.restoId == restoId) {
                nom = lien.nom;
                break;
            }
        }
    }
    // Comes before the request, so a refused switch changes nothing on the server.
    if (refuserBasculeHorsLigne(scope)) {
        co_return;
    }
    // Kept past the try block so that switchFailureOf can sort it and the error report receives
    // the original exception.
    std::exception_ptr failure;
    try {
        auto switching = scope.notifier(etablissementSwitchControllerProvider).switchTo(restoId);
        co_await switching;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const SwitchFailure shown = switchFailureOf(failure);
        if (shown.logLine) {
            ErrorReporter::log(*shown.logLine, log_names::kTavik, failure, CrashStackTrace::current());
        }
        Toast::show(scope, ToastConfig::error(shown.title, shown.description));
        // Leaves before the navigation below: after a failure the user stays on the current page
        // with the error toast.
        co_return;
    }
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    // Reached only once switchTo has finished without an exception.
    launch(router.get(), router->router().go(RouteNames::staffDashboard));
    Toast::show(scope, ToastConfig::success(u"Établissement"_s,
                                            u"Vous êtes maintenant sur "_s + nom.value_or(restoId)));
}

}  // namespace

// Lays out the dialog from the list it is given: a heading with the close button, the
// establishments in a scroll area and, below it, the group tile when there is one. It starts no
// switch itself; its tiles only close the modal with a choice.
EtablissementSwitcherSheet::EtablissementSwitcherSheet(const MesEtablissements& mes, QWidget* parent)
    : KitCard(Fill::surface, kMaxWidth, 18, parent) {
    setObjectName(u"etablissementSwitcherSheet"_s);
    const AppColors& c = colors(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);

    auto* heading = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new QLabel(u"Changer d'établissement"_s, body);
    title->setObjectName(u"switcherTitle"_s);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    if (mes.groupe) {
        titles->addWidget(switcherText(u"Groupe "_s + mes.groupe->nom,
                                       textStyles(this).bodySmall.withColor(c.textSecondary), body));
    }
    heading->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, body, 36, 18);
    close->setObjectName(u"switcherClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);
    column->addSpacing(space::s16);

    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(space::s4);
    for (const EtablissementLien& lien : mes.etablissements) {
        rows->addWidget(etablissementTile(lien, list));
    }
    auto* scroll = verticalScrollArea(body);
    scroll->setObjectName(u"switcherList"_s);
    scroll->viewport()->setAutoFillBackground(false);
    // Set after the rows are in: QScrollArea wants the widget's layout in place by then, and the
    // size hint read next has to count them.
    scroll->setWidget(list);
    // A short list asks for its full height and a long one for 320 px, then scrolls: rows adding
    // up to 180 px give 180, rows adding up to 500 give 320.
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), 320));
    column->addWidget(scroll, 1);

    // Belonging to a group is not enough: the account also needs a role in it. The tile sits
    // outside the scroll area, so it stays in view however long the list is.
    if (mes.groupe && mes.groupe->monRoleGroupe) {
        column->addSpacing(space::s8);
        auto* divider = new QWidget(body);
        divider->setFixedHeight(1);
        // A plain QWidget paints its palette's Window colour only with this set; without it the
        // line would not show.
        divider->setAutoFillBackground(true);
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, c.border);
        divider->setPalette(palette);
        column->addWidget(divider);
        column->addSpacing(space::s8);
        column->addWidget(vueGroupeTile(*mes.groupe, body));
    }
    setContent(body);
}

StaffRestoSwitcher::StaffRestoSwitcher(Scope scope, bool expanded, std::function<void()> onNavigate,
                                       QWidget* parent)
    : QWidget(parent), scope_(scope), expanded_(expanded), onNavigate_(std::move(onNavigate)) {
    setObjectName(u"staffRestoSwitcher"_s);
    setAttribute(Qt::WA_Hover);
    // Opened from the keyboard as by a click.
    makeAccessiblePress(this, [this] {
        // The same two conditions as in mouseReleaseEvent: no opening during a switch or while
        // there is nothing to show. Keep both in step.
        if (!switching_ && body_) {
            onOpen();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Generic because the four providers carry different value types; the value is ignored, and
    // refresh reads all four again.
    const auto changed = [this](const auto&) { refresh(); };
    scope_.listen(etablissementSwitcherVisibleProvider, this, changed);
    scope_.listen(mesEtablissementsProvider, this, changed);
    scope_.listen(etablissementCourantProvider, this, changed);
    scope_.listen(etablissementSwitchControllerProvider, this, changed);
    // The listeners above are not asked to fire at once, so the first body is built here.
    refresh();
}

void StaffRestoSwitcher::refresh() {
    // Every read comes first: a read may rebuild a provider whose change calls this again.
    const bool visible = scope_.read(etablissementSwitcherVisibleProvider);
    const std::optional<MesEtablissements> mes = scope_.read(mesEtablissementsProvider).valueOrNull();
    const bool switching = scope_.read(etablissementSwitchControllerProvider).switching;
    const std::optional<EtablissementLien> courant = scope_.read(etablissementCourantProvider);
    // The old body is hidden at once, so that it does not show beside the new one, and deleted
    // later, since refresh may be running inside an event that still involves it.
    if (body_) {
        body_->hide();
        body_->deleteLater();
        body_ = nullptr;
    }
    // body_ is null on this path, which also keeps the key press and the click from opening the
    // dialog.
    if (!visible || !mes) {
        setVisible(false);
        return;
    }
    switching_ = switching;
    // Until the current establishment is known, this general word stands in for its name, in the
    // tooltip and the accessible name as well.
    const QString nom = courant ? courant->nom : u"Établissement"_s;
    const AppColors& c = colors(this);
    setCursor(switching_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleName(u"Changer d'établissement ("_s + nom + u')');

    body_ = new QWidget(this);
    body_->setObjectName(u"switcherBody"_s);
    // Lets clicks and hovering pass through the labels and the badge to this widget, which handles
    // them for the whole row.
    body_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!expanded_) {
        setToolTip(u"Changer d'établissement ("_s + nom + u")"_s);
        auto* box = new QHBoxLayout(body_);
        box->setContentsMargins(0, space::s8, 0, space::s8);
        if (switching_) {
            auto* holder = new QWidget(body_);
            holder->setFixedSize(kSwitcherBadgeRetracted, kSwitcherBadgeRetracted);
            auto* inner = new QHBoxLayout(holder);
            inner->setContentsMargins(0, 0, 0, 0);
            inner->addWidget(new Spinner(16, 2, holder), 0, Qt::AlignCenter);
            box->addWidget(holder, 0, Qt::AlignCenter);
        } else {
            box->addWidget(new EtablissementPastille(nom, kSwitcherBadgeRetracted, body_), 0,
                           Qt::AlignCenter);
        }
    } else {
        // The expanded row writes the name itself, so no tooltip is needed.
        setToolTip(QString());
        auto* row = new QHBoxLayout(body_);
        // In each sum the first term is the gap outside the border that paintEvent draws and the
        // second the padding inside it, so a change here has to be matched there.
        row->setContentsMargins(space::s16 + space::s8, space::s8 + space::s8, space::s16 + space::s8,
                                space::s8 + space::s8);
        row->setSpacing(0);
        row->addWidget(new EtablissementPastille(nom, kSwitcherBadgeExpanded, body_));
        row->addSpacing(space::s10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::hairline);
        AppTextStyle nameStyle = textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary);
        nameStyle.size = 13;
        auto* name = switcherText(nom, nameStyle, body_);
        name->setObjectName(u"switcherName"_s);
        texts->addWidget(name);
        if (mes->groupe) {
            texts->addWidget(switcherText(u"Groupe "_s + mes->groupe->nom,
                                          textStyles(this).bodySmall.withColor(c.textSecondary), body_));
        }
        row->addLayout(texts, 1);
        row->addSpacing(space::s4);
        if (switching_) {
            row->addWidget(new Spinner(16, 2, body_));
        } else {
            auto* unfold = new QLabel(body_);
            unfold->setPixmap(kitIconPixmap(KitIcon::unfoldMore, 18, c.textSecondary));
            row->addWidget(unfold);
        }
    }
    layout()->addWidget(body_);
    setVisible(true);
    update();
}

// The border belongs to the expanded form only; retracted, the badge or the spinner stands alone.
void StaffRestoSwitcher::paintEvent(QPaintEvent*) {
    if (!expanded_ || !body_) {
        return;
    }
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The border runs 16 px in from the sides and 8 px from the top and bottom; the extra half
    // pixel puts the 1 px pen on whole pixels.
    addRounded(path, QRectF(rect()).adjusted(16.5, 8.5, -16.5, -8.5), radius::card);
    // No hover fill during a switch, when a click does nothing.
    if (underMouse() && !switching_) {
        painter.fillPath(path, c.surfaceMuted);
    }
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

void StaffRestoSwitcher::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !switching_ &&
        body_) {
        onOpen();
        return;
    }
    // Releases not used here go to QWidget, which ignores them, so the parent widget gets its
    // turn.
    QWidget::mouseReleaseEvent(event);
}

// Reads the list again at the moment of opening. The task below keeps its own copy, so a reload
// while the dialog is open does not change the rows shown.
void StaffRestoSwitcher::onOpen() {
    const std::optional<MesEtablissements> mes = scope_.read(mesEtablissementsProvider).valueOrNull();
    if (!mes) {
        return;
    }
    launch(this, [this, mes = *mes]() -> QCoro::Task<> {
        // The dialog can stay open for any length of time, and the switcher may be destroyed
        // meanwhile; self turns null then, and the task ends before it touches a member.
        QPointer<StaffRestoSwitcher> self(this);
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        auto shown =
            showTavikModal<SwitcherChoice>(this, std::make_unique<EtablissementSwitcherSheet>(mes), options);
        const std::optional<SwitcherChoice> choice = co_await shown;
        if (!choice || !self) {
            co_return;
        }
        // Called through a copy, so the function object lives until its call returns, whatever the
        // call does to onNavigate_.
        const std::function<void()> onNavigate = onNavigate_;
        if (onNavigate) {
            onNavigate();
        }
        // The group view is only a change of page: the active establishment stays the same and no
        // request to switch is made.
        if (choice->vueGroupe) {
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            launch(router.get(), router->router().go(RouteNames::staffGroupe));
            co_return;
        }
        if (choice->restoId) {
            // Started apart from this switcher, which may go while the server answers.
            launch(scope_.read(appRouterProvider).get(), switchEtablissement(scope_, *choice->restoId));
        }
    });
}

}  // namespace tavik::shell
