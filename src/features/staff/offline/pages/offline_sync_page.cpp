/*
 * Shows the payments queued on the device while offline, grouped by sync state, and lets a
 * permitted user replay or drop them. Two listeners drive it: the permission set picks the stack
 * page (spinner, refusal or list), and the current establishment decides which cards carry a
 * warning. The list paths meet in reload(), which reads the store and has fill() rebuild the list,
 * or puts an error panel in its place. Replaying and dropping run as coroutines on the page, so
 * after each wait they check that it still exists before touching it, and they end with a reload.
 */
#include "features/staff/offline/pages/offline_sync_page.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "platform/async/launch.h"
#include "platform/storage/storage_exception.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::offline {
namespace {

// Tested in the permission listener alone; the other methods rely on the verdict kept in allowed_.
constexpr PermissionCode kRequiredPermission = PermissionCode::cashSessionClose;

// The kit's label, as plain text: the entries show what the device stored.
QLabel* label(const QString& text, const AppTextStyle& style, QWidget* parent, const char* name = nullptr) {
    QLabel* l = kitLabel(text, style, parent);
    // QLabel guesses its format by default and would render stored text that looks like HTML as
    // markup, so an error message or a raw record could change how the card looks.
    l->setTextFormat(Qt::PlainText);
    if (name) {
        l->setObjectName(QString::fromLatin1(name));
    }
    return l;
}

// An entry without a label is named from its kind and payment type: a newSale with typePaiement
// "CB" reads "Vente comptoir — CB".
QString entryTitle(const OfflineOutboxEntry& e) {
    if (!e.displayLabel.isEmpty()) {
        return e.displayLabel;
    }
    return kindLabel(e.kind) + QStringLiteral(" — ") + e.typePaiement;
}

// A rounded box of the page's sheet, by its name: the cards, badges, error boxes and section dots.
QFrame* box(QWidget* parent, const char* name) {
    // The cards pass a null parent and are adopted by the list's layout when added. The name has
    // to match a selector in offlineSyncPageSheet(), or the box is drawn without fill or border.
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// The page's one sheet: the boxes' fills, edges and corners, and the section dots in the colour of
// their section ("tone").
QString offlineSyncPageSheet(const AppColors& c) {
    const auto rule = [](const QString& selector, const QColor& fill, const QColor& border, int radius) {
        // The three strings go in through a single arg() call, so a percent sign inside one is not
        // taken for a placeholder. The integer call that follows fills the marker still left, %4.
        return QStringLiteral("%1 { background: %2; border: 1px solid %3; border-radius: %4px; }\n")
            .arg(selector, sheetColor(fill), sheetColor(border))
            .arg(radius);
    };
    // The dot's radius of 4 is half the fixed 8 pixel side set in sectionHeader(), which makes it
    // a circle; change the two together. A tone with no rule here leaves the dot unpainted.
    return rule(QStringLiteral("QFrame#outboxEntryCard"), c.surfaceRaised, c.border, 16) +
           rule(QStringLiteral("QFrame#unreadableCard"), c.surfaceRaised, c.errorBorder, 16) +
           rule(QStringLiteral("QFrame#statusBadge"), c.surfaceMuted, c.border, 10) +
           rule(QStringLiteral("QFrame#lastErrorBox"), c.errorSurface, c.errorBorder, 10) +
           rule(QStringLiteral("QFrame#sectionDot[tone=\"danger\"]"), c.danger, c.danger, 4) +
           rule(QStringLiteral("QFrame#sectionDot[tone=\"warning\"]"), c.warning, c.warning, 4) +
           rule(QStringLiteral("QFrame#sectionDot[tone=\"muted\"]"), c.textSecondary, c.textSecondary, 4);
}

// Runs a removal from the outbox; a failed write is told to the user and nothing is lost.
bool removeOrTell(const Scope& scope, const std::function<void()>& removal) {
    // The result tells the caller whether to go on to its success message. Only a StorageException
    // is turned into a toast; another exception passes through to the calling coroutine. The scope
    // comes in as a parameter, so this works even when the page has been destroyed.
    try {
        removal();
        return true;
    } catch (const StorageException&) {
        ErrorReporter::log(QStringLiteral("OfflineSyncPage: abandon non enregistré"), log_names::kOffline,
                           std::current_exception());
        Toast::show(scope,
                    ToastConfig::error(QStringLiteral("Abandon impossible"),
                                       QStringLiteral("L'entrée n'a pas pu être retirée. Réessayez.")));
        return false;
    }
}

}  // namespace

QString kindLabel(OfflineKind kind) {
    return kind == OfflineKind::newSale ? QStringLiteral("Vente comptoir")
                                        : QStringLiteral("Encaissement commande");
}

QString statusLabel(OfflineEntryStatus status) {
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added later. The dead status leaves the switch and shares the final return, which also gives
    // a value outside the enum a label.
    switch (status) {
        case OfflineEntryStatus::pending:
            return QStringLiteral("En attente");
        case OfflineEntryStatus::syncing:
            return QStringLiteral("Synchronisation…");
        case OfflineEntryStatus::sealed:
            return QStringLiteral("Synchronisé");
        case OfflineEntryStatus::conflict:
            return QStringLiteral("Conflit");
        case OfflineEntryStatus::failed:
            return QStringLiteral("Échec");
        case OfflineEntryStatus::dead:
            break;
    }
    return QStringLiteral("Irrécupérable");
}

QString captureTime(const QDateTime& capturedAt) {
    // The stored time is converted to the device's zone first: 12:05 UTC on a device at UTC+2
    // gives "14h05". The h is quoted because a bare h is an hour field in Qt formats. The date is
    // not shown, so entries from different days can read the same.
    return capturedAt.toLocalTime().toString(QStringLiteral("HH'h'mm"));
}

OfflineSyncPage::OfflineSyncPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("offlineSyncPage"));
    const AppColors& c = colors(this);
    setStyleSheet(offlineSyncPageSheet(c));
    const AppTextStyles& t = textStyles(this);
    // A plain QWidget does not paint its palette's window colour by itself; auto fill is what
    // makes the background set below visible.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, c.background);
    setPalette(p);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    barRow->addWidget(label(QStringLiteral("Synchronisation hors-ligne"),
                            t.titleLarge.withColor(c.textPrimary), bar, "pageTitle"));
    barRow->addStretch();
    resync_ = new KitButton(QStringLiteral("Relancer la synchro"), bar);
    resync_->setObjectName(QStringLiteral("resyncButton"));
    TavikButtonStyles::standard().applyTo(resync_, ButtonKind::filled);
    connect(resync_, &QPushButton::clicked, this, [this] { resynchroniser(); });
    barRow->addWidget(resync_);
    column->addWidget(bar);

    // The stack holds three pages: waiting, refusal and list. They must all exist before the
    // listeners are registered further down, since those fire at once, while the constructor is
    // still running.
    stack_ = new QStackedWidget(this);
    column->addWidget(stack_, 1);

    // This page must be added first: the permission listener selects it by index 0, while the
    // other two are selected by pointer.
    auto* waiting = new QWidget(stack_);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addStretch();
    waitingColumn->addWidget(new Spinner(28, 3.0, waiting), 0, Qt::AlignHCenter);
    waitingColumn->addStretch();
    stack_->addWidget(waiting);

    refusal_ = label(QStringLiteral("Vous n'avez pas les droits pour arbitrer les encaissements hors-ligne."),
                     t.bodyLarge.withColor(c.textSecondary), stack_, "refusal");
    refusal_->setAlignment(Qt::AlignCenter);
    stack_->addWidget(refusal_);

    scroll_ = framelessScrollArea(stack_);
    stack_->addWidget(scroll_);

    // Reading the queue is immediate: the ring shows only for the reading itself.
    pull_ = new PullToRefresh(scroll_, [this] {
        reload();
        pull_->finish();
    });
    // The standard refresh key goes through the pull control rather than straight to reload(), so
    // both gestures take the same path, including the finish() call that ends the ring.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, [this] { pull_->refresh(); });

    // The permission set may still be loading: wait for it rather than refuse at once.
    scope_.listen(
        currentPermissionsProvider, this,
        [this](const AsyncValue<PermissionSet>& set) {
            // Waiting applies only while there is no value at all; a set that is reloading but
            // still has its earlier value goes on to the check below. allowed_ is left as it was,
            // so coming back from the wait with the same verdict switches the page without reading
            // the queue again.
            if (set.isLoading() && !set.hasValue()) {
                stack_->setCurrentIndex(0);
                resync_->setVisible(false);
                return;
            }
            // Access needs a value, no error and the permission itself, so a set that failed to
            // load is treated as a refusal.
            showAllowed(set.hasValue() && !set.hasError() && set.value().contains(kRequiredPermission));
        },
        FireImmediately);
    // Registered after the permission listener, so allowed_ may already be set when this first
    // fires. A change of establishment needs a rebuild because the "Autre établissement" line is
    // worked out when a card is built and is not updated afterwards.
    scope_.listen(
        currentRestoIdProvider, this,
        [this](const std::optional<QString>& restoId) {
            restoId_ = restoId;
            if (allowed_.value_or(false)) {
                reload();
            }
        },
        FireImmediately);
}

OfflineSyncPage::~OfflineSyncPage() = default;

void OfflineSyncPage::showAllowed(bool allowed) {
    // allowed_ is an optional, and an empty one differs from both true and false, so the first
    // verdict counts as a change. Getting true twice in a row reads the queue once. This must be
    // computed before the assignment below.
    const bool changed = allowed_ != allowed;
    allowed_ = allowed;
    resync_->setVisible(allowed);
    if (!allowed) {
        stack_->setCurrentWidget(refusal_);
        return;
    }
    stack_->setCurrentWidget(scroll_);
    // allowed_ has to be stored by now, because reload() returns early without it.
    if (changed) {
        reload();
    }
}

bool OfflineSyncPage::autreEtablissement(const OfflineOutboxEntry& entry) const {
    // An unknown or empty current establishment gives false, so no card is marked foreign before
    // the id is known. With current "A", an entry of "B" gives true and an entry of "A" gives
    // false.
    return restoId_ && !restoId_->isEmpty() && *restoId_ != entry.idResto;
}

void OfflineSyncPage::reload() {
    // An unset verdict counts as a refusal, so a pull or shortcut used before the permissions
    // arrive reads nothing from the store.
    if (!allowed_.value_or(false)) {
        return;
    }
    // Both the reads and the building of the cards are covered: an exception from either ends in
    // the error panel, whose button calls this method again.
    try {
        const std::shared_ptr<OfflineOutboxStore> store = scope_.read(offlineOutboxStoreProvider);
        fill(store->readAll(), store->readUnreadable());
    } catch (...) {
        ErrorReporter::log(QStringLiteral("OfflineSyncPage: lecture de la file impossible"),
                           log_names::kOffline, std::current_exception());
        // takeWidget() hands ownership to the caller, hence the delete. It returns null if fill()
        // had already removed the old list before failing, and deleting null does nothing.
        delete scroll_->takeWidget();
        scroll_->setWidget(errorState());
    }
}

// Rebuilds the whole list from scratch on each call, so no card outlives a reload and the click
// handlers have to hold their own copy of the entry.
void OfflineSyncPage::fill(const QList<OfflineOutboxEntry>& entries,
                           const QList<UnreadableOutboxItem>& unreadable) {
    const AppColors& c = colors(this);
    delete scroll_->takeWidget();
    if (entries.isEmpty() && unreadable.isEmpty()) {
        scroll_->setWidget(emptyState());
        return;
    }
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("outboxList"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(space::s20, space::s8, space::s20, space::s20);
    column->setSpacing(space::s10);

    struct Section {
        QString title;
        QList<OfflineEntryStatus> statuses;
        QColor color;
        const char* tone;  // the dot's, in the page's sheet
        bool canAbandon;
    };
    // The array order is the display order, with what needs a decision first. Entries still
    // waiting or being sent get no abandon button. A status named in no section, such as sealed,
    // gets no card.
    const Section sections[] = {
        {QStringLiteral("Conflits à arbitrer"), {OfflineEntryStatus::conflict}, c.danger, "danger", true},
        {QStringLiteral("Rejeu abandonné (à arbitrer)"),
         {OfflineEntryStatus::dead},
         c.danger,
         "danger",
         true},
        {QStringLiteral("Échecs de synchronisation"),
         {OfflineEntryStatus::failed},
         c.warning,
         "warning",
         true},
        {QStringLiteral("En attente de synchronisation"),
         {OfflineEntryStatus::pending, OfflineEntryStatus::syncing},
         c.textSecondary,
         "muted",
         false},
    };
    for (const Section& section : sections) {
        // Members are gathered before anything is added because the header shows their count and
        // an empty section is skipped entirely. Inside a section the entries keep the order in
        // which the store returned them.
        QList<OfflineOutboxEntry> members;
        for (const OfflineOutboxEntry& e : entries) {
            if (section.statuses.contains(e.status)) {
                members.append(e);
            }
        }
        if (members.isEmpty()) {
            continue;
        }
        column->addWidget(
            sectionHeader(section.title, static_cast<int>(members.size()), section.color, section.tone));
        for (const OfflineOutboxEntry& e : members) {
            column->addWidget(entryCard(e, section.canAbandon));
        }
    }
    // Unreadable items come as a list of their own and have no status to sort by, so they are
    // handled outside the section table.
    if (!unreadable.isEmpty()) {
        column->addWidget(sectionHeader(QStringLiteral("Entrées illisibles (à arbitrer)"),
                                        static_cast<int>(unreadable.size()), c.danger, "danger"));
        for (const UnreadableOutboxItem& item : unreadable) {
            column->addWidget(unreadableCard(item));
        }
    }
    // The stretch takes up the spare height, so a short list stays at the top instead of spreading
    // its cards over the viewport.
    column->addStretch();
    scroll_->setWidget(content_);
}

QWidget* OfflineSyncPage::sectionHeader(const QString& title, int count, const QColor& color,
                                        const char* tone) {
    const AppTextStyles& t = textStyles(this);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("sectionHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, space::s12, 0, space::s2);
    row->setSpacing(space::s8);
    auto* dot = box(header, "sectionDot");
    // The sheet selects the dot's colour by this property. It is set before the dot is first
    // styled; changing it later would not recolour the dot without restyling the widget.
    dot->setProperty("tone", QString::fromLatin1(tone));
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    row->addWidget(label(title + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")"),
                         t.titleSmall.withColor(color), header, "sectionTitle"),
                   1);
    return header;
}

QWidget* OfflineSyncPage::entryCard(const OfflineOutboxEntry& entry, bool canAbandon) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QFrame* card = box(nullptr, "outboxEntryCard");
    // Ties the card to its record on the widget itself: this is the same key that abandonner()
    // passes to the store to remove the entry.
    card->setProperty("idempotencyKey", entry.idempotencyKey);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s6);

    auto* top = new QHBoxLayout;
    top->addWidget(label(entryTitle(entry), t.titleMedium.withColor(c.textPrimary), card, "entryTitle"), 1);
    QFrame* badge = box(card, "statusBadge");
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(space::s8, space::s2, space::s8, space::s2);
    badgeRow->addWidget(
        label(statusLabel(entry.status), t.labelSmall.withColor(c.textSecondary), badge, "statusLabel"));
    top->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(top);

    const QString dotSeparator = QStringLiteral(" • ");
    column->addWidget(label(kindLabel(entry.kind) + dotSeparator + captureTime(entry.capturedAt) +
                                dotSeparator + entry.typePaiement,
                            t.bodySmall.withColor(c.textSecondary), card, "entryDetails"));

    // Shown whatever the entry's status, so a conflict captured in another establishment carries
    // both this line and its abandon button.
    if (autreEtablissement(entry)) {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(card);
        icon->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 16, c.warning));
        row->addWidget(icon);
        row->addWidget(label(QStringLiteral("Autre établissement — rebasculez dessus pour la synchroniser."),
                             t.bodySmall.withColor(c.warning), card, "otherEstablishment"),
                       1);
        column->addLayout(row);
    }
    // Both tests are needed: the error may be absent, or present but empty, and an empty one would
    // draw a red box with no text.
    if (entry.lastError && !entry.lastError->isEmpty()) {
        QFrame* errorBox = box(card, "lastErrorBox");
        auto* errorRow = new QVBoxLayout(errorBox);
        errorRow->setContentsMargins(space::s10, space::s8, space::s10, space::s8);
        errorRow->addWidget(
            label(*entry.lastError, t.bodySmall.withColor(c.errorText), errorBox, "lastError"));
        column->addWidget(errorBox);
    }
    if (canAbandon) {
        auto* button = new QPushButton(QStringLiteral("Abandonner"), card);
        button->setObjectName(QStringLiteral("abandonButton"));
        button->setIcon(kitIconForButton(KitIcon::close, 16, c.error, c.textTertiary));
        TavikButtonStyle style = TavikButtonStyles::small();
        style.foreground = c.error;
        style.applyTo(button, ButtonKind::text);
        // The entry is captured by copy: the reference comes from lists that are gone once fill()
        // and its caller return, long before a click.
        connect(button, &QPushButton::clicked, this, [this, entry] { abandonner(entry); });
        column->addWidget(button, 0, Qt::AlignRight);
    }
    return card;
}

QWidget* OfflineSyncPage::unreadableCard(const UnreadableOutboxItem& item) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QFrame* card = box(nullptr, "unreadableCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s6);
    column->addWidget(label(item.wholeOutbox ? QStringLiteral("File hors-ligne illisible")
                                             : QStringLiteral("Encaissement illisible"),
                            t.titleMedium.withColor(c.textPrimary), card, "entryTitle"));
    column->addWidget(
        label(QStringLiteral("Cette donnée enregistrée sur l'appareil n'a pas pu être lue. Elle est "
                             "conservée telle quelle : vérifiez la vente avant de l'abandonner."),
              t.bodySmall.withColor(c.textSecondary), card, "unreadableHint"));
    QString raw = item.rawText;
    // Keeps a large damaged record from filling the page: 400 characters are shown whole, 401
    // become the first 400 and an ellipsis. Only the display is cut; the item given to the handler
    // keeps its full text.
    if (raw.size() > 400) {
        raw = raw.left(400) + QStringLiteral("…");
    }
    column->addWidget(label(raw, t.caption.withColor(c.textTertiary), card, "unreadableText"));
    auto* button = new QPushButton(QStringLiteral("Abandonner"), card);
    button->setObjectName(QStringLiteral("abandonButton"));
    TavikButtonStyle style = TavikButtonStyles::small();
    style.foreground = c.error;
    style.applyTo(button, ButtonKind::text);
    // Copied for the same reason as in entryCard(); the handler uses the item's id to remove it.
    connect(button, &QPushButton::clicked, this, [this, item] { abandonnerIllisible(item); });
    column->addWidget(button, 0, Qt::AlignRight);
    return card;
}

QWidget* OfflineSyncPage::emptyState() {
    const AppColors& c = colors(this);
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(empty);
    column->addStretch();
    auto* icon = new QLabel(empty);
    icon->setPixmap(kitIconPixmap(KitIcon::checkCircle, 64, c.success));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = label(QStringLiteral("Aucun encaissement hors-ligne à synchroniser."),
                       textStyles(this).bodyLarge.withColor(c.textSecondary), empty);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();
    return empty;
}

// Takes the place of the list inside the scroll area, so the pull gesture stays available next to
// the retry button. A reload that succeeds replaces this panel.
QWidget* OfflineSyncPage::errorState() {
    const AppColors& c = colors(this);
    auto* failure = new QWidget;
    failure->setObjectName(QStringLiteral("errorState"));
    auto* column = new QVBoxLayout(failure);
    column->addStretch();
    auto* icon = new QLabel(failure);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = label(QStringLiteral("Impossible de charger la file hors-ligne."),
                       textStyles(this).bodyLarge.withColor(c.textSecondary), failure);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), failure);
    retry->setObjectName(QStringLiteral("retryButton"));
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
    connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    return failure;
}

void OfflineSyncPage::resynchroniser() {
    // The flag is raised before the coroutine starts, so a second call during a pass returns here
    // even if it does not come from the disabled button.
    if (syncing_ || !allowed_.value_or(false)) {
        return;
    }
    syncing_ = true;
    resync_->setBusy(true);
    resync_->setEnabled(false);
    launch(this, [this]() -> QCoro::Task<> {
        // The weak pointer and the copy of the scope are taken before the first wait, since the
        // page may be destroyed while the drain runs and its members can then no longer be read.
        QPointer<OfflineSyncPage> self(this);
        const Scope scope = scope_;
        std::optional<OfflineDrainResult> result;
        bool failed = false;
        try {
            // The reset must come before the drain, so that the pass starts from the queue as the
            // reset leaves it. It also runs when the drain then answers that another pass is under
            // way.
            scope.read(offlineOutboxStoreProvider)->resetDeadToPending();
            const std::shared_ptr<OfflineSyncService> service = scope.read(offlineSyncServiceProvider);
            auto pass = service->drainAll();
            result = co_await pass;
        } catch (...) {
            // The failure is noted rather than ending the coroutine, so that the busy state below
            // is cleared on this path too; otherwise the button would stay disabled and syncing_
            // would block later attempts.
            failed = true;
            ErrorReporter::log(QStringLiteral("OfflineSyncPage: resynchronisation a leve une exception"),
                               log_names::kOffline, std::current_exception());
        }
        // With the page gone there is no button to restore and no list to refresh, so the outcome
        // is not announced either.
        if (!self) {
            co_return;
        }
        if (failed) {
            Toast::show(scope, ToastConfig::error(QStringLiteral("Erreur de synchronisation"),
                                                  QStringLiteral("Une erreur est survenue. Réessayez.")));
        } else if (result->alreadyRunning) {
            Toast::show(scope, ToastConfig::info(QStringLiteral("Synchronisation en cours"),
                                                 QStringLiteral("Une synchronisation est déjà en cours.")));
        } else {
            // Conflicts and failures are added together for the user: 3 synced, 1 conflict and 2
            // failures read "3 encaissement(s) synchronisé(s), 3 à vérifier."
            Toast::show(scope, ToastConfig::success(
                                   QStringLiteral("Synchronisation terminée"),
                                   QStringLiteral("%1 encaissement(s) synchronisé(s), %2 à vérifier.")
                                       .arg(result->synced)
                                       .arg(result->conflicts + result->failures)));
        }
        syncing_ = false;
        resync_->setBusy(false);
        resync_->setEnabled(true);
        // Runs after each outcome, failure included, because entries may have changed status
        // before the pass stopped.
        reload();
    });
}

void OfflineSyncPage::abandonner(const OfflineOutboxEntry& entry) {
    launch(this, [this, entry]() -> QCoro::Task<> {
        QPointer<OfflineSyncPage> self(this);
        const Scope scope = scope_;
        const QString name =
            entry.displayLabel.isEmpty() ? QStringLiteral("cet encaissement") : entry.displayLabel;
        ConfirmQuestion question;
        question.title = QStringLiteral("Abandonner cet encaissement ?");
        question.message = QStringLiteral("L'encaissement « ") + name +
                           QStringLiteral(
                               " » sera définitivement retiré de la file de synchronisation. À ne faire que "
                               "si vous l'avez déjà traité autrement (ex : remboursement, ré-encaissement). "
                               "Cette action est irréversible.");
        question.confirmLabel = QStringLiteral("Abandonner");
        question.cancelLabel = QStringLiteral("Annuler");
        question.isDestructive = true;
        // The dialog gets no callbacks of its own; the two footer actions below close the modal
        // with true or false, and that value is what the wait returns.
        auto* dialog = new ConfirmDialog(question, {}, {});
        dialog->setObjectName(QStringLiteral("confirmAbandon"));
        dialog->footer()->setOnPrimary([dialog] { closeTavikModal(dialog, true); });
        dialog->footer()->setOnCancel([dialog] { closeTavikModal(dialog, false); });
        TavikModalOptions options;
        options.variant = TavikModalVariant::adaptive;
        auto shown = showTavikModal<bool>(this, std::make_unique<ConfirmDialogCard>(dialog), options);
        const std::optional<bool> answer = co_await shown;
        // A modal closed without an answer gives an empty optional, which counts as a refusal, so
        // the entry is removed only on an explicit confirmation.
        if (answer.value_or(false) != true) {
            co_return;
        }
        // The order matters: the removal runs first, even if the page disappeared while the
        // question was open, because the user did confirm it. The page is checked afterwards,
        // before the toast and the reload. A failed removal has already been reported and stops
        // here, leaving the card in place.
        if (!removeOrTell(scope,
                          [&] { scope.read(offlineOutboxStoreProvider)->remove(entry.idempotencyKey); }) ||
            !self) {
            co_return;
        }
        Toast::show(scope,
                    ToastConfig::neutral(QStringLiteral("Encaissement abandonné"),
                                         QStringLiteral("L'entrée hors-ligne a été retirée de la file.")));
        reload();
    });
}

void OfflineSyncPage::abandonnerIllisible(const UnreadableOutboxItem& item) {
    launch(this, [this, item]() -> QCoro::Task<> {
        QPointer<OfflineSyncPage> self(this);
        const Scope scope = scope_;
        ConfirmQuestion question;
        question.title = QStringLiteral("Abandonner cette entrée illisible ?");
        question.message = QStringLiteral(
            "Cette donnée sera définitivement retirée de l'appareil. Ne le faites que si "
            "la vente a été vérifiée et traitée autrement. Cette action est irréversible.");
        question.confirmLabel = QStringLiteral("Abandonner");
        question.isDestructive = true;
        // Here the answer is a plain bool, so the standard dialog is enough and no optional has to
        // be unwrapped.
        auto asked = showConfirmDialog(this, question);
        const bool confirmed = co_await asked;
        if (!confirmed) {
            co_return;
        }
        // Same order as in abandonner(), but the item is removed by its own id, through the
        // store's separate call for unreadable data.
        if (!removeOrTell(scope,
                          [&] { scope.read(offlineOutboxStoreProvider)->removeUnreadable(item.id); }) ||
            !self) {
            co_return;
        }
        Toast::show(scope,
                    ToastConfig::neutral(QStringLiteral("Entrée abandonnée"),
                                         QStringLiteral("L'entrée illisible a été retirée de l'appareil.")));
        reload();
    });
}

}  // namespace tavik::offline
