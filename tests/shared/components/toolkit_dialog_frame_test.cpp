// Qt's file dialog opened over the application's window: inside the kit's modal frame over the
// dimmed page (no window of its own), its title above it, in the documents folder with no name
// typed; its buttons, Escape and a click outside answer the opener.

#include "shared/components/toolkit_dialog_frame.h"

#include "platform/async/launch.h"
#include "platform/os/system_os_services.h"
#include "platform/os/toolkit_dialogs.h"
#include "shared/components/tavik_modal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "kit_test_window.h"
#include "support/async_test.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using kit_test::KitWindow;

// A home of its own, whose documents folder does not exist yet, and the frame installed.
class ToolkitDialogFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(home_.path()).filePath(QStringLiteral(".config")).toUtf8());
        installToolkitDialogFrame();
    }
    void TearDown() override {
        setToolkitDialogPresenter({});
        qputenv("HOME", oldHome_);
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }

    QFileDialog* shownDialog(QWidget* window) {
        QFileDialog* found = nullptr;
        (void)test::waitUntil([&] {
            found = window->findChild<QFileDialog*>();
            return found != nullptr && found->isVisible();
        });
        return found;
    }

    QTemporaryDir home_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
    SystemOsServices os_;
};

TEST_F(ToolkitDialogFrameTest, TheFileDialogOpensInTheKitsFrameInTheDocumentsFolder) {
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        KitWindow w(size.width(), size.height());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFile(QDir(documents).filePath(QStringLiteral("carte.png"))).remove();
        OpenFileOptions options;
        options.parent = &w.window;
        options.title = QStringLiteral("Photo du produit");
        std::optional<QStringList> picked;
        launch(&w.window, [&]() -> QCoro::Task<> { picked = co_await os_.pickFiles(options); });
        QFileDialog* dialog = shownDialog(&w.window);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        EXPECT_FALSE(dialog->isWindow()) << "a window of its own, pasted over the page";
        TavikModalOverlay* modal = TavikModalOverlay::of(dialog);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->presentation(), ModalPresentation::centeredDialog);
        EXPECT_TRUE(w.window.rect().contains(modal->contentRect())) << modal->contentRect();
        EXPECT_NE(test::findByText<QLabel>(modal, QStringLiteral("Photo du produit")), nullptr);
        ASSERT_TRUE(QDir(documents).exists());
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(documents).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QString()) << "a name typed for the user";
        test::saveSnapshot(&w.window, QStringLiteral("toolkit_file_dialog_%1").arg(size.width()));

        // Escape leaves it: nothing picked, the frame gone.
        QTest::keyClick(name, Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
        EXPECT_TRUE(picked->isEmpty());
        EXPECT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).isEmpty(); }));
    }
}

TEST_F(ToolkitDialogFrameTest, AFileChosenAnswersAndAClickOutsideCancels) {
    KitWindow w(1280, 800);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile file(QDir(documents).filePath(QStringLiteral("carte.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    OpenFileOptions options;
    options.parent = &w.window;
    std::optional<QStringList> picked;
    launch(&w.window, [&]() -> QCoro::Task<> { picked = co_await os_.pickFiles(options); });
    QFileDialog* dialog = shownDialog(&w.window);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    // Without a title of the caller's, the dialog's own (or the kit's) heads the card.
    auto* title = TavikModalOverlay::of(dialog)->findChild<QLabel*>(QStringLiteral("toolkitDialogTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->text().trimmed().isEmpty());
    dialog->selectFile(QStringLiteral("carte.png"));
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, QStringList{file.fileName()});
    EXPECT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).isEmpty(); }));

    picked.reset();
    launch(&w.window, [&]() -> QCoro::Task<> { picked = co_await os_.pickFiles(options); });
    ASSERT_NE(shownDialog(&w.window), nullptr);
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    EXPECT_TRUE(picked->isEmpty());
}

}  // namespace
}  // namespace tavik
