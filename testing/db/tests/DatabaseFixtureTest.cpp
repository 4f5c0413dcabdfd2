#include <gtest/gtest.h>

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "testing/db/DatabaseFixture.h"

namespace {

TEST(TestDatabase, EachTestStartsFresh) {
  {
    testing_db::TestDatabase t;
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorifico"}, {"RAMO_ATIVIDADE", "FRIG"}});
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), db::Value(1));
  }
  testing_db::TestDatabase t;
  EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), db::Value(0));
}

TEST(TestDatabase, DatesAsTextAndSessionCompany) {
  testing_db::TestDatabase t;
  t.Insert("KORVA.LOG_KORVA", {{"USUARIO", "KORVA"}, {"DATA", "31/01/2024 10:30"}, {"ACAO", "x"}});
  db::Query q;
  q.SetDatabaseName("Data_Base");
  q.SQL().Add("SELECT DATA FROM KORVA.LOG_KORVA");
  q.Open();
  EXPECT_EQ(q.FieldByName("DATA")->AsString(), "31/01/2024 10:30:00");

  db::StoredProc set(&t.Database());
  set.SetStoredProcName("KORVA.PKG_KORVA.SET_EMPRESA");
  set.Prepare();
  set.Params().Items(0)->SetAsFloat(7);
  set.ExecProc();
  EXPECT_EQ(t.Scalar("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), db::Value(7));
}

}  // namespace
