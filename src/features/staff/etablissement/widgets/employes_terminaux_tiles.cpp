#include "features/staff/etablissement/widgets/employes_terminaux_tiles.h"

#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// The palette roles a badge or a presence dot takes its colour from, by the name its "tone"
// property gives.
struct StatTone {
    const char16_t* name;
    QColor AppColors::*role;
};
constexpr StatTone kStatTones[] = {
    {u"primary", &AppColors::primary},
    {u"info", &AppColors::info},
    {u"accentStrong", &AppColors::accentStrong},
    {u"success", &AppColors::success},
    {u"warning", &AppColors::warning},
    {u"tertiary", &AppColors::tertiary},
    {u"error", &AppColors::error},
    {u"textSecondary", &AppColors::textSecondary},
    {u"positive", &AppColors::positive},
};

QString toneName(QColor AppColors::*role) {
    for (const StatTone& tone : kStatTones) {
        if (tone.role == role) {
            return QString::fromUtf16(tone.name);
        }
    }
    return {};
}

// A small pill: a dot and the label in bold, on a light tint of the colour.
QWidget* statBadge(const QString& text, QColor AppColors::*role, QWidget* parent) {
    const QColor color = colors(parent).*role;
    auto* pill = new QFrame(parent);
    pill->setObjectName(u"statBadge"_s);
    pill->setProperty("tone", toneName(role));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(space::s10, space::s4, space::s10, space::s4);
    row->setSpacing(space::s6);
    auto* dot = new QLabel(pill);
    dot->setObjectName(u"statBadgeDot"_s);
    dot->setProperty("tone", toneName(role));
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    auto* label = etablissementLabel(text, textStyles(pill).labelMedium.weight(700).withColor(color), pill);
    label->setWordWrap(false);
    label->setObjectName(u"statBadgeText"_s);
    row->addWidget(label);
    return pill;
}

// A title in capitals over its badges, wrapping, at most 400 wide.
QWidget* statCard(const QString& title, const QList<QWidget*>& badges, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setMaximumWidth(400);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    column->addWidget(etablissementCaption(title, card));
    // Two badges a line keep the card narrow enough for a phone.
    QHBoxLayout* line = nullptr;
    for (int i = 0; i < badges.size(); ++i) {
        if (i % 2 == 0) {
            line = new QHBoxLayout;
            line->setSpacing(space::s6);
            column->addLayout(line);
        }
        badges[i]->setParent(card);
        line->addWidget(badges[i]);
        if (i % 2 == 1 || i == badges.size() - 1) {
            line->addStretch();
        }
    }
    return card;
}

QWidget* totalBlock(const QString& total, const QStringList& lines, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    column->addWidget(
        etablissementLabel(total, textStyles(block).headlineSmall.weight(800), block, u"statsTotal"_s));
    for (const QString& line : lines) {
        column->addWidget(etablissementLabel(
            line, textStyles(block).bodySmall.withColor(colors(block).textSecondary), block));
    }
    return block;
}

// The blocks side by side when there is room, one under the other otherwise.
class StatsFigures : public QWidget {
  public:
    StatsFigures(const QList<QWidget*>& blocks, QWidget* parent) : QWidget(parent), blocks_(blocks) {
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setHorizontalSpacing(space::s32);
        grid_->setVerticalSpacing(space::s12);
        for (QWidget* block : blocks_) {
            block->setParent(this);
        }
        place(false);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int needed = [this] {
            int sum = 0;
            for (QWidget* block : blocks_) {
                sum += block->sizeHint().width() + 32;
            }
            return sum;
        }();
        const bool wide = width() >= needed;
        if (wide != wide_) {
            place(wide);
        }
    }

  private:
    void place(bool wide) {
        wide_ = wide;
        for (QWidget* block : blocks_) {
            grid_->removeWidget(block);
        }
        for (int i = 0; i < blocks_.size(); ++i) {
            grid_->addWidget(blocks_[i], wide ? 0 : i, wide ? i : 0, Qt::AlignTop | Qt::AlignLeft);
        }
        for (int c = 0; c <= blocks_.size(); ++c) {
            grid_->setColumnStretch(c, 0);
        }
        grid_->setColumnStretch(wide ? int(blocks_.size()) : 1, 1);
    }

    QList<QWidget*> blocks_;
    QGridLayout* grid_;
    bool wide_ = false;
};

QWidget* statsFigures(const QList<QWidget*>& blocks, QWidget* parent) {
    return new StatsFigures(blocks, parent);
}

QColor AppColors::*roleBadgeRole(UserRole role) {
    switch (role) {
        case UserRole::patron:
            return &AppColors::primary;
        case UserRole::manager:
            return &AppColors::info;
        case UserRole::respSalle:
            return &AppColors::accentStrong;
        case UserRole::caissier:
            return &AppColors::success;
        case UserRole::serveur:
            return &AppColors::warning;
        case UserRole::barman:
            return &AppColors::tertiary;
        case UserRole::cuisinier:
            return &AppColors::error;
        default:
            break;
    }
    return &AppColors::textSecondary;
}

QColor AppColors::*presenceRole(DevicePresenceEtat etat) {
    switch (etat) {
        case DevicePresenceEtat::enLigne:
            return &AppColors::positive;
        case DevicePresenceEtat::horsLigne:
            return &AppColors::textSecondary;
        case DevicePresenceEtat::jamaisConnecte:
            break;
    }
    return &AppColors::warning;
}

}  // namespace

QString accordCompte(qint64 count, const QString& singular, const QString& plural) {
    return QString::number(count) + u' ' + (count < 2 ? singular : plural);
}

QColor couleurDevicePresence(const QWidget* context, DevicePresenceEtat etat) {
    return colors(context).*presenceRole(etat);
}

QString statBadgeRules(const AppColors& c) {
    QString rules;
    for (const StatTone& tone : kStatTones) {
        const QColor color = c.*tone.role;
        QColor tint = color;
        tint.setAlphaF(0.12);
        const QString name = QString::fromUtf16(tone.name);
        rules +=
            u"QFrame#statBadge[tone=\"%1\"] { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
            u"#statBadgeDot[tone=\"%1\"], #presenceDot[tone=\"%1\"] { background: %3; border-radius: " TAVIK_SHEET_RADIUS(tag) "; }\n"_s
                .arg(name, sheetColor(tint), sheetColor(color));
    }
    return rules;
}

StatsBannerShell::StatsBannerShell(QWidget* parent) : QFrame(parent) {
    setObjectName(u"statsBanner"_s);
    auto* host = new QVBoxLayout(this);
    host->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    stack_ = new QStackedLayout;
    host->addLayout(stack_);
    auto* loading = new QWidget(this);
    loading->setMinimumHeight(60);
    auto* loadingRow = new QHBoxLayout(loading);
    loadingRow->addWidget(new Spinner(20, 2.0, loading), 0, Qt::AlignCenter);
    stack_->addWidget(loading);
    auto* unavailable = new QWidget(this);
    unavailable->setMinimumHeight(60);
    auto* unavailableRow = new QHBoxLayout(unavailable);
    auto* icon = new QLabel(unavailable);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 20, colors(this).textSecondary));
    unavailableRow->addWidget(icon);
    unavailableRow->addWidget(
        etablissementLabel(u"Synthèse indisponible pour le moment."_s,
                           textStyles(this).bodyMedium.withColor(colors(this).textSecondary), unavailable,
                           u"statsUnavailable"_s),
        1);
    stack_->addWidget(unavailable);
}

void StatsBannerShell::showLoading() {
    stack_->setCurrentIndex(0);
}

void StatsBannerShell::showUnavailable() {
    stack_->setCurrentIndex(1);
}

void StatsBannerShell::showFigures(QWidget* content) {
    if (figures_) {
        stack_->removeWidget(figures_);
        figures_->deleteLater();
    }
    figures_ = content;
    content->setParent(this);
    stack_->addWidget(content);
    stack_->setCurrentWidget(content);
}

template <typename T, typename Banner>
void listenToStats(Scope scope, const ProviderOf<AsyncValue<T>>& provider, Banner* banner) {
    scope.listen(
        provider, banner,
        [banner](const AsyncValue<T>& value) {
            if (value.hasValue() && !value.hasError()) {
                banner->showStats(value.value());
            } else if (value.hasError() && !value.isLoading()) {
                banner->showUnavailable();
            } else if (!value.hasValue()) {
                banner->showLoading();
            }
        },
        FireImmediately);
}

EmployesStatsBanner::EmployesStatsBanner(Scope scope, QWidget* parent) : StatsBannerShell(parent) {
    setObjectName(u"employesStatsBanner"_s);
    listenToStats(scope, etablissementUsersStatsProvider, this);
}

void EmployesStatsBanner::showStats(const UserStats& stats) {
    QList<QWidget*> badges;
    for (const UserRole role : {UserRole::patron, UserRole::manager, UserRole::respSalle, UserRole::caissier,
                                UserRole::serveur, UserRole::barman, UserRole::cuisinier, UserRole::autre}) {
        const qint64 count = stats.countOf(wireCode(role));
        if (count > 0) {
            badges << statBadge(label(role) + u" • x"_s + QString::number(count), roleBadgeRole(role), this);
        }
    }
    QWidget* roles = nullptr;
    if (badges.isEmpty()) {
        roles = new QWidget(this);
        auto* column = new QVBoxLayout(roles);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(etablissementCaption(u"RÉPARTITION PAR RÔLE"_s, roles));
        column->addWidget(etablissementLabel(
            u"Aucun rôle attribué"_s, textStyles(roles).bodySmall.withColor(colors(roles).textSecondary),
            roles, u"aucunRole"_s));
    } else {
        roles = statCard(u"RÉPARTITION PAR RÔLE"_s, badges, this);
    }
    showFigures(statsFigures({totalBlock(accordCompte(stats.total, u"employé"_s, u"employés"_s),
                                         {accordCompte(stats.active, u"compte actif"_s, u"comptes actifs"_s),
                                          accordCompte(stats.inactive, u"désactivé"_s, u"désactivés"_s)},
                                         this),
                              roles},
                             this));
}

AppareilsStatsBanner::AppareilsStatsBanner(Scope scope, QWidget* parent) : StatsBannerShell(parent) {
    setObjectName(u"appareilsStatsBanner"_s);
    listenToStats(scope, etablissementDevicesStatsProvider, this);
}

void AppareilsStatsBanner::showStats(const DeviceStats& stats) {
    QList<QWidget*> connexion{statBadge(u"En ligne • x"_s + QString::number(stats.online),
                                        presenceRole(DevicePresenceEtat::enLigne), this),
                              statBadge(u"Hors ligne • x"_s + QString::number(stats.offline),
                                        presenceRole(DevicePresenceEtat::horsLigne), this)};
    if (stats.neverSeen > 0) {
        connexion << statBadge(u"Jamais connecté • x"_s + QString::number(stats.neverSeen),
                               presenceRole(DevicePresenceEtat::jamaisConnecte), this);
    }
    const auto muted = &AppColors::textSecondary;
    const QList<QWidget*> equipement{
        statBadge(u"Caisse • x"_s + QString::number(stats.withTill), &AppColors::primary, this),
        statBadge(u"Imprimante • x"_s + QString::number(stats.withPrinter), muted, this),
        statBadge(u"Tiroir-caisse • x"_s + QString::number(stats.withCashDrawer), muted, this)};
    showFigures(
        statsFigures({totalBlock(accordCompte(stats.total, u"appareil"_s, u"appareils"_s),
                                 {accordCompte(stats.active, u"appareil actif"_s, u"appareils actifs"_s),
                                  accordCompte(stats.inactive, u"désactivé"_s, u"désactivés"_s)},
                                 this),
                      statCard(u"CONNEXION"_s, connexion, this), statCard(u"ÉQUIPEMENT"_s, equipement, this)},
                     this));
}

DevicePresenceLigne::DevicePresenceLigne(const std::optional<QDateTime>& lastSeenAt, const QDateTime& now,
                                         QWidget* parent)
    : QWidget(parent), presence_(devicePresenceDepuis(lastSeenAt, now)) {
    setObjectName(u"devicePresence"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s6);
    auto* dot = new QLabel(this);
    dot->setObjectName(u"presenceDot"_s);
    dot->setFixedSize(8, 8);
    dot->setProperty("tone", toneName(presenceRole(presence_.etat)));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(
        etablissementLabel(presence_.label, textStyles(this).bodySmall.withColor(colors(this).textSecondary),
                           this, u"presenceLabel"_s),
        1);
}

EtablissementRow::EtablissementRow(std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // Opened from the keyboard as by a tap, read as its texts.
    makeAccessiblePress(this, [this] {
        if (onTap_) {
            const auto tap = onTap_;
            tap();
        }
    });
    showKeyboardRing(this, radius::tag);
    setMinimumHeight(56);
    setAttribute(Qt::WA_Hover);
    setAutoFillBackground(true);
}

void EtablissementRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void EtablissementRow::enterEvent(QEnterEvent* event) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colors(this).surfaceMuted);
    setPalette(p);
    QFrame::enterEvent(event);
}

void EtablissementRow::leaveEvent(QEvent* event) {
    setPalette(QPalette());
    QFrame::leaveEvent(event);
}

EmployeRowTile::EmployeRowTile(const UserModel& user, std::function<void()> onTap, QWidget* parent)
    : EtablissementRow(std::move(onTap), parent) {
    setObjectName(u"employeRow_"_s + user.id);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(space::s2);
    identity->addWidget(etablissementLabel(user.firstName + u' ' + user.lastName,
                                           textStyles(this).titleSmall.weight(600), this, u"employeName"_s));
    identity->addWidget(etablissementLabel(user.email.value_or(QString()),
                                           textStyles(this).bodySmall.withColor(colors(this).textSecondary),
                                           this));
    row->addLayout(identity, 3);
    auto* role = etablissementLabel(label(user.role), textStyles(this).bodyMedium, this, u"employeRole"_s);
    role->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(role, 1);
    auto* status = etablissementLabel(user.isActive ? u"Activé"_s : u"Désactivé"_s,
                                      textStyles(this).bodyMedium.withColor(
                                          user.isActive ? colors(this).positive : colors(this).textSecondary),
                                      this, u"employeStatus"_s);
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(status, 1);
}

DeviceRowTile::DeviceRowTile(const DeviceModel& device, const QDateTime& now, std::function<void()> onTap,
                             QWidget* parent)
    : EtablissementRow(std::move(onTap), parent) {
    setObjectName(u"deviceRow_"_s + device.id);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(space::s2);
    identity->addWidget(etablissementLabel(u"ID : "_s + device.code, textStyles(this).titleSmall.weight(600),
                                           this, u"deviceCode"_s));
    identity->addWidget(etablissementLabel(
        device.name, textStyles(this).bodySmall.withColor(colors(this).primary), this, u"deviceName"_s));
    if (device.isActive) {
        identity->addWidget(new DevicePresenceLigne(device.lastSeenAt, now, this));
    }
    row->addLayout(identity, 3);
    auto* status =
        etablissementLabel(device.isActive ? u"Activé"_s : u"Désactivé"_s,
                           textStyles(this).bodyMedium.withColor(
                               device.isActive ? colors(this).positive : colors(this).textSecondary),
                           this, u"deviceStatus"_s);
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(status, 1);
}

}  // namespace tavik::etablissement
