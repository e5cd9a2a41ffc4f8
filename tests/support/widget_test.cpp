#include "widget_test.h"

#include "async_test.h"
#include "live_paint_check.h"
#include "picture_scan.h"
#include "stand_in_backend.h"

#include <gtest/gtest.h>
#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSet>
#include <QSpontaneKeyEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/api/api_config.h"
#include "core/api/http_transport.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/elide_text.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/widgets/deferred_rebuild.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/wheel_scroll_policy.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_feature_colors.h"

namespace tavik::test {

namespace {

// "&Valider" shows as "Valider"; "&&" is a literal ampersand.
QString withoutMnemonic(const QString& text) {
    return shownMnemonicText(text);
}

QString plainLabelText(const QLabel* label) {
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The "shownTexts" property of a view that paints its texts itself, declared or set at run time.
// The waits read it of every widget of a window at each poll: where each class declares it is
// looked up once, rather than by name along the class's ancestry every time.
QVariant paintedTexts(const QWidget* widget) {
    static QHash<const QMetaObject*, int> declaredAt;
    const QMetaObject* meta = widget->metaObject();
    auto declared = declaredAt.constFind(meta);
    if (declared == declaredAt.cend()) {
        declared = declaredAt.insert(meta, meta->indexOfProperty("shownTexts"));
    }
    if (*declared >= 0) {
        return meta->property(*declared).read(widget);
    }
    if (widget->dynamicPropertyNames().contains("shownTexts")) {
        return widget->property("shownTexts");
    }
    return {};
}

// What a widget shows, contents first, then the placeholder of an input.
QStringList textsOf(const QWidget* widget) {
    // A view that paints its texts itself lists them in its "shownTexts" property.
    if (const QVariant painted = paintedTexts(widget); painted.isValid()) {
        return painted.toStringList();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return {withoutMnemonic(button->text())};
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return {plainLabelText(label)};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return {edit->text(), edit->placeholderText()};
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        return {edit->toPlainText(), edit->placeholderText()};
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
        return {edit->toPlainText(), edit->placeholderText()};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return {withoutMnemonic(box->title())};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return {combo->currentText()};
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return {spin->text()};
    }
    return {};
}

// A line edit inside a combo or spin box belongs to its owner: report the owner once.
bool isInnerEditor(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QLineEdit*>(widget) &&
           (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent));
}

QList<QWidget*> visibleTree(QWidget* root) {
    QList<QWidget*> widgets;
    if (!root) {
        return widgets;
    }
    widgets.append(root);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->isVisibleTo(root) && !isInnerEditor(child)) {
            widgets.append(child);
        }
    }
    return widgets;
}

bool textMatches(const QString& shown, const QString& wanted, TextMatch match) {
    const QString folded = shown.simplified();
    return match == TextMatch::Exact ? folded == wanted.simplified() : folded.contains(wanted.simplified());
}

// Counts what a layout pass delivers: layout requests, moves, resizes, shows and hides of widgets.
class LayoutActivity : public QObject {
  public:
    LayoutActivity() { QCoreApplication::instance()->installEventFilter(this); }
    ~LayoutActivity() override { QCoreApplication::instance()->removeEventFilter(this); }
    int take() { return std::exchange(count_, 0); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::LayoutRequest:
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::Show:
            case QEvent::Hide:
                if (watched->isWidgetType()) {
                    ++count_;
                }
                break;
            default:
                break;
        }
        return false;
    }

  private:
    int count_ = 0;
};

// Runs the layouts a change asked for until a pass of the event loop moves, resizes, shows or
// hides nothing more. A resize reaches a shown window through the platform, and a scrolling
// area sizes its content, then its bars, then the content again: how many passes that takes
// depends on what the loop met first, so the passes are counted by what they did, not fixed.
void settleLayout() {
    constexpr int kMostPasses = 50;
    LayoutActivity activity;
    int quiet = 0;
    for (int pass = 0; pass < kMostPasses && quiet < 2; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        flushEvents();
        quiet = activity.take() == 0 ? quiet + 1 : 0;
    }
}

QString fileNameFor(const QString& name) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]+"));
    QString file = QString(name).replace(unsafe, QStringLiteral("_"));
    if (file.isEmpty() || file.startsWith(u'.')) {
        file.prepend(u"snapshot");
    }
    return file.endsWith(u".png", Qt::CaseInsensitive) ? file : file + u".png";
}

}  // namespace

QString shownText(const QWidget* widget) {
    return widget ? textsOf(widget).value(0) : QString();
}

QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const QWidget* widget : visibleTree(const_cast<QWidget*>(root))) {
        if (const QString text = shownText(widget); !text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts;
}

QWidget* waitForShownWidget(QWidget* root, const QString& objectName, const QMetaObject& type,
                            std::chrono::milliseconds timeout) {
    const QPointer<QWidget> guard(root);
    QPointer<QWidget> shown;
    const auto isShownOfType = [&](QWidget* widget) {
        return widget->isVisible() && widget->metaObject()->inherits(&type);
    };
    const bool found = waitUntil(
        [&] {
            if (!guard) {
                return true;
            }
            if (guard->objectName() == objectName && isShownOfType(guard)) {
                shown = guard.data();
                return true;
            }
            for (QWidget* widget : guard->findChildren<QWidget*>(objectName)) {
                if (isShownOfType(widget)) {
                    shown = widget;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found ? shown.data() : nullptr;
}

QList<QWidget*> findAllByText(QWidget* root, const QString& text, TextMatch match) {
    QList<QWidget*> found;
    for (QWidget* widget : visibleTree(root)) {
        const QStringList texts = textsOf(widget);
        if (std::any_of(texts.cbegin(), texts.cend(), [&](const QString& shown) {
                return !shown.isEmpty() && textMatches(shown, text, match);
            })) {
            found.append(widget);
        }
    }
    return found;
}

namespace {

bool isShownToUser(const QWidget* widget);  // below, with the layout guard

// A skeleton of sample rows, or a spinner turning, where the user can see it.
bool isLoadingIndicator(const QWidget* widget) {
    const auto* spinner = qobject_cast<const Spinner*>(widget);
    return (qobject_cast<const SkeletonView*>(widget) || (spinner && spinner->isSpinning())) &&
           isShownToUser(widget);
}

}  // namespace

bool showsLoading(QWidget* root) {
    const QList<QWidget*> tree = visibleTree(root);
    return std::any_of(tree.cbegin(), tree.cend(), isLoadingIndicator);
}

bool waitForText(QWidget* root, const QString& text, TextMatch match, std::chrono::milliseconds timeout) {
    // A root rebuilt away while waiting fails the wait instead of walking freed memory.
    const QPointer<QWidget> guard(root);
    bool found = false;
    // A person reads once what they wait for has come: while the screen shows it is still loading,
    // the wait goes on, and `timeout` counts from when it stopped. A load that never ends meets the
    // program's own time-out for an answer, after which the screen tells its failure.
    const std::chrono::milliseconds given = scaledWait(timeout);
    QElapsedTimer sinceLoading;
    sinceLoading.start();
    (void)waitUntil(
        [&] {
            if (root != nullptr && guard.isNull()) {
                return true;
            }
            bool loading = false;
            for (QWidget* widget : visibleTree(guard.data())) {
                const QStringList texts = textsOf(widget);
                if (std::any_of(texts.cbegin(), texts.cend(), [&](const QString& shown) {
                        return !shown.isEmpty() && textMatches(shown, text, match);
                    })) {
                    found = true;
                    return true;
                }
                loading = loading || isLoadingIndicator(widget);
            }
            if (loading) {
                sinceLoading.restart();
            }
            return sinceLoading.elapsed() >= given.count();
        },
        timeout + ApiConfig{}.receiveTimeout);
    return found && (root == nullptr || !guard.isNull());
}

bool waitForAnimations(QWidget* root, std::chrono::milliseconds timeout) {
    if (!root) {
        return true;
    }
    QPointer<QWidget> window = root->window();
    return waitUntil(
        [&] {
            if (!window) {
                return true;
            }
            const QList<QAbstractAnimation*> animations = window->findChildren<QAbstractAnimation*>();
            return std::none_of(
                animations.cbegin(), animations.cend(), [](const QAbstractAnimation* animation) {
                    return animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0;
                });
        },
        timeout);
}

void click(QWidget* widget) {
    if (!widget) {
        ADD_FAILURE() << "click on a widget that was not found";
        return;
    }
    const QPointer<QWidget> target = widget;
    LivePaintCheck::settlePending();
    if (!target) {
        ADD_FAILURE() << "the widget to click went while the panels opened were checked";
        return;
    }
    // QTest hands the click to the widget itself, so a hidden one would still react where a user
    // could not click. A widget built anew shows on the next pass of the event loop: wait for it
    // to show, and refuse one that stays hidden (on a page that went, behind a closed panel). A
    // hidden one replaced meanwhile (a row built again) gives way to the one widget of its name
    // and class that shows under its nearest ancestor still there, as a user would tap that.
    QPointer<QWidget> shown = widget->isVisible() ? widget : nullptr;
    const QString name = widget->objectName();
    const QMetaObject* type = widget->metaObject();
    if (!shown) {
        QList<QPointer<QWidget>> ancestors;
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            ancestors.append(up);
        }
        const auto replacement = [&]() -> QWidget* {
            for (const QPointer<QWidget>& up : ancestors) {
                if (!up) {
                    continue;
                }
                QWidget* only = nullptr;
                for (QWidget* candidate : up->findChildren<QWidget*>(name)) {
                    if (candidate->metaObject() == type && candidate->isVisible()) {
                        if (only) {
                            return nullptr;
                        }
                        only = candidate;
                    }
                }
                return only;
            }
            return nullptr;
        };
        (void)waitUntil([&] {
            if (target) {
                shown = target->isVisible() ? target.data() : nullptr;
            } else if (!name.isEmpty()) {
                shown = replacement();
            }
            return !shown.isNull() || (!target && name.isEmpty());
        });
    }
    if (!shown) {
        ADD_FAILURE() << (target ? "click on a widget that stays hidden: "
                                 : "the widget to click went while waiting for it to show: ")
                      << type->className() << " \"" << name.toStdString() << "\"";
        return;
    }
    widget = shown.data();
    // A check box or radio button reacts on its indicator and label, which start at the left.
    const bool indicatorFirst = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const QPoint where =
        indicatorFirst ? QPoint(qMin(4, widget->width() / 2), widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, where);
}

namespace {

QAccessibleInterface* findAccessibleUnder(QAccessibleInterface* element, const QString& name,
                                          QAccessible::Role role, int depth) {
    if (!element || !element->isValid() || depth > 64) {
        return nullptr;
    }
    if (element->role() == role && element->text(QAccessible::Name) == name) {
        return element;
    }
    for (int i = 0; i < element->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessibleUnder(element->child(i), name, role, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

QAccessibleInterface* findAccessible(QWidget* root, const QString& name, QAccessible::Role role) {
    return root ? findAccessibleUnder(QAccessible::queryAccessibleInterface(root), name, role, 0) : nullptr;
}

void clickAccessible(QAccessibleInterface* element) {
    if (!element || !element->isValid()) {
        ADD_FAILURE() << "click on an accessible element that was not found";
        return;
    }
    // Checking the panels runs the events: the element is found again by its id afterwards, as a
    // part built again meanwhile may have taken it away.
    const QAccessible::Id id = QAccessible::uniqueId(element);
    const QString name = element->text(QAccessible::Name);
    LivePaintCheck::settlePending();
    element = QAccessible::accessibleInterface(id);
    if (!element || !element->isValid()) {
        ADD_FAILURE() << "the accessible element to click went while the panels opened were checked: "
                      << name.toStdString();
        return;
    }
    // The widget that shows the element: the element's own, or the nearest one above it.
    QWidget* widget = nullptr;
    for (QAccessibleInterface* up = element; up && !widget; up = up->parent()) {
        widget = qobject_cast<QWidget*>(up->object());
    }
    const QRect area = element->rect();
    if (!widget || !widget->isVisible() || element->state().invisible || area.isEmpty()) {
        ADD_FAILURE() << "click on an accessible element that does not show: "
                      << element->text(QAccessible::Name).toStdString();
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->mapFromGlobal(area.center()));
}

// --- second tap ---
namespace {

// Waits for `condition`, looked at as each widget shows as well as between events: what a finger's
// second tap meets is what has just come up, before any animation of it has run a frame. Polling
// alone, a loaded machine may see it only once its animation is over.
class ShowWatch : public QObject {
  public:
    explicit ShowWatch(const std::function<bool()>& condition) : condition_(condition) {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    ShowWatch(const ShowWatch&) = delete;
    ShowWatch& operator=(const ShowWatch&) = delete;

    bool wait() {
        if (condition_()) {
            return true;
        }
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop_, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop_, [this] {
            if (condition_()) {
                met_ = true;
                loop_.quit();
            }
        });
        deadline.start(5000);
        poll.start(4);
        loop_.exec();
        return met_ || condition_();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && !met_ && condition_()) {
            met_ = true;
            loop_.quit();
        }
        return false;
    }

  private:
    std::function<bool()> condition_;
    QEventLoop loop_;
    bool met_ = false;
};

// A tap on whatever shows at `at` in `window`, given to that widget as the window would route it.
// Not through the window system: on X its synchronous delivery waits for the server for about half
// a second after each click, so a second tap would come long after a finger's.
// `second`: the tap follows another within the double-click interval, and its press comes, as the
// platform delivers it, followed by a double click on the same widget.
void tapWhatShowsAt(QWidget* window, QPoint at, bool second = false) {
    if (QApplication::activePopupWidget() != nullptr) {
        // An open list takes every press, wherever it lands: only the window system routes it so.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        return;
    }
    QWidget* under = window->childAt(at);
    if (!under) {
        under = window;
    }
    const QPointer<QWidget> pressed = under;
    const QPoint local = under->mapFrom(window, at);
    QTest::mousePress(under, Qt::LeftButton, Qt::NoModifier, local);
    if (second && pressed) {
        const QPointF global = pressed->mapToGlobal(QPointF(local));
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(local), global, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &doubleClick);
    }
    // A press that took its widget away (the scrim of a sheet closing under the finger) has no
    // release to deliver: the window system's grab ends with the widget.
    if (pressed) {
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, local);
    }
}

}  // namespace

namespace {

// Each widget from `w` up to its window, with its place, the part of it that shows and how far a
// scrolling area is scrolled: where a widget that does not show is cut.
std::string ancestryShown(QWidget* w) {
    QString out;
    for (QWidget* up = w; up; up = up->parentWidget()) {
        const QRect place = up->geometry();
        const QRect shown = up->visibleRegion().boundingRect();
        out += QStringLiteral("\n  %1 \"%2\" at %3,%4 %5x%6, %7x%8 shown%9")
                   .arg(QString::fromLatin1(up->metaObject()->className()), up->objectName())
                   .arg(place.x())
                   .arg(place.y())
                   .arg(place.width())
                   .arg(place.height())
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(up->isVisible() ? QString() : QStringLiteral(", hidden"));
        if (const auto* area = qobject_cast<QScrollArea*>(up)) {
            out += QStringLiteral(", scrolled %1 of %2")
                       .arg(area->verticalScrollBar()->value())
                       .arg(area->verticalScrollBar()->maximum());
        }
    }
    return out.toStdString();
}

}  // namespace

bool tapTwiceQuickly(QWidget* widget, std::chrono::milliseconds gap,
                     const std::function<bool()>& secondWhen) {
    if (!widget || !widget->isVisible() || !widget->window()->windowHandle()) {
        ADD_FAILURE() << "two taps on a widget that does not show";
        return false;
    }
    // Checking the panels and laying the screen out run the events: a part built again from an
    // answer meanwhile may take the widget away, and nothing of it may be touched then.
    const QPointer<QWidget> target = widget;
    LivePaintCheck::settlePending();
    // Taps land where the button shows once the screen has taken its size: on a loaded machine a
    // window just resized may still hold its former layout, and the tap would fall outside it.
    settleLayout();
    const auto showsUnderTheFinger = [&] {
        const QWindow* window = target->window()->windowHandle();
        const QPoint center = target->mapTo(target->window(), target->rect().center());
        QWidget* under = target->window()->childAt(center);
        return window && target->window()->size() == window->size() &&
               QRect(QPoint(), window->size()).contains(center) &&
               (under == target || target->isAncestorOf(under));
    };
    (void)waitUntil([&] {
        settleLayout();
        return !target || showsUnderTheFinger();
    });
    if (!target) {
        ADD_FAILURE() << "the widget to tap twice went while its screen was laid out";
        return false;
    }
    if (!showsUnderTheFinger()) {
        ADD_FAILURE() << "two taps on a widget that does not show where it is: "
                      << target->metaObject()->className() << " \"" << target->objectName().toStdString()
                      << "\" " << whyNotShownWhole(target).toStdString() << ancestryShown(target);
        return false;
    }
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    // The first tap may take the widget away (a sheet's button that closes it): the second lands
    // on the window, at the same place.
    const QPointer<QWidget> top = target->window();
    tapWhatShowsAt(top, at);
    if (secondWhen) {
        if (!ShowWatch(secondWhen).wait()) {
            return false;
        }
    } else {
        QTest::qWait(int(gap.count()));
    }
    if (!top) {
        return true;
    }
    tapWhatShowsAt(top, at,
                   secondWhen || gap < std::chrono::milliseconds(QApplication::doubleClickInterval()));
    return true;
}
// --- end second tap ---

void clickCalendarDay(QCalendarWidget* calendar, int day) {
    auto* days = calendar ? calendar->findChild<QTableView*>() : nullptr;
    if (!days || !days->isVisible()) {
        ADD_FAILURE() << "no calendar shows";
        return;
    }
    // Row 0 holds the weekday names; the shown month starts at the first cell reading 1.
    const QAbstractItemModel* model = days->model();
    bool inMonth = false;
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            const int shown = cell.data().toInt();
            inMonth = inMonth || shown == 1;
            if (inMonth && shown == day) {
                QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
                return;
            }
        }
    }
    ADD_FAILURE() << "no cell shows day " << day;
}

bool clickText(QWidget* root, const QString& text, TextMatch match) {
    QWidget* widget = findByText(root, text, match);
    if (!widget) {
        ADD_FAILURE() << "no visible widget shows \"" << text.toStdString()
                      << "\"; shown: " << shownTexts(root).join(QStringLiteral(" | ")).toStdString();
        return false;
    }
    click(widget);
    return true;
}

namespace {

// QTest's key clicks take ASCII only; other characters (accents) go as a key event carrying the
// text, as a keyboard layout would send them.
// Checking the panels runs the events, and so may each key typed: a field taken away meanwhile (a
// part built again from an answer) is typed into no more.
void clickTextKeys(QWidget* widget, const QString& text) {
    const QPointer<QWidget> target = widget;
    LivePaintCheck::settlePending();
    for (const QChar c : text) {
        if (!target) {
            ADD_FAILURE() << "the field typed into went before \"" << text.toStdString() << "\" was typed";
            return;
        }
        if (c.unicode() < 128) {
            QTest::keyClick(target.data(), c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target.data(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Checks the panels opened and not checked yet, which runs the events; false, the test failed, when
// `widget` went meanwhile (a part built again from an answer took it away).
bool settlePendingKeeping(const QPointer<QWidget>& widget, const char* what) {
    LivePaintCheck::settlePending();
    if (!widget) {
        ADD_FAILURE() << what << " went while the panels opened were checked";
        return false;
    }
    return true;
}

}  // namespace

void typeText(QWidget* widget, const QString& text) {
    if (!widget) {
        ADD_FAILURE() << "typing into a widget that was not found";
        return;
    }
    clickTextKeys(widget, text);
}

void replaceText(QWidget* widget, const QString& text) {
    if (!widget) {
        ADD_FAILURE() << "typing into a widget that was not found";
        return;
    }
    const QPointer<QWidget> target = widget;
    if (!settlePendingKeeping(target, "the field typed into")) {
        return;
    }
    QTest::keyClick(target.data(), Qt::Key_A, Qt::ControlModifier);
    if (!target) {
        ADD_FAILURE() << "the field typed into went once its text was selected";
    } else if (text.isEmpty()) {
        QTest::keyClick(target.data(), Qt::Key_Delete);
    } else {
        clickTextKeys(target, text);
    }
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!widget) {
        ADD_FAILURE() << "pressing a key on a widget that was not found";
        return;
    }
    const QPointer<QWidget> target = widget;
    if (settlePendingKeeping(target, "the widget a key was pressed on")) {
        QTest::keyClick(target.data(), key, modifiers);
    }
}

std::optional<QPoint> shownPlace(QWidget* widget) {
    QRect rect = widget->rect();
    const QWidget* child = widget;
    for (const QWidget* up = widget->parentWidget(); up && !child->isWindow();
         child = up, up = up->parentWidget()) {
        rect.translate(child->pos());
        rect = rect.intersected(up->rect());
        if (rect.isEmpty()) {
            return std::nullopt;
        }
    }
    return rect.center();
}

namespace {

// A wheel turn as a mouse gives it, at `inWindow` in `window`, delivered as the platform's would
// be: to the widget shown there, through the application (which hands an ignored turn on to the
// parents, gives the focus to a control that takes it from the wheel, and leaves the turn to an
// open popup). The time stamps follow each other closely, as the notches of one pass do.
void sendWheel(QWidget* window, QPoint inWindow, int notches) {
    static quint64 stamp = 1'000'000;
    QWidget* target = window->childAt(inWindow);
    if (!target) {
        target = window;
    }
    const QPointF global = window->mapToGlobal(QPointF(inWindow));
    const QPointF local = target->mapFromGlobal(global);
    const int step = notches < 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        wheel.setTimestamp(stamp += 16);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(target, &wheel);
    }
}

}  // namespace

void tapAt(QWidget* window, QPoint inWindow) {
    if (!window) {
        ADD_FAILURE() << "a tap in a window that was not found";
        return;
    }
    window = window->window();
    QWidget* target = window->childAt(inWindow);
    if (!target) {
        target = window;
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, inWindow));
}

namespace {

QWidget* keyToFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!window) {
        ADD_FAILURE() << "a key pressed in a window that was not found";
        return nullptr;
    }
    const QPointer<QWidget> target = window->window();
    if (!settlePendingKeeping(target, "the window a key was pressed in")) {
        return nullptr;
    }
    window = target.data();
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
    return window->focusWidget();
}

}  // namespace

void scrollIntoView(QWidget* widget) {
    if (!widget) {
        ADD_FAILURE() << "scrolling to a widget that was not found";
        return;
    }
    // A row filled a moment ago may not have its width yet, nor its scroll bar the range to reach it.
    const QPointer<QWidget> target = widget;
    settleLayout();
    // Laying out runs the events: a part built again from an answer meanwhile took the widget away,
    // and the caller finds its successor.
    if (!target) {
        return;
    }
    const auto scrollTo = [&] {
        for (QWidget* up = target->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget()) {
                area->ensureWidgetVisible(target);
            }
        }
    };
    scrollTo();
    // A late answer laid out above it meanwhile may push it out of view again: a person scrolls
    // once more, until it stays in view or its screen takes it away.
    (void)waitUntil([&] {
        if (!target) {
            return true;
        }
        settleLayout();
        if (!target || !target->isVisible()) {
            return true;
        }
        if (shownPlace(target)) {
            return true;
        }
        scrollTo();
        return false;
    });
}

void turnWheel(QWidget* widget, int notches) {
    if (!widget) {
        ADD_FAILURE() << "the wheel turned over a widget that was not found";
        return;
    }
    const QPointer<QWidget> target = widget;
    if (!settlePendingKeeping(target, "the widget the wheel turned over")) {
        return;
    }
    const std::optional<QPoint> place = widget->isVisible() ? shownPlace(widget) : std::optional<QPoint>();
    if (!place) {
        ADD_FAILURE() << "the wheel turned over a widget that does not show: "
                      << widget->metaObject()->className() << " \"" << widget->objectName().toStdString()
                      << "\"";
        return;
    }
    sendWheel(widget->window(), *place, notches);
}

bool pickEntry(QComboBox* list, const QString& text) {
    if (!list) {
        ADD_FAILURE() << "an entry picked in a list that was not found";
        return false;
    }
    const int index = list->findText(text, Qt::MatchExactly);
    if (index < 0) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) {
            entries.append(list->itemText(i));
        }
        ADD_FAILURE() << "the list has no entry \"" << text.toStdString()
                      << "\"; it has: " << entries.join(QStringLiteral(" | ")).toStdString();
        return false;
    }
    const QPointer<QComboBox> guard = list;
    const QPointer<QWidget> window = list->window();
    const bool wasActive = window->isActiveWindow();
    click(list);
    QAbstractItemView* view = guard ? guard->view() : nullptr;
    if (!view || !view->isVisible()) {
        ADD_FAILURE() << "clicking the list did not open its popup";
        return false;
    }
    QWidget* popup = view->window();
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect popupRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    if (!windowRect.contains(popupRect)) {
        ADD_FAILURE() << "the popup runs past the window: popup " << popupRect << ", window " << windowRect;
    }
    const QModelIndex entry = list->model()->index(index, list->modelColumn(), list->rootModelIndex());
    // A user scrolls the open list to an entry further down.
    view->scrollTo(entry);
    // Whole in height; a list's rows may run wider than the popup, past their text.
    const QRect where = view->visualRect(entry);
    const QRect shownList = view->viewport()->rect();
    if (where.top() < shownList.top() || where.bottom() > shownList.bottom() || where.left() < 0) {
        ADD_FAILURE() << "the entry \"" << text.toStdString() << "\" does not show whole in the popup: entry "
                      << where << ", popup's list " << view->viewport()->rect();
        QTest::keyClick(view, Qt::Key_Escape);
        return false;
    }
    // The pointer leaves where the list was clicked (over the popup's edge, on no entry), comes
    // over the entry, then clicks there.
    const QPoint target(std::min(where.center().x(), shownList.center().x()), where.center().y());
    QWidget* viewport = view->viewport();
    for (const QPoint step : {QPoint(-1, -1), target}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(step), viewport->mapToGlobal(QPointF(step)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&move);
        QApplication::instance()->notify(viewport, &move);
    }
    if (view->visualRect(entry).center().y() != target.y()) {
        ADD_FAILURE() << "the popup's list moved under the pointer";
        return false;
    }
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, target);
    // A desktop gives the activation back to the window under a popup that closed; the offscreen
    // platform leaves none active.
    flushEvents();
    if (wasActive && window && !window->isActiveWindow()) {
        QApplication::setActiveWindow(window);
    }
    return true;
}

void doubleTap(QWidget* widget) {
    if (!widget) {
        ADD_FAILURE() << "a double tap on a widget that was not found";
        return;
    }
    const QPointer<QWidget> target = widget;
    if (!settlePendingKeeping(target, "the widget to tap twice")) {
        return;
    }
    const std::optional<QPoint> place = widget->isVisible() ? shownPlace(widget) : std::optional<QPoint>();
    if (!place) {
        ADD_FAILURE() << "a double tap on a widget that does not show";
        return;
    }
    const QPointer<QWidget> window = widget->window();
    tapAt(window, *place);
    // The second tap comes 30 ms later: what the first started runs meanwhile.
    runEventsFor(std::chrono::milliseconds(30));
    if (window) {
        tapAt(window, *place);
    }
}

QWidget* pressTab(QWidget* window, Qt::KeyboardModifiers modifiers) {
    return keyToFocus(window, Qt::Key_Tab, modifiers);
}

QWidget* pressEscape(QWidget* window) {
    return keyToFocus(window, Qt::Key_Escape, Qt::NoModifier);
}

QWidget* pressKeyOnFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return keyToFocus(window, key, modifiers);
}

QWidget* tabUntil(QWidget* window, const std::function<bool(QWidget*)>& reached, int most) {
    const QPointer<QWidget> target = window ? window->window() : nullptr;
    for (int i = 0; target && i < most; ++i) {
        QWidget* focus = keyToFocus(target, Qt::Key_Tab, Qt::NoModifier);
        if (focus != nullptr && reached(focus)) {
            return focus;
        }
    }
    return nullptr;
}

bool waitForTabStop(QWidget* window, const std::function<bool(QWidget*)>& wanted,
                    std::chrono::milliseconds timeout) {
    const QPointer<QWidget> target = window ? window->window() : nullptr;
    return waitUntil(
        [&] {
            if (!target) {
                return false;
            }
            const QList<QWidget*> all = target->findChildren<QWidget*>();
            return std::any_of(all.cbegin(), all.cend(), [&](QWidget* w) {
                return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && wanted(w);
            });
        },
        timeout);
}

QString saveSnapshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("TAVIK_SNAPSHOT_DIR");
    if (folder.isEmpty() || !widget) {
        return {};
    }
    if (!QDir().mkpath(folder)) {
        ADD_FAILURE() << "cannot create the snapshot folder " << folder.toStdString();
        return {};
    }
    // What a user sees: the layouts a change asked for are done and the entrance has ended.
    QPointer<QWidget> shown = widget;
    settleLayout();
    (void)waitForAnimations(widget, std::chrono::seconds(2));
    settleLayout();
    if (!shown) {
        ADD_FAILURE() << "the widget to picture went while its animations ended";
        return {};
    }
    const QString path = QDir(folder).filePath(fileNameFor(name));
    if (!widget->grab().save(path, "PNG")) {
        ADD_FAILURE() << "cannot save the snapshot " << path.toStdString();
        return {};
    }
    return path;
}

bool saveSnapshotAsShown(QWidget* widget, const QString& name) {
    if (!widget) {
        ADD_FAILURE() << "no widget to picture as " << name.toStdString();
        return false;
    }
    // What a user sees, with or without a picture kept: layouts done and entrances ended.
    const QPointer<QWidget> shown = widget;
    settleLayout();
    (void)waitForAnimations(widget, std::chrono::seconds(2));
    settleLayout();
    if (!shown) {
        ADD_FAILURE() << "the widget to picture as " << name.toStdString()
                      << " went while its animations ended";
        return false;
    }
    (void)saveSnapshot(widget, name);
    const QStringList faults = faultsAsShown(widget);
    if (!faults.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << ": the picture does not pass the layout guard:\n  "
                      << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    return faults.isEmpty();
}

bool expectSamePicture(QWidget* widget, const QString& name, const QRect& region) {
    if (!widget) {
        ADD_FAILURE() << "no widget to compare with the picture " << name.toStdString();
        return false;
    }
    settleLayout();
    (void)waitForAnimations(widget, std::chrono::seconds(2));
    settleLayout();
    QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QDir folder(qEnvironmentVariable("TAVIK_TEST_DATA") + QStringLiteral("/support/pictures"));
    const QString reference = folder.filePath(name + QStringLiteral(".png"));
    if (qEnvironmentVariableIsSet("TAVIK_UPDATE_PICTURES")) {
        if (!QDir().mkpath(folder.path()) || !shown.save(reference, "PNG")) {
            ADD_FAILURE() << "cannot write the reference picture " << reference.toStdString();
            return false;
        }
        return true;
    }
    QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull()) {
        ADD_FAILURE() << "no reference picture " << reference.toStdString();
        return false;
    }
    if (!region.isNull()) {
        shown = shown.copy(region);
        expected = expected.copy(region);
    }
    if (expected == shown) {
        return true;
    }
    int differing = 0;
    QRect where;
    if (expected.size() == shown.size()) {
        for (int y = 0; y < shown.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                if (a[x] != b[x]) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
    }
    const QString actual = folder.filePath(name + QStringLiteral(".actual.png"));
    shown.save(actual, "PNG");
    ADD_FAILURE() << name.toStdString() << ": the picture differs from its reference (" << shown.width()
                  << "x" << shown.height() << " against " << expected.width() << "x" << expected.height()
                  << ", " << differing << " pixels differ within " << where.x() << "," << where.y() << " "
                  << where.width() << "x" << where.height() << "); see " << actual.toStdString();
    return false;
}

namespace {

// Rounding of text metrics and of 1.5 px borders: a pixel either way is not a cut.
constexpr int kGuardSlackPx = 1;
// Fonts keep some room under the descent: a field or label up to this much shorter than the
// line's height still shows its text whole.
constexpr int kGuardLineSlackPx = 2;

QString guardDescription(const QWidget* widget) {
    QString description = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        description += u" \"" + widget->objectName() + u'"';
    }
    const QStringList texts = textsOf(widget);
    const auto shown =
        std::find_if(texts.cbegin(), texts.cend(), [](const QString& text) { return !text.isEmpty(); });
    if (const QString text = shown == texts.cend() ? QString() : shown->simplified(); !text.isEmpty()) {
        description += u" showing \"" + (text.size() > 48 ? text.left(47) + u'…' : text) + u'"';
    }
    return description;
}

QString sizeText(int width, int height) {
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

// What the guard looks at: what shows a text or a picture, and fields.
bool isGuarded(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return !label->text().isEmpty() || !label->pixmap().isNull();
    }
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A closed section (an ancestor folded to nothing) or a faded-out layer is not shown: skip it.
bool isShownToUser(const QWidget* widget) {
    for (const QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor != widget && (ancestor->width() <= 0 || ancestor->height() <= 0)) {
            return false;
        }
        if (const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(ancestor->graphicsEffect());
            fade && fade->isEnabled() && fade->opacity() < 0.01) {
            return false;
        }
        if (ancestor->isWindow()) {
            break;
        }
    }
    return true;
}

// A direction scrolls when there is more to see and a bar or a drag (a kinetic scroller) moves to it.
bool scrollsAlong(const QAbstractScrollArea* area, Qt::Orientation orientation) {
    const QScrollBar* bar =
        orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    const Qt::ScrollBarPolicy policy =
        orientation == Qt::Horizontal ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy();
    return bar && bar->maximum() > bar->minimum() &&
           (policy != Qt::ScrollBarAlwaysOff || QScroller::hasScroller(area->viewport()));
}

// Where the widget runs past its window or an ancestor (which cuts it off: Qt clips children to
// their parents). In a scrolling area the content may run past the viewport along a direction
// that scrolls; beyond it, only the part in view counts.
std::optional<QString> outsideFault(const QWidget* widget) {
    QRect rect = widget->rect();
    const QWidget* child = widget;
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && !child->isWindow();
         child = ancestor, ancestor = ancestor->parentWidget()) {
        rect.translate(child->pos());
        const QRect bounds = ancestor->rect();
        bool scrollsX = false;
        bool scrollsY = false;
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
            area && area->viewport() == ancestor) {
            scrollsX = scrollsAlong(area, Qt::Horizontal);
            scrollsY = scrollsAlong(area, Qt::Vertical);
        }
        const bool pastX =
            rect.left() < bounds.left() - kGuardSlackPx || rect.right() > bounds.right() + kGuardSlackPx;
        const bool pastY =
            rect.top() < bounds.top() - kGuardSlackPx || rect.bottom() > bounds.bottom() + kGuardSlackPx;
        if ((pastX && !scrollsX) || (pastY && !scrollsY)) {
            const QString where = ancestor->isWindow()
                                      ? QStringLiteral("its window")
                                      : QStringLiteral("its container ") + guardDescription(ancestor);
            return QStringLiteral("lies outside %1 (at %2,%3 %4 in %5)")
                .arg(where)
                .arg(rect.x())
                .arg(rect.y())
                .arg(sizeText(rect.width(), rect.height()), sizeText(bounds.width(), bounds.height()));
        }
        rect = rect.intersected(bounds);
        if (rect.isEmpty()) {
            return std::nullopt;  // scrolled out of view: the user scrolls to it
        }
    }
    return std::nullopt;
}

std::optional<QString> cutFault(int neededWidth, int neededHeight, int width, int height) {
    if (neededWidth > width + kGuardSlackPx || neededHeight > height + kGuardLineSlackPx) {
        return QStringLiteral("text cut: needs %1, has %2")
            .arg(sizeText(neededWidth, neededHeight), sizeText(width, height));
    }
    return std::nullopt;
}

std::optional<QString> labelCut(const QLabel* label) {
    if (const auto* elided = qobject_cast<const ElidedLabel*>(label)) {
        // Elided on purpose at its end, but its lines are owed the height they take: a line lower
        // than that is cut off without an ellipsis.
        if (elided->text().isEmpty()) {
            return std::nullopt;
        }
        return cutFault(0, elided->heightForWidth(elided->width()), elided->width(), elided->height());
    }
    if (label->text().isEmpty()) {
        return std::nullopt;  // a picture
    }
    if (label->wordWrap()) {
        return cutFault(0, label->QLabel::heightForWidth(label->width()), label->width(), label->height());
    }
    const QSize needed = label->QLabel::sizeHint();
    return cutFault(needed.width(), needed.height(), label->width(), label->height());
}

// Room for a caption beside an optional icon, as the styles draw push button labels.
int captionWidth(const QWidget* widget, const QString& text, const QIcon& icon, QSize iconSize) {
    const int textWidth = widget->fontMetrics().horizontalAdvance(withoutMnemonic(text));
    return textWidth + (icon.isNull() ? 0 : iconSize.width() + 4);
}

std::optional<QString> pushButtonCut(const QPushButton* button) {
    if (button->text().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return cutFault(captionWidth(button, button->text(), button->icon(), button->iconSize()),
                    button->fontMetrics().height(), contents.width(), contents.height());
}

// Tool buttons, check boxes and radio buttons size their hint from exactly what they draw.
std::optional<QString> hintedButtonCut(const QAbstractButton* button) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    const bool showsText =
        !button->text().isEmpty() &&
        (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull());
    if (!showsText) {
        return std::nullopt;
    }
    const QSize needed = button->sizeHint();
    return cutFault(needed.width(), needed.height(), button->width(), button->height());
}

// The part of a line edit where its text shows: inside the frame's padding, the text margins and
// the action icons.
QRect lineEditTextRect(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    text = text.marginsRemoved(edit->textMargins()).adjusted(2, 1, -2, -1);
    for (const QWidget* side : edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!side->isVisibleTo(edit) || side->geometry().isEmpty()) {
            continue;
        }
        if (side->geometry().center().x() < edit->width() / 2) {
            text.setLeft(std::max(text.left(), side->geometry().right() + 1));
        } else {
            text.setRight(std::min(text.right(), side->geometry().left() - 1));
        }
    }
    return text;
}

// A kit field's hint its edit shows cut with an ellipsis: the end of the hint, often what it is
// about ("Ne mettez pas un mdp person…"), is lost.
std::optional<QString> hintCut(const QLineEdit* edit) {
    const auto* field = qobject_cast<const KitTextField*>(edit->parentWidget());
    // Shown whole under the edit, the hint leaves the edit's own empty.
    if (!field || field->lineEdit() != edit || !edit->text().isEmpty() || field->placeholder().isEmpty() ||
        edit->placeholderText().isEmpty() || edit->placeholderText() == field->placeholder()) {
        return std::nullopt;
    }
    return QStringLiteral("hint cut: shows \"%1\" of \"%2\"")
        .arg(edit->placeholderText(), field->placeholder());
}

std::optional<QString> lineEditCut(const QLineEdit* edit) {
    const QRect room = lineEditTextRect(edit);
    // Typed text scrolls in its field; a placeholder, or a value the user cannot scroll, must fit.
    const QString shown = edit->text().isEmpty() ? edit->placeholderText()
                                                 : (edit->isReadOnly() ? edit->displayText() : QString());
    const int neededWidth = shown.isEmpty() ? 0 : edit->fontMetrics().horizontalAdvance(shown);
    return cutFault(neededWidth, edit->fontMetrics().height(), room.width(), room.height());
}

std::optional<QString> comboBoxCut(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // A drop-down sized to a minimum length rather than to its entries (the kit's, or the folder
    // box of a file dialog on a phone) cuts a longer choice with "…" on purpose (its list shows it
    // whole); its line is still owed its height.
    const bool elidesItsChoice =
        combo->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon;
    const int neededWidth =
        combo->isEditable() || option.currentText.isEmpty() || elidesItsChoice
            ? 0
            : captionWidth(combo, option.currentText, option.currentIcon, option.iconSize) + 2;
    return cutFault(neededWidth, combo->fontMetrics().height(), field.width(), field.height());
}

std::optional<QString> spinBoxCut(const QAbstractSpinBox* spin) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons) {
        option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    }
    const QRect field =
        spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
    const int neededWidth =
        spin->text().isEmpty() ? 0 : spin->fontMetrics().horizontalAdvance(spin->text()) + 4;
    return cutFault(neededWidth, spin->fontMetrics().height(), field.width(), field.height());
}

std::optional<QString> textCutFault(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return labelCut(label);
    }
    // The prominent kind paints its own caption, set smaller before it is cut (its own tests hold
    // that): the push button's measure of its text in the sheet's face does not apply to it.
    if (qobject_cast<const TavikPrimaryButton*>(widget)) {
        return std::nullopt;
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        return pushButtonCut(button);
    }
    if (qobject_cast<const QToolButton*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
        qobject_cast<const QRadioButton*>(widget)) {
        return hintedButtonCut(static_cast<const QAbstractButton*>(widget));
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        if (std::optional<QString> cut = hintCut(edit)) {
            return cut;
        }
        return lineEditCut(edit);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return comboBoxCut(combo);
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return spinBoxCut(spin);
    }
    // Buttons that draw themselves fit or elide their caption on their own; text areas scroll.
    return std::nullopt;
}

// The part of the widget in view, in its window's coordinates: cut by every ancestor, as Qt clips
// children to their parents; empty when it is scrolled out of view.
QRect visibleRectInWindow(const QWidget* widget) {
    QRect rect = widget->rect();
    const QWidget* child = widget;
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && !child->isWindow();
         child = ancestor, ancestor = ancestor->parentWidget()) {
        rect.translate(child->pos());
        rect = rect.intersected(ancestor->rect());
        if (rect.isEmpty()) {
            return {};
        }
    }
    return rect;
}

bool layoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            return true;
        }
        if (const QLayout* inner = item->layout(); inner && layoutHolds(inner, widget)) {
            return true;
        }
    }
    return false;
}

// Two widgets that one layout placed on top of each other: it had less room than they need (a
// caption drawn over a field). Overlays, stacks and widgets placed by hand are not a layout's doing.
bool laidOverEachOther(const QWidget* first, const QWidget* second) {
    QList<const QWidget*> firstLine;  // first, then its ancestors up to its window
    for (const QWidget* w = first; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        firstLine.append(w);
    }
    const QWidget* secondBranch = nullptr;
    for (const QWidget* w = second; w; secondBranch = w, w = w->isWindow() ? nullptr : w->parentWidget()) {
        const qsizetype at = firstLine.indexOf(w);
        if (at < 0) {
            continue;
        }
        if (at == 0 || !secondBranch) {
            return false;  // one holds the other
        }
        const QWidget* firstBranch = firstLine.at(at - 1);
        const QLayout* layout = w->layout();
        return layout && !qobject_cast<const QStackedLayout*>(layout) && layoutHolds(layout, firstBranch) &&
               layoutHolds(layout, secondBranch);
    }
    return false;
}

QStringList overlapFaults(const QList<const QWidget*>& shown, const QString& prefix) {
    QStringList faults;
    QList<QRect> rects;
    rects.reserve(shown.size());
    for (const QWidget* widget : shown) {
        rects.append(visibleRectInWindow(widget));
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRect common = rects[i].intersected(rects[j]);
            if (common.width() <= 2 * kGuardSlackPx || common.height() <= 2 * kGuardSlackPx ||
                !laidOverEachOther(shown[i], shown[j])) {
                continue;
            }
            faults.append(prefix + guardDescription(shown[i]) + QStringLiteral(": laid over ") +
                          guardDescription(shown[j]) +
                          QStringLiteral(" (%1 in common)").arg(sizeText(common.width(), common.height())));
        }
    }
    return faults;
}

// A "&" in a button's or tab's text is read as a shortcut mark: the user sees the text without it
// and a letter underlined.
std::optional<QString> mnemonicFault(const QWidget* widget) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        text = box->title();
    }
    if (QKeySequence::mnemonic(text).isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("shows \"%1\" for \"%2\": its \"&\" is read as a shortcut mark")
        .arg(shownMnemonicText(text), text);
}

std::optional<QString> tabsMnemonicFault(const QTabBar* tabs) {
    for (int i = 0; i < tabs->count(); ++i) {
        if (!QKeySequence::mnemonic(tabs->tabText(i)).isEmpty()) {
            return QStringLiteral("tab \"%1\" shows as \"%2\": its \"&\" is read as a shortcut mark")
                .arg(tabs->tabText(i), shownMnemonicText(tabs->tabText(i)));
        }
    }
    return std::nullopt;
}

// A text cut with an ellipsis although the whole of it had room.
std::optional<QString> elidedWithRoomFault(const QWidget* widget) {
    if (const auto* busy = qobject_cast<const KitButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(busy);
        option.text = busy->text();
        const QRect contents = busy->style()->subElementRect(QStyle::SE_PushButtonContents, &option, busy);
        const int room = contents.width() - (busy->icon().isNull() ? 0 : busy->iconSize().width() + 4);
        const bool cut = shownMnemonicText(busy->text()) != busy->fullText();
        if (cut && busy->fontMetrics().horizontalAdvance(busy->fullText()) <= room) {
            return QStringLiteral("\"%1\" is cut although it has room (%2 px for %3)")
                .arg(busy->fullText())
                .arg(room)
                .arg(busy->fontMetrics().horizontalAdvance(busy->fullText()));
        }
    }
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
        const QMargins m = elided->contentsMargins();
        const int room = elided->width() - m.left() - m.right();
        if (elided->isElided() && !elided->text().contains(u'\n') &&
            elided->fontMetrics().horizontalAdvance(elided->text()) <= room) {
            return QStringLiteral("\"%1\" is cut although it has room").arg(elided->text());
        }
    }
    return std::nullopt;
}

struct TextSpan {
    qsizetype start = 0;
    qsizetype end = 0;  // past the last character
};

// Where each shown line sits in `text` (its white space folded), the ellipsis of a cut line left
// out: lines are pieces of the text in order.
QList<TextSpan> shownSpans(const QString& text, const QStringList& lines) {
    QList<TextSpan> spans;
    qsizetype from = 0;
    for (QString line : lines) {
        line = line.simplified();
        if (line.endsWith(u'…')) {
            line.chop(1);
        }
        line = line.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype at = text.indexOf(line, from);
        if (at < 0) {
            break;
        }
        spans.append({at, at + line.size()});
        from = at + line.size();
    }
    return spans;
}

// The first figure of `text` (the kit's figurePattern) the lines show only in part: broken over
// two lines, or cut by the ellipsis. A figure the ellipsis hides whole went with the rest of a
// long text.
std::optional<QString> figureShownInPart(const QString& text, const QStringList& lines) {
    const QList<TextSpan> spans = shownSpans(text, lines);
    for (QRegularExpressionMatchIterator it = figurePattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch figure = it.next();
        const qsizetype start = figure.capturedStart();
        const qsizetype end = figure.capturedEnd();
        bool whole = false;
        bool seen = false;
        for (const TextSpan& span : spans) {
            whole = whole || (span.start <= start && end <= span.end);
            seen = seen || (span.start < end && start < span.end);
        }
        // A label showing nothing but its ellipsis hides its figure all the same.
        if (!whole && (seen || spans.isEmpty())) {
            return QStringLiteral("figure \"%1\" shown as \"%2\"").arg(figure.captured(), lines.join(u" | "));
        }
    }
    return std::nullopt;
}

// A figure a label breaks inside, over two lines, or cuts with an ellipsis: a figure is read
// whole or not at all. A wrapped label breaks at blanks only: there its figure may also run past
// the label's edge, cut without an ellipsis.
std::optional<QString> figureCutFault(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label || label->text().isEmpty()) {
        return std::nullopt;
    }
    if (const auto* elided = qobject_cast<const ElidedLabel*>(label)) {
        return figureShownInPart(elided->text().simplified(), elided->shownLines());
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!label->wordWrap() || rich) {
        return std::nullopt;  // one line, whole or cut: the cut case names it
    }
    const int room =
        label->contentsRect().width() - 2 * std::max(label->margin(), 0) - std::max(label->indent(), 0);
    const QString text = label->text().simplified();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    QStringList pastTheEdge;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        const QString piece = text.mid(line.textStart(), line.textLength()).trimmed();
        lines.append(piece);
        if (line.naturalTextWidth() > room + kGuardSlackPx) {
            pastTheEdge.append(piece);
        }
    }
    layout.endLayout();
    if (std::optional<QString> broken = figureShownInPart(text, lines)) {
        return broken;
    }
    for (const QString& piece : pastTheEdge) {
        if (const QRegularExpressionMatch figure = figurePattern().match(piece); figure.hasMatch()) {
            return QStringLiteral("figure \"%1\" runs past the label's edge (%2 px)")
                .arg(figure.captured())
                .arg(room);
        }
    }
    return std::nullopt;
}

// A control its layout gave less height than it needs to show itself (a row of buttons squeezed
// to a sliver).
std::optional<QString> squeezedFault(const QWidget* widget) {
    if (!qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QLineEdit*>(widget) &&
        !qobject_cast<const QComboBox*>(widget)) {
        return std::nullopt;
    }
    // A field's action icons are sized by the field itself.
    if (qobject_cast<const QLineEdit*>(widget->parentWidget())) {
        return std::nullopt;
    }
    // A control kept lower on purpose (a fixed or capped height) is not squeezed by its layout.
    const QSize hint = widget->minimumSizeHint();
    const int needed = std::max(widget->minimumHeight(), hint.height());
    if (widget->sizePolicy().verticalPolicy() != QSizePolicy::Ignored && widget->maximumHeight() >= needed &&
        widget->height() < needed - kGuardLineSlackPx) {
        return QStringLiteral("squeezed to %1 px high, needs %2").arg(widget->height()).arg(needed);
    }
    // A row of icon buttons given less width than they need: its layout had no more room (a card
    // placed narrower than its content asks). A caption says so by being cut; the arrows Qt gives a
    // tab bar are its own business.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || !button->text().isEmpty() || button->icon().isNull() ||
        qobject_cast<const QTabBar*>(widget->parentWidget())) {
        return std::nullopt;
    }
    const int neededWidth = std::max(widget->minimumWidth(), hint.width());
    if (widget->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored &&
        widget->maximumWidth() >= neededWidth && widget->width() < neededWidth - kGuardSlackPx) {
        return QStringLiteral("squeezed to %1 px wide, needs %2").arg(widget->width()).arg(neededWidth);
    }
    return std::nullopt;
}

// A dialog draws its own card (the sheet forms get theirs from the modal): one whose middle is
// mostly left unpainted shows the dimmed page through its fields.
QStringList unpaintedDialogFaults(QWidget* window, const QString& prefix) {
    QStringList faults;
    for (const TavikModalOverlay* overlay : TavikModalOverlay::openIn(window)) {
        QWidget* content = overlay->content();
        if (overlay->presentation() != ModalPresentation::centeredDialog || !content ||
            content->width() < 40 || content->height() < 40) {
            continue;
        }
        // A content that says it is see-through places its own card inside (a picker by its button).
        if (content->testAttribute(Qt::WA_TranslucentBackground)) {
            continue;
        }
        // Rendered as it paints itself: no background unless it fills or draws one.
        QImage picture(content->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        content->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        // The middle, away from the margins a card leaves for its shadow.
        const QRect middle = picture.rect().adjusted(picture.width() / 5, picture.height() / 5,
                                                     -picture.width() / 5, -picture.height() / 5);
        qsizetype clear = 0;
        qsizetype all = 0;
        for (int y = middle.top(); y <= middle.bottom(); y += 2) {
            for (int x = middle.left(); x <= middle.right(); x += 2) {
                ++all;
                clear += qAlpha(picture.pixel(x, y)) < 8 ? 1 : 0;
            }
        }
        if (all > 0 && clear * 2 > all) {
            faults.append(prefix + guardDescription(content) +
                          QStringLiteral(": the dialog paints no surface (%1 % of its middle shows the page)")
                              .arg(clear * 100 / all));
        }
    }
    return faults;
}

// A page's column laid out wider than a phone's window: the user pans sideways to read it. Areas
// that scroll sideways by design (a plan, a timeline, a row of cards) say so with the property
// "scrollsSideways"; strips and narrow areas inside a page (a table of figures) are not a page.
std::optional<QString> sidewaysScrollFault(const QAbstractScrollArea* area, const QWidget* window) {
    // A strip (tabs, chips, a row of actions) is low and scrolls sideways by its nature.
    if (!isMobile(window->width()) || area->property("scrollsSideways").toBool() ||
        area->width() * 3 < window->width() * 2 || area->height() * 3 < window->height()) {
        return std::nullopt;
    }
    const QScrollBar* bar = area->horizontalScrollBar();
    if (!bar || !bar->isVisible() || bar->maximum() <= bar->minimum()) {
        return std::nullopt;
    }
    // A page a drawer or a sheet covers is not read (nor scrolled) until it closes.
    if (!whatCovers(const_cast<QAbstractScrollArea*>(area)).isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("content wider than the window: %1 px to scroll sideways in %2 px")
        .arg(bar->maximum() - bar->minimum())
        .arg(area->width());
}

// A page's scrolling column wider than its view while only the vertical direction scrolls: the
// column's right edge (its margin, a card's border, the end of a row) is cut off, and nothing
// shows that there is more. At every width: a desk's column may be held wide by a rigid row too.
std::optional<QString> columnPastItsViewFault(const QAbstractScrollArea* abstractArea) {
    const auto* area = qobject_cast<const QScrollArea*>(abstractArea);
    const QWidget* column = area ? area->widget() : nullptr;
    if (!column || !area->widgetResizable() || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
        area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
        area->property("scrollsSideways").toBool() || column->width() <= area->viewport()->width()) {
        return std::nullopt;
    }
    if (!whatCovers(const_cast<QScrollArea*>(area)).isEmpty()) {
        return std::nullopt;
    }
    // What holds it wide: from the column down, the shown child reaching furthest right at its
    // minimum width, as long as that minimum makes its parent's.
    QStringList holders;
    const QWidget* holder = column;
    while (holders.size() < 8) {
        const QWidget* widest = nullptr;
        int reach = 0;
        for (const QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const int right = child->mapTo(column, QPoint(0, 0)).x() + child->minimumSizeHint().width();
            if (child->isVisible() && right > reach) {
                widest = child;
                reach = right;
            }
        }
        // A child at least as wide as its parent's minimum but for the parent's own margins.
        if (!widest || widest->minimumSizeHint().width() < holder->minimumSizeHint().width() - 64) {
            break;
        }
        holders.append(guardDescription(widest) +
                       QStringLiteral(" (at least %1)").arg(widest->minimumSizeHint().width()));
        holder = widest;
    }
    return QStringLiteral("its column is %1 px wide in a view of %2: its right edge is cut off%3")
        .arg(column->width())
        .arg(area->viewport()->width())
        .arg(holders.isEmpty() ? QString() : u", held by " + holders.join(u" > "));
}

// Where a page's title starts, from the left of the page: the shared inset (after the shell's menu
// button below desktop width). The title is what a user reads as one: the largest text at the top of
// the page, its back button or icon before it included. A centred title is laid out on purpose.
constexpr int kTitleBandPx = 90;
constexpr int kTitleMinPixelSize = 17;

int titleTextStart(const QLabel* title, const QWidget* page) {
    const QRect contents = title->contentsRect();
    int start = contents.left() + std::max(title->margin(), 0) + std::max(title->indent(), 0);
    if (title->alignment() & Qt::AlignRight) {
        start = contents.right() - title->fontMetrics().horizontalAdvance(plainLabelText(title));
    }
    return title->mapTo(page, QPoint(start, 0)).x();
}

// A page's title as a user reads it: the largest text at its top, with where it starts
// from the left of `page`, what leads it on its line (a back button, an icon, an avatar) included.
struct ShownTitle {
    const QLabel* label = nullptr;
    int start = 0;
    bool ledByButton = false;
};

// An avatar: a small square that stands for a person or a supplier, their initials on a disc (a
// label of a letter or two) or a picture a widget of its own paints; it holds no other widget.
bool isAvatar(const QWidget* widget) {
    constexpr int kAvatarMinSide = 16;
    constexpr int kAvatarMaxSide = 72;
    const QSize size = widget->size();
    if (std::abs(size.width() - size.height()) > 2 * kGuardSlackPx || size.width() < kAvatarMinSide ||
        size.width() > kAvatarMaxSide) {
        return false;
    }
    const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (std::any_of(children.cbegin(), children.cend(),
                    [widget](const QWidget* child) { return child->isVisibleTo(widget); })) {
        return false;
    }
    if (const auto* initials = qobject_cast<const QLabel*>(widget)) {
        const QString text = plainLabelText(initials).trimmed();
        return !text.isEmpty() && text.size() <= 2;
    }
    // A plain box (a separator, a dot, a spacer) is not a picture of anyone.
    const QMetaObject* meta = widget->metaObject();
    return meta != &QWidget::staticMetaObject && meta != &QFrame::staticMetaObject &&
           !qobject_cast<const QAbstractScrollArea*>(widget);
}

std::optional<ShownTitle> shownTitle(QWidget* page, const QWidget* window) {
    if (!page || !page->isVisible() || page->width() <= 0 || !whatCovers(page).isEmpty()) {
        return std::nullopt;
    }
    // The title is on the first line of large text: a heading of the content under the page's
    // header (a ticket's number in larger type under the page's name) is not it. What covers a
    // label (a toast that goes on its own time) neither hides the title nor makes another one.
    struct Candidate {
        QLabel* label;
        QRect inPage;
        int size;
    };
    QList<Candidate> candidates;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        // A person's initials in large letters lead the title; they are not it.
        if (!label->isVisible() || plainLabelText(label).trimmed().isEmpty() || !isShownToUser(label) ||
            isAvatar(label)) {
            continue;
        }
        const QRect rect = visibleRectInWindow(label);
        const QRect inPage(page->mapFrom(window, rect.topLeft()), rect.size());
        const int size = QFontInfo(label->font()).pixelSize();
        if (rect.isEmpty() || inPage.top() > kTitleBandPx || inPage.left() > page->width() / 2 ||
            size < kTitleMinPixelSize) {
            continue;
        }
        candidates.append({label, inPage, size});
    }
    if (candidates.isEmpty()) {
        return std::nullopt;
    }
    const auto first =
        std::min_element(candidates.cbegin(), candidates.cend(),
                         [](const auto& a, const auto& b) { return a.inPage.top() < b.inPage.top(); });
    const Candidate* chosen = &*first;
    for (const Candidate& other : candidates) {
        if (other.inPage.top() <= first->inPage.bottom() && other.size > chosen->size) {
            chosen = &other;
        }
    }
    QLabel* title = chosen->label;
    if ((title->alignment() & Qt::AlignHCenter) || !whatCovers(title).isEmpty()) {
        return std::nullopt;
    }
    ShownTitle shown{title, titleTextStart(title, page), false};
    const int middle = title->mapTo(page, title->rect().center()).y();
    for (QWidget* lead : page->findChildren<QWidget*>()) {
        const auto* icon = qobject_cast<const QLabel*>(lead);
        if ((!qobject_cast<const QAbstractButton*>(lead) && !(icon && !icon->pixmap().isNull()) &&
             !isAvatar(lead)) ||
            !lead->isVisible() || !isShownToUser(lead) || visibleRectInWindow(lead).isEmpty()) {
            continue;
        }
        const QRect rect(lead->mapTo(page, QPoint()), lead->size());
        if (rect.top() <= middle && rect.bottom() >= middle && rect.left() < shown.start) {
            shown.start = rect.left();
            shown.ledByButton = shown.ledByButton || qobject_cast<const QAbstractButton*>(lead);
        }
    }
    return shown;
}

// `inset`: where the title starts on this page (a shell's page makes room for the menu button
// below desktop width; a modal page has none over it).
// `ledOnly`: only a title led by a button (a modal page's back button) is checked.
std::optional<QString> pageTitleInsetFault(QWidget* page, int inset, const QWidget* window,
                                           bool ledOnly = false) {
    const std::optional<ShownTitle> title = shownTitle(page, window);
    if (!title || (ledOnly && !title->ledByButton) || std::abs(title->start - inset) <= 2 * kGuardSlackPx) {
        return std::nullopt;
    }
    return guardDescription(title->label) + QStringLiteral(
                                                ": the page's title starts %1 px from the page's left, "
                                                "not at the pages' inset of %2 px")
                                                .arg(title->start)
                                                .arg(inset);
}

// The palette of both themes, each token's value as painted.
const QList<QColor>& paletteColors() {
    static const QList<QColor> colors = [] {
        QList<QColor> all;
        for (const AppColors* palette : {&AppColors::light(), &AppColors::dark()}) {
#define TAVIK_LIST_ROLE_COLOR(name, light, dark) all.append(palette->name);
            TAVIK_APP_COLOR_ROLES(TAVIK_LIST_ROLE_COLOR)
#undef TAVIK_LIST_ROLE_COLOR
#define TAVIK_LIST_DERIVED_COLOR(name) all.append(palette->name);
            TAVIK_APP_DERIVED_COLORS(TAVIK_LIST_DERIVED_COLOR)
#undef TAVIK_LIST_DERIVED_COLOR
        }
        for (const AppFeatureColors* marks : {&AppFeatureColors::light(), &AppFeatureColors::dark()}) {
#define TAVIK_LIST_FEATURE_COLOR(name, light, dark) all.append(marks->name);
            TAVIK_APP_FEATURE_COLOR_TOKENS(TAVIK_LIST_FEATURE_COLOR)
#undef TAVIK_LIST_FEATURE_COLOR
        }
        return all;
    }();
    return colors;
}

// How far `color` is from any blend of a token over an opaque token (text and edges are blends of
// their colour with what lies under it; tints are a token at some opacity over a surface), as the
// largest distance on one channel.
int distanceFromPalette(QRgb color) {
    const QList<QColor>& palette = paletteColors();
    int best = 255;
    const double c[3] = {double(qRed(color)), double(qGreen(color)), double(qBlue(color))};
    for (const QColor& ink : palette) {
        const double t[3] = {double(ink.red()), double(ink.green()), double(ink.blue())};
        for (const QColor& under : palette) {
            if (under.alpha() < 255) {
                continue;
            }
            const double b[3] = {double(under.red()), double(under.green()), double(under.blue())};
            double along = 0;
            double length = 0;
            for (int i = 0; i < 3; ++i) {
                along += (c[i] - b[i]) * (t[i] - b[i]);
                length += (t[i] - b[i]) * (t[i] - b[i]);
            }
            const double a = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
            int worst = 0;
            for (int i = 0; i < 3; ++i) {
                worst = std::max(worst, int(std::abs(c[i] - (b[i] + a * (t[i] - b[i])))));
            }
            best = std::min(best, worst);
            if (best <= 2) {
                return best;
            }
        }
    }
    return best;
}

// A kit control (its class, or one it derives from, belongs to the interface kit) is drawn from the
// theme's tokens: a colour it paints over a real share of its own picture must be one of them.
bool isKitControl(const QWidget* widget) {
    if (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<const QAbstractButton*>(widget)) {
        return false;
    }
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass()) {
        const QLatin1StringView name(meta->className());
        if (name.startsWith(QLatin1StringView("tavik::")) &&
            !name.sliced(7).contains(QLatin1StringView("::"))) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList offPaletteColors(const QWidget* widget) {
    if (!widget || widget->width() <= 0 || widget->height() <= 0) {
        return {};
    }
    // Its own painting only: children are checked on their own, and the page behind stays out.
    QImage picture(widget->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const_cast<QWidget*>(widget)->render(&picture, QPoint(), QRegion(), {});
    int painted = 0;
    const QHash<QRgb, int> counts = opaqueColorCounts(picture, painted);
    // Colours that fill a real share of the picture; anti-aliasing leaves a few of every blend.
    constexpr int kFlatShareMinPixels = 12;
    constexpr int kPaletteSlack = 6;
    QStringList faults;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() < kFlatShareMinPixels || it.value() * 50 < painted) {
            continue;
        }
        if (distanceFromPalette(it.key()) > kPaletteSlack) {
            faults.append(QColor::fromRgb(it.key()).name(QColor::HexRgb).toUpper());
        }
    }
    faults.sort();
    return faults;
}

namespace {

// The wheel case. The controls a wheel can change: choice lists, spin boxes, sliders (a scroll
// bar is there to scroll) and tab bars.
bool takesWheelTurns(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTabBar*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

QString controlValue(const QWidget* widget) {
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        return u'"' + list->currentText() + u'"';
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return u'"' + spin->text() + u'"';
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        return QStringLiteral("tab \"%1\"").arg(withoutMnemonic(tabs->tabText(tabs->currentIndex())));
    }
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget)) {
        return QString::number(slider->value());
    }
    return {};
}

struct WatchedControl {
    QPointer<QWidget> widget;
    QString description;
    QString value;
    int index = -1;  // a list's current entry: a change between entries of the same text counts too
    bool changed = false;
};

int controlIndex(const QWidget* widget) {
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        return list->currentIndex();
    }
    return -1;
}

// Names what changed or went since the controls were watched, and stops watching those.
void collectWheelFaults(QList<WatchedControl>& watched, const QString& overWhat, const QString& prefix,
                        QStringList& faults) {
    for (auto it = watched.begin(); it != watched.end();) {
        if (!it->widget) {
            faults.append(prefix + u"the wheel over " + overWhat + u" deleted " + it->description);
            it = watched.erase(it);
            continue;
        }
        const QString now = controlValue(it->widget);
        if (!it->changed && (now != it->value || controlIndex(it->widget) != it->index)) {
            faults.append(prefix + u"the wheel over " + overWhat + u" changed " + it->description +
                          u" from " + it->value + u" to " + now);
            // Still watched: a handler of the change may delete it next.
            it->changed = true;
        }
        ++it;
    }
}

// Whether the application waits on nothing of its own: no answer of the server on its way but
// those a test holds, no rebuild put off, no place to give back after one.
bool screenSettled() {
    return HttpTransport::requestsUnderway() <= StandInBackend::heldForClientsNow() &&
           !DeferredRebuild::anyUnderway();
}

// The wheel is blamed only for what it does: a screen still waiting on the server (a list's
// entries, a name, a document's preview) or on a rebuild it put off changes on its own, under the
// sweep. Waits until the screen has settled and shows what it made of it (an answer may ask for
// more); a screen kept waiting on purpose (an answer a test holds) is swept as it is, and one
// waiting on an answer that never comes, after a while.
void waitUntilSettled() {
    QElapsedTimer waited;
    waited.start();
    constexpr qint64 kLongestWaitMs = 3000;
    while (true) {
        (void)waitUntil([] { return screenSettled(); },
                        std::chrono::milliseconds(std::max<qint64>(0, kLongestWaitMs - waited.elapsed())));
        flushEvents();
        if (screenSettled() || waited.elapsed() >= kLongestWaitMs) {
            return;
        }
    }
}

QStringList wheelSweepAsLaidOut(QWidget* window) {
    waitUntilSettled();
    const QString prefix = sizeText(window->width(), window->height()) + u": ";
    QList<WatchedControl> watched;
    for (QWidget* widget : visibleTree(window)) {
        // A closed choice never takes the wheel, focused or not; only a spin box of a screen that
        // does not scroll, given the focus by the user, or an open list takes it by design.
        if (takesWheelTurns(widget) && widget->isEnabled() && isShownToUser(widget) &&
            !WheelScrollPolicy::controlTakesWheel(widget)) {
            watched.append({widget, guardDescription(widget), controlValue(widget), controlIndex(widget)});
        }
    }
    if (watched.isEmpty()) {
        return {};
    }
    // The scroll positions the sweep moves through, given back after it.
    QList<std::pair<QPointer<QScrollBar>, int>> scrolled;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        scrolled.append({bar, bar->value()});
    }
    QStringList faults;
    const QList<WatchedControl> passes = watched;
    for (const WatchedControl& pass : passes) {
        if (!pass.widget || !pass.widget->isVisible()) {
            continue;
        }
        // A person scrolling the page passes over every control of it: bring each into view.
        scrollIntoView(pass.widget);
        const std::optional<QPoint> place = shownPlace(pass.widget);
        if (!place || !whatCovers(pass.widget).isEmpty()) {
            continue;
        }
        // Down a notch, then up, with the pointer left where it was: the page moves under it.
        // Each turn is read on its own: the second would bring a list back to where it was.
        sendWheel(window, *place, -1);
        collectWheelFaults(watched, pass.description, prefix, faults);
        sendWheel(window, *place, 1);
        collectWheelFaults(watched, pass.description, prefix, faults);
    }
    // What a handler put off until its signal had returned.
    flushEvents();
    collectWheelFaults(watched, QStringLiteral("the page's controls"), prefix, faults);
    for (const auto& [bar, value] : scrolled) {
        if (bar) {
            bar->setValue(value);
        }
    }
    return faults;
}

}  // namespace

namespace {

// Resizes the window and lets its layouts and entrances settle.
void layOutAt(QWidget* window, ScreenSize size) {
    // A screen may change its layout once it gets narrower (a side panel goes): ask again, as a user
    // dragging the window's edge would.
    for (int attempt = 0; attempt < 3; ++attempt) {
        window->resize(size.width, size.height);
        settleLayout();
        (void)waitForAnimations(window, std::chrono::seconds(2));
        settleLayout();
        if (window->width() == size.width && window->height() == size.height) {
            break;
        }
    }
}

// What the guard finds in the window as it is laid out now.
QStringList faultsAsLaidOut(QWidget* window) {
    QStringList faults;
    const QString prefix = sizeText(window->width(), window->height()) + u": ";
    QList<const QWidget*> shown;
    for (const QWidget* widget : visibleTree(window)) {
        if (!isShownToUser(widget)) {
            continue;
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            if (std::optional<QString> fault = tabsMnemonicFault(tabs)) {
                faults.append(prefix + guardDescription(tabs) + u": " + *fault);
            }
        }
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) {
            if (std::optional<QString> fault = sidewaysScrollFault(area, window)) {
                faults.append(prefix + guardDescription(area) + u": " + *fault);
            }
            if (std::optional<QString> fault = columnPastItsViewFault(area)) {
                faults.append(prefix + guardDescription(area) + u": " + *fault);
            }
        }
        if (isKitControl(widget)) {
            if (const QStringList colors = offPaletteColors(widget); !colors.isEmpty()) {
                faults.append(
                    prefix + guardDescription(widget) +
                    QStringLiteral(": paints %1 outside the theme's palette").arg(colors.join(u", ")));
            }
        }
        if (!isGuarded(widget)) {
            continue;
        }
        shown.append(widget);
        std::optional<QString> fault = textCutFault(widget);
        for (const auto& rule :
             {&mnemonicFault, &figureCutFault, &elidedWithRoomFault, &squeezedFault, &outsideFault}) {
            if (!fault) {
                fault = rule(widget);
            }
        }
        if (fault) {
            faults.append(prefix + guardDescription(widget) + u": " + *fault);
        }
    }
    faults += overlapFaults(shown, prefix);
    faults += unpaintedDialogFaults(window, prefix);
    QList<SideNavigationFrame*> frames = window->findChildren<SideNavigationFrame*>();
    if (auto* self = qobject_cast<SideNavigationFrame*>(window)) {
        frames.prepend(self);
    }
    for (const SideNavigationFrame* frame : frames) {
        if (std::optional<QString> fault =
                frame->isVisible()
                    ? pageTitleInsetFault(frame->content(), pageTitleInset(window->width()), window)
                    : std::nullopt) {
            faults.append(prefix + *fault);
        }
    }
    // A modal page (a form taking the window's height behind a back button, as a product's) starts
    // its title where a desktop page does, at every width: no menu button sits over it.
    for (TavikModalOverlay* modal : TavikModalOverlay::openIn(window)) {
        if (!modal->options().isScrollControlled || !modal->content()) {
            continue;
        }
        if (std::optional<QString> fault =
                pageTitleInsetFault(modal->content(), kPageTitleInsetDesktop, window, true)) {
            faults.append(prefix + *fault);
        }
    }
    return faults;
}

QStringList faultsAt(QWidget* window, ScreenSize size) {
    QStringList faults;
    layOutAt(window, size);
    if (window->width() != size.width || window->height() != size.height) {
        faults.append(sizeText(size.width, size.height) +
                      QStringLiteral(": the window cannot take this size (it is %1, at least %2)")
                          .arg(sizeText(window->width(), window->height()),
                               sizeText(window->minimumWidth(), window->minimumHeight())));
    }
    faults += faultsAsLaidOut(window);
    return faults + wheelSweepAsLaidOut(window);
}

}  // namespace

QStringList clippingFaults(QWidget* screen, QList<ScreenSize> sizes) {
    if (!screen) {
        return {QStringLiteral("no screen to lay out")};
    }
    QWidget* window = screen->window();
    const QSize former = window->size();
    const bool wasShown = window->isVisible();
    window->show();
    (void)waitForAnimations(window, std::chrono::seconds(2));
    QStringList faults;
    for (const ScreenSize size : sizes) {
        faults += faultsAt(window, size);
    }
    window->resize(former);
    if (!wasShown) {
        window->hide();
    }
    settleLayout();
    return faults;
}

QStringList faultsAsShown(QWidget* screen) {
    if (!screen) {
        return {QStringLiteral("no screen to look at")};
    }
    settleLayout();
    return faultsAsLaidOut(screen->window());
}

QStringList wheelSweepFaults(QWidget* screen) {
    if (!screen) {
        return {QStringLiteral("no screen to pass the wheel over")};
    }
    settleLayout();
    return wheelSweepAsLaidOut(screen->window());
}

QStringList readAtSizes(QWidget* screen, const std::function<QString()>& read, QList<ScreenSize> sizes) {
    QWidget* window = screen->window();
    const QSize former = window->size();
    window->show();
    QStringList readings;
    for (const ScreenSize size : sizes) {
        layOutAt(window, size);
        readings.append(read());
    }
    window->resize(former);
    settleLayout();
    return readings;
}

QString whatCovers(QWidget* widget) {
    if (!widget) {
        return QStringLiteral("no widget");
    }
    QWidget* window = widget->window();
    QWidget* top = window->childAt(widget->mapTo(window, widget->rect().center()));
    if (!top || top == widget || widget->isAncestorOf(top) || top->isAncestorOf(widget)) {
        return {};
    }
    return guardDescription(top);
}

QString whyNotShownWhole(QWidget* widget) {
    if (!widget || !widget->isVisible()) {
        return QStringLiteral("not shown");
    }
    const QRect shown = widget->visibleRegion().boundingRect();
    if (shown != widget->rect()) {
        return QStringLiteral("%1x%2 of %3x%4 shown")
            .arg(shown.width())
            .arg(shown.height())
            .arg(widget->width())
            .arg(widget->height());
    }
    return whatCovers(widget);
}

bool expectNothingClipped(QWidget* screen, QList<ScreenSize> sizes) {
    const QStringList faults = clippingFaults(screen, std::move(sizes));
    if (!faults.isEmpty()) {
        ADD_FAILURE() << "the screen does not fit:\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    return faults.isEmpty();
}

QStringList doubleTapFaults(QWidget* opener) {
    if (!opener || !opener->isVisible()) {
        return {QStringLiteral("the button to tap twice does not show")};
    }
    const QPointer<QWidget> window = opener->window();
    const QString name = QStringLiteral("%1 \"%2\" showing \"%3\"")
                             .arg(QString::fromLatin1(opener->metaObject()->className()),
                                  opener->objectName(), shownText(opener));
    const qsizetype before = TavikModalOverlay::openIn(window).size();
    // The second tap comes as soon as the sheet starts to come up, at the place of the first.
    if (!tapTwiceQuickly(opener, std::chrono::milliseconds(40),
                         [&] { return !window || TavikModalOverlay::openIn(window).size() > before; })) {
        return {QStringLiteral("a double tap on %1 opened no sheet").arg(name)};
    }
    (void)waitForAnimations(window, std::chrono::seconds(3));
    flushEvents();
    QStringList faults;
    const qsizetype after = window ? TavikModalOverlay::openIn(window).size() : 0;
    if (after == before) {
        faults.append(
            QStringLiteral("the second tap of a double tap on %1 closed the sheet it opened").arg(name));
    } else if (after > before + 1) {
        faults.append(QStringLiteral("the second tap of a double tap on %1 opened a second sheet").arg(name));
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        faults.append(QStringLiteral("the second tap of a double tap on %1 opened a %2 in the sheet")
                          .arg(name, QString::fromLatin1(popup->metaObject()->className())));
        popup->close();
    }
    return faults;
}

bool expectDoubleTapOpensOnce(QWidget* opener) {
    const QStringList faults = doubleTapFaults(opener);
    if (!faults.isEmpty()) {
        ADD_FAILURE() << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    return faults.isEmpty();
}

}  // namespace tavik::test
