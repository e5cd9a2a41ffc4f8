/*
 * Builds the tab that shows an employee's open sessions and lets a manager cut their access. A
 * permission guard chooses between the cards and a refusal text, and the sessions are first
 * requested when the permission is granted. Both actions follow one path: ask for confirmation,
 * mark the button busy, run, then invalidate the sessions provider, whose listener in showSessions
 * redraws the list. The account's state comes from outside through setActive, and the deactivation
 * itself is a callback given to the constructor.
 */
#include "features/staff/etablissement/widgets/acces_employe_section.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/permissions/current_permissions.h"
#include "core/permissions/permission_code.h"
#include "core/utils/date_format.h"
#include "features/staff/etablissement/state/details_employe_providers.h"
#include "features/staff/etablissement/utils/employe_error_texts.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// The formatter takes text, so the moment goes through ISO form with milliseconds; an absent
// moment gives an empty text.
QString accessDateText(const std::optional<QDateTime>& moment) {
    return moment ? formatFRDateHourMin(moment->toString(Qt::ISODateWithMs)) : QString();
}

QString accessHourText(const QDateTime& moment) {
    return formatHourMinute(moment.toString(Qt::ISODateWithMs));
}

// The parent also supplies the colours and text styles, so it must not be null. An empty detail
// adds no second label, which keeps the line free of a blank row.
QWidget* sessionLine(KitIcon icon, const QString& title, const QString& detail, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, space::s2, 0, space::s2);
    auto* glyph = new QLabel(line);
    glyph->setPixmap(kitIconPixmap(icon, 18, colors(parent).textSecondary));
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    texts->addWidget(
        etablissementLabel(title, textStyles(parent).bodyMedium.weight(600), line, u"sessionTitle"_s));
    if (!detail.isEmpty()) {
        texts->addWidget(etablissementLabel(
            detail, textStyles(parent).bodySmall.withColor(colors(parent).textSecondary), line));
    }
    row->addLayout(texts, 1);
    return line;
}

}  // namespace

// Builds every view up front, whatever the permission or the account's state, and then selects
// what shows. A later change of either therefore needs no rebuilding.
AccesEmployeSection::AccesEmployeSection(Scope scope, QString userId, bool isActive, Deactivation deactivate,
                                         QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      userId_(std::move(userId)),
      active_(isActive),
      deactivate_(std::move(deactivate)) {
    setObjectName(u"accesEmployeSection"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // Built without a parent, like the scroll area below: both go to the PermissionGuard at the
    // end, as the view for a refused and for a granted permission.
    auto* refused = new QWidget;
    auto* refusedColumn = new QVBoxLayout(refused);
    refusedColumn->addStretch();
    auto* lock = new QLabel(refused);
    lock->setPixmap(kitIconPixmap(KitIcon::padlock, 40, colors(this).textSecondary));
    refusedColumn->addWidget(lock, 0, Qt::AlignHCenter);
    auto* refusedText =
        etablissementLabel(u"Vous n'avez pas les droits pour voir les accès de cette personne."_s,
                           textStyles(this).bodyLarge.weight(600), refused);
    refusedText->setAlignment(Qt::AlignCenter);
    refusedColumn->addWidget(refusedText);
    auto* refusedHint =
        etablissementLabel(u"La gestion des comptes employés est nécessaire pour ouvrir cet onglet."_s,
                           textStyles(this).bodySmall.withColor(colors(this).textSecondary), refused);
    refusedHint->setAlignment(Qt::AlignCenter);
    refusedColumn->addWidget(refusedHint);
    refusedColumn->addStretch();

    auto* scroll = verticalScrollArea();
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s16);

    auto* sessions = new EtablissementCard(u"SESSIONS OUVERTES"_s, content, 1500);
    // The card holds only its title until showSessions puts a first widget into this layout.
    sessionsBody_ = sessions->body();
    column->addWidget(sessions);

    auto* cut = new EtablissementCard(u"COUPER L'ACCÈS"_s, content, 1500);
    // The order of the pages matters: setActive relies on the active view being at index 0 and the
    // disabled one at index 1.
    cutStack_ = new QStackedWidget(cut);
    auto* activeView = new QWidget(cutStack_);
    auto* activeColumn = new QVBoxLayout(activeView);
    activeColumn->setContentsMargins(0, 0, 0, 0);
    const AppTextStyle hint = textStyles(this).bodySmall.withColor(colors(this).textSecondary);
    disconnect_ = new KitButton(u"Déconnecter toutes les sessions"_s, activeView);
    disconnect_->setObjectName(u"disconnectAll"_s);
    TavikButtonStyles::standard().applyTo(disconnect_, ButtonKind::outlined);
    connect(disconnect_, &QPushButton::clicked, this, [this] { deconnecterToutesLesSessions(); });
    activeColumn->addWidget(disconnect_);
    activeColumn->addWidget(
        etablissementLabel(u"Ferme les sessions ouvertes, rien de plus. Le mot de passe et le code de caisse "
                           u"restent valides : cette "
                           u"personne peut se reconnecter tout de suite."_s,
                           hint, activeView));
    activeColumn->addWidget(new KitDivider(activeView, &AppColors::border));
    leave_ = new KitButton(u"Cette personne quitte l'établissement"_s, activeView);
    leave_->setObjectName(u"leaveEtablissement"_s);
    TavikButtonStyles::danger(this).applyTo(leave_, ButtonKind::filled);
    connect(leave_, &QPushButton::clicked, this, [this] { quitterEtablissement(); });
    activeColumn->addWidget(leave_);
    activeColumn->addWidget(etablissementLabel(
        u"Désactive le compte. C'est le seul geste qui empêche vraiment de revenir : ni le mot de passe ni "
        u"le code de "
        u"caisse ne fonctionneront plus. Les tickets déjà encaissés et l'historique du compte sont conservés."_s,
        hint, activeView));
    cutStack_->addWidget(activeView);
    auto* inactiveView = new QWidget(cutStack_);
    auto* inactiveColumn = new QVBoxLayout(inactiveView);
    inactiveColumn->setContentsMargins(0, 0, 0, 0);
    auto* inactiveRow = new QHBoxLayout;
    auto* noEntry = new QLabel(inactiveView);
    noEntry->setPixmap(kitIconPixmap(KitIcon::lockOutline, 20, colors(this).error));
    inactiveRow->addWidget(noEntry, 0, Qt::AlignTop);
    inactiveRow->addWidget(
        etablissementLabel(u"Compte désactivé — cette personne ne peut plus se connecter, ni au mot "
                           u"de passe ni au code de caisse."_s,
                           textStyles(this).bodyMedium.weight(600), inactiveView, u"accountOff"_s),
        1);
    inactiveColumn->addLayout(inactiveRow);
    inactiveColumn->addWidget(etablissementLabel(
        u"Le compte reste consultable, et peut être réactivé depuis l'onglet « Général »."_s, hint,
        inactiveView));
    cutStack_->addWidget(inactiveView);
    cut->body()->addWidget(cutStack_);
    cut->body()->addWidget(new KitDivider(cut, &AppColors::border));
    cut->body()->addWidget(etablissementLabel(
        u"À savoir : réinitialiser le mot de passe ne ferme pas une caisse déjà ouverte au code de caisse ; "
        u"réinitialiser le code de caisse, lui, la ferme."_s,
        hint, cut));
    column->addWidget(cut);

    auto* data = new EtablissementCard(u"DONNÉES PERSONNELLES"_s, content, 1500);
    data->body()->addWidget(etablissementLabel(
        u"Si cette personne demande une copie de ses données personnelles (RGPD, article 15), la demande se "
        u"traite "
        u"avec le support Tavik, qui prépare le fichier. Vous n'avez rien à produire depuis cette fiche."_s,
        textStyles(this).bodyMedium, data));
    column->addWidget(data);
    column->addStretch();
    scroll->setWidget(content);

    // The guard decides only what is visible. The cards exist behind it even when the permission
    // is missing, which is why the request for the sessions is held back separately below.
    auto* guard = new PermissionGuard(scope_, PermissionCode::usersManage, scroll, refused, this);
    outer->addWidget(guard);
    // Must follow the adding of both pages: QStackedWidget ignores an index it does not have, and
    // a disabled account would then open on the active view.
    setActive(isActive);
    // The sessions are asked only when the tab may be seen.
    scope_.listen(
        hasPermissionProvider(PermissionCode::usersManage), this,
        [this](bool granted) {
            // sessionsShown_ doubles as the sign that listening has begun. A permission withdrawn
            // and granted again finds it set, so no second listener starts to swap the same
            // widget.
            if (granted && !sessionsShown_) {
                showSessions(this);
            }
        },
        FireImmediately);
}

// Switches the view only; it sends nothing to the server. Whoever changes the account's state
// calls it to bring the tab in line.
void AccesEmployeSection::setActive(bool active) {
    active_ = active;
    cutStack_->setCurrentIndex(active ? 0 : 1);
}

// Runs once per section. It starts a listener that swaps one widget of the card for another at
// each state of the request: spinner, error with a retry button, or the list.
void AccesEmployeSection::showSessions(const QWidget*) {
    sessionsShown_ = new QWidget(this);
    sessionsBody_->addWidget(sessionsShown_);
    scope_.listen(
        userActiveSessionsProvider(userId_), this,
        [this](const AsyncValue<UserActiveSessions>& value) {
            QWidget* next = nullptr;
            // The spinner is for a load that has neither a value nor an error behind it, the first
            // one above all.
            if (value.isLoading() && !value.hasValue() && !value.hasError()) {
                next = new Spinner(22, 2.0);
            } else if (value.isLoading()) {
                // A reload that still carries the previous value or error leaves the present view
                // until the answer comes, so the list does not vanish after each action.
                return;
            } else if (value.hasError()) {
                next = new QWidget;
                auto* column = new QVBoxLayout(next);
                column->setContentsMargins(0, 0, 0, 0);
                column->addWidget(etablissementLabel(u"Impossible de lire les sessions ouvertes."_s,
                                                     textStyles(this).bodyMedium, next, u"sessionsError"_s));
                auto* retry = new QPushButton(u"Réessayer"_s, next);
                TavikButtonStyles::small().applyTo(retry, ButtonKind::outlined);
                // Invalidating makes the provider ask again, and the answer comes back through
                // this same listener.
                connect(retry, &QPushButton::clicked, this,
                        [this] { scope_.invalidate(userActiveSessionsProvider(userId_)); });
                column->addWidget(retry, 0, Qt::AlignLeft);
            } else {
                next = sessionsContent(value.value());
            }
            // replaceWidget puts the new widget in the same place and returns the old layout item,
            // which the caller has to delete. It does not delete the old widget.
            delete sessionsBody_->replaceWidget(sessionsShown_, next);
            // Deferred because the old widget may hold the retry button whose click led here.
            // sessionsShown_ then moves on to the new widget, ready for the next swap.
            sessionsShown_->deleteLater();
            sessionsShown_ = next;
        },
        FireImmediately);
}

// Returns a widget without a parent: the caller has to place it in a layout, as showSessions does
// with replaceWidget. It reads only the sessions it is given, so it can be called for each answer.
QWidget* AccesEmployeSection::sessionsContent(const UserActiveSessions& sessions) {
    auto* content = new QWidget;
    content->setObjectName(u"sessionsContent"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const AppTextStyle subtitle = textStyles(this).titleSmall.weight(700);
    const AppTextStyle hint = textStyles(this).bodySmall.withColor(colors(this).textSecondary);
    const qsizetype tills = sessions.deviceSessions.size();
    // The count appears only above 0: two tills give "Caisses et tablettes (2)", none gives the
    // bare title with a hint under it.
    column->addWidget(etablissementLabel(
        tills > 0 ? u"Caisses et tablettes ("_s + QString::number(tills) + u')' : u"Caisses et tablettes"_s,
        subtitle, content));
    for (const DeviceSessionInfo& s : sessions.deviceSessions) {
        // A name "Bar" with the code "12" reads "Bar · code 12"; without a name the line starts
        // with "Appareil inconnu", and the code can still tell devices apart.
        QString title = s.deviceName.isEmpty() ? u"Appareil inconnu"_s : s.deviceName;
        if (!s.deviceCode.isEmpty()) {
            title += u" · code "_s + s.deviceCode;
        }
        // Each moment is optional, so the sentence is put together from those present. With a
        // start and an expiry only, it reads "Ouverte le … · se ferme à … sans nouvelle action."
        QStringList parts;
        if (s.startedAt) {
            parts << u"Ouverte le "_s + accessDateText(s.startedAt);
        }
        if (s.lastActivityAt) {
            parts << u"dernière action à "_s + accessHourText(*s.lastActivityAt);
        }
        if (s.expiresAt) {
            parts << u"se ferme à "_s + accessHourText(*s.expiresAt) + u" sans nouvelle action"_s;
        }
        // The final point is added only when there is a part to end; otherwise the detail stays
        // empty and sessionLine leaves it out.
        column->addWidget(sessionLine(KitIcon::till, title,
                                      parts.isEmpty() ? QString() : parts.join(u" · "_s) + u'.', content));
    }
    if (tills == 0) {
        column->addWidget(
            etablissementLabel(u"Aucune caisse ouverte à son code en ce moment."_s, hint, content));
    }
    column->addWidget(new KitDivider(content, &AppColors::border));
    column->addWidget(etablissementLabel(u"Ordinateurs et navigateurs"_s, subtitle, content));
    for (const WebSessionInfo& s : sessions.webSessions) {
        // The last update is preferred. A session never updated falls back to its creation, and
        // one with neither date is listed as unknown rather than left out.
        const std::optional<QDateTime> last = s.updatedAt ? s.updatedAt : s.createdAt;
        column->addWidget(sessionLine(
            KitIcon::document,
            last ? u"Dernière activité le "_s + accessDateText(last) : u"Dernière activité inconnue"_s,
            QString(), content));
    }
    // The explanation of what a line stands for makes sense only under at least one line, so an
    // empty list gets a different hint.
    if (sessions.webSessions.isEmpty()) {
        column->addWidget(etablissementLabel(
            u"Aucune connexion enregistrée sur un ordinateur ou un navigateur."_s, hint, content));
    } else {
        column->addWidget(
            etablissementLabel(u"Une ligne = une connexion à Tavik sur un ordinateur ou un navigateur, qui "
                               u"n'a pas été fermée. Les plus "
                               u"anciennes ne permettent plus de revenir sans remettre le mot de passe : "
                               u"fiez-vous à la date de dernière "
                               u"activité."_s,
                               hint, content));
    }
    return content;
}

// Closes the person's sessions without touching the account. The busy flag is raised only after
// the confirmation, so it is tested both before the question and after the answer.
void AccesEmployeSection::deconnecterToutesLesSessions() {
    if (disconnecting_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        // The section can be destroyed during either wait, while the dialog is open or while the
        // request runs. The QPointer is then null, and no member may be touched.
        QPointer<AccesEmployeSection> alive(this);
        ConfirmQuestion question;
        question.title = u"Déconnecter toutes les sessions ?"_s;
        question.message =
            u"Ferme les sessions ouvertes sur les ordinateurs et sur les caisses. Le mot de passe et le code "
            u"de caisse "
            u"restent valides : cette personne peut se reconnecter tout de suite.\n\nSur un poste en ligne "
            u"la "
            u"déconnexion est immédiate ; sur un poste hors ligne, elle prend effet au retour du réseau."_s;
        question.confirmLabel = u"Déconnecter"_s;
        auto asking = showConfirmDialog(this, question);
        const bool confirmed = co_await asking;
        // alive comes first so that the test stops there when the section is gone; disconnecting_
        // is a member and could no longer be read.
        if (!alive || !confirmed || disconnecting_) {
            co_return;
        }
        disconnecting_ = true;
        disconnect_->setBusy(true);
        auto closing = attemptAction(
            this, scope_.read(employesTerminauxApiProvider)->forceLogoutAll(userId_),
            {.title = u"Impossible"_s,
             .describe = [](const AppException& e) { return employeErrorDescription(e, false); },
             .faultTitle = u"Impossible"_s});
        const std::optional<ForceLogoutResult> result = co_await closing;
        // An empty result means the request failed: no success message follows and the list is not
        // asked again.
        if (result && alive) {
            // Both counts must be 0 for "nothing to close". With no token revoked but 1 device
            // session closed, the success message shows.
            if (result->refreshTokensRevoked == 0 && result->deviceSessionsClosed == 0) {
                Toast::info(this, u"Rien à fermer"_s, u"Aucune session n'était ouverte."_s);
            } else {
                Toast::success(this, u"Sessions fermées"_s,
                               resumeFermeture(result->refreshTokensRevoked, result->deviceSessionsClosed) +
                                   u" Cette personne peut se reconnecter."_s);
            }
            // The closed sessions are still on screen here; invalidating has the listener of
            // showSessions fetch the list again.
            scope_.invalidate(userActiveSessionsProvider(userId_));
        }
        // Reached after a success and after a failure alike, so the button is freed for another
        // try in both cases.
        if (alive) {
            disconnecting_ = false;
            disconnect_->setBusy(false);
        }
    });
}

// Follows the same steps as deconnecterToutesLesSessions, with its own flag and button, but hands
// the work to the deactivate_ callback and shows no message about the outcome.
void AccesEmployeSection::quitterEtablissement() {
    if (leaving_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<AccesEmployeSection> alive(this);
        ConfirmQuestion question;
        question.title = u"Désactiver le compte ?"_s;
        question.message =
            u"C'est le seul geste qui empêche vraiment de revenir : ni le mot de passe ni le code de caisse "
            u"ne "
            u"fonctionneront plus. Les sessions ouvertes sont fermées dans la foulée.\n\nLes tickets déjà "
            u"encaissés et "
            u"l'historique du compte sont conservés, et le compte pourra être réactivé."_s;
        question.confirmLabel = u"Désactiver le compte"_s;
        question.isDestructive = true;
        auto asking = showConfirmDialog(this, question);
        const bool confirmed = co_await asking;
        // Checked again after the answer because leaving_ is raised only below, and the section
        // may have gone while the dialog was open.
        if (!alive || !confirmed || leaving_) {
            co_return;
        }
        leaving_ = true;
        leave_->setBusy(true);
        // The callback may be empty; the step is then skipped and the method still ends normally.
        // Its outcome is not read here, and the change to the disabled view takes a call to
        // setActive.
        if (deactivate_) {
            auto deactivating = deactivate_();
            co_await deactivating;
        }
        // The callback is another wait during which the section can disappear, so the pointer is
        // tested again before scope_, leaving_ and leave_ are used.
        if (!alive) {
            co_return;
        }
        // Deactivation is announced to the user as closing the open sessions too, so the list is
        // asked again.
        scope_.invalidate(userActiveSessionsProvider(userId_));
        leaving_ = false;
        leave_->setBusy(false);
    });
}

}  // namespace tavik::etablissement
