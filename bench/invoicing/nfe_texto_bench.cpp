// The NF-e import text of 1,000 outgoing invoices of load lists: five runs of 200 notes
// (a run's most), each note of 4 items, two of them shipped in two lots, with two titles,
// written as one file per run and kept in the text store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "edoc/importtext/U_NFe.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"
#include "testing/robot/Driver.h"

namespace {

// The timed loop steps through the notes in whole runs, so kNotas has to stay a multiple of
// kPorRodada: 1,000 by 200 starts runs at 1, 201, 401, 601 and 801. With 1,100 notes, the run
// begun at 1,001 would ask for notes up to 1,200, which the fixture does not hold.
constexpr int kNotas = 1000, kPorRodada = 200, kItens = 4;

// Answers OK to each message request that reaches it, whatever the text, so no click is waited
// for. A message about a problem passes unnoticed here; the count check after gerarNFe is what
// reports missing notes.
class Atendente : public robot::Driver {
public:
    int Message(const ui::MessageRequest&) override { return ui::mrOk; }
};

// The database and the temporary folder are members declared ahead of the constructor, so both
// exist when its body starts storing rows and the folder's path. Rows go in after the rows they
// refer to, such as city, then postal code, then company.
struct Base {
    testing_db::TestDatabase t;
    testing_files::TempDir pasta{"nfe-bench"};
    Base() {
        // The session works for company 1, the same code that the company, parameter and note rows
        // below carry.
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIN.CIDADE",
                 {{"CODIGO_CIDADE", 1}, {"NOME", "DOURADOS"}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", 5003702}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79800-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "FRIGORIFICO UM"},
                                       {"CGC", "11.444.777/0001-61"},
                                       {"CEP", "79800-000"},
                                       {"UF", "MS"},
                                       {"FONE", "(67) 3421-0000"}});
        // PASTA_DESTINO_NFE points to the fixture's own temporary folder, which keeps the
        // generated files out of any real destination.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"TIPO_EMISSOR", 2},
                                          {"IDENTIFICACAO_AMBIENTE_NFE", 1},
                                          {"VERSAO_XML_NFE", "4.00"},
                                          {"EXIBE_VALOR_FRETE_NFE", 1},
                                          {"PASTA_DESTINO_NFE", pasta.path.string()}});
        t.Insert("KORVA.CONFIG_KORVA", {{"RECUPERA_IPI", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1},
                                              {"RAZAO_SOCIAL", "RODOFRIO"},
                                              {"CGC", "11.222.333/0001-81"},
                                              {"UF", "MS"}});
        for (int p = 1; p <= kItens; ++p)
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p},
                                           {"CODIGO_PRODUTO", std::to_string(1000 + p)},
                                           {"DESCRICAO_FATURAMENTO", "CORTE BOVINO " + std::to_string(p)},
                                           {"UNIDADE", "KG"}});
        // These keys run on across all notes and are not reset per note. Note n owns items
        // (n-1)*4+1 to n*4, so note 3 has items 9 to 12; the totals are 4,000 items, 4,000 lots
        // and 2,000 titles.
        int item = 0, lote = 0, titulo = 0;
        for (int n = 1; n <= kNotas; ++n) {
            // Twenty notes share a load list: notes 1 to 20 get number 1, 21 to 40 get 2, and note
            // 1,000 gets 50. The row is inserted only at the first note of each group, before that
            // note refers to it.
            int romaneio = 1 + (n - 1) / 20;
            if ((n - 1) % 20 == 0)
                t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", romaneio},
                                                {"PLACA_VEICULO", "ABC1D23"},
                                                {"UF_PLACA", "MS"},
                                                {"NUMERO_LACRE", "L" + std::to_string(romaneio)}});
            t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", n}, {"NOME", "CLIENTE " + std::to_string(n)}});
            t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", n},
                                           {"ID_ENTIDADE", n},
                                           {"RAZAO_SOCIAL", "CASA DE CARNES " + std::to_string(n)},
                                           {"CGC", "04252011000110"},
                                           {"TIPO_PESSOA", "J"},
                                           {"UF", "MS"},
                                           {"CEP", "79800-000"},
                                           {"ENDERECO", "RUA " + std::to_string(n)}});
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", n},
                                          {"NUMERO_PEDIDO", 50000 + n},
                                          {"CODIGO_CLIENTE", n},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
            // The note's figures agree with its children: four items of 50.0625 make the net
            // weight of 200.25, and two titles of 2,000.25 make the total of 4,000.50. Change
            // kItens or an item's weight and these constants must follow by hand.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n},
                                              {"NOTA_SAIDA", 10000 + n},
                                              {"CODIGO_EMPRESA", 1},
                                              {"SEQUENCIAL_ROMANEIO", romaneio},
                                              {"SEQUENCIAL_PEDIDO", n},
                                              {"SERIE", "1"},
                                              {"CODIGO_CLIENTE", n},
                                              {"SEQUENCIAL_TRANSPORTADORA", 1},
                                              {"DATA_EMISSAO", "17/12/2026"},
                                              {"TOTAL_PRODUTOS", 4000.5},
                                              {"VALOR_TOTAL", 4000.5},
                                              {"PESO_LIQUIDO", 200.25},
                                              {"PESO_BRUTO", 210.4},
                                              {"TIPO_FRETE", "C"},
                                              {"FRETE", 35.9}});
            // One tax row per note, its amount being 12% of the base: 4,000.50 * 0.12 = 480.06.
            t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", n},
                                                    {"SEQUENCIAL_NOTA_SAIDA", n},
                                                    {"TIPO_IMPOSTO", 1},
                                                    {"TIPO_TRIBUTACAO", 1},
                                                    {"CODIGO_NATUREZA_OPERACAO", 5101},
                                                    {"BASE_CALCULO", 4000.5},
                                                    {"ALIQUOTA", 12},
                                                    {"IMPOSTO_DEBITADO", 480.06}});
            for (int p = 1; p <= kItens; ++p) {
                ++item;
                // Products 1 and 3 get tax situation "000" and products 2 and 4 get "041", so
                // every note mixes both codes. The tax values are the base times the rate, to the
                // cent: 1,000.13 at 12% gives 120.02, and at 1.65% gives 16.50.
                t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", item},
                                                          {"SEQUENCIAL_NOTA_SAIDA", n},
                                                          {"SEQUENCIAL_PRODUTO", p},
                                                          {"QUANTIDADE", 5},
                                                          {"PESO", 50.0625},
                                                          {"VALOR_UNITARIO", 19.9783},
                                                          {"TIPO_UNIDADE_MEDIDA", "P"},
                                                          {"CODIGO_NATUREZA_OPERACAO", 5101},
                                                          {"CODIGO_SITUACAO_TRIBUTARIA", p % 2 ? "000" : "041"},
                                                          {"BASE_CALCULO_ICMS", 1000.13},
                                                          {"ALIQUOTA_ICMS_NFE", 12},
                                                          {"VALOR_ICMS_NFE", 120.02},
                                                          {"SITUACAO_TRIBUTARIA_PIS", "001"},
                                                          {"BASE_CALCULO_PIS", 1000.13},
                                                          {"ALIQUOTA_PERCENTUAL_PIS", 1.65},
                                                          {"VALOR_PIS_NFE", 16.5}});
                // Only the items of products 1 and 2 have lots, which leaves both kinds of item in
                // each note. The two lots add up to 50.06, the item's 50.0625 to two decimals.
                if (p <= 2)
                    for (int l = 0; l < 2; ++l)
                        t.Insert(
                            "KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                            {{"ID_ITEM_SAIDA_PRODUTO_LOTE", ++lote}, {"ID_ITEM_SAIDA_PRODUTO", item}, {"PESO", 25.03}});
            }
            for (int d = 1; d <= 2; ++d) {
                ++titulo;
                // The title number is the note number and the instalment, so note 1 has "10001/1"
                // and "10001/2". The relationship row that follows is what ties the title to its
                // note.
                t.Insert("KORVA_FIN.TITULO_RECEBER",
                         {{"SEQUENCIAL_TITULO_RECEBER", titulo},
                          {"NUMERO_TITULO", std::to_string(10000 + n) + "/" + std::to_string(d)},
                          {"VALOR", 2000.25},
                          {"DATA_VENCIMENTO", "16/01/2027"}});
                t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                         {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_NOTA_SAIDA", n}});
            }
        }
    }
};

void BM_TextoNFe1000Notas(benchmark::State& state) {
    // Static, so the rows are built once, before the timed loop, and the later repetitions reuse
    // them. Those repetitions therefore generate text for notes that already went through an
    // earlier one.
    static Base base;
    Atendente atendente;
    for (auto _ : state) {
        for (int inicio = 1; inicio <= kNotas; inicio += kPorRodada) {
            TNronf notas{};
            // The list is filled from index 1, leaving slot 0 at its zero. In the run that starts
            // at 201, notas[1] is 201 and notas[200] is 400.
            for (int i = 1; i <= kPorRodada; ++i) notas[i] = inicio + i - 1;
            // Each run gets a new form, so its creation and release are part of the measured time.
            auto* f = ui::CreateForm<TF_NFe>(nullptr, F_NFe);
            f->gerarNFe(notas, kPorRodada, "F", -1, 0);
            // Without this check a run that skipped notes would look faster. There is no early
            // exit, so the form is still freed after a failure.
            if (f->NotasGeradas.size() != kPorRodada) state.SkipWithError("notas faltando");
            ui::FreeAndNil(F_NFe);
        }
    }
    // Makes the reported rate notes per second, not runs or files per second.
    state.SetItemsProcessed(state.iterations() * kNotas);
}
// One iteration already covers all 1,000 notes; the three repetitions show how much the time
// varies.
BENCHMARK(BM_TextoNFe1000Notas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
