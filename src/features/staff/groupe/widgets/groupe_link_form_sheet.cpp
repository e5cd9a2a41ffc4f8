#include "features/staff/groupe/widgets/groupe_link_form_sheet.h"

#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::groupe {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFormWidth = 460;
constexpr int kActionsWidth = 420;

KitDropDown* formCombo(const QString& objectName, const QString& placeholder, QWidget* parent) {
    auto* box = new KitDropDown(parent);
    box->setObjectName(objectName);
    box->setMinimumHeight(44);
    box->setPlaceholderText(placeholder);
    box->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

// A small label in the secondary colour over a semi-bold value.
QWidget* champFige(const QString& label, const QString& value, QWidget* parent) {
    auto* field = new QWidget(parent);
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    column->addWidget(
        kitLabel(label, textStyles(parent).bodySmall.withColor(colors(parent).textSecondary), field));
    column->addWidget(kitLabel(
        value, textStyles(parent).bodyMedium.weight(600).withColor(colors(parent).textPrimary), field));
    return field;
}

}  // namespace

GroupeLinkFormSheet::GroupeLinkFormSheet(QList<GroupeMembre> membres,
                                         QList<GroupeEtablissementRef> etablissements,
                                         GroupeLinkFormStart start, QWidget* parent)
    : KitCard(Fill::surface, kFormWidth, 18, parent),
      membres_(std::move(membres)),
      etablissements_(std::move(etablissements)),
      roleSeul_(start.roleSeul) {
    setObjectName(u"groupeLinkFormSheet"_s);
    if (start.membre) {
        membreId_ = start.membre->userId;
    }
    if (start.etablissement) {
        restoId_ = start.etablissement->id;
    }
    if (start.role && estRoleRattachable(*start.role)) {
        role_ = start.role;
    }
    const AppColors& c = colors(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    column->addWidget(kitLabel(roleSeul_ ? u"Changer le rôle"_s : u"Rattacher à un établissement"_s,
                               textStyles(this).titleMedium.weight(700).withColor(c.textPrimary), body));
    if (roleSeul_) {
        column->addWidget(
            champFige(u"Membre"_s, start.membre ? start.membre->nomAffichage() : QString(), body));
        column->addWidget(
            champFige(u"Établissement"_s, start.etablissement ? start.etablissement->nom : QString(), body));
    } else {
        membreBox_ = formCombo(u"groupeLinkMembre"_s, u"Membre"_s, body);
        for (const GroupeMembre& membre : membres_) {
            membreBox_->addItem(membre.nomAffichage(), membre.userId);
        }
        membreBox_->setCurrentIndex(membreId_ ? membreBox_->findData(*membreId_) : -1);
        connect(membreBox_, &KitDropDown::activated, this, [this](int index) {
            membreId_ = membreBox_->itemData(index).toString();
            restoId_.reset();
            fillEtablissements();
            refresh();
        });
        column->addWidget(kitLabel(u"Membre"_s, textStyles(this).bodySmall.withColor(c.textSecondary), body));
        column->addWidget(membreBox_);
        etablissementBox_ = formCombo(u"groupeLinkEtablissement"_s, u"Établissement"_s, body);
        connect(etablissementBox_, &KitDropDown::activated, this, [this](int index) {
            restoId_ = etablissementBox_->itemData(index).toString();
            refresh();
        });
        column->addWidget(
            kitLabel(u"Établissement"_s, textStyles(this).bodySmall.withColor(c.textSecondary), body));
        column->addWidget(etablissementBox_);
        toutRattache_ = kitLabel(u"Ce membre est déjà rattaché à tous les établissements du groupe."_s,
                                 textStyles(this).bodySmall.withColor(c.textSecondary), body);
        toutRattache_->setObjectName(u"groupeLinkToutRattache"_s);
        column->addWidget(toutRattache_);
    }
    roleBox_ = formCombo(u"groupeLinkRole"_s, u"Rôle dans cet établissement"_s, body);
    for (UserRole role : kRolesRattachables) {
        roleBox_->addItem(label(role), wireCode(role));
    }
    roleBox_->setCurrentIndex(role_ ? roleBox_->findData(wireCode(*role_)) : -1);
    connect(roleBox_, &KitDropDown::activated, this, [this](int index) {
        role_ = userRoleFromWire(roleBox_->itemData(index).toString());
        refresh();
    });
    column->addWidget(kitLabel(u"Rôle dans cet établissement"_s,
                               textStyles(this).bodySmall.withColor(c.textSecondary), body));
    column->addWidget(roleBox_);
    column->addWidget(kitLabel(u"Le rôle Administrateur ne peut pas être attribué par un rattachement."_s,
                               textStyles(this).bodySmall.withColor(c.textSecondary), body));
    column->addSpacing(space::s8);
    footer_ = new TavikSheetFooter(
        {.primaryLabel = roleSeul_ ? u"Enregistrer"_s : u"Rattacher"_s,
         .onPrimary =
             [this] {
                 if (membreId_ && restoId_ && role_) {
                     closeTavikModal(this, GroupeLinkFormResult{*membreId_, *restoId_, *role_});
                 }
             },
         .onCancel = [this] { closeTavikModal(this); }},
        body);
    column->addWidget(footer_);
    setContent(body);
    fillEtablissements();
    refresh();
}

QList<GroupeEtablissementRef> GroupeLinkFormSheet::etablissementsOfferts() const {
    return etablissementsDisponibles(etablissements_, membres_, membreId_, roleSeul_);
}

bool GroupeLinkFormSheet::etablissementValide() const {
    if (!restoId_) {
        return false;
    }
    const QList<GroupeEtablissementRef> offerts = etablissementsOfferts();
    return std::any_of(offerts.begin(), offerts.end(),
                       [&](const GroupeEtablissementRef& e) { return e.id == *restoId_; });
}

void GroupeLinkFormSheet::fillEtablissements() {
    if (!etablissementBox_) {
        return;
    }
    const QSignalBlocker quiet(etablissementBox_);
    etablissementBox_->clear();
    for (const GroupeEtablissementRef& etablissement : etablissementsOfferts()) {
        etablissementBox_->addItem(etablissement.nom, etablissement.id);
    }
    etablissementBox_->setCurrentIndex(etablissementValide() ? etablissementBox_->findData(*restoId_) : -1);
}

void GroupeLinkFormSheet::refresh() {
    if (toutRattache_) {
        toutRattache_->setVisible(membreId_ && etablissementsOfferts().isEmpty());
    }
    const bool complet = membreId_ && restoId_ && role_ && (roleSeul_ || etablissementValide());
    footer_->setOnPrimary(complet ? std::function<void()>([this] {
        closeTavikModal(this, GroupeLinkFormResult{*membreId_, *restoId_, *role_});
    })
                                  : std::function<void()>());
}

QCoro::Task<std::optional<GroupeLinkFormResult>> showGroupeLinkFormSheet(
    QWidget* context, QList<GroupeMembre> membres, QList<GroupeEtablissementRef> etablissements,
    GroupeLinkFormStart start) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<GroupeLinkFormResult>(
        context,
        std::make_unique<GroupeLinkFormSheet>(std::move(membres), std::move(etablissements),
                                              std::move(start)),
        options);
    co_return co_await shown;
}

namespace {

// One entry of the actions sheet: an icon, a title and an optional subtitle; a click closes the
// sheet with its action.
class ActionLienEntry : public QWidget {
  public:
    ActionLienEntry(ActionLien action, KitIcon icon, const QColor& iconColor, const QString& title,
                    const QString& subtitle, QWidget* parent)
        : QWidget(parent), action_(action) {
        setCursor(Qt::PointingHandCursor);
        const AppColors& c = colors(parent);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s8, space::s10, space::s8, space::s10);
        row->setSpacing(space::s12);
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(kitIconPixmap(icon, 22, iconColor));
        row->addWidget(iconLabel, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        texts->addWidget(
            kitLabel(title, textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary), this));
        if (!subtitle.isEmpty()) {
            texts->addWidget(
                kitLabel(subtitle, textStyles(parent).bodySmall.withColor(c.textSecondary), this));
        }
        row->addLayout(texts, 1);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            closeTavikModal(this, action_);
        }
    }

  private:
    ActionLien action_;
};

}  // namespace

ActionsLienSheet::ActionsLienSheet(const GroupeMembre& membre, const GroupeEtablissementRef& etablissement,
                                   UserRole role, bool etablissementActif, QWidget* parent)
    : KitCard(Fill::surface, kActionsWidth, 18, parent) {
    setObjectName(u"actionsLienSheet"_s);
    const AppColors& c = colors(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s16);
    column->setSpacing(space::s4);
    column->addWidget(kitLabel(membre.nomAffichage(),
                               textStyles(this).titleMedium.weight(700).withColor(c.textPrimary), body));
    column->addWidget(kitLabel(etablissement.nom + u" · "_s + label(role),
                               textStyles(this).bodySmall.withColor(c.textSecondary), body));
    column->addSpacing(space::s8);
    auto* changer = new ActionLienEntry(ActionLien::changerRole, KitIcon::employeeBadge, c.accent,
                                        u"Changer le rôle"_s, {}, body);
    changer->setObjectName(u"actionChangerRole"_s);
    column->addWidget(changer);
    auto* retirer = new ActionLienEntry(
        ActionLien::detacher, KitIcon::linkOff, etablissementActif ? c.textTertiary : c.danger,
        u"Retirer le rattachement"_s,
        etablissementActif
            ? u"C'est l'établissement où cette personne travaille actuellement : la suppression sera refusée."_s
            : QString(),
        body);
    retirer->setObjectName(u"actionDetacher"_s);
    column->addWidget(retirer);
    auto* fermer = new QPushButton(u"Fermer"_s, body);
    fermer->setObjectName(u"actionsLienFermer"_s);
    fermer->setFlat(true);
    fermer->setCursor(Qt::PointingHandCursor);
    connect(fermer, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(fermer, 0, Qt::AlignRight);
    setContent(body);
}

QCoro::Task<std::optional<ActionLien>> showActionsLienSheet(QWidget* context, const GroupeMembre& membre,
                                                            const GroupeEtablissementRef& etablissement,
                                                            UserRole role, bool etablissementActif) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<ActionLien>(
        context, std::make_unique<ActionsLienSheet>(membre, etablissement, role, etablissementActif),
        options);
    co_return co_await shown;
}

}  // namespace tavik::groupe
