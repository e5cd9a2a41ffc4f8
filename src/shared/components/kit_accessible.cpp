#include "shared/components/kit_accessible.h"

#include "shared/components/tavik_modal.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace tavik {

namespace {

constexpr char kRoleProperty[] = "tavikAccessibleRole";
constexpr char kChosenProperty[] = "tavikAccessibleChosen";
constexpr char kReadOnlyProperty[] = "tavikAccessibleReadOnly";
constexpr char kTextsInNameProperty[] = "tavikAccessibleTextsInName";
constexpr char kPressName[] = "tavikAccessiblePress";
constexpr char kItemsName[] = "tavikAccessibleItems";
constexpr char kSurfaceProperty[] = "tavikAccessibleSurface";
constexpr char kOneOfASetProperty[] = "tavikAccessibleOneOfASet";
constexpr char kExpandedProperty[] = "tavikAccessibleExpanded";
constexpr char kRingName[] = "tavikKeyboardRing";

// What a choice does when pressed, and the keys that press it.
class ChoicePress : public QObject {
  public:
    ChoicePress(QWidget* widget, std::function<void()> press) : QObject(widget), press_(std::move(press)) {
        setObjectName(QString::fromLatin1(kPressName));
        widget->installEventFilter(this);
    }
    void press() const {
        if (press_) {
            press_();
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool pressKey =
                key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (pressKey && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (widget != nullptr && widget->isEnabled()) {
                    press();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> press_;
};

// The keyboard over a container of controls that are one Tab stop (makeOneTabStop).
class OneTabStop : public QObject {
  public:
    OneTabStop(QWidget* container, std::function<QWidget*()> current)
        : QObject(container), container_(container), current_(std::move(current)) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { before_ = now; });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !container_->isAncestorOf(widget)) {
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            comeIn(widget, static_cast<QFocusEvent*>(event)->reason());
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget != QApplication::focusWidget() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            return false;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            return leave(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        }
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && key->modifiers() == Qt::NoModifier) {
            const QList<QWidget*> stops = this->stops();
            const qsizetype at = stops.indexOf(widget);
            const qsizetype to = at + (key->key() == Qt::Key_Down ? 1 : -1);
            if (at >= 0 && to >= 0 && to < stops.size()) {
                stops[to]->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        return false;
    }

  private:
    static bool takesTab(const QWidget* widget) {
        return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isVisible() && widget->isEnabled();
    }
    // The controls inside, in the window's Tab order.
    QList<QWidget*> stops() const {
        QList<QWidget*> inside;
        for (QWidget* w = container_->nextInFocusChain(); w != nullptr && w != container_;
             w = w->nextInFocusChain()) {
            if (container_->isAncestorOf(w) && takesTab(w) && !inside.contains(w)) {
                inside.append(w);
            } else if (!inside.isEmpty() && !container_->isAncestorOf(w)) {
                break;
            }
        }
        return inside;
    }
    // Tab from inside: to the first control after the last one inside, or before the first.
    bool leave(bool forward) {
        const QList<QWidget*> stops = this->stops();
        if (stops.isEmpty()) {
            return false;
        }
        QWidget* step = forward ? stops.last() : stops.first();
        for (int guard = 0; guard < 4096; ++guard) {
            step = forward ? step->nextInFocusChain() : step->previousInFocusChain();
            if (step == nullptr || stops.contains(step)) {
                break;
            }
            if (!container_->isAncestorOf(step) && takesTab(step) && step->window() == container_->window()) {
                step->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;
    }
    // Tab from outside comes in on the current control.
    void comeIn(QWidget* reached, Qt::FocusReason reason) {
        const bool fromOutside = before_ == nullptr || !container_->isAncestorOf(before_);
        if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) || !fromOutside || !current_) {
            return;
        }
        QWidget* current = current_();
        if (current != nullptr && current != reached && container_->isAncestorOf(current) &&
            takesTab(current)) {
            QMetaObject::invokeMethod(
                current, [current] { current->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
    }

    QWidget* container_;
    std::function<QWidget*()> current_;
    QPointer<QWidget> before_;
};

// The keyboard's ring painted over a widget once the widget has painted itself.
class KeyboardRing : public QObject {
  public:
    KeyboardRing(QWidget* focused, QWidget* drawnOn, qreal radius)
        : QObject(focused), focused_(focused), drawnOn_(drawnOn), radius_(radius) {
        setObjectName(QString::fromLatin1(kRingName));
        drawnOn->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || widget == nullptr || widget != drawnOn_ ||
            !showsFocusRing(focused_)) {
            return false;
        }
        // The widget's own painting first (its event filters are not run again), the ring on top.
        static_cast<QObject*>(widget)->event(event);
        QPainter painter(widget);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors(widget).focusBorder, 2));
        painter.setBrush(Qt::NoBrush);
        drawRounded(painter, QRectF(widget->rect()).adjusted(1, 1, -1, -1), radius_);
        return true;
    }

  private:
    QWidget* focused_;
    QPointer<QWidget> drawnOn_;
    qreal radius_;
};

const ChoicePress* pressOf(const QWidget* widget) {
    return widget->findChild<ChoicePress*>(QString::fromLatin1(kPressName), Qt::FindDirectChildrenOnly);
}

// The widgets the bridge lists under `widget`, as Qt's own widget interface lists them.
QList<QWidget*> accessibleChildWidgets(const QWidget* widget) {
    QList<QWidget*> out;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && !child->inherits("QFocusFrame") &&
            !child->inherits("QMenu") && child->objectName() != u"qt_rubberband" &&
            !child->property(kSurfaceProperty).toBool()) {
            out.append(child);
        }
    }
    return out;
}

class ItemAccessible;

// The painted items of a widget and their elements, one per item, kept as long as the count holds.
class AccessibleItemsHolder : public QObject {
  public:
    AccessibleItemsHolder(QWidget* widget, std::function<QList<AccessibleItem>()> source)
        : QObject(widget), widget_(widget), source_(std::move(source)) {
        setObjectName(QString::fromLatin1(kItemsName));
    }
    // The widget is going: its elements go without a word to the bridge.
    ~AccessibleItemsHolder() override {
        for (const QAccessible::Id id : std::as_const(ids_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Asks the items again; elements are made for new ones and dropped for those gone.
    void refresh();
    int count() const { return int(items_.size()); }
    const AccessibleItem* item(int index) const {
        return index >= 0 && index < items_.size() ? &items_[index] : nullptr;
    }
    QAccessibleInterface* element(int index) const;
    int indexOf(const QAccessibleInterface* element) const;
    QWidget* widget() const { return widget_; }

    // The keyboard over the items: the widget's arrows, Space and Return.
    void takeKeyboard(std::function<void()> moved) {
        moved_ = std::move(moved);
        if (!keyboard_) {
            keyboard_ = true;
            widget_->setFocusPolicy(Qt::StrongFocus);
            widget_->installEventFilter(this);
        }
    }
    bool keyboard() const { return keyboard_; }
    int current() const { return keyboard_ && current_ < items_.size() ? current_ : -1; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || !keyboard_) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
            case QEvent::FocusIn:
                // Back to the item it was on, else the first.
                moveBy(0);
                break;
            case QEvent::FocusOut:
                // After the event, never inside it: a widget that goes while it has the focus
                // loses it from QWidget's destructor, once its own members are gone. The holder is
                // the widget's child, so the call is dropped with it.
                if (moved_) {
                    QTimer::singleShot(0, this, [this] {
                        if (moved_) {
                            moved_();
                        }
                    });
                }
                break;
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) {
                    break;
                }
                switch (key->key()) {
                    case Qt::Key_Right:
                    case Qt::Key_Down:
                        return moveBy(1);
                    case Qt::Key_Left:
                    case Qt::Key_Up:
                        return moveBy(-1);
                    case Qt::Key_Return:
                    case Qt::Key_Enter:
                    case Qt::Key_Space:
                        return pressCurrent();
                    default:
                        break;
                }
                break;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool moveBy(int step) {
        refresh();
        if (items_.isEmpty()) {
            current_ = -1;
            return false;
        }
        current_ = current_ < 0 || current_ >= items_.size()
                       ? 0
                       : std::clamp(current_ + step, 0, int(items_.size()) - 1);
        if (widget_->hasFocus()) {
            if (QAccessibleInterface* focused = element(current_)) {
                QAccessibleEvent event(focused, QAccessible::Focus);
                QAccessible::updateAccessibility(&event);
            }
        }
        if (moved_) {
            moved_();
        }
        return true;
    }
    bool pressCurrent() {
        refresh();
        const AccessibleItem* item = this->item(current());
        if (item == nullptr || !item->press) {
            return false;
        }
        // A copy: the press may bring the widget new items.
        const std::function<void()> press = item->press;
        press();
        return true;
    }

    void dropElements(int from);

    QWidget* widget_;
    std::function<QList<AccessibleItem>()> source_;
    QList<AccessibleItem> items_;
    QList<QAccessible::Id> ids_;
    bool keyboard_ = false;
    int current_ = -1;
    std::function<void()> moved_;
};

class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ItemAccessible(AccessibleItemsHolder* holder, int index) : holder_(holder), index_(index) {}

    bool isValid() const override { return holder_ && holder_->item(index_) != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return holder_ ? holder_->widget()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return holder_ ? QAccessible::queryAccessibleInterface(holder_->widget()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const AccessibleItem* item = current();
        return item != nullptr && t == QAccessible::Name ? item->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const AccessibleItem* item = current();
        if (item == nullptr || item->rect.isEmpty()) {
            return {};
        }
        return QRect(holder_->widget()->mapToGlobal(item->rect.topLeft()), item->rect.size());
    }
    QAccessible::Role role() const override {
        const AccessibleItem* item = current();
        return item != nullptr ? item->role : QAccessible::ListItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const AccessibleItem* item = current();
        if (item == nullptr) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.selected = item->selected;
        // A tab is reached by its bar's arrows.
        state.focusable = holder_->keyboard() || item->currentOfWidget || item->role == QAccessible::PageTab;
        state.focused =
            (holder_->current() == index_ || item->currentOfWidget) && holder_->widget()->hasFocus();
        state.invisible = item->rect.isEmpty() || !holder_->widget()->isVisible();
        state.offscreen = state.invisible;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        const AccessibleItem* item = current();
        return item != nullptr && item->press ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        const AccessibleItem* item = current();
        if (item != nullptr && item->press && name == pressAction()) {
            const std::function<void()> press = item->press;
            press();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    const AccessibleItem* current() const { return holder_ ? holder_->item(index_) : nullptr; }

    QPointer<AccessibleItemsHolder> holder_;
    int index_;
};

void AccessibleItemsHolder::refresh() {
    QList<AccessibleItem> items = source_ ? source_() : QList<AccessibleItem>{};
    const qsizetype before = items_.size();
    const QList<AccessibleItem> previous = std::exchange(items_, std::move(items));
    if (items_.size() < before) {
        dropElements(int(items_.size()));
    }
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (i < ids_.size()) {
            if (previous.value(i).name != items_[i].name) {
                QAccessibleEvent changed(QAccessible::accessibleInterface(ids_[i]), QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
            }
            continue;
        }
        auto* element = new ItemAccessible(this, int(i));
        ids_.append(QAccessible::registerAccessibleInterface(element));
        QAccessibleEvent created(element, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
}

QAccessibleInterface* AccessibleItemsHolder::element(int index) const {
    return index >= 0 && index < ids_.size() && index < items_.size()
               ? QAccessible::accessibleInterface(ids_[index])
               : nullptr;
}

int AccessibleItemsHolder::indexOf(const QAccessibleInterface* element) const {
    for (int i = 0; i < ids_.size() && i < items_.size(); ++i) {
        if (QAccessible::accessibleInterface(ids_[i]) == element) {
            return i;
        }
    }
    return -1;
}

void AccessibleItemsHolder::dropElements(int from) {
    while (ids_.size() > from) {
        const QAccessible::Id id = ids_.takeLast();
        if (QAccessibleInterface* element = QAccessible::accessibleInterface(id)) {
            QAccessibleEvent gone(element, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
        }
        QAccessible::deleteAccessibleInterface(id);
    }
}

AccessibleItemsHolder* itemsOf(const QWidget* widget) {
    return widget->findChild<AccessibleItemsHolder*>(QString::fromLatin1(kItemsName),
                                                     Qt::FindDirectChildrenOnly);
}

// A kit widget that says more than a plain container: its role, chosen and read-only states, its
// press action, and (a card read as one node) no labels beneath it.
QString captionText(const QLabel* label);

class KitAccessible : public QAccessibleWidget {
  public:
    explicit KitAccessible(QWidget* widget) : QAccessibleWidget(widget, roleOf(widget)) {}

    static QAccessible::Role roleOf(const QWidget* widget) {
        const QVariant role = widget->property(kRoleProperty);
        return role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Client;
    }

    QAccessible::Role role() const override { return roleOf(widget()); }

    // A row pressed as a whole, not named by its owner, says the texts it shows.
    QString text(QAccessible::Text t) const override {
        QString shown = QAccessibleWidget::text(t);
        // A modal whose content builds its title after it opened (a picker that loads first).
        if (t == QAccessible::Name && shown.isEmpty() && role() == QAccessible::Dialog) {
            if (const auto* modal = qobject_cast<const TavikModalOverlay*>(widget())) {
                return accessibleDialogTitle(modal->content());
            }
        }
        if (t == QAccessible::Name && shown.isEmpty() && pressOf(widget()) != nullptr) {
            QStringList texts;
            for (const QLabel* label : widget()->findChildren<QLabel*>()) {
                const QString text = captionText(label);
                if (!text.isEmpty() && label->isVisibleTo(widget())) {
                    texts << text;
                }
            }
            shown = texts.join(QStringLiteral(", "));
            // A tick with nothing written on it (a round box): the label beside it.
            if (shown.isEmpty()) {
                shown = labelBeside(widget());
            }
        }
        return shown;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant chosen = widget()->property(kChosenProperty);
        if (chosen.isValid()) {
            state.checkable = true;
            state.checked = chosen.toBool();
        }
        if (widget()->property(kReadOnlyProperty).toBool()) {
            state.readOnly = true;
        }
        if (role() == QAccessible::Dialog) {
            state.modal = true;
        }
        if (const QVariant expanded = widget()->property(kExpandedProperty); expanded.isValid()) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !expanded.toBool();
        }
        // The keyboard on one of its painted items: that item says focused, not the widget too.
        if (state.focused && currentItem() != nullptr) {
            state.focused = false;
        }
        return state;
    }

    QAccessibleInterface* focusChild() const override {
        if (QAccessibleInterface* item = currentItem(); item != nullptr && widget()->hasFocus()) {
            return item;
        }
        return QAccessibleWidget::focusChild();
    }

    int childCount() const override {
        AccessibleItemsHolder* items = itemsOf(widget());
        if (items != nullptr) {
            items->refresh();
        }
        return int(children().size()) + (items != nullptr ? items->count() : 0);
    }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        if (index >= 0 && index < list.size()) {
            return QAccessible::queryAccessibleInterface(list[index]);
        }
        AccessibleItemsHolder* items = itemsOf(widget());
        return items != nullptr ? items->element(index - int(list.size())) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        const QList<QWidget*> list = children();
        if (child->object() != nullptr) {
            return int(list.indexOf(qobject_cast<QWidget*>(child->object())));
        }
        AccessibleItemsHolder* items = itemsOf(widget());
        const int index = items != nullptr ? items->indexOf(child) : -1;
        return index < 0 ? -1 : int(list.size()) + index;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressOf(widget()) != nullptr && widget()->isEnabled()) {
            // A tick is toggled, as Qt's check boxes are; a choice and a row are pressed.
            names.prepend(role() == QAccessible::CheckBox ? toggleAction() : pressAction());
        }
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            if (const ChoicePress* press = pressOf(widget()); press != nullptr && widget()->isEnabled()) {
                press->press();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

  private:
    QAccessibleInterface* currentItem() const {
        AccessibleItemsHolder* items = itemsOf(widget());
        if (items == nullptr) {
            return nullptr;
        }
        if (QAccessibleInterface* current = items->element(items->current())) {
            return current;
        }
        for (int i = 0; i < items->count(); ++i) {
            if (items->item(i)->currentOfWidget) {
                return items->element(i);
            }
        }
        return nullptr;
    }

    QList<QWidget*> children() const {
        // A tab bar's children are its tabs alone, at the indexes its own events give them (its
        // scroll arrows take no focus).
        if (qobject_cast<const QTabBar*>(widget()) != nullptr) {
            return {};
        }
        QList<QWidget*> list = accessibleChildWidgets(widget());
        if (widget()->property(kTextsInNameProperty).toBool()) {
            list.removeIf([](QWidget* child) { return qobject_cast<QLabel*>(child) != nullptr; });
        }
        return list;
    }
};

// A push or tool button, a check box, a radio button or a switch, read as Qt reads them, except that a
// screen reader's action on a checkable one is a tap (a click), not a bare change of its check:
// the owners of the kit's choices, chips and switches answer a click (some keep the check to
// themselves), so a check changed under them would read chosen while nothing was chosen.
class KitButtonAccessible : public QAccessibleWidget {
  public:
    explicit KitButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::Role role() const override {
        if (qobject_cast<const QCheckBox*>(button()) != nullptr) {
            return QAccessible::CheckBox;
        }
        if (qobject_cast<const QRadioButton*>(button()) != nullptr) {
            return QAccessible::RadioButton;
        }
        if (button()->property(kOneOfASetProperty).toBool()) {
            return QAccessible::RadioButton;
        }
        if (button()->isCheckable()) {
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        }
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            if (!name.isEmpty()) {
                return name;
            }
            // An icon alone says what it does in its tip ("Retour"); a button whose face is labels
            // of its own (a picker's caption and value), those; a box or a switch without a text of
            // its own, the label beside it.
            const QString shown = shownMnemonicText(button()->text());
            if (!shown.isEmpty()) {
                return shown;
            }
            if (!button()->toolTip().isEmpty()) {
                return button()->toolTip();
            }
            QStringList face;
            for (const QLabel* label : button()->findChildren<QLabel*>()) {
                const QString text = captionText(label);
                if (!text.isEmpty() && label->isVisibleTo(button())) {
                    face << text;
                }
            }
            return face.isEmpty() ? labelBeside(button()) : face.join(QStringLiteral(", "));
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        if (b->isCheckable()) {
            state.checkable = true;
        }
        // A card its owner keeps chosen without a check of its own (a means of payment).
        if (const QVariant chosen = b->property(kChosenProperty); chosen.isValid() && !b->isCheckable()) {
            state.checkable = true;
            state.checked = chosen.toBool();
        }
        if (b->isChecked()) {
            state.checked = true;
        } else if (const auto* box = qobject_cast<const QCheckBox*>(b);
                   box != nullptr && box->checkState() == Qt::PartiallyChecked) {
            state.checkStateMixed = true;
        }
        if (b->isDown()) {
            state.pressed = true;
        }
        if (const QVariant expanded = b->property(kExpandedProperty); expanded.isValid()) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !expanded.toBool();
        }
        if (const auto* push = qobject_cast<const QPushButton*>(b); push != nullptr && push->isDefault()) {
            state.defaultButton = true;
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << (button()->isCheckable() || role() == QAccessible::RadioButton ? toggleAction()
                                                                                    : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (!widget()->isEnabled()) {
            return;
        }
        if (name == pressAction() || name == toggleAction()) {
            // Once the bridge's call has returned, as Qt's own press does: what the click opens or
            // removes (the button itself, rebuilt) is not done under the bridge.
            QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A window: while a modal is open in it, the page behind is left out of its tree; the modal and
// what lies above it (a toast, a second modal) remain.
class KitWindowAccessible : public QAccessibleWidget {
  public:
    explicit KitWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        return int(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

  private:
    QList<QWidget*> children() const {
        QList<QWidget*> list = accessibleChildWidgets(widget());
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(widget());
        if (!open.isEmpty()) {
            const qsizetype top = list.indexOf(open.last());
            if (top > 0) {
                list.remove(0, top);
            }
        }
        return list;
    }
};

// A tab bar's tabs as items: each named by its text, the current one selected, and the one that says
// focused only while the bar has the focus (Qt's own tabs say the current one is focused wherever
// the focus is).
void readTabsAsItems(QTabBar* bar) {
    bar->setProperty(kRoleProperty, int(QAccessible::PageTabList));
    auto source = [bar = QPointer<QTabBar>(bar)] {
        QList<AccessibleItem> tabs;
        for (int i = 0; bar && i < bar->count(); ++i) {
            tabs.append({.name = shownMnemonicText(bar->tabText(i)),
                         .rect = bar->isTabVisible(i) ? bar->tabRect(i) : QRect(),
                         .role = QAccessible::PageTab,
                         .selected = i == bar->currentIndex(),
                         .press =
                             [bar, i] {
                                 if (bar && bar->isTabEnabled(i)) {
                                     bar->setCurrentIndex(i);
                                 }
                             },
                         .currentOfWidget = i == bar->currentIndex()});
        }
        return tabs;
    };
    new AccessibleItemsHolder(bar, std::move(source));
}

QAccessibleInterface* kitAccessibleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (widget->property(kRoleProperty).isValid()) {
        return new KitAccessible(widget);
    }
    if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        readTabsAsItems(bar);
        return new KitAccessible(widget);
    }
    // A button with a menu (a tool button's drop-down, a push button's) keeps Qt's reading.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr) {
        const auto* push = qobject_cast<QPushButton*>(widget);
        const auto* tool = qobject_cast<QToolButton*>(widget);
        const bool menu =
            (push != nullptr && push->menu() != nullptr) ||
            (tool != nullptr && (tool->menu() != nullptr || (tool->defaultAction() != nullptr &&
                                                             tool->defaultAction()->menu() != nullptr)));
        if (!menu) {
            return new KitButtonAccessible(button);
        }
    }
    // Qt's own interfaces answer for their classes first (a main window, a dialog); a plain
    // window reaches here under its base class's name.
    if (className == u"QWidget" && widget->isWindow() && widget->windowType() == Qt::Window) {
        return new KitWindowAccessible(widget);
    }
    return nullptr;
}

// A control that a label beside it could name as well (a field, a switch, a check box): a row
// holding two of them names neither by its label. A plain button names itself.
bool isAccessibleControl(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->isCheckable() && button->text().isEmpty();
    }
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

bool widgetHolds(const QWidget* outer, const QWidget* inner) {
    return outer == inner || outer->isAncestorOf(inner);
}

QString captionText(const QLabel* label) {
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
        return QString();
    }
    QString text = label->text().simplified();
    if (text.endsWith(u" *")) {
        text.chop(2);
    } else if (text.endsWith(u'*')) {
        text.chop(1);
    }
    return text.trimmed();
}

// The chosen state, told to the bridge as the platform tells a check box's.
void announceChosen(QWidget* widget) {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void installKitAccessibility() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(kitAccessibleFactory);
    }
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    installKitAccessibility();
    widget->setProperty(kRoleProperty, int(role));
    // An element may have been made already, as the widget reported a change (its name set in
    // its constructor, its showing): that one goes, so that the next one asked for is the kit's.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
    if (element != nullptr && dynamic_cast<KitAccessible*>(element) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(element));
    }
}

namespace {

// A painted control of `role` pressed from the keyboard and the bridge; a checkable one says
// whether it is chosen.
void makePressable(QWidget* widget, QAccessible::Role role, bool checkable, std::function<void()> press) {
    setAccessibleRole(widget, role);
    if (checkable && widget->property(kChosenProperty).isNull()) {
        widget->setProperty(kChosenProperty, false);
    }
    widget->setFocusPolicy(Qt::StrongFocus);
    delete widget->findChild<ChoicePress*>(QString::fromLatin1(kPressName), Qt::FindDirectChildrenOnly);
    new ChoicePress(widget, std::move(press));
}

}  // namespace

void makeAccessibleChoice(QWidget* widget, std::function<void()> press) {
    // One of a set, the chosen one checked: read as the kit's segments are, a radio button.
    makePressable(widget, QAccessible::RadioButton, true, std::move(press));
}

void makeAccessibleTick(QWidget* widget, std::function<void()> press) {
    makePressable(widget, QAccessible::CheckBox, true, std::move(press));
}

void makeAccessiblePress(QWidget* widget, std::function<void()> press) {
    makePressable(widget, QAccessible::Button, false, std::move(press));
}

void announceAccessibly(QWidget* widget) {
    installKitAccessibility();
    QAccessibleEvent raised(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&raised);
}

void makeAccessibleFieldMessage(QWidget* shown) {
    setAccessibleRole(shown, QAccessible::AlertMessage);
}

void setAccessibleFieldError(QWidget* field, QWidget* shown, const std::optional<QString>& message) {
    installKitAccessibility();
    const QString said = message.value_or(QString());
    if (field->accessibleDescription() == said) {
        return;
    }
    field->setAccessibleDescription(said);
    if (shown != nullptr) {
        shown->setAccessibleName(said);
        if (message) {
            announceAccessibly(shown);
        }
    }
}

void setAccessibleItemsKeyboard(QWidget* widget, std::function<void()> moved) {
    if (AccessibleItemsHolder* items = itemsOf(widget)) {
        items->takeKeyboard(std::move(moved));
    }
}

void makeOneTabStop(QWidget* container, std::function<QWidget*()> current) {
    installKitAccessibility();
    new OneTabStop(container, std::move(current));
}

int accessibleCurrentItem(const QWidget* widget) {
    const AccessibleItemsHolder* items = itemsOf(widget);
    return items != nullptr ? items->current() : -1;
}

void setAccessibleChosen(QWidget* widget, bool chosen) {
    installKitAccessibility();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Checkable, as Qt reads a chosen button; its owner sets it again after each click.
        button->setCheckable(true);
        if (button->isChecked() != chosen) {
            const QSignalBlocker quiet(button);
            button->setChecked(chosen);
        }
        return;
    }
    const QVariant before = widget->property(kChosenProperty);
    widget->setProperty(kChosenProperty, chosen);
    if (before.isValid() && before.toBool() != chosen) {
        announceChosen(widget);
    }
}

void setAccessibleOneOfASet(QAbstractButton* button, bool chosen) {
    installKitAccessibility();
    button->setProperty(kOneOfASetProperty, true);
    if (button->isCheckable()) {
        setAccessibleChosen(button, chosen);
        return;
    }
    // Not checkable: a click leaves the choice to its owner, which says it here.
    const QVariant before = button->property(kChosenProperty);
    button->setProperty(kChosenProperty, chosen);
    if (before.isValid() && before.toBool() != chosen) {
        announceChosen(button);
    }
}

void setAccessibleExpanded(QWidget* header, bool expanded) {
    installKitAccessibility();
    const QVariant before = header->property(kExpandedProperty);
    header->setProperty(kExpandedProperty, expanded);
    if (before.isValid() && before.toBool() != expanded) {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(header, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void showKeyboardRing(QWidget* widget, qreal radius, QWidget* drawnOn) {
    delete widget->findChild<KeyboardRing*>(QString::fromLatin1(kRingName), Qt::FindDirectChildrenOnly);
    new KeyboardRing(widget, drawnOn != nullptr ? drawnOn : widget, radius);
}

void setAccessibleItems(QWidget* widget, std::function<QList<AccessibleItem>()> items, QWidget* surface) {
    if (!widget->property(kRoleProperty).isValid()) {
        setAccessibleRole(widget, QAccessible::List);
    }
    delete itemsOf(widget);
    new AccessibleItemsHolder(widget, std::move(items));
    if (surface != nullptr) {
        // The surface says nothing of its own: its items are read under `widget`, and a click on
        // it gives the keyboard to `widget` (the first one up that takes the focus).
        surface->setProperty(kSurfaceProperty, true);
        surface->setFocusPolicy(Qt::NoFocus);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(surface)) {
            area->viewport()->setFocusPolicy(Qt::NoFocus);
        }
    }
}

void setAccessibleReadOnly(QWidget* widget) {
    if (!widget->property(kRoleProperty).isValid()) {
        setAccessibleRole(widget, QAccessible::StaticText);
    }
    widget->setProperty(kReadOnlyProperty, true);
}

void setAccessibleTextsInName(QWidget* widget) {
    if (!widget->property(kRoleProperty).isValid()) {
        setAccessibleRole(widget, QAccessible::Grouping);
    }
    widget->setProperty(kTextsInNameProperty, true);
}

QString labelBeside(const QWidget* control) {
    // The row or box around the control, up to three levels out, as long as it holds no other
    // control and a few labels at most: a caption and a line or two of help, not a form.
    constexpr int kMostLabels = 3;
    const QWidget* inner = control;
    int level = 0;
    for (const QWidget* box = control->parentWidget(); box != nullptr && !box->isWindow() && level < 3;
         inner = box, box = box->parentWidget(), ++level) {
        const QLabel* best = nullptr;
        QPoint bestAt;
        int labels = 0;
        for (QWidget* child : box->findChildren<QWidget*>()) {
            if (widgetHolds(inner, child) || !child->isVisibleTo(box)) {
                continue;
            }
            // Another control the label could name as well; a button that says what it does (a
            // help icon by its tip) is not one.
            const auto* button = qobject_cast<QAbstractButton*>(child);
            if (isAccessibleControl(child) ||
                (button != nullptr && button->focusPolicy() != Qt::NoFocus && button->text().isEmpty() &&
                 button->accessibleName().isEmpty() && button->toolTip().isEmpty())) {
                return QString();
            }
            auto* label = qobject_cast<QLabel*>(child);
            if (label == nullptr || captionText(label).isEmpty()) {
                continue;
            }
            ++labels;
            const QPoint at = label->mapTo(box, QPoint(0, 0));
            if (best == nullptr || at.y() < bestAt.y() || (at.y() == bestAt.y() && at.x() < bestAt.x())) {
                best = label;
                bestAt = at;
            }
        }
        if (labels > kMostLabels) {
            return QString();
        }
        if (best != nullptr) {
            return captionText(best);
        }
        if (box->property(kRoleProperty).isValid() || box->inherits("QAbstractScrollArea")) {
            break;
        }
    }
    return QString();
}

void nameByLabelBeside(QWidget* control) {
    if (!control->accessibleName().isEmpty()) {
        return;
    }
    const QString label = labelBeside(control);
    if (!label.isEmpty()) {
        control->setAccessibleName(label);
    }
}

QString accessibleDialogTitle(const QWidget* content) {
    if (!content->accessibleName().isEmpty()) {
        return content->accessibleName();
    }
    const QLabel* best = nullptr;
    qreal bestSize = 0;
    int bestY = 0;
    for (QLabel* label : content->findChildren<QLabel*>()) {
        const QString text = captionText(label);
        if (text.isEmpty() || !label->isVisibleTo(content)) {
            continue;
        }
        QFontInfo info(label->font());
        const qreal size = info.pixelSize() + (info.bold() ? 0.5 : 0);
        const int y = label->mapTo(content, QPoint(0, 0)).y();
        if (best == nullptr || size > bestSize || (size == bestSize && y < bestY)) {
            best = label;
            bestSize = size;
            bestY = y;
        }
    }
    return best != nullptr ? captionText(best) : QString();
}

}  // namespace tavik
