// The document manager's writes without their dialogs: a voided NF-e range, remarks over a
// selection and a printed note's cancellation, called as the windows call them.
#include <gtest/gtest.h>

#include <string>

#include "edoc/manager/U_eDocRegistros.h"
#include "edoc/window/U_Inutilizacao_eDoc.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocObservacao.h"
#include "edoc/window/U_eDocObservacao.sql.h"
#include "platform/core/Exceptions.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Each granted range its own row (the sequence's key), with the operation the clerk chose.
TEST(InutilizacaoNFeRegistro, EachRangeIsStoredWithItsProtocolAndOperation) {
    testing_db::TestDatabase t;
    TF_Inutilizacao_eDoc::RegistraInutilizacao("1", 7, 9, "Numeracao pulada na emissao", 1, "135240000001", 1);
    TF_Inutilizacao_eDoc::RegistraInutilizacao("2", 15, 15, "Numeracao pulada na entrada", 2, "135240000002", 0);
    EXPECT_EQ(t.Scalar("SELECT COUNT(DISTINCT ID_INUTILIZACAO_NFE) FROM KORVA_MAT.INUTILIZACAO_NFE"), db::Value(2));
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(SERIE || ':' || NUMERO_INICIAL || '-' || NUMERO_FINAL || ':' || CODIGO_EMPRESA "
                       "|| ':' || NUMERO_PROTOCOLO || ':' || INDICADOR_OPERACAO || ':' || MOTIVO, ' | ') "
                       "WITHIN GROUP (ORDER BY SERIE) FROM KORVA_MAT.INUTILIZACAO_NFE")
                  .Text(),
              "1:7-9:1:135240000001:1:Numeracao pulada na emissao | 2:15-15:2:135240000002:0:Numeracao pulada na "
              "entrada");
}

// The remarks go to the selection's notes only, each table by its own statement and key.
TEST(ObservacoesSelecao, OnlyTheSelectedDocumentsGetTheText) {
    testing_db::TestDatabase t;
    for (int id : {501, 502, 503}) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id}, {"NOTA_SAIDA", id}, {"ID_NOTA_FISCAL", id}});
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", id}});
    }
    auto notas = NovaQuery({"SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL <> 502"});
    notas->Open();
    TF_eDocObservacao::GravaNaSelecao(U_eDocObservacao_sql::GravaObservacaoSaida, *notas, "ID_NOTA_FISCAL",
                                      "Entregar pela manhã");
    auto ctes = NovaQuery({"SELECT ID_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 502"});
    ctes->Open();
    TF_eDocObservacao::GravaNaSelecao(U_eDocObservacao_sql::GravaObservacaoCTe, *ctes, "ID_CTE", "Carga refrigerada");
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(ID_NOTA_FISCAL || '=' || NVL(OBSERVACOES_CORPO, '-'), ' ') WITHIN GROUP "
                       "(ORDER BY ID_NOTA_FISCAL) FROM KORVA_MAT.NOTA_SAIDA")
                  .Text(),
              "501=Entregar pela manhã 502=- 503=Entregar pela manhã");
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(ID_CTE || '=' || NVL(OBSERVACOES_GERAIS, '-'), ' ') WITHIN GROUP "
                       "(ORDER BY ID_CTE) FROM KORVA_FIS.CTE")
                  .Text(),
              "501=- 502=Carga refrigerada 503=-");
}

// Only a printed note is cancelled; any other is refused and keeps its cancellation data
// unwritten (the package's part goes back with it).
TEST(CancelamentoNotaImpressa, APrintedNoteIsCancelledAnyOtherIsRefusedWhole) {
    testing_db::TestDatabase t;
    DadosCancelamento() = {};  // no justification typed: the default one
    struct Caso {
        int id;
        const char* situacao;
        const char *depois, *justificativa, *erro;
    } casos[] = {
        {8, "A", "C", "Erro na Digitação da Nota Fiscal", ""},
        {9, "D", "D", "-", "Atenção! A Nota 9 não está impressa e não foi cancelada."},
        {10, "C", "C", "-", "Atenção! A Nota 10 não está impressa e não foi cancelada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", c.id}, {"NUMERO_DOCUMENTO", c.id}, {"SERIE", "1"}, {"SITUACAO", c.situacao}});
        std::string erro;
        try {
            TF_eDoc::cancelarNotaImpressa(c.id);
        } catch (const core::Exception& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro, c.erro);
        const std::string id = std::to_string(c.id);
        EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + id).Text(), c.depois);
        EXPECT_EQ(t.Scalar("SELECT NVL(JUSTIFICATIVA_CANCELAMENTO, '-') FROM KORVA_NFE.NOTA_FISCAL WHERE "
                           "ID_NOTA_FISCAL = " + id)
                      .Text(),
                  c.justificativa);
    }
}

}  // namespace
