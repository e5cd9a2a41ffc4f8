// The accessibility checks on small screens built with one dead end each: each case names the one
// check that must find it, and a sound screen passes them all.

#include <gtest/gtest.h>

#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_filter_chips.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>

namespace tavik::test {
namespace {

using namespace Qt::StringLiterals;

// A painted surface of two items, as a floor plan paints its tables.
class TwoItems : public QWidget {
  public:
    explicit TwoItems(QWidget* parent) : QWidget(parent) { setFixedSize(200, 100); }
};

// What Qt 6.4's own tabs did: the current one says focused wherever the focus is.
class StaleFocusAccessible : public QAccessibleWidget {
  public:
    explicit StaleFocusAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::PageTab) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? u"À régler"_s : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = true;
        return state;
    }
};

QAccessibleInterface* staleFocusFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->objectName() == u"staleFocus"_s ? new StaleFocusAccessible(widget)
                                                                        : nullptr;
}

struct Case {
    const char* name;
    // Builds the screen's content into `window`.
    std::function<void(QWidget* window)> build;
    // The check that must find it; none for a sound screen.
    std::optional<AccessibilityCheck> found;
};

QList<AccessibilityCheck> checksFound(QWidget* window) {
    QList<AccessibilityCheck> found;
    for (const AccessibilityFault& fault : accessibilityFaults(window)) {
        if (!found.contains(fault.check)) {
            found << fault.check;
        }
    }
    return found;
}

TEST(AccessibilityChecks, EachDeadEndIsFoundByItsOwnCheck) {
    QAccessible::installFactory(staleFocusFactory);
    const auto items = [](QWidget* window, QRect first, QRect second, bool keyboard) {
        auto* surface = new TwoItems(window);
        window->layout()->addWidget(surface);
        setAccessibleItems(surface, [first, second] {
            return QList<AccessibleItem>{{.name = u"Table 1"_s, .rect = first, .press = [] {}},
                                         {.name = u"Table 2"_s, .rect = second, .press = [] {}}};
        });
        if (keyboard) {
            setAccessibleItemsKeyboard(surface);
        }
    };
    const auto segments = [](QWidget* window, bool asRadios) {
        for (const char* text : {"Tout", "Cuisine", "Bar"}) {
            auto* segment = new KitButton(QString::fromUtf8(text), window);
            segment->setObjectName(u"segment"_s);
            segment->setSelected(QByteArray(text) == "Tout");
            if (asRadios) {
                setAccessibleOneOfASet(segment, segment->isSelected());
            }
            window->layout()->addWidget(segment);
        }
    };
    // A plan's floors, each named by its figure ("floor_0"), the one shown selected.
    const auto floors = [](QWidget* window, bool asRadios) {
        for (const int floor : {0, 1}) {
            auto* chip = new KitButton(QString::number(floor), window);
            chip->setObjectName(u"floor_"_s + QString::number(floor));
            chip->setSelected(floor == 0);
            if (asRadios) {
                setAccessibleOneOfASet(chip, floor == 0);
            }
            window->layout()->addWidget(chip);
        }
    };
    const Case cases[] = {
        {"a sound screen",
         [&](QWidget* w) {
             w->layout()->addWidget(new QPushButton(u"Valider"_s, w));
             segments(w, true);
             floors(w, true);
             auto* filter = new KitFilterChips({{u"TOUS"_s, u"Tous"_s}, {u"A_PAYER"_s, u"À payer"_s}}, w);
             filter->setCurrent(u"TOUS"_s);
             w->layout()->addWidget(filter);
             items(w, {0, 0, 90, 90}, {100, 0, 90, 90}, true);
         },
         std::nullopt},
        {"a scroll area taking a Tab stop of its own",
         [](QWidget* w) {
             auto* first = new QPushButton(u"Valider"_s, w);
             w->layout()->addWidget(first);
             auto* area = new QScrollArea(w);
             area->setFocusPolicy(Qt::StrongFocus);
             area->setWidget(new QPushButton(u"Commande #1043"_s));
             w->layout()->addWidget(area);
             first->setFocus();
         },
         AccessibilityCheck::unnamed},
        {"floors named by their figure, read as plain buttons", [&](QWidget* w) { floors(w, false); },
         AccessibilityCheck::oneOfASet},
        {"an icon button without a name", [](QWidget* w) { w->layout()->addWidget(new QPushButton(w)); },
         AccessibilityCheck::unnamed},
        {"a row only a pointer opens",
         [](QWidget* w) {
             auto* row = new QLabel(u"Réservation de 20h"_s, w);
             row->setCursor(Qt::PointingHandCursor);
             w->layout()->addWidget(row);
         },
         AccessibilityCheck::unreachable},
        {"exclusive choices once one had the focus: the arrows reach the others",
         [](QWidget* w) {
             QPushButton* first = nullptr;
             for (const char* text : {"Liste", "Planning"}) {
                 auto* choice = new QPushButton(QString::fromUtf8(text), w);
                 choice->setCheckable(true);
                 choice->setAutoExclusive(true);
                 w->layout()->addWidget(choice);
                 first = first != nullptr ? first : choice;
             }
             first->setChecked(true);
             first->setFocus();
         },
         std::nullopt},
        {"a button out of the Tab ring",
         [](QWidget* w) {
             auto* button = new QPushButton(u"Planning"_s, w);
             button->setFocusPolicy(Qt::ClickFocus);
             w->layout()->addWidget(button);
         },
         AccessibilityCheck::unreachable},
        {"painted tables the keyboard cannot reach",
         [&](QWidget* w) {
             items(w, {0, 0, 90, 90}, {100, 0, 90, 90}, false);
         },
         AccessibilityCheck::unreachable},
        {"segments read as plain buttons", [&](QWidget* w) { segments(w, false); },
         AccessibilityCheck::oneOfASet},
        {"a tick shown ticked, not checked",
         [](QWidget* w) {
             auto* tick = new KitButton(QString(), w);
             tick->setAccessibleName(u"Sélectionner Burger"_s);
             tick->setSelected(true);
             w->layout()->addWidget(tick);
         },
         AccessibilityCheck::tick},
        {"a tab saying focused while a button has the focus",
         [](QWidget* w) {
             auto* first = new QPushButton(u"Premier"_s, w);
             auto* stale = new QWidget(w);
             stale->setObjectName(u"staleFocus"_s);
             stale->setFixedSize(80, 30);
             w->layout()->addWidget(first);
             w->layout()->addWidget(stale);
             first->setFocus();
         },
         AccessibilityCheck::focused},
        {"tables reporting one box each over the other",
         [&](QWidget* w) {
             items(w, {0, 0, 190, 90}, {10, 0, 180, 90}, true);
         },
         AccessibilityCheck::box},
        {"a table's box away from its plan",
         [&](QWidget* w) {
             items(w, {0, 0, 90, 90}, {400, 300, 90, 90}, true);
         },
         AccessibilityCheck::box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<QWidget>();
        new QHBoxLayout(window.get());
        c.build(window.get());
        window->resize(700, 200);
        window->show();
        QApplication::setActiveWindow(window.get());
        flushEvents();
        const QList<AccessibilityCheck> found = checksFound(window.get());
        if (c.found) {
            EXPECT_EQ(found, QList<AccessibilityCheck>{*c.found})
                << accessibilityFaultTexts(window.get()).join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(found.isEmpty()) << accessibilityFaultTexts(window.get()).join(u'\n').toStdString();
        }
    }
}

}  // namespace
}  // namespace tavik::test
