#include "platform/net/Http.h"

#include <gtest/gtest.h>

namespace {

TEST(Http, ErrorTextsKeepNoQueryOrCredentials) {
    EXPECT_EQ(net::EnderecoSemConsulta("http://u:p@host:80/a/b?senha=x#y"), "http://host:80/a/b");
}

}  // namespace
