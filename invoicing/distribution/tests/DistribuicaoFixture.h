/*
 * Prepares the data and helpers that the distribution tests share, on top of the invoicing fixture
 * Bancada. SetUp inserts the rows straight into the tables and routes exceptions that reach the
 * application into a list; TearDown turns whatever is left in that list into test failures. A
 * window test goes through NaBancada first, which places the workbench on the load list, and then
 * Contexto, which reads the list from that current row. Linhas and Texto turn datasets and single
 * query results into short strings, so that a test can compare a whole result in one expectation.
 */
#pragma once
// A marchant's load list on the workbench: load list 10 carries order 1 (number 5001) of
// the marchant's own client 50, placed by representative 7 ("MARCHANT SILVA"), with
// 10 CARCACA (100) at 20 and two items of a KIT (400) at 50 whose composition is 2
// TRASEIRO (200) and 1 DIANTEIRO (300). Representative 7 serves the clients 51, 52, 53
// (blocked at its latest entry) and 55 (blocked once, released later); 54 is another
// representative's. Conditions "30" and "45" are allowed to all of them.
#include <string>
#include <vector>

#include "invoicing/distribution/DistribuicaoComum.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/Dialogos.h"

namespace fat {

class Distribuicao : public Bancada {
protected:
    // Messages of exceptions that reached the application's handler during the test, in order of
    // arrival.
    std::vector<std::string> erros;

    void SetUp() override {
        Bancada::SetUp();
        // The handler captures this fixture, so it must not outlive it: TearDown clears it.
        ui::Application->OnException = [this](ui::Component*, const std::exception& e) { erros.push_back(e.what()); };
        dialogs::CriaPesquisasGlobais(ui::Application);
        t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 1}, {"DESCRICAO", "MARCHANT"}, {"COMPOSICAO", "R"}});
        // Entity 150 is also the entity of client 50 (100 + 50 below). That shared number ties the
        // representative to its own client record, as client 50 gets no row in
        // CLIENTE_REPRESENTANTE.
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 7},
                                             {"ID_ENTIDADE", 150},
                                             {"NOME", "JOSE DA SILVA"},
                                             {"NOME_FANTASIA", "MARCHANT SILVA"},
                                             {"ID_TIPO_COMISSAO", 1}});
        t.Insert("KORVA_FIN.REPRESENTANTE",
                 {{"CODIGO_REPRESENTANTE", 8}, {"NOME", "OUTRO"}, {"NOME_FANTASIA", "OUTRO"}});
        // Representative 0 means no link row is written, which is the case of client 50 alone.
        struct C {
            int codigo;
            const char* fantasia;
            int representante;
        } clientes[] = {{50, "MARCHANT SILVA", 0},    {51, "ACOUGUE UM", 7},       {52, "ACOUGUE DOIS", 7},
                        {53, "ACOUGUE BLOQUEADO", 7}, {54, "ACOUGUE DO OUTRO", 8}, {55, "MERCADO LIBERADO", 7}};
        for (const C& c : clientes) {
            // Entity numbers are the client code plus 100, so client 51 has entity 151. The
            // representative's 150 above relies on this rule.
            t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 100 + c.codigo},
                                            {"CODIGO_ENTIDADE", c.codigo},
                                            {"NOME", std::string(c.fantasia) + " LTDA"},
                                            {"FANTASIA", c.fantasia},
                                            {"CPF_CNPJ", "11.444.777/0001-61"}});
            t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", c.codigo},
                                           {"ID_ENTIDADE", 100 + c.codigo},
                                           {"RAZAO_SOCIAL", std::string(c.fantasia) + " LTDA"},
                                           {"NOME_FANTASIA", c.fantasia},
                                           {"SEQUENCIAL_SITUACAO_CLIENTE", 1}});
            if (c.representante)
                t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE",
                         {{"CODIGO_CLIENTE", c.codigo}, {"CODIGO_REPRESENTANTE", c.representante}});
        }
        // Days count from ten days ago, so day 5 lies five days back. Client 53 has a release and
        // a block on the same day 5, entries 2 and 3: the date alone can't tell which is the
        // latest, only the higher number makes it the block. Client 55 has the reverse order,
        // block on day 1 and release on day 5.
        struct B {
            int id, cliente;
            double dia;
            const char* tipo;
        } bloqueios[] = {{1, 53, 1, "L"}, {2, 53, 5, "L"}, {3, 53, 5, "B"}, {4, 55, 1, "B"}, {5, 55, 5, "L"}};
        for (const B& b : bloqueios)
            t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", {{"ID_HISTORICO_BLOQUEIO", b.id},
                                                              {"CODIGO_CLIENTE", b.cliente},
                                                              {"DATA", agora - 10 + b.dia},
                                                              {"TIPO", b.tipo}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"CODIGO_CONDICAO_PAGAMENTO", "30"}, {"DESCRICAO", "30 DIAS"}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 2}, {"CODIGO_CONDICAO_PAGAMENTO", "45"}, {"DESCRICAO", "45 DIAS"}});
        // Conditions are allowed per client situation, not per client. Every client above has
        // situation 1, so these two rows cover them all.
        for (int c : {1, 2})
            t.Insert("KORVA_FIN.CONDICAO_SITUACAO",
                     {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", c}});
        // Items and compositions refer to a product by its sequence, while Linhas prints its code:
        // sequence 4 is code "400". The kit has no weight of its own; its parts add up to 2 x 50 +
        // 1 x 40 = 140.
        struct P {
            int seq;
            const char *codigo, *descricao;
            double peso;
        } produtos[] = {
            {1, "100", "CARCACA", 100}, {2, "200", "TRASEIRO", 50}, {3, "300", "DIANTEIRO", 40}, {4, "400", "KIT", 0}};
        for (const P& p : produtos)
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq},
                                           {"CODIGO_PRODUTO", p.codigo},
                                           {"DESCRICAO", p.descricao},
                                           {"UNIDADE", "PC"},
                                           {"PESO_BRUTO", p.peso}});
        t.Insert("KORVA_VEN.COMPOSICAO",
                 {{"SEQUENCIAL_PRODUTO", 4}, {"SEQUENCIAL_PRODUTO_FILHO", 2}, {"QUANTIDADE", 2}});
        t.Insert("KORVA_VEN.COMPOSICAO",
                 {{"SEQUENCIAL_PRODUTO", 4}, {"SEQUENCIAL_PRODUTO_FILHO", 3}, {"QUANTIDADE", 1}});
        Romaneio(10);
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                      {"NUMERO_PEDIDO", 5001},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 50},
                                      {"CODIGO_REPRESENTANTE", 7},
                                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
                                      {"SEQUENCIAL_ROMANEIO", 10},
                                      {"SITUACAO", "A"},
                                      {"EXPEDIDO", 1}});
        Item(1, 1, 10, 20);
        // Two separate items of the same kit, 2 + 1 = 3 kits at one price. Broken down by the
        // composition they give 3 x 2 = 6 TRASEIRO and 3 x 1 = 3 DIANTEIRO.
        Item(2, 4, 2, 50);
        Item(3, 4, 1, 50);
        proximoPedido = 2;
    }
    // Failures are added here rather than raised at once, so a test with several errors lists each
    // of them.
    void TearDown() override {
        // A test that expects the error window empties the list itself.
        for (const std::string& e : erros) ADD_FAILURE() << "error window: " << e;
        dialogs::LiberaPesquisasGlobais();
        ui::Application->OnException = nullptr;
    }
    // Adds an item whose quantity to invoice equals its ordered quantity, to order 1 unless
    // another is given.
    void Item(int seq, int produto, double quantidade, double preco, int pedido = 1) {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", seq},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", produto},
                                           {"QUANTIDADE", quantidade},
                                           {"QUANTIDADE_FATURAR", quantidade},
                                           {"VALOR_UNITARIO", preco},
                                           {"EXPEDIDO", 1}});
    }
    // The workbench standing on load list 10.
    TF_Faturamento* NaBancada() {
        auto* f = Abre();
        // A click toggles the box, so only unchecked ones are clicked; all three filters end up on
        // whatever state the window opened with.
        for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            if (!c->Checked()) robot.Click(*c);
        // Locate also makes list 10 the current row, which Contexto then reads. A miss is recorded
        // as a failure but the window is still returned.
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
        return f;
    }
    // What the workbench hands the distribution windows: the load list it stands on.
    static TContextoDistribuicao Contexto(TF_Faturamento* f) {
        return {f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger()};
    }
    // "code:column" of each row, in order; the dataset goes back to its first row.
    static std::string Linhas(db::DataSet& q, const char* coluna) {
        // A closed dataset reads differently from an open one without rows, which gives an empty
        // string.
        if (!q.Active()) return "(fechada)";
        std::string out;
        // Walks the dataset's own cursor, so the caller loses its current row. A row with code 100
        // and value 10 reads "100:10", and rows are separated by one blank.
        for (q.First(); !q.Eof(); q.Next())
            out += (out.empty() ? "" : " ") + q.FieldByName("CODIGO_PRODUTO")->AsString() + ":" +
                   core::FloatToStr(q.FieldByName(coluna)->AsFloat());
        q.First();
        return out;
    }
    std::string Texto(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        // Null is tested before the type and gets its own mark, so a test can tell it from an
        // empty text.
        if (v.IsNull()) return "<null>";
        if (v.IsInteger()) return std::to_string(v.Integer());
        return v.IsFloat() ? core::FloatToStr(v.Float()) : v.Text();
    }
};

}  // namespace fat
