#include <gtest/gtest.h>

#include "database/Schema.h"

namespace {

TEST(SchemaSplit, StatementsEndAtSemicolonsOutsideQuotesAndComments) {
  auto s = database::SplitStatements("-- a; comment\nCREATE TABLE A (X VARCHAR2(1) DEFAULT ';');\n\nCREATE VIEW V AS SELECT 1 X FROM DUAL;\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], "CREATE TABLE A (X VARCHAR2(1) DEFAULT ';')");
  EXPECT_EQ(s[1], "CREATE VIEW V AS SELECT 1 X FROM DUAL");
}

TEST(SchemaFiles, KorvaLoadsFirst) {
  auto files = database::SchemaFiles();
  ASSERT_FALSE(files.empty());
  EXPECT_NE(files[0].find("KORVA.sql"), std::string::npos);
}

}  // namespace
