#include "features/staff/ventes/widgets/sessions_sans_ticket_z_banner.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::ventes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLignesAuPlus = 3;

QString resumeSansZ(qsizetype count) {
    return count == 1 ? QStringLiteral("Une caisse fermée sans ticket Z")
                      : QString::number(count) + QStringLiteral(" caisses fermées sans ticket Z");
}

QString explicationSansZ(qsizetype nonRattrapables, qsizetype total) {
    const QString debut = QStringLiteral(
        "La caisse a bien été fermée et les ventes sont enregistrées, mais le ticket Z de la journée n’a pas "
        "été "
        "généré. ");
    if (nonRattrapables == 0) {
        return debut + QStringLiteral(
                           "Générez-le ici : les ventes de la journée seront regroupées et le ticket "
                           "enregistré.");
    }
    if (nonRattrapables == total) {
        return debut + QStringLiteral(
                           "Un ticket Z plus récent ayant déjà été enregistré, ces journées se "
                           "régularisent auprès de l’éditeur.");
    }
    return debut + QStringLiteral(
                       "Générez ici celles qui le permettent ; les autres se régularisent auprès de "
                       "l’éditeur.");
}

QString dateJournee(const SessionCaisse& session) {
    if (session.fermeeAt) {
        return QStringLiteral("Caisse fermée le ") +
               formatFRDateHourMin(session.fermeeAt->toUTC().toString(Qt::ISODateWithMs));
    }
    return QStringLiteral("Caisse fermée le ") +
           formatFRDateHourMin(session.ouverteAt.toUTC().toString(Qt::ISODateWithMs)) +
           QStringLiteral(" (ouverture)");
}

// An error toast for a generation that failed, in the order of the cases that apply first.
void toastEchecGeneration(const QWidget* context, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ForbiddenException&) {
        Toast::error(context, QStringLiteral("Autorisation manquante"),
                     QStringLiteral("Votre compte n'a pas le droit de générer un ticket Z. Demandez-le au "
                                    "responsable de l’établissement."));
        return;
    } catch (const NotFoundException&) {
        Toast::error(context, QStringLiteral("Caisse introuvable"),
                     QStringLiteral("Cette session de caisse n'existe plus. Actualisez la page."));
        return;
    } catch (const AppException& e) {
        if (e.code() == QStringLiteral("TICKET_Z_HORS_CHRONOLOGIE")) {
            Toast::error(context, QStringLiteral("Journée à régulariser par l’éditeur"),
                         QStringLiteral(
                             "Un ticket Z plus récent a déjà été enregistré pour cet établissement : générer "
                             "celui de cette journée ici romprait la suite des tickets Z. Vos ventes et "
                             "votre caisse sont intactes. Contactez l’éditeur pour régulariser cette "
                             "journée."));
            return;
        }
        if (e.statusCode() == 400) {
            Toast::error(
                context, QStringLiteral("Caisse déjà traitée"),
                QStringLiteral("Un ticket Z a déjà été généré pour cette journée. Actualisez la page pour le "
                               "voir apparaître."));
            return;
        }
    } catch (const std::exception&) {
        // Told below like any failure that may be tried again.
    }
    Toast::error(context, QStringLiteral("Le ticket Z n'a pas pu être généré"),
                 QStringLiteral("Vos ventes et votre caisse sont intactes. Vous pouvez réessayer."));
}

}  // namespace

QWidget* ligneJournee(const SessionSansTicketZ& journee, bool running, bool otherRunning,
                      std::function<void()> onGenerate) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("ligneJournee"));
    const AppColors& c = colors(line);
    const AppTextStyles& t = textStyles(line);
    auto* column = new QVBoxLayout(line);
    column->setContentsMargins(0, space::s4, 0, space::s4);
    column->setSpacing(space::s6);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* date = new QLabel(dateJournee(journee.session), line);
    date->setWordWrap(true);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(date);
    row->addWidget(date, 1);
    if (journee.rattrapable) {
        auto* generate = new QPushButton(running ? QString() : QStringLiteral("Générer le ticket Z"), line);
        generate->setObjectName(QStringLiteral("genererTicketZ"));
        generate->setIcon(running ? QIcon() : kitIconForButton(KitIcon::receipt, 16, c.white, c.white));
        TavikButtonStyles::small().applyTo(generate, ButtonKind::filled);
        generate->setEnabled(!running && !otherRunning);
        if (running) {
            auto* spinner = new Spinner(16, 2.0, generate);
            spinner->setColor(c.white);
            auto* inside = new QHBoxLayout(generate);
            inside->addWidget(spinner, 0, Qt::AlignCenter);
            generate->setMinimumWidth(150);
        }
        QObject::connect(generate, &QPushButton::clicked, line, [onGenerate] { onGenerate(); });
        row->addWidget(generate, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    column->addLayout(row);
    if (!journee.rattrapable) {
        auto* why = new QLabel(
            QStringLiteral("Un ticket Z plus récent a déjà été enregistré : la suite des tickets Z ne "
                           "permet plus de générer celui-ci ici. Contactez l’éditeur pour "
                           "régulariser cette journée."),
            line);
        why->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(why);
        column->addWidget(why);
    }
    return line;
}

JourneesSansZSheet::JourneesSansZSheet(const QList<SessionSansTicketZ>& journees, QWidget* parent)
    : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("journeesSansZSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s22, space::s18, space::s18, space::s20);
    column->setSpacing(space::s12);
    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Caisses fermées sans ticket Z"), body);
    title->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    heading->addWidget(title, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body, 32, 18);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);
    auto* lines = new QWidget;
    auto* list = new QVBoxLayout(lines);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(space::s10);
    for (const SessionSansTicketZ& journee : journees) {
        list->addWidget(
            ligneJournee(journee, false, false, [this, journee] { closeTavikModal(this, journee); }));
    }
    auto* scroll = verticalScrollArea(body);
    scroll->setWidget(lines);
    scroll->viewport()->setAutoFillBackground(false);
    lines->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    setContent(body);
}

SessionsSansTicketZBanner::SessionsSansTicketZBanner(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("sessionsSansTicketZBanner"));
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    scope.listen(
        sessionsSansTicketZProvider, this,
        [this](const AsyncValue<QList<SessionSansTicketZ>>& value) {
            // While it reloads the last list stays; loading and failure without one read as empty.
            if (value.hasValue() && !(value.error() && !value.isLoading())) {
                journees_ = value.value();
            } else if (!value.isLoading()) {
                journees_.clear();
            }
            rebuild();
        },
        FireImmediately);
    scope.listen(
        reemissionTicketZProvider, this,
        [this](const std::optional<QString>& running) {
            running_ = running;
            rebuild();
        },
        FireImmediately);
}

void SessionsSansTicketZBanner::rebuild() {
    // A new content in place of the old one, which goes later: a button of it may be running.
    if (content_) {
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    // Showing the banner resizes it: the layout chosen here stands.
    wide_ = isDesktop(this);
    rebuilding_ = true;
    setVisible(!journees_.isEmpty());
    rebuilding_ = false;
    if (journees_.isEmpty()) {
        return;
    }
    wide_ = isDesktop(this);
    // On a desktop the notice explains and lists the days; narrower, it says how many and offers "Voir".
    auto* notice = new KitNotice(
        {.kind = KitNotice::Kind::warning,
         .icon = KitIcon::warningTriangle,
         .text = wide_ ? explicationSansZ(
                             std::count_if(journees_.begin(), journees_.end(),
                                           [](const SessionSansTicketZ& j) { return !j.rattrapable; }),
                             journees_.size())
                       : resumeSansZ(journees_.size()),
         .title = wide_ ? resumeSansZ(journees_.size()) : QString(),
         .textSize = KitNotice::TextSize::medium,
         .iconSize = 22,
         .signalIcon = true,
         .objectName = u"sansZ"_s},
        this);
    content_ = notice;
    outer_->addWidget(content_);
    if (!wide_) {
        notice->textLabel()->setObjectName(u"sansZResume"_s);
        QPushButton* voir = notice->setAction(u"Voir"_s, [this] {
            launch(this, [this]() -> QCoro::Task<> {
                QPointer<SessionsSansTicketZBanner> alive(this);
                const std::optional<SessionSansTicketZ> chosen = co_await showTavikModal<SessionSansTicketZ>(
                    this, std::make_unique<JourneesSansZSheet>(journees_));
                if (alive && chosen) {
                    generate(*chosen);
                }
            });
        });
        voir->setObjectName(u"sansZVoir"_s);
        content_->show();
        return;
    }
    notice->titleLabel()->setObjectName(u"sansZResume"_s);
    notice->textLabel()->setObjectName(u"sansZExplication"_s);
    const AppColors& c = colors(this);
    for (qsizetype i = 0; i < std::min<qsizetype>(kLignesAuPlus, journees_.size()); ++i) {
        const SessionSansTicketZ& journee = journees_[i];
        notice->addContent(ligneJournee(journee, running_ == journee.session.id,
                                        running_.has_value() && running_ != journee.session.id,
                                        [this, journee] { generate(journee); }));
    }
    if (journees_.size() > kLignesAuPlus) {
        auto* more = new QLabel(
            QStringLiteral("Et %1 autre(s) journée(s) dans le même cas : elles apparaîtront ici au "
                           "fur et à mesure.")
                .arg(journees_.size() - kLignesAuPlus));
        more->setObjectName(QStringLiteral("sansZAutres"));
        more->setWordWrap(true);
        textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(more);
        notice->addContent(more);
    }
    content_->show();
}

void SessionsSansTicketZBanner::generate(const SessionSansTicketZ& journee) {
    launch(this, [this, journee]() -> QCoro::Task<> { co_await runGeneration(journee); });
}

QCoro::Task<> SessionsSansTicketZBanner::runGeneration(SessionSansTicketZ journee) {
    QPointer<SessionsSansTicketZBanner> alive(this);
    const Scope scope = scope_;
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    auto asking = showConfirmDialog(
        this, {.title = QStringLiteral("Générer le ticket Z manquant"),
               .message = QStringLiteral(
                   "Cette caisse a été fermée sans ticket Z. Cette action regroupe les ventes de la "
                   "journée et génère le ticket Z qui manque. Aucun encaissement n'est rejoué."),
               .confirmLabel = QStringLiteral("Générer le ticket Z")});
    const bool confirmed = co_await asking;
    if (!confirmed || !alive) {
        co_return;
    }
    try {
        const TicketZRef ref =
            co_await scope.notifier(reemissionTicketZProvider).reemettre(journee.session.id);
        if (!alive) {
            co_return;
        }
        Toast::success(this, QStringLiteral("Ticket Z généré"),
                       QStringLiteral("La journée est clôturée et son ticket Z est enregistré."));
        if (!ref.id.isEmpty()) {
            launch(router.get(), router->router().push(RouteNames::staffVentesTicketZDetailFor(ref.id)));
        }
    } catch (const AppException& e) {
        if (alive) {
            if (e.code() == QStringLiteral("TICKET_Z_HORS_CHRONOLOGIE")) {
                // The days are read again: this one comes back as not catchable.
                scope.invalidate(sessionsSansTicketZProvider);
            }
            toastEchecGeneration(this, std::current_exception());
        }
    } catch (const std::exception&) {
        if (alive) {
            toastEchecGeneration(this, std::current_exception());
        }
    }
}

void SessionsSansTicketZBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!rebuilding_ && !journees_.isEmpty() && isDesktop(this) != wide_) {
        rebuild();
    }
}

}  // namespace tavik::ventes
