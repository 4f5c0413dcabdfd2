#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

TEST(Exceptions, MessageAndWhat) {
    Exception e("falhou");
    EXPECT_EQ(e.Message(), "falhou");
    EXPECT_STREQ(e.what(), "falhou");
    e.SetMessage("outra");
    EXPECT_STREQ(e.what(), "outra");
    static_assert(std::is_base_of_v<std::exception, Exception>);
    static_assert(std::is_base_of_v<Exception, EAbort>);
    static_assert(std::is_base_of_v<Exception, EConvertError>);
}

TEST(Exceptions, AbortIsSilentEAbort) {
    EXPECT_THROW(Abort(), EAbort);
    try {
        Abort();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Operation aborted");
    }
}

TEST(Exceptions, ShowAndAbortUsesThePresenter) {
    std::vector<std::pair<std::string, MsgKind>> shown;
    SetMessagePresenter([&](const std::string& text, MsgKind kind) { shown.emplace_back(text, kind); });
    EXPECT_THROW(ShowAndAbort("Informe o cliente"), EAbort);
    EXPECT_THROW(ShowAndAbort("Erro grave", MsgKind::Error), EAbort);
    SetMessagePresenter(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "Informe o cliente");
    EXPECT_EQ(shown[0].second, MsgKind::Warning);
    EXPECT_EQ(shown[1].second, MsgKind::Error);
}

TEST(Exceptions, WithoutPresenterTheTextGoesToStderr) {
    SetMessagePresenter(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_THROW(ShowAndAbort("Sem presenter"), EAbort);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Sem presenter"), std::string::npos);
}

}  // namespace
}  // namespace core
