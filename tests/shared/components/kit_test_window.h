#pragma once

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "support/async_test.h"
#include "theme/app_theme.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

namespace tavik::kit_test {

// A window with a plain page in it (a title, a line of text and a button that counts its clicks),
// shown at the given size in the light theme: what modals, toasts and popovers open over.
class KitWindow {
  public:
    KitWindow(int width, int height) {
        applyAppTheme(AppTheme::light());
        window.setObjectName(QStringLiteral("window"));
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(32, 32, 32, 32);
        column->setSpacing(12);
        auto* title = new QLabel(QStringLiteral("Catalogue"), &window);
        textStyles().headlineMedium.applyTo(title);
        column->addWidget(title);
        auto* line = new QLabel(QStringLiteral("12 produits, 3 menus, 4 catégories"), &window);
        textStyles().bodyMedium.withColor(colors().textSecondary).applyTo(line);
        column->addWidget(line);
        pageButton = new QPushButton(QStringLiteral("Ajouter"), &window);
        pageButton->setObjectName(QStringLiteral("pageButton"));
        QObject::connect(pageButton, &QPushButton::clicked, [this] { ++pageClicks; });
        auto* row = new QHBoxLayout;
        row->addWidget(pageButton);
        row->addStretch();
        column->addLayout(row);
        column->addStretch();
        window.resize(width, height);
        window.show();
        QApplication::setActiveWindow(&window);
        test::flushEvents();
    }

    QWidget window;
    QPushButton* pageButton = nullptr;
    int pageClicks = 0;
};

}  // namespace tavik::kit_test
