// Product pictures load from their address once for the whole application, and fall back on the
// placeholder (or the broken-image sign) when there is none or it cannot be read.

#include "shared/widgets/product_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "shared/widgets/kit_widget_fixture.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

namespace tavik::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// A flat colour stored without loss keeps its exact value through any scaling, so a test can
// compare one painted pixel with the colour filled in here. The bytes are made in memory, so no
// picture file is needed.
QByteArray redSquarePng() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ProductImageTest : public KitWidgetTest {
  protected:
    void SetUp() override {
        KitWidgetTest::SetUp();
        // Three answers for one kind of address: a real PNG, text where a picture is expected, and
        // a 404. The second arrives but cannot be decoded, which is a different failure from the
        // third.
        backend.on("GET", u"/media/files/plat.png"_s, StandInResponse::bytes(redSquarePng(), "image/png"));
        backend.on("GET", u"/media/files/texte.png"_s, StandInResponse::text(u"pas une image"_s));
        backend.on("GET", u"/media/files/absente.png"_s, StandInResponse::text(u"Introuvable"_s, 404));
    }
    QString address(const QString& name) { return backend.url(u"/media/files/"_s + name).toString(); }

    StandInBackend backend;
};

TEST_F(ProductImageTest, ShowsThePictureFetchedOnceForEveryViewOfIt) {
    ProductImage first(12);
    first.setShowsProgress(true);
    showAt(&first, {100, 100});
    first.setAddress(address(u"plat.png"_s));
    // Read before the event loop runs again, so the answer cannot have been handled yet.
    EXPECT_TRUE(first.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !first.showsPlaceholder(); }, 5s));
    EXPECT_FALSE(first.isLoading());
    // Decoded at 200 × 200 whatever the source.
    EXPECT_EQ(first.image().size(), QSize(ProductImage::kDecodedSide, ProductImage::kDecodedSide));
    // The centre of the 100 × 100 view, well away from its edges.
    EXPECT_EQ(paint(&first).pixelColor(50, 50), QColor(200, 30, 30));

    // A second view of the same picture shows it at once, without asking again.
    ProductImage second;
    second.setAddress(address(u"plat.png"_s));
    EXPECT_FALSE(second.showsPlaceholder());
    EXPECT_EQ(backend.requests("GET", u"/media/files/plat.png"_s).size(), 1);
}

TEST_F(ProductImageTest, FallsBackWhenThereIsNoPictureOrItCannotBeRead) {
    struct Case {
        std::optional<QString> name;
        ProductImage::OnFailure onFailure;
        bool brokenSign;
    };
    const QList<Case> cases{
        {std::nullopt, ProductImage::OnFailure::placeholder, false},
        {u"absente.png"_s, ProductImage::OnFailure::placeholder, false},
        {u"texte.png"_s, ProductImage::OnFailure::placeholder, false},
        {u"absente.png"_s, ProductImage::OnFailure::brokenImage, true},
    };
    for (const Case& c : cases) {
        ProductImage image;
        image.setOnFailure(c.onFailure);
        showAt(&image, {70, 70});
        // Without a name no address is set and nothing is fetched, so the wait below has to end
        // for that case too.
        image.setAddress(c.name ? std::optional(address(*c.name)) : std::nullopt);
        // The end of loading is what to wait for: the placeholder also stands while a picture is
        // on its way, so seeing it would not prove a failure.
        ASSERT_TRUE(waitUntil([&] { return !image.isLoading(); }, 5s));
        EXPECT_TRUE(image.showsPlaceholder()) << c.name.value_or(u"none"_s).toStdString();
        // The 404 address comes under both settings, so the sign can be put down to the setting
        // and not to the answer.
        EXPECT_EQ(image.showsBrokenImage(), c.brokenSign) << c.name.value_or(u"none"_s).toStdString();
    }
}

}  // namespace
}  // namespace tavik::test
