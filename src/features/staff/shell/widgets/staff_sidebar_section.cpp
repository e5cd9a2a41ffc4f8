#include "features/staff/shell/widgets/staff_sidebar_section.h"

#include "features/staff/shell/state/sidebar_entry_access_provider.h"
#include "features/staff/shell/widgets/sidebar_icons.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::shell {

namespace {

constexpr int kGroupRowHeight = 35;
constexpr int kSubEntryIndent = 34;

// The group's row: a click folds or unfolds it.
class SidebarGroupHeader : public QWidget {
  public:
    SidebarGroupHeader(const EntryDef& group, std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), onClick_(std::move(onClick)) {
        setObjectName(QStringLiteral("sidebarGroupHeader"));
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kGroupRowHeight);
        setAccessibleName(group.label);
        // Folded and unfolded from the keyboard as by a click.
        makeAccessiblePress(this, [this] { onClick_(); });
        const AppColors& c = colors(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s12, 0, space::s12, 0);
        row->setSpacing(space::s8);
        auto* icon = new QLabel(this);
        icon->setPixmap(kitIconPixmap(kitIconOf(group.icon), 20, c.textPrimary));
        icon->setFixedSize(20, 20);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* label = new ElidedLabel(group.label, 1, this);
        AppTextStyle style = textStyles(this).bodyMedium.weight(500).withColor(c.textPrimary);
        style.letterSpacing = 0.2;
        label->setTextStyle(style);
        row->addWidget(label, 1, Qt::AlignVCenter);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const bool ring = showsFocusRing(this);
        if (!underMouse() && !ring) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            QColor hover = colors(this).border;
            hover.setAlphaF(0.6);
            QPainterPath path;
            addRounded(path, QRectF(rect()), radius::card);
            painter.fillPath(path, hover);
        }
        if (ring) {
            painter.setPen(QPen(colors(this).focusBorder, 2));
            drawRounded(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius::card);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onClick_();
        }
    }

  private:
    std::function<void()> onClick_;
};

}  // namespace

SidebarExpandableGroup::SidebarExpandableGroup(Scope scope, const EntryDef& group,
                                               std::function<void()> onNavigate, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"expansion-" + group.label);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new SidebarGroupHeader(
        group, [this] { setOpen(!open_); }, this);
    column->addWidget(header_);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("sidebarGroupBody"));
    auto* subs = new QVBoxLayout(body_);
    subs->setContentsMargins(kSubEntryIndent, 0, 0, 0);
    subs->setSpacing(0);
    for (const EntryDef& sub : group.subEntries.value_or(QList<EntryDef>{})) {
        auto* entry = new StaffSidebarEntry(scope, sub, true, onNavigate, body_);
        subs->addWidget(entry);
        entries_.append(entry);
        scope.listen(sidebarEntryAccessProvider(sub.routePath.value_or(QString())), this,
                     [this](const SidebarEntryAccess&) { updateVisibility(); });
    }
    column->addWidget(body_);
    body_->setVisible(false);
    // A screen reader says whether the group is unfolded, as it says a tree's branch.
    setAccessibleExpanded(header_, false);
    updateVisibility();
}

void SidebarExpandableGroup::setOpen(bool open) {
    open_ = open;
    body_->setVisible(open_);
    setAccessibleExpanded(header_, open_);
}

bool SidebarExpandableGroup::hasVisibleEntries() const {
    return std::any_of(entries_.cbegin(), entries_.cend(),
                       [](const StaffSidebarEntry* entry) { return entry->isAllowed(); });
}

void SidebarExpandableGroup::updateVisibility() {
    setVisible(hasVisibleEntries());
}

StaffSidebarSection::StaffSidebarSection(Scope scope, const SidebarSection& section,
                                         std::function<void()> onNavigate, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"sidebarSection-" + section.title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QLabel(section.title, this);
    title->setObjectName(u"title-" + section.title);
    AppTextStyle style = textStyles(this).bodySmall.weight(600).withColor(colors(this).textSecondary);
    style.size = 12;
    style.letterSpacing = 0.6;
    style.applyTo(title);
    title->setContentsMargins(space::s12, space::s16, 0, space::s4 + space::hairline);
    column->addWidget(title);
    for (const EntryDef& entry : section.entries) {
        if (entry.hasSubEntries()) {
            auto* group = new SidebarExpandableGroup(scope, entry, onNavigate, this);
            column->addWidget(group);
            groups_.append(group);
            for (const EntryDef& sub : *entry.subEntries) {
                scope.listen(sidebarEntryAccessProvider(sub.routePath.value_or(QString())), this,
                             [this](const SidebarEntryAccess&) { updateVisibility(); });
            }
            continue;
        }
        auto* widget = new StaffSidebarEntry(scope, entry, true, onNavigate, this);
        column->addWidget(widget);
        entries_.append(widget);
        scope.listen(sidebarEntryAccessProvider(entry.routePath.value_or(QString())), this,
                     [this](const SidebarEntryAccess&) { updateVisibility(); });
    }
    updateVisibility();
}

QList<StaffSidebarEntry*> StaffSidebarSection::allEntries() const {
    QList<StaffSidebarEntry*> all = entries_;
    for (const SidebarExpandableGroup* group : groups_) {
        all += group->entries();
    }
    return all;
}

void StaffSidebarSection::updateVisibility() {
    const bool any = std::any_of(entries_.cbegin(), entries_.cend(),
                                 [](const StaffSidebarEntry* entry) { return entry->isAllowed(); }) ||
                     std::any_of(groups_.cbegin(), groups_.cend(), [](const SidebarExpandableGroup* group) {
                         return group->hasVisibleEntries();
                     });
    setVisible(any);
}

}  // namespace tavik::shell
