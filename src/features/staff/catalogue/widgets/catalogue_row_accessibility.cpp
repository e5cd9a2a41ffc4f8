/*
 * Gives assistive tools an accessible tree for a row that paints its switch and more button. A
 * factory answers Qt's query for a row with an interface whose two children stand for the painted
 * parts and read their name, place and state from the row at each request. Actions go back through
 * the row's activate. Child order, cached ids and the focus lookup rest on one array of parts.
 */
#include "features/staff/catalogue/widgets/catalogue_row_accessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace tavik::catalogue {
namespace {

using Part = CatalogueItemRow::Part;

// The order here is the child index: dispo is 0 and more is 1. The id array of the row's interface
// is indexed by the same numbers, so the two have to keep the same length.
constexpr std::array<Part, 2> kRowParts{Part::dispo, Part::more};

// One painted part of a row: the switch reads as a check box, the more button as a button.
class CatalogueRowPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CatalogueRowPartAccessible(CatalogueItemRow* row, Part part) : row_(row), part_(part) {}

    // A tool may still hold this interface when the row is destroyed. The QPointer is null from
    // then on: the part reports itself invalid, its name and rectangle are empty, and actions do
    // nothing.
    bool isValid() const override { return !row_.isNull(); }
    // A painted part has no QObject of its own; it is reached through its registered id and leads
    // back to the row by parent().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return row_ && row_->window() ? row_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return row_ ? QAccessible::queryAccessibleInterface(row_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        return row_ && kind == QAccessible::Name ? row_->partName(part_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!row_) {
            return {};
        }
        const QRect area = row_->partRect(part_);
        // partRect is in the row's coordinates, while accessibility works in the screen's. An
        // empty area stays an empty rectangle instead of getting a position.
        return area.isEmpty() ? QRect() : QRect(row_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override {
        return part_ == Part::dispo ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!row_) {
            state.invalid = true;
            return state;
        }
        // A more button that isn't shown remains a child, reported as invisible and disabled, so
        // the indices don't shift. The switch counts as shown and may be visible yet disabled.
        const bool shown = part_ == Part::dispo || row_->moreShown();
        state.invisible = !shown || !row_->isVisible();
        const bool enabled = part_ == Part::dispo ? row_->dispoEnabled() : shown;
        state.disabled = !enabled;
        state.focusable = enabled;
        state.focused = row_->focusedPart() == part_;
        if (part_ == Part::dispo) {
            state.checkable = true;
            state.checked = row_->disponible();
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Qt finds the action methods through this cast; without it the part would be announced
        // but offer nothing to do.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        // The switch answers to both names, and either one leads to the same activate call.
        return part_ == Part::dispo ? QStringList{toggleAction(), pressAction()} : QStringList{pressAction()};
    }
    void doAction(const QString& name) override {
        if (row_ && actionNames().contains(name)) {
            row_->activate(part_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<CatalogueItemRow> row_;
    Part part_;
};

// The row itself, holding its two parts as children (built as they are first asked for).
class CatalogueRowAccessible : public QAccessibleWidget {
  public:
    explicit CatalogueRowAccessible(CatalogueItemRow* row) : QAccessibleWidget(row) {}
    // The parts have no QObject whose destruction would remove them from Qt's registry, so the
    // row's interface deletes the ones it registered. A zero id marks a part that hasn't been
    // asked for.
    ~CatalogueRowAccessible() override {
        for (const QAccessible::Id id : ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return int(kRowParts.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Registering once and reusing the id gives the same interface on later calls, which
        // indexOfChild needs because it compares pointers.
        if (ids_[index] == 0) {
            auto* row = static_cast<CatalogueItemRow*>(widget());
            ids_[index] = QAccessible::registerAccessibleInterface(
                new CatalogueRowPartAccessible(row, kRowParts[index]));
        }
        return QAccessible::accessibleInterface(ids_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child) {
                return i;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* part = child(i);
            if (part && !part->state().invisible && part->rect().contains(x, y)) {
                return part;
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const auto* row = static_cast<const CatalogueItemRow*>(widget());
        const int index = catalogueRowChildIndex(row->focusedPart());
        return index >= 0 ? child(index) : nullptr;
    }

  private:
    mutable std::array<QAccessible::Id, 2> ids_{};
};

QAccessibleInterface* catalogueRowAccessibleFactory(const QString& className, QObject* object) {
    // Qt tries the class names up an object's inheritance chain, so the name is compared before
    // the cast; for other names, null leaves the answer to other factories.
    if (className == QLatin1String(CatalogueItemRow::staticMetaObject.className())) {
        if (auto* row = qobject_cast<CatalogueItemRow*>(object)) {
            return new CatalogueRowAccessible(row);
        }
    }
    return nullptr;
}

}  // namespace

void installCatalogueRowAccessibility() {
    // A function-local static is initialised once, even when calls come from several threads, so
    // later calls skip the lambda.
    static const bool installed = [] {
        QAccessible::installFactory(catalogueRowAccessibleFactory);
        return true;
    }();
    (void)installed;
}

int catalogueRowChildIndex(Part part) {
    // A part outside kRowParts gives -1, which focusChild turns into no focused child.
    for (int i = 0; i < int(kRowParts.size()); ++i) {
        if (kRowParts[i] == part) {
            return i;
        }
    }
    return -1;
}

}  // namespace tavik::catalogue
