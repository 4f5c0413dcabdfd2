#include "edoc/manager/ManagerEdoc.h"

#include <gtest/gtest.h>

namespace {

using edoc::AbaManager;

TEST(ManagerEdoc, ExceptionReplyRaisesClassAndMessage) {
    try {
        edoc::validaException("ERRO|EspdManNFeHandleNotFoundException|Nota não encontrada", "|");
        FAIL() << "no error";
    } catch (const edoc::EManager& e) {
        EXPECT_EQ(e.Message(), "EspdManNFeHandleNotFoundException Nota não encontrada");
    }
}

}  // namespace
