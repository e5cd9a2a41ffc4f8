/*
 * Checks how a failed form submission turns into messages and how form notifiers publish their
 * state. The reading functions are called directly with stored exceptions. Two small notifiers
 * defined here then run inside a ProviderContainer, where listeners record what is published. A
 * submission starts by raising the busy flag and dropping the last messages; a failure brings new
 * ones, while a success leaves the flag up for the caller.
 */
#include "core/api/app_exception.h"
#include "core/state/form_notifier.h"
#include "platform/state/state.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// The error is held as an exception_ptr so that unrelated types, std::runtime_error among them,
// fit in one table.
struct FailureCase {
    const char* name;
    std::exception_ptr error;
    FormFailureTexts texts;
    FormFieldErrors fieldErrors;
    std::optional<QString> globalError;
};

// A validation failure fills the field errors and leaves the global error empty; the other kinds
// do the reverse.
TEST(FormFailureTest, EachKindOfFailureReadsAsItsMessage) {
    // Two fields, to show both treatments: "Field required" is translated while "x" passes as it
    // is, and new_password is renamed while email keeps its name.
    const ValidationException invalid({{u"new_password"_s, {u"Field required"_s}}, {u"email"_s, {u"x"_s}}});
    // For a missing object the form's own text wins over the exception's message, which is used
    // when the form gives none. "no" and "boom" are replaced by fixed texts, whereas the
    // ServerException's message is shown as it stands.
    const QList<FailureCase> cases = {
        {"422, a field renamed",
         std::make_exception_ptr(invalid),
         {.renames = {{u"new_password"_s, u"newPassword"_s}}},
         {{u"newPassword"_s, u"Ce champ est requis."_s}, {u"email"_s, u"x"_s}},
         std::nullopt},
        {"forbidden",
         std::make_exception_ptr(ForbiddenException(u"no"_s)),
         {},
         {},
         u"Action non autorisée"_s},
        {"not found, the form's text",
         std::make_exception_ptr(NotFoundException(u"Not found"_s)),
         {.notFound = u"Fournisseur introuvable"_s},
         {},
         u"Fournisseur introuvable"_s},
        {"not found, its own message",
         std::make_exception_ptr(NotFoundException(u"Absent"_s)),
         {},
         {},
         u"Absent"_s},
        {"network", std::make_exception_ptr(NetworkException()), {}, {}, u"Erreur de connexion, réessayez"_s},
        {"another kind",
         std::make_exception_ptr(ServerException(u"Serveur indisponible"_s)),
         {},
         {},
         u"Serveur indisponible"_s},
        {"not ours",
         std::make_exception_ptr(std::runtime_error("boom")),
         {},
         {},
         u"Une erreur est survenue, réessayez"_s},
    };
    for (const FailureCase& c : cases) {
        const FormFailure<FormFieldErrors> read = readFormFailure(c.error, u"TestForm.submit"_s, c.texts);
        EXPECT_EQ(read.fieldErrors, c.fieldErrors) << c.name;
        EXPECT_EQ(read.globalError, c.globalError) << c.name;
    }
}

// A repeated field keeps its first position but takes its last message: ville "a", adresse "b",
// ville "c" is read as ville "c", then adresse "b".
TEST(FormFailureTest, AnOrderedFormKeepsTheServersOrderOfFields) {
    const ValidationException invalid(
        {{u"ville"_s, {u"a"_s}}, {u"adresse"_s, {u"b"_s}}, {u"ville"_s, {u"c"_s}}});
    const FormFailure<OrderedFormFieldErrors> read =
        readOrderedFormFailure(std::make_exception_ptr(invalid), u"TestForm.submit"_s);
    EXPECT_EQ(read.fieldErrors, (OrderedFormFieldErrors{{u"ville"_s, u"c"_s}, {u"adresse"_s, u"b"_s}}));
    EXPECT_EQ(formErrorFor(read.fieldErrors, u"adresse"_s), u"b"_s);
    // A field without an error gives an empty optional, not an empty string.
    EXPECT_EQ(formErrorFor(read.fieldErrors, u"pays"_s), std::nullopt);
    EXPECT_EQ(formStateText(u"AForm"_s, FormState<OrderedFormFieldErrors>{.fieldErrors = read.fieldErrors}),
              u"AForm(isSubmitting: false, fieldErrors: {ville: c, adresse: b}, globalError: null)"_s);
}

// A form whose only action is its local check.
struct TestFormState : FormState<> {};
// Gives the test separate access to the start and the failure of a submission, so that it can look
// at the state between the two.
class TestFormNotifier : public FormNotifier<TestFormState> {
  public:
    void markBusy() { beginSubmit(); }
    void fail(QString message) { failSubmit(std::move(message)); }
};
const NotifierProvider<TestFormNotifier> testFormProvider{"testFormProvider"};

TEST(FormNotifierTest, TheLocalChecksMessagesComeAndGoWithoutTouchingTheBusyFlag) {
    ProviderContainer container;
    TestFormNotifier& form = container.notifier(testFormProvider);
    int published = 0;
    auto subscription = container.listen(testFormProvider, [&](const TestFormState&) { ++published; });

    form.fail(u"Restaurant non sélectionné"_s);
    EXPECT_EQ(form.state().globalError, u"Restaurant non sélectionné"_s);
    // Comes after the failure on purpose: there has to be a message for the new submission to
    // drop.
    form.markBusy();
    EXPECT_TRUE(form.state().isSubmitting);
    EXPECT_FALSE(form.state().hasMessages()) << "a new submission starts without the last messages";
    form.setFieldErrors({{u"nom"_s, u"Le champ « Nom » est requis."_s}});
    EXPECT_TRUE(form.state().isSubmitting);
    EXPECT_EQ(formErrorFor(form.state().fieldErrors, u"nom"_s), u"Le champ « Nom » est requis."_s);
    form.clearErrors();
    EXPECT_TRUE(form.state().isSubmitting);
    EXPECT_FALSE(form.state().hasMessages());
    // Compared with the count just before, because the earlier steps have published states of
    // their own.
    const int before = published;
    form.clearErrors();
    EXPECT_EQ(published, before) << "forgetting no message publishes nothing";
    EXPECT_EQ(formStateText(u"TestFormState"_s, form.state()),
              u"TestFormState(isSubmitting: true, fieldErrors: {}, globalError: null)"_s);
}

// A form whose failure changes more than its messages: the code typed goes with it.
struct CodeFormState : FormState<> {
    // Kept in the form's state so that clearing it can be published together with the error
    // message.
    QString code;
    // The defaulted comparison covers code as well as the base, so two states that differ only in
    // the code typed are not equal.
    bool operator==(const CodeFormState&) const = default;
};
class CodeFormNotifier : public FormNotifier<CodeFormState> {
  public:
    // Edits a copy of the whole state, so the other fields, such as the last global error, stay as
    // they were.
    void type(QString code) {
        CodeFormState next = state();
        next.code = std::move(code);
        setState(std::move(next));
    }
    // A null refusal makes the submission succeed; any other is thrown from inside the call. The
    // second function edits the next state instead of publishing one, which lets the failure end
    // in a single publication.
    QCoro::Task<bool> submit(std::exception_ptr refusal) {
        return submitReading(
            [refusal]() -> QCoro::Task<> {
                // rethrow_exception must not be given a null pointer, hence the test. The captured
                // refusal belongs to the lambda object and not to the coroutine's frame, so the
                // lambda has to live until its task ends.
                if (refusal) {
                    std::rethrow_exception(refusal);
                }
                co_return;
            },
            [](const std::exception_ptr& error, CodeFormState& next) {
                // The message and the emptied code go into the same state, so no listener sees the
                // new message beside the old code.
                next.globalError = readFormFailure(error, u"CodeFormNotifier.submit"_s).globalError;
                next.code.clear();
            });
    }
};
const NotifierProvider<CodeFormNotifier> codeFormProvider{"codeFormProvider"};

TEST(FormNotifierTest, AFailureThatChangesMoreThanTheMessagesEndsInOneState) {
    ProviderContainer container;
    CodeFormNotifier& form = container.notifier(codeFormProvider);
    QList<CodeFormState> published;
    auto subscription =
        container.listen(codeFormProvider, [&](const CodeFormState& s) { published.append(s); });

    form.type(u"1234"_s);
    // Typing has published a state already; dropping it leaves just those of the submission to
    // count.
    published.clear();
    EXPECT_FALSE(test::runTask(form.submit(std::make_exception_ptr(NetworkException()))));
    ASSERT_EQ(published.size(), 2) << "busy, then the whole end at once";
    EXPECT_TRUE(published[0].isSubmitting);
    EXPECT_EQ(published[0].code, u"1234"_s) << "the code stays while the call runs";
    EXPECT_FALSE(form.state().isSubmitting);
    EXPECT_EQ(form.state().globalError, u"Erreur de connexion, réessayez"_s);
    EXPECT_EQ(form.state().code, QString());

    form.type(u"5678"_s);
    EXPECT_TRUE(test::runTask(form.submit(nullptr)));
    EXPECT_TRUE(form.state().isSubmitting) << "a form that went through is finished by its caller";
    EXPECT_FALSE(form.state().hasMessages()) << "the last failure's message went when it started";
    EXPECT_EQ(form.state().code, u"5678"_s);
}

}  // namespace
}  // namespace tavik
