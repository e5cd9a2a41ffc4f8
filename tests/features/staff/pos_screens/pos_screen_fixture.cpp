#include "pos_screen_fixture.h"

#include "core/toast/toast_notifier.h"
#include "features/staff/pos/utils/cart_line_reading.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavik::pos::test {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

QJsonObject component(const QString& id, const QString& nom, double prix = 0) {
    return {{"id", id},
            {"nom", nom},
            {"inventory_item_id", QString(u"inv-"_s + id)},
            {"quantite", 1},
            {"prix_unitaire", prix}};
}

QJsonObject placeJson(const QString& id, bool comptoir, std::optional<int> numero, int etage,
                      std::optional<int> numeroComptoir = std::nullopt, const QString& link = {}) {
    QJsonObject o = tableJson(id, comptoir, numero);
    o["etage"] = etage;
    if (numeroComptoir) {
        o["numero_comptoir"] = *numeroComptoir;
    }
    if (!link.isEmpty()) {
        o["link_label"] = link;
        o["link_primary_table_id"] = "t4";
    }
    return o;
}

}  // namespace

QJsonArray screensCatalogJson() {
    const QJsonObject cuisson{
        {"id", "sec-cuisson"},
        {"nom", "Cuisson"},
        {"quantite_min", 1},
        {"quantite_max", 1},
        {"componentsProduit", QJsonArray{component("apoint", "À point"), component("saignant", "Saignant")}}};
    const QJsonObject sauces{{"id", "sec-sauces"},
                             {"nom", "Sauces"},
                             {"quantite_min", 0},
                             {"quantite_max", 2},
                             {"componentsProduit", QJsonArray{component("bbq", "Barbecue", 0.5),
                                                              component("mayo", "Mayonnaise", 0.5),
                                                              component("curry", "Curry", 0.5)}}};
    const QJsonObject options{{"id", "sec-options"},
                              {"nom", "Options"},
                              {"quantite_min", 0},
                              {"quantite_max", 3},
                              {"componentsProduit", QJsonArray{component("croutons", "Croûtons")}}};
    const QJsonObject burger{{"id", "p-burger"},
                             {"nom", "Burger"},
                             {"prix", 12.0},
                             {"est_personnalisable", true},
                             {"sectionsProduit", QJsonArray{cuisson, sauces}}};
    const QJsonObject salade{{"id", "p-salade"},
                             {"nom", "Salade"},
                             {"prix", 9.0},
                             {"est_personnalisable", true},
                             {"sectionsProduit", QJsonArray{options}}};
    const QJsonObject eau{{"id", "p-eau"}, {"nom", "Eau"}, {"prix", 2.5}};
    const QJsonObject cafe{{"id", "p-cafe"}, {"nom", "Café"}, {"prix", 2.0}};
    const QJsonObject jus{
        {"id", "p-jus"},
        {"nom", "Jus d'orange pressé"},
        {"prix", 4.0},
        {"allergenes", QJsonArray{QJsonObject{{"id", "a1"}, {"name", "Agrumes"}, {"description", "Orange"}},
                                  QJsonObject{{"id", "a2"}}}}};
    QJsonObject burgerChoice = burger;
    burgerChoice["prix_extra"] = 2.0;
    QJsonObject saladeChoice = salade;
    saladeChoice.remove("est_personnalisable");
    saladeChoice.remove("sectionsProduit");
    const QJsonObject menu{
        {"id", "m-midi"},
        {"nom", "Menu midi"},
        {"prix", 15.0},
        {"is_menu", true},
        {"est_personnalisable", true},
        {"sectionsMenu", QJsonArray{QJsonObject{{"id", "ms-plat"},
                                                {"nom", "Plat"},
                                                {"min_choix", 1},
                                                {"max_choix", 1},
                                                {"ordre", 1},
                                                {"produitsMenu", QJsonArray{burgerChoice, saladeChoice}}},
                                    QJsonObject{{"id", "ms-boisson"},
                                                {"nom", "Boisson"},
                                                {"min_choix", 0},
                                                {"max_choix", 2},
                                                {"ordre", 2},
                                                {"produitsMenu", QJsonArray{eau, cafe, jus}}}}}};
    return QJsonArray{
        QJsonObject{{"id", "cat-boissons"}, {"libelle", "Boissons"}, {"items", QJsonArray{eau, cafe, jus}}},
        QJsonObject{{"id", "cat-plats"}, {"libelle", "Plats"}, {"items", QJsonArray{burger, salade}}},
        QJsonObject{{"id", "cat-menus"}, {"libelle", "Menus"}, {"items", QJsonArray{menu}}}};
}

PosScreenTest::PosScreenTest() {
    applyAppTheme(AppTheme::light());
    places = {placeJson("c1", true, std::nullopt, 0, 1),
              placeJson("c2", true, 2, 0),
              placeJson("t1", false, 1, 0),
              placeJson("t12", false, 12, 0),
              placeJson("t4", false, 4, 1, {}, "4+5"),
              placeJson("t5", false, 5, 1, {}, "4+5")};
    QJsonArray all;
    QJsonArray counters;
    for (const QJsonObject& p : std::as_const(places)) {
        all.append(p);
        if (p["is_comptoir"].toBool()) {
            counters.append(p);
        }
    }
    backend.on("DELETE", "/contenir/items/panier_serveur", StandInResponse::empty(204));
    backend.on("GET", "/tables/comptoirs-by-resto/r1", StandInResponse::json(counters));
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(all));
    backend.on("GET", "/produits/categories-with-products-dispo/r1/*",
               StandInResponse::json(screensCatalogJson()));
}

PosScreenTest::~PosScreenTest() {
    // The till's loading outlives its page (it belongs to the container): let it end first.
    tavik::test::runEventsFor(std::chrono::milliseconds(150));
    window.reset();
    container.reset();
}

void PosScreenTest::startSession(std::optional<QString> restoId, std::vector<Override> extra) {
    window.reset();
    extra.push_back(osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)));
    container =
        std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId), std::move(extra)));
}

QWidget* PosScreenTest::show(QWidget* screen, QSize size) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    provideScope(window.get(), container->scope());
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(screen);
    window->show();
    QApplication::setActiveWindow(window.get());
    tavik::test::flushEvents();
    return screen;
}

TableEntity PosScreenTest::place(const QString& id) const {
    for (const QJsonObject& p : places) {
        if (p["id"].toString() == id) {
            return TableEntity::fromJson(jsonOf(p));
        }
    }
    return {};
}

void PosScreenTest::serve(const QString& placeId) {
    container->notifier(currentTableProvider).set(place(placeId));
    cart().orderInit(placeId);
}

QWidget* PosScreenTest::topModal() const {
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window.get());
    return open.isEmpty() ? nullptr : open.last()->content();
}

QWidget* PosScreenTest::waitForModal(const QString& objectName) {
    QWidget* found = nullptr;
    (void)tavik::test::waitUntil([&] {
        QWidget* top = topModal();
        if (top && (top->objectName() == objectName || top->findChild<QWidget*>(objectName))) {
            found = top;
        }
        return found != nullptr;
    });
    return found;
}

QStringList PosScreenTest::toastTitles() const {
    QStringList titles;
    for (const ToastConfig& t : container->read(toastNotifierProvider)) {
        titles << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
    }
    return titles;
}

QStringList PosScreenTest::cartLines() {
    QStringList lines;
    for (const OrderPreviewItem& item : cart().state().orderPreview.items) {
        const CartLineReading line = readCartLine(item);
        lines << QString::number(line.qty) + u' ' + line.name;
    }
    return lines;
}

void PosScreenTest::snapshot(const QString& name) {
    (void)tavik::test::waitForAnimations(window.get());
    tavik::test::saveSnapshot(window.get(), name);
}

}  // namespace tavik::pos::test
