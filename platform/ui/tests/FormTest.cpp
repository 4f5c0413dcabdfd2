#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

namespace {
TEST(FormSmoke, Builds) {
    ui::Form f(nullptr);
    auto* e = new ui::Edit(&f);
    e->SetParent(&f);
    EXPECT_EQ(e->ParentForm(), &f);
}
}  // namespace
