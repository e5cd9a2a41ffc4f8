#include "platform/modules/program_module.h"
#include "core/observability/log_capture.h"
#include "platform/storage/keychain_backend.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tavik {
namespace {

QStringList moduleWarnings(const test::LogCapture& log, const QString& module) {
    return log.lines(QtWarningMsg).filter(u"Module " + module + u" indisponible");
}

TEST(ProgramModuleTest, MissingModuleIsNamedOnceAndGivesNoEngine) {
    const test::LogCapture log;
    QString error;
    EXPECT_EQ(programModuleEngine("tavik_no_such_module", "tavikNoSuchEngine", &error), nullptr);
    // Each place looked in is named, with the loader's reason.
    EXPECT_TRUE(error.contains(u"tavik_no_such_module")) << error.toStdString();
    EXPECT_TRUE(error.contains(u"; ")) << error.toStdString();
    // Asked again: the same answer, without loading or logging again.
    QString again;
    EXPECT_EQ(programModuleEngine("tavik_no_such_module", "tavikNoSuchEngine", &again), nullptr);
    EXPECT_EQ(again, error);
    const QStringList warnings = moduleWarnings(log, QStringLiteral("tavik_no_such_module"));
    ASSERT_EQ(warnings.size(), 1) << log.all().toStdString();
    EXPECT_TRUE(warnings[0].contains(error)) << warnings[0].toStdString();
}

TEST(ProgramModuleTest, ModuleWithoutTheEntryGivesNoEngine) {
    const test::LogCapture log;
    QString error;
    EXPECT_EQ(programModuleEngine("tavik_keychain", "tavikNoSuchEngine", &error), nullptr);
    EXPECT_TRUE(error.contains(u"tavikNoSuchEngine")) << error.toStdString();
    EXPECT_EQ(moduleWarnings(log, QStringLiteral("tavik_keychain")).size(), 1) << log.all().toStdString();
}

TEST(ProgramModuleTest, BuiltModuleIsFoundFromTheTestProgram) {
    // The modules are built into the build tree's "modules" folder, beside the test programs'.
    QString error;
    KeychainBackend* backend = keychainBackend(&error);
    EXPECT_NE(backend, nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(keychainBackend(), backend);
}

}  // namespace
}  // namespace tavik
