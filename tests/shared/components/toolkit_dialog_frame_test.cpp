// Qt's file and print dialogs opened over the application's window: inside the kit's modal frame
// over the dimmed page (no window of its own), its title above it, its buttons in the kit's look;
// the file dialog in the documents folder with no name typed; its buttons, Escape and a click
// outside answer the opener.

#include "shared/components/toolkit_dialog_frame.h"

#include "platform/async/launch.h"
#include "platform/os/system_os_services.h"
#include "platform/os/toolkit_dialogs.h"
#include "platform/pdf/pdf_printing.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_button_rules.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <optional>

#include "kit_test_window.h"
#include "support/async_test.h"
#include "support/pdf_samples.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using kit_test::KitWindow;
using namespace Qt::StringLiterals;

// The captions of `root` that show a letter underlined: Qt reads a single "&" in a button's, a tab's,
// a group's or a field caption's text as the mark of a shortcut and underlines the next letter.
QStringList underlinedCaptions(QWidget* root) {
    const auto marked = [](QString text) { return text.remove(u"&&"_s).contains(u'&'); };
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root) && label->buddy() != nullptr && marked(label->text())) {
            out << label->text();
        }
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(root) && marked(button->text())) {
            out << button->text();
        }
    }
    for (QGroupBox* box : root->findChildren<QGroupBox*>()) {
        if (box->isVisibleTo(root) && marked(box->title())) {
            out << box->title();
        }
    }
    for (QTabBar* tabs : root->findChildren<QTabBar*>()) {
        for (int i = 0; tabs->isVisibleTo(root) && i < tabs->count(); ++i) {
            if (marked(tabs->tabText(i))) {
                out << tabs->tabText(i);
            }
        }
    }
    return out;
}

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

    static QDialog* shownPrintDialog(QWidget* window) {
        QDialog* found = nullptr;
        (void)test::waitUntil([&] {
            const QList<QDialog*> dialogs = window->findChildren<QDialog*>();
            const auto it = std::find_if(dialogs.begin(), dialogs.end(), [](QDialog* dialog) {
                return dialog->inherits("QPrintDialog") && dialog->isVisible();
            });
            found = it == dialogs.end() ? nullptr : *it;
            return found != nullptr;
        });
        return found;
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

// The save dialog at a phone's width: each part on a row of its own (the folder's path, the name,
// the type and both buttons whole), the file list in French units; replacing a file is asked inside
// the window, and "Choisir un autre nom" comes back to the dialog on the same name.
TEST_F(ToolkitDialogFrameTest, TheSaveDialogShowsWholeOnAPhoneAndAsksBeforeReplacingInsideTheWindow) {
    KitWindow w(390, 844);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile existing(QDir(documents).filePath(QStringLiteral("845123678FEC20261130_11.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write(QByteArray(55'490, 'x'));
    existing.close();
    SaveFileOptions options;
    options.parent = &w.window;
    options.title = QStringLiteral("Enregistrer le fichier");
    options.suggestedName = QStringLiteral("845123678FEC20261130_11.txt");
    options.filters = {FileFilter(QStringLiteral("Tous"), {QStringLiteral("*")})};
    std::optional<std::optional<QString>> saved;
    launch(&w.window, [&]() -> QCoro::Task<> { saved = co_await os_.pickSaveFile(options); });
    QFileDialog* dialog = shownDialog(&w.window);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    const QRect window = w.window.rect();
    const auto whole = [&](const char* name) {
        auto* part = dialog->findChild<QWidget*>(QLatin1String(name));
        if (part == nullptr || !part->isVisible()) {
            return false;
        }
        const QRect shown(part->mapTo(&w.window, QPoint()), part->size());
        return window.contains(shown) && part->width() >= part->minimumSizeHint().width();
    };
    for (const char* part : {"lookInCombo", "fileNameEdit", "fileTypeCombo", "buttonBox"}) {
        EXPECT_TRUE(whole(part)) << part;
    }
    auto* path = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    ASSERT_NE(path, nullptr);
    EXPECT_GE(path->width(), 150) << "the folder's path hidden";
    auto* type = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(type, nullptr);
    EXPECT_GE(type->width(), type->fontMetrics().horizontalAdvance(type->currentText()) + 24);
    for (QPushButton* button :
         dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
    // The file list in French: "54,19 Kio".
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QString size;
    ASSERT_TRUE(test::waitUntil([&] {
        QAbstractItemModel* model = list->model();
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            if (model->index(row, 0, root).data().toString() == existing.fileName().section(u'/', -1)) {
                size = model->index(row, 1, root).data().toString();
            }
        }
        return !size.isEmpty();
    }));
    EXPECT_EQ(size, QStringLiteral("54,19 Kio"));
    test::saveSnapshot(&w.window, QStringLiteral("toolkit_save_dialog_390"));
    // Qt's own French text for its save button carries a shortcut mark ("&Enregistrer"), which Qt
    // sets again at each name typed: the one fault that is Qt's own.
    QStringList faults = test::clippingFaults(&w.window);
    faults.removeIf([](const QString& fault) {
        return fault.contains(QStringLiteral("for \"&Enregistrer\": its \"&\" is read as a shortcut mark"));
    });
    EXPECT_EQ(faults, QStringList{});

    // The name kept: replacing it is asked inside the window.
    const auto question = [&]() -> QDialog* {
        QDialog* box = nullptr;
        (void)test::waitUntil([&] {
            box = w.window.findChild<QDialog*>(QStringLiteral("replaceQuestion"));
            return box != nullptr && box->isVisible();
        });
        return box;
    };
    test::click(
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save));
    QDialog* box = question();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    EXPECT_FALSE(box->isWindow());
    EXPECT_TRUE(window.contains(QRect(box->mapTo(&w.window, QPoint()), box->size())));
    test::saveSnapshot(&w.window, QStringLiteral("toolkit_replace_question_390"));
    EXPECT_TRUE(test::expectNothingClipped(&w.window));
    ASSERT_TRUE(test::clickText(box, QStringLiteral("Choisir un autre nom")));
    dialog = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        dialog = w.window.findChild<QFileDialog*>();
        return dialog != nullptr && dialog->isVisible() &&
               w.window.findChild<QDialog*>(QStringLiteral("replaceQuestion")) == nullptr;
    }));
    EXPECT_FALSE(saved.has_value());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("845123678FEC20261130_11.txt"));
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    test::click(
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save));
    box = question();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    ASSERT_TRUE(test::clickText(box, QStringLiteral("Remplacer")));
    ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, std::optional<QString>(existing.fileName()));
    EXPECT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).isEmpty(); }));
}

// Qt's print dialog ("Générer PDF" of the QR codes), used as a manager does: inside the kit's
// frame, its printers listed whole with the PDF file choice in view, one filled main action and
// "Annuler" in the kit's cancel look; its "…" opens the file chooser in the kit's frame too, titled,
// over the dimmed page; Escape and "Annuler" close them one after the other.
TEST_F(ToolkitDialogFrameTest, ThePrintDialogIsTheKitsWithItsPrintersWholeAndItsFileChooserFramed) {
    QtPdfPrinting printing;
    if (!printing.canRasterize()) {
        GTEST_SKIP() << "the PDF module is not built";
    }
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        KitWindow w(size.width(), size.height());
        printing.openPrintDialog(&w.window, QStringLiteral("qr.pdf"), test::samplePdf(2));
        QDialog* print = shownPrintDialog(&w.window);
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        EXPECT_FALSE(print->isWindow());
        TavikModalOverlay* modal = TavikModalOverlay::of(print);
        ASSERT_NE(modal, nullptr);
        EXPECT_TRUE(w.window.rect().contains(modal->contentRect())) << modal->contentRect();
        EXPECT_NE(test::findByText<QLabel>(modal, QStringLiteral("Imprimer qr.pdf")), nullptr);
        // Its captions in French as they read, without an underlined shortcut letter.
        EXPECT_EQ(underlinedCaptions(print), QStringList());
        for (const QString& caption : {u"Nom :"_s, u"Propriétés"_s, u"Options >>"_s, u"Annuler"_s}) {
            EXPECT_NE(test::findByText(print, caption), nullptr) << caption.toStdString();
        }

        // One main action, filled; "Annuler" in the kit's cancel look.
        QStringList filled;
        QPushButton* cancel = nullptr;
        for (QPushButton* button : print->findChildren<QPushButton*>()) {
            const QString kind = button->property(kButtonKindProperty).toString();
            if (button->isVisible() && kind == buttonKindName(ButtonKind::filled)) {
                filled << button->text();
            }
            if (button->text().remove(u'&') == QStringLiteral("Annuler")) {
                cancel = button;
            }
        }
        EXPECT_EQ(filled.size(), 1) << filled.join(QStringLiteral(", ")).toStdString();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->property(kButtonKindProperty).toString(), buttonKindName(ButtonKind::outlined));

        // Every printer in view once the list opens, the PDF file choice among them.
        auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int pdf = printers->findText(QStringLiteral("Imprimer dans un fichier (PDF)"));
        ASSERT_GE(pdf, 0) << printers->itemText(printers->count() - 1).toStdString();
        test::click(printers);
        QAbstractItemView* list = printers->view();
        ASSERT_TRUE(test::waitUntil([&] { return list->isVisible(); }));
        for (int row = 0; row < printers->count(); ++row) {
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(printers->model()->index(row, 0))))
                << printers->itemText(row).toStdString();
        }
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return !list->isVisible(); }));
        // A real printer has no output file: the row shows with the file printer alone.
        if (printers->currentIndex() != pdf) {
            EXPECT_EQ(test::findByText(print, u"Fichier de sortie :"_s), nullptr)
                << printers->currentText().toStdString();
        }
        ASSERT_TRUE(test::pickEntry(printers, QStringLiteral("Imprimer dans un fichier (PDF)")));
        EXPECT_EQ(printers->currentIndex(), pdf);
        test::flushEvents();
        // Another printer chosen, Qt writes its captions again: still without marks.
        EXPECT_EQ(underlinedCaptions(print), QStringList());
        EXPECT_NE(test::findByText(print, u"Fichier de sortie :"_s), nullptr);
        test::saveSnapshot(&w.window, QStringLiteral("toolkit_print_dialog_%1").arg(size.width()));
        EXPECT_TRUE(test::expectNothingClipped(&w.window));

        // "…" asks for the file in the kit's frame, over the print dialog.
        auto* browse = print->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        ASSERT_NE(browse, nullptr);
        ASSERT_TRUE(browse->isVisible());
        test::click(browse);
        QFileDialog* files = shownDialog(&w.window);
        ASSERT_NE(files, nullptr);
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        EXPECT_FALSE(files->isWindow()) << "a window of its own, without frame or backdrop";
        TavikModalOverlay* fileModal = TavikModalOverlay::of(files);
        ASSERT_NE(fileModal, nullptr);
        EXPECT_NE(fileModal, modal);
        EXPECT_EQ(fileModal->presentation(), ModalPresentation::centeredDialog);
        EXPECT_TRUE(w.window.rect().contains(fileModal->contentRect())) << fileModal->contentRect();
        EXPECT_NE(test::findByText<QLabel>(fileModal, QStringLiteral("Imprimer dans un fichier")), nullptr);
        EXPECT_EQ(underlinedCaptions(files), QStringList());
        EXPECT_NE(test::findByText(files, u"Nom de fichier :"_s), nullptr);
        test::saveSnapshot(&w.window, QStringLiteral("toolkit_print_file_dialog_%1").arg(size.width()));

        // Escape leaves the file chooser, the print dialog stays; "Annuler" closes it.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClick(name, Qt::Key_Escape);
        const QPointer<QFileDialog> chooser = files;
        ASSERT_TRUE(test::waitUntil([&] { return chooser == nullptr || !chooser->isVisible(); }));
        EXPECT_TRUE(print->isVisible());
        ASSERT_TRUE(test::waitForAnimations(&w.window));

        // A name typed and Enter: the print dialog's output file is the one chosen.
        test::click(browse);
        files = shownDialog(&w.window);
        ASSERT_NE(files, nullptr);
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("tables-qr.pdf"));
        QTest::keyClick(name, Qt::Key_Return);
        auto* output = print->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(output, nullptr);
        EXPECT_TRUE(test::waitUntil([&] {
            return output->text().endsWith(QStringLiteral("/tables-qr.pdf"));
        })) << output->text().toStdString();
        EXPECT_TRUE(print->isVisible());
        ASSERT_TRUE(test::waitForAnimations(&w.window));

        // "Options >>" unfolds the copies and the layout, every control whole inside the window,
        // and folds them again under the same words.
        auto* options = test::findByText<QPushButton>(print, QStringLiteral("Options >>"));
        ASSERT_NE(options, nullptr);
        test::scrollIntoView(options);
        test::click(options);
        ASSERT_TRUE(test::waitUntil(
            [&] { return test::findByText<QPushButton>(print, QStringLiteral("Options <<")); }));
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        test::saveSnapshot(&w.window, QStringLiteral("toolkit_print_options_%1").arg(size.width()));
        EXPECT_EQ(underlinedCaptions(print), QStringList());
        for (const QString& caption : {u"Copies :"_s, u"Imprimer tout"_s, u"Options <<"_s}) {
            EXPECT_NE(test::findByText(print, caption), nullptr) << caption.toStdString();
        }
        EXPECT_TRUE(test::expectNothingClipped(&w.window));
        // Its second tab, the two-sided printing and the colour.
        auto* tabs = print->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        ASSERT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(underlinedCaptions(print), QStringList());
        EXPECT_TRUE(test::expectNothingClipped(&w.window));
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        const auto toggle = [&](const QString& from, const QString& to) {
            auto* button = test::findByText<QPushButton>(print, from);
            if (!button) {
                return false;
            }
            test::scrollIntoView(button);
            test::click(button);
            return test::waitUntil([&] { return test::findByText<QPushButton>(print, to) != nullptr; }) &&
                   test::waitForAnimations(&w.window);
        };
        ASSERT_TRUE(toggle(QStringLiteral("Options <<"), QStringLiteral("Options >>")));
        EXPECT_TRUE(test::expectNothingClipped(&w.window));

        // Unfolded on a shorter window, the options scroll: no list is squeezed below its height.
        const QSize full = w.window.size();
        w.window.resize(size.width(), 700);
        ASSERT_TRUE(test::waitForAnimations(&w.window));
        ASSERT_TRUE(toggle(QStringLiteral("Options >>"), QStringLiteral("Options <<")));
        test::flushEvents();
        for (QComboBox* list : print->findChildren<QComboBox*>()) {
            if (list->isVisibleTo(print)) {
                EXPECT_GE(list->height(), list->minimumSizeHint().height())
                    << list->objectName().toStdString();
            }
        }
        EXPECT_TRUE(w.window.rect().contains(modal->contentRect())) << modal->contentRect();
        ASSERT_TRUE(toggle(QStringLiteral("Options <<"), QStringLiteral("Options >>")));
        w.window.resize(full);
        ASSERT_TRUE(test::waitForAnimations(&w.window));

        test::click(cancel);
        EXPECT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&w.window).isEmpty(); }));
    }
}

}  // namespace
}  // namespace tavik
