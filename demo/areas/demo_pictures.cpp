// The seeded card's pictures: drawn here when the demo starts (a plate, cup or glass on a coloured
// ground, its colours taken from the item's name), stored as PNG files with the uploaded ones and
// served at the same addresses, so that a newcomer sees the till and the catalogue with pictures.
// A few products keep none, as on a real card.

#include "areas/demo_pictures.h"

#include "areas/area_support.h"
#include "backend/demo_backend.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// The vessel shapes below use literal coordinates laid out for a 240-pixel square. A change here
// alone would move the shapes placed from the centre and leave the others where they are.
constexpr int kPictureSide = 240;

// Products left without a picture, so that the placeholder shows somewhere too.
const QSet<QString>& productsWithoutPicture() {
    static const QSet<QString> ids{u"prod-sirop"_s,    u"prod-eau-gazeuse"_s,  u"prod-harengs"_s,
                                   u"prod-poireaux"_s, u"prod-glace-enfant"_s, u"prod-chevre"_s};
    return ids;
}

// The switch in drawPicture has no default, so a value added here needs its own case there;
// without one the picture is just the coloured ground.
enum class Vessel { cup, tumbler, wineGlass, beerGlass, plate, bowl };

// Picks the drawing from the kind first, then the category, then the id. A missing or unknown
// category reads as a string that matches none of the tests and falls through to the plate.
Vessel vesselOf(const QJsonObject& item, bool menu) {
    if (menu) {
        return Vessel::plate;
    }
    const QString category = item.value("id_categorie"_L1).toString();
    const QString id = item.value("id"_L1).toString();
    if (category == u"cat-boissons") {
        static const QSet<QString> hot{u"prod-cafe"_s, u"prod-cafe-creme"_s, u"prod-cappuccino"_s,
                                       u"prod-the"_s, u"prod-chocolat"_s};
        // Only the listed ids are served in a cup. Another drink, such as a new hot one not added
        // to the set, gets a tumbler.
        return hot.contains(id) ? Vessel::cup : Vessel::tumbler;
    }
    if (category == u"cat-vins") {
        return Vessel::wineGlass;
    }
    if (category == u"cat-bieres") {
        return Vessel::beerGlass;
    }
    // The id is searched for "soupe" at any position, but only among the starters; elsewhere such
    // an id still gets a plate or a glass.
    if (category == u"cat-entrees" && id.contains(u"soupe")) {
        return Vessel::bowl;
    }
    return Vessel::plate;
}

// Stable colours from the item's id: the same card every time the demo starts.
struct Tints {
    QColor ground;
    QColor food;
    QColor accent;
};

// MD5 serves only to spread ids over the colours. Bytes 0 to 6 of its 16 are used, and changing
// their order or the formulas recolours the whole card.
Tints tintsOf(const QString& id) {
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5);
    // The cast to quint8 matters because char may be signed: a byte above 127 could otherwise come
    // out negative and give an invalid hue.
    const auto byte = [&](int i) { return int(quint8(hash.at(i))); };
    // Scales 0..255 onto the hues 0..359; a byte of 128 gives 128 * 359 / 255 = 180.
    const int hue = byte(0) * 359 / 255;
    return {QColor::fromHsv(hue, 40 + byte(1) % 30, 235),
            QColor::fromHsv((hue + 150 + byte(2) % 60) % 360, 150 + byte(3) % 80, 170 + byte(4) % 60),
            QColor::fromHsv((hue + 60 + byte(5) % 90) % 360, 120 + byte(6) % 90, 200)};
}

// Draws one off-centre helping and four spots, all in proportion to the radius and staying inside
// it: the helping reaches at most about 0.7 of it. The painter is left without a pen and with the
// accent brush, so callers set their own before drawing on.
void drawFood(QPainter& p, const QPointF& centre, qreal radius, const Tints& tints, const QString& id) {
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1);
    p.setPen(Qt::NoPen);
    p.setBrush(tints.food);
    QPainterPath main;
    main.addEllipse(centre + QPointF(-radius * 0.15, radius * 0.05), radius * 0.55, radius * 0.42);
    p.drawPath(main);
    p.setBrush(tints.accent);
    for (int i = 0; i < 4; ++i) {
        // Turns a hash byte into an angle in radians. A byte of 64 gives about 1.58, a quarter
        // turn; as y grows downwards, with a radius of 64 the spot lands some 29 pixels below the
        // centre.
        const qreal angle = (quint8(hash.at(i)) / 255.0) * 6.283;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.45;
        p.drawEllipse(at, radius * 0.16, radius * 0.13);
    }
}

QImage drawPicture(const QJsonObject& item, bool menu) {
    const QString id = item.value("id"_L1).toString();
    const Tints tints = tintsOf(id);
    QImage image(kPictureSide, kPictureSide, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before any drawing.
    image.fill(tints.ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kPictureSide / 2.0, kPictureSide / 2.0);
    const QColor china = QColor::fromRgb(250, 250, 248);
    const QColor rim = QColor::fromRgb(222, 220, 214);
    const QColor glassEdge = QColor::fromRgb(120, 130, 140, 160);
    const QColor shadow = QColor::fromRgb(0, 0, 0, 28);
    switch (vesselOf(item, menu)) {
        case Vessel::plate:
        case Vessel::bowl: {
            const bool bowl = vesselOf(item, menu) == Vessel::bowl;
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            // The shadow goes first and slightly down to the right; the dish of the same size then
            // covers all but a crescent.
            p.drawEllipse(centre + QPointF(6, 8), 92, 92);
            p.setBrush(china);
            p.setPen(QPen(rim, 3));
            p.drawEllipse(centre, 92, 92);
            p.setPen(QPen(rim, 2));
            p.drawEllipse(centre, bowl ? 78 : 64, bowl ? 78 : 64);
            if (bowl) {
                p.setPen(Qt::NoPen);
                p.setBrush(tints.food);
                p.drawEllipse(centre, 70, 70);
                p.setBrush(tints.accent);
                p.drawEllipse(centre + QPointF(-20, -14), 14, 10);
                p.drawEllipse(centre + QPointF(22, 10), 12, 9);
            } else {
                drawFood(p, centre, 64, tints, id);
            }
            if (menu) {
                // A menu: a second, smaller dish beside the first.
                p.setPen(QPen(rim, 2));
                p.setBrush(china);
                // Drawn after the main plate because it overlaps its edge: the centres are about
                // 94 pixels apart and the radii are 92 and 36. The "-2" suffix gives this dish
                // other hashes, hence its own colours and spots.
                p.drawEllipse(QPointF(190, 58), 36, 36);
                drawFood(p, QPointF(190, 58), 26, tintsOf(id + u"-2"), id + u"-2");
            }
            break;
        }
        case Vessel::cup: {
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            p.drawEllipse(centre + QPointF(4, 46), 84, 26);
            p.setBrush(china);
            p.setPen(QPen(rim, 3));
            p.drawEllipse(centre + QPointF(0, 40), 80, 24);
            QPainterPath cup;
            cup.moveTo(60, 80);
            cup.lineTo(180, 80);
            cup.cubicTo(178, 150, 160, 168, 120, 168);
            cup.cubicTo(80, 168, 62, 150, 60, 80);
            p.drawPath(cup);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(china.darker(108), 10, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting
            // at -90 and sweeping 180 draws the right half, so the handle opens towards the cup.
            p.drawArc(QRectF(168, 96, 40, 40), -90 * 16, 180 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(tints.food.darker(130));
            p.drawEllipse(QPointF(120, 82), 58, 10);
            break;
        }
        case Vessel::tumbler:
        case Vessel::beerGlass: {
            const bool beer = vesselOf(item, menu) == Vessel::beerGlass;
            const QRectF glass = beer ? QRectF(78, 44, 84, 160) : QRectF(84, 60, 72, 140);
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            p.drawEllipse(QPointF(126, glass.bottom() + 4), 50, 10);
            // Beer keeps one fixed amber, so two beers differ only by their ground.
            p.setBrush(beer ? QColor::fromHsv(40, 200, 225) : tints.food);
            p.drawRoundedRect(glass.adjusted(4, 30, -4, -4), 6, 6);
            if (beer) {
                p.setBrush(china);
                // The foam is centred on the beer's surface: it spans 58 to 90, and the beer
                // starts at 44 + 30 = 74.
                p.drawEllipse(QRectF(glass.left(), glass.top() + 14, glass.width(), 32));
            }
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(glassEdge, 4));
            p.drawRoundedRect(glass, 8, 8);
            if (beer) {
                p.drawArc(QRectF(glass.right() - 14, glass.top() + 46, 44, 70), -90 * 16, 180 * 16);
            }
            break;
        }
        case Vessel::wineGlass: {
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            p.drawEllipse(QPointF(124, 204), 46, 10);
            QPainterPath wine;
            wine.moveTo(84, 100);
            wine.lineTo(156, 100);
            wine.cubicTo(156, 140, 140, 150, 120, 150);
            wine.cubicTo(100, 150, 84, 140, 84, 100);
            p.setBrush(tints.food.darker(140));
            p.drawPath(wine);
            // drawPath also fills an open path, so with the wine's brush still set the outline
            // would be filled up to the rim.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(glassEdge, 4, Qt::SolidLine, Qt::RoundCap));
            QPainterPath bowlLine;
            bowlLine.moveTo(80, 40);
            bowlLine.cubicTo(74, 120, 90, 152, 120, 152);
            bowlLine.cubicTo(150, 152, 166, 120, 160, 40);
            p.drawPath(bowlLine);
            p.drawLine(QPointF(120, 152), QPointF(120, 200));
            p.drawLine(QPointF(92, 202), QPointF(148, 202));
            break;
        }
    }
    // Ends the painting before the return, as the returned image is made before the painter would
    // be destroyed.
    p.end();
    return image;
}

// The buffer writes straight into the byte array, which is declared first so that it outlives it.
// The format is named because there is no file name to deduce it from.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture's file, in base64, drawn once per process: the tests start many demo back-ends in one
// process, and drawing and compressing every picture again at each start was most of its cost.
QString pictureFileOf(const QJsonObject& item, bool menu) {
    static QMutex mutex;
    static QHash<QString, QString> drawn;
    // The key holds everything the drawing depends on: the kind, the id for the colours and the
    // category for the vessel. Anything else drawPicture comes to read must join it, or items
    // would share a stale picture.
    const QString key = (menu ? u"m/"_s : u"p/"_s) + item.value("id"_L1).toString() + u'/' +
                        item.value("id_categorie"_L1).toString();
    // Held while drawing too, so that two threads asking for the same picture do not both draw it.
    const QMutexLocker lock(&mutex);
    auto found = drawn.constFind(key);
    if (found == drawn.constEnd()) {
        found = drawn.insert(key, QString::fromLatin1(pngOf(drawPicture(item, menu)).toBase64()));
    }
    return *found;
}

// An establishment's square logo: its initials on a deep green disc, drawn once per process.
QString logoFileOf(const QString& initials) {
    static QMutex mutex;
    static QHash<QString, QString> drawn;
    const QMutexLocker lock(&mutex);
    // The initials alone are the key, so establishments with the same initials share one drawing.
    auto found = drawn.constFind(initials);
    if (found == drawn.constEnd()) {
        QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromHsv(40, 30, 250));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(150, 160, 90));
        p.drawEllipse(QRectF(20, 20, 200, 200));
        // Text takes the pen's colour, here the ground's, so the letters look cut out of the disc.
        p.setPen(QColor::fromHsv(40, 30, 250));
        QFont font;
        font.setPixelSize(88);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(20, 20, 200, 200), Qt::AlignCenter, initials);
        p.end();
        found = drawn.insert(initials, QString::fromLatin1(pngOf(image).toBase64()));
    }
    return *found;
}

}  // namespace

// Reads rows already in the store, so it has to run after they are loaded, and with the base
// address known, since that address is written into each row given a picture.
void seedDemoPictures(DemoBackend& backend) {
    const QString base = backend.baseUrl().toString();
    const auto seed = [&](const QString& collection, const QString& imageField, bool menu) {
        const QList<QJsonObject> items = backend.store().rows(collection);
        for (const QJsonObject& item : items) {
            const QString id = item.value("id"_L1).toString();
            // isNull is true only for an explicit JSON null. A row that lacks the field altogether
            // is skipped, like one that already has an address.
            if (!item.value(imageField).isNull() || productsWithoutPicture().contains(id)) {
                continue;
            }
            // The name is both the media row's id and the end of its address: "prod-the" gives
            // "seed-prod-the.png" under "media/files/". Products and menus share this scheme, so
            // only differing ids keep their names apart.
            const QString name = u"seed-"_s + id + u".png"_s;
            const QString path = u"media/files/"_s + name;
            backend.store().insert(kMediaImagesCollection,
                                   QJsonObject{{u"id"_s, name},
                                               {u"id_resto"_s, item.value("id_resto"_L1)},
                                               {u"path"_s, path},
                                               {u"content_type"_s, u"image/png"_s},
                                               {u"_bytes"_s, pictureFileOf(item, menu)}});
            backend.store().merge(collection, id, QJsonObject{{imageField, QString(base + u'/' + path)}});
        }
    };
    seed(u"produits"_s, u"path_image"_s, false);
    seed(u"menus"_s, u"path_image"_s, true);
    // The establishments whose seed asks for a logo ("_logo": their initials).
    for (const QJsonObject& resto : backend.store().rows(u"restos"_s)) {
        const QString initials = resto.value("_logo"_L1).toString();
        if (initials.isEmpty() || !resto.value("path_image"_L1).isNull()) {
            continue;
        }
        const QString id = resto.value("id"_L1).toString();
        const QString name = u"logo-"_s + id + u".png"_s;
        const QString path = u"media/files/"_s + name;
        // The media row belongs to the establishment itself, so its id_resto is the
        // establishment's own id, where an item's picture copies the item's id_resto.
        backend.store().insert(kMediaImagesCollection, QJsonObject{{u"id"_s, name},
                                                                   {u"id_resto"_s, id},
                                                                   {u"path"_s, path},
                                                                   {u"content_type"_s, u"image/png"_s},
                                                                   {u"_bytes"_s, logoFileOf(initials)}});
        backend.store().merge(u"restos"_s, id, QJsonObject{{u"path_image"_s, QString(base + u'/' + path)}});
    }
}

}  // namespace tavik::demo
