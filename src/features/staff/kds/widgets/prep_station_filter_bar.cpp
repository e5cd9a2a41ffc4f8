#include "features/staff/kds/widgets/prep_station_filter_bar.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/ws/page_refresh_registry.h"
#include "features/staff/etablissement/prep_stations/data/prep_stations_api.h"
#include "features/staff/etablissement/prep_stations/sheets/prep_station_form_sheet.h"
#include "features/staff/etablissement/prep_stations/sheets/prep_station_products_picker_sheet.h"
#include "features/staff/etablissement/prep_stations/state/prep_stations_providers.h"
#include "features/staff/kds/state/kds_prep_filter_store.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/part_rebuild.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>

namespace tavik::kds {

QString prepStationFilterBarRules(const AppColors&) {
    return QStringLiteral(
        "#prepStationFilterBar, #prepStationChips, #prepStationFilterBar QScrollArea { background: "
        "transparent; }\n");
}

namespace {

// A station's chip, the chosen one in the primary colour; a tap calls `onTap`, the bar then
// shows the new choice.
KitChip* prepStationChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent) {
    auto* chip = new KitChip(label, KitChip::Shape::compactPill, parent);
    chip->setObjectName(QStringLiteral("kdsPrepChip"));
    chip->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    chip->setSelected(selected);
    setAccessibleOneOfASet(chip, selected);
    QObject::connect(chip, &QPushButton::clicked, chip, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return chip;
}

// "Poste" with a plus, which creates a station; inactive without an action.
KitChip* prepStationAddChip(std::function<void()> onTap, QWidget* parent) {
    auto* chip = new KitChip(QStringLiteral("Poste"), KitChip::Shape::compactPill, parent);
    chip->setObjectName(QStringLiteral("kdsPrepAddChip"));
    chip->setCheckable(false);
    chip->setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    chip->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    chip->setEnabled(static_cast<bool>(onTap));
    const AppColors& c = colors(chip);
    chip->setIcon(kitIconForButton(KitIcon::plus, 14, c.textPrimary, c.textTertiary));
    QObject::connect(chip, &QPushButton::clicked, chip, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return chip;
}

}  // namespace

PrepStationFilterBar::PrepStationFilterBar(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("prepStationFilterBar"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = verticalScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row_ = new QWidget();
    row_->setObjectName(QStringLiteral("prepStationChips"));
    chips_ = new QHBoxLayout(row_);
    // The bar's height holds a segment and the room above and below it.
    chips_->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
    chips_->setSpacing(space::s8);
    scroll->setWidget(row_);
    outer->addWidget(scroll);
    setFixedHeight(space::s8 + KitChip::kCompactHeight + space::s8);

    scope_.listen(
        etablissement::prepStationsListProvider, this,
        [this](const AsyncValue<QList<etablissement::PrepStation>>& value) {
            stations_.clear();
            if (value.hasValue()) {
                for (const etablissement::PrepStation& s : value.value()) {
                    if (s.isActive) {
                        stations_.append(s);
                    }
                }
            }
            rebuild();
        },
        FireImmediately);
    scope_.listen(
        hasPermissionProvider(PermissionCode::productsManage), this,
        [this](bool allowed) {
            if (allowed != canManage_) {
                canManage_ = allowed;
                rebuild();
            }
        },
        FireImmediately);
    scope_.listen(
        wsOrderDispatchNotifierProvider, this,
        [this](const WsOrderDispatchState& state) {
            if (state.prepStationFilter != filter_) {
                filter_ = state.prepStationFilter;
                rebuild();
            }
        },
        FireImmediately);
}

void PrepStationFilterBar::rebuild() {
    const bool shown = !stations_.isEmpty() || canManage_;
    setVisible(shown);
    QStringList described;
    if (shown) {
        described << filter_
                  << (canManage_ ? (creating_ ? QStringLiteral("creating") : QStringLiteral("manages"))
                                 : QStringLiteral("reads"));
        for (const etablissement::PrepStation& s : std::as_const(stations_)) {
            described << s.id + QLatin1Char('|') + s.nom;
        }
    }
    // A chip may be the one being tapped: it goes once its click has returned, and the keyboard
    // stays on the station it chose.
    PartRebuild::refill(chips_, described, [this, shown] {
        if (!shown) {
            return;
        }
        chips_->addWidget(prepStationChip(
            QStringLiteral("Tout"), filter_ == kFilterAll, [this] { select(kFilterAll); }, row_));
        for (const etablissement::PrepStation& s : std::as_const(stations_)) {
            chips_->addWidget(prepStationChip(
                s.nom, filter_ == s.id, [this, id = s.id] { select(id); }, row_));
        }
        if (canManage_) {
            std::function<void()> create;
            if (!creating_) {
                create = [this] { launch(this, [this] { return createStation(); }); };
            }
            chips_->addWidget(prepStationAddChip(std::move(create), row_));
        }
        chips_->addStretch();
    });
}

void PrepStationFilterBar::setCreating(bool creating) {
    if (creating != creating_) {
        creating_ = creating;
        rebuild();
    }
}

namespace {

// The toast of a failed creation (`creation`) or product association.
void kdsToastStationFailure(const QWidget* bar, const AppException& e, bool creation) {
    if (creation && dynamic_cast<const ConflictException*>(&e)) {
        Toast::error(bar, QStringLiteral("Nom déjà utilisé"), e.message());
    } else if (dynamic_cast<const ForbiddenException*>(&e)) {
        Toast::error(bar, QStringLiteral("Accès non autorisé"),
                     creation ? QStringLiteral("Vous n'avez pas le droit de gérer les postes.")
                              : QStringLiteral("Vous n'avez pas le droit de gérer les produits."));
    } else if (!creation && dynamic_cast<const NotFoundException*>(&e)) {
        Toast::error(bar, QStringLiteral("Poste introuvable"), QStringLiteral("Ce poste n'existe plus."));
    } else {
        Toast::error(bar, QStringLiteral("Erreur"), e.message());
    }
}

}  // namespace

// The add chip stays inactive while a server step runs, whatever way the step ends.
class PrepStationFilterBar::CreatingStep {
  public:
    explicit CreatingStep(PrepStationFilterBar* bar) : bar_(bar) { bar->setCreating(true); }
    ~CreatingStep() {
        if (bar_) {
            bar_->setCreating(false);
        }
    }
    CreatingStep(const CreatingStep&) = delete;
    CreatingStep& operator=(const CreatingStep&) = delete;

  private:
    QPointer<PrepStationFilterBar> bar_;
};

QCoro::Task<> PrepStationFilterBar::createStation() {
    if (creating_) {
        co_return;
    }
    const Scope scope = scope_;
    QPointer<PrepStationFilterBar> alive(this);
    auto asking = etablissement::showPrepStationForm(this, std::nullopt);
    const std::optional<etablissement::PrepStationFormResult> form = co_await asking;
    const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
    if (!form || !alive || !restoId || restoId->isEmpty()) {
        co_return;
    }
    std::optional<etablissement::PrepStation> created;
    {
        const CreatingStep step(this);
        try {
            auto creating = scope.read(etablissement::prepStationsApiProvider)
                                ->create(*restoId, form->isActive, form->nom);
            created = co_await creating;
            scope.invalidate(etablissement::prepStationsListProvider);
        } catch (const AppException& e) {
            if (alive) {
                kdsToastStationFailure(this, e, true);
            }
        }
    }
    if (!alive || !created) {
        co_return;
    }
    Toast::success(
        this, QStringLiteral("Poste créé"),
        QStringLiteral("Choisissez les produits préparés au « ") + created->nom + QStringLiteral(" »."));
    auto picking = etablissement::showPrepStationProductsPicker(this, scope, created->nom);
    const std::optional<QStringList> ids = co_await picking;
    if (!ids || ids->isEmpty() || !alive) {
        co_return;
    }
    auto associating = associateProducts(*created, *ids);
    co_await associating;
}

QCoro::Task<> PrepStationFilterBar::associateProducts(etablissement::PrepStation station,
                                                      QStringList productIds) {
    const Scope scope = scope_;
    QPointer<PrepStationFilterBar> alive(this);
    const CreatingStep step(this);
    try {
        auto sending =
            scope.read(etablissement::prepStationsApiProvider)->setProduits(station.id, productIds);
        co_await sending;
        scope.invalidate(etablissement::prepStationsListProvider);
        if (alive) {
            const qsizetype n = productIds.size();
            Toast::success(this, QStringLiteral("Produits associés"),
                           QString::number(n) +
                               (n >= 2 ? QStringLiteral(" produits") : QStringLiteral(" produit")) +
                               QStringLiteral(" sur le poste « ") + station.nom + QStringLiteral(" »."));
        }
        // The kitchen's lines carry their stations: replay them so the new one shows.
        auto refreshing = scope.read(pageRefreshRegistryProvider)
                              ->refreshActivePages({QStringLiteral("BAR"), QStringLiteral("CUISINE")});
        co_await refreshing;
    } catch (const AppException& e) {
        if (alive) {
            kdsToastStationFailure(this, e, false);
        }
    }
}

void PrepStationFilterBar::select(const QString& value) {
    scope_.notifier(wsOrderDispatchNotifierProvider).setPrepStationFilter(value);
    scope_.read(kdsPrepFilterStoreProvider)->write(value);
}

QCoro::Task<> restoreKdsPrepStationFilter(Scope scope, QPointer<QObject> page) {
    const QString stored = scope.read(kdsPrepFilterStoreProvider)->read();
    if (stored == kFilterAll || !page) {
        co_return;
    }
    try {
        auto future = scope.future(etablissement::prepStationsListProvider);
        const QList<etablissement::PrepStation> stations = co_await future;
        if (!page) {
            co_return;
        }
        for (const etablissement::PrepStation& s : stations) {
            if (s.id == stored && s.isActive) {
                scope.notifier(wsOrderDispatchNotifierProvider).setPrepStationFilter(stored);
                break;
            }
        }
    } catch (...) {
        // Without the list the display stays unfiltered; the restore is tried at the next opening.
    }
}

}  // namespace tavik::kds
