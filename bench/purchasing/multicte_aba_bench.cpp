// The "Multi CTe" tab's import of 1,000 CT-e 3.00 of the company's load lists, each through
// the import window of its layout driven unseen (the checks before it, the window's load,
// category, grid and rules, its save and conferring, the document's row written), on the
// import tests' register with the freight category's entry-tax rules.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "purchasing/list/MultiCteNotaEntrada.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using multicte::DocumentoMultiCte;

class Registro : public xmlimport_teste::BaseImportacao {
public:
    Registro() {
        Cadastros();
        for (auto [codigo, nome, ibge] : {std::tuple{1, "DOURADOS", 5003702}, {2, "CAMPO GRANDE", 5002704},
                                          {3, "CORUMBA", 5003207}})
            t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", codigo}, {"NOME", nome}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", ibge}});
        t.Insert("KORVA.CONFIG_KORVA", {{"INICIO_IMPOSTO_ENTRADA_AUTO", core::EncodeDate(2024, 3, 1)}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"MULTICTE_CATEGORIA", 6}, {"MULTICTE_COMP_CATEGORIA", 7},
                                          {"MULTICTE_CONTA_CONTABIL", 3101}, {"MULTICTE_OBJETO_CUSTO", 0}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 44}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3101},
                                              {"DESCRICAO", "FRETES SOBRE VENDAS"}, {"POSSUI_CENTRO_CUSTO", 0}});
        // The freight category's rules: a carrier of the state, freight on sales, no IPI, PIS and
        // COFINS on credit.
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
                 {{"ID_PARAMETRO_IMP_ENT_ICMS", 61}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"UF_ORIGEM", "MS"}, {"UF_DESTINO", "MS"},
                  {"CODIGO_NATUREZA_OPERACAO", 1352}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA", 12}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", 62}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6},
                                                     {"CODIGO_SITUACAO_TRIBUTARIA", "053"}, {"ALIQUOTA", 0}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
                 {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 63}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6},
                  {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_COFINS", 7.6}});
        // The carrier's two components, as the freight category maps them, received by the unit.
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 2001}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        int id = 0;
        for (const char* componente : {"FRETE PESO", "PEDAGIO"})
            t.Insert("KORVA_MAT.PARAMETRO_IMPORT_XML_CTE",
                     {{"ID_PARAMETRO_IMPORT_XML_CTE", ++id}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6},
                      {"MATERIAL_DESCRICAO_DE", componente}, {"CODIGO_MATERIAL", 2001}, {"UNIDADE_MEDIDA", "UN"}});
    }
    testing_db::TestDatabase& Banco() { return t; }
};

// The load-list CT-e fixture under the carrier's next numbers and keys, each a row of the tab.
std::vector<DocumentoMultiCte> Documentos(Registro& r, int quantos) {
    const std::string base = xmlimport_teste::Fixture("cte300_romaneio.xml");
    const auto i = base.find("Id=\"CTe");
    const std::string chaveBase = base.substr(i + 7, 44);
    const std::string numeroBase = "<nCT>" + std::to_string(std::stoll(chaveBase.substr(25, 9))) + "</nCT>";
    std::vector<DocumentoMultiCte> docs;
    for (int n = 1; n <= quantos; ++n) {
        const std::int64_t numero = 70000 + n;
        const std::string chave = xmlimport_teste::Chave("50", chaveBase.substr(6, 14), "57", 1, numero, "24681357");
        std::string x = core::StringReplace(base, chaveBase, chave, core::rfReplaceAll);
        x = core::StringReplace(x, numeroBase, "<nCT>" + std::to_string(numero) + "</nCT>", core::rfReplaceAll);
        x = core::StringReplace(x, "<cDV>" + chaveBase.substr(43) + "</cDV>", "<cDV>" + chave.substr(43) + "</cDV>",
                                core::rfReplaceAll);
        DocumentoMultiCte d;
        d.tipo = "MultiCTe";
        d.id = n;
        d.protocolo = 9000 + n;
        d.chave = chave;
        d.xml = x;
        d.emissao = core::EncodeDate(2024, 3, 15);
        r.Banco().Insert("KORVA_VEN.ITEM_MULTICTE",
                         {{"ID_ITEM_MULTICTE", n}, {"SEQUENCIAL_ROMANEIO", 1}, {"PROTOCOLO_INTEGRACAO", d.protocolo},
                          {"CTE_CHAVE_ACESSO", chave}, {"CTE_DATA_EMISSAO", *d.emissao}});
        docs.push_back(d);
    }
    return docs;
}

std::string Erro(Registro& r, const DocumentoMultiCte& d) {
    const db::Value v = r.Banco().Scalar("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = " +
                                         std::to_string(d.id));
    return v.IsNull() ? std::string() : v.Text();
}

void BM_MultiCte1000PelaAba(benchmark::State& state) {
    core::ScopedClock relogio(core::EncodeDate(2024, 3, 18) + 10.0 / 24);
    const int quantos = static_cast<int>(state.range(0));
    std::size_t gravados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Registro r;
        const std::vector<DocumentoMultiCte> docs = Documentos(r, quantos);
        const multicte::AbreJanelaMultiCte abre = multicte::JanelasImportacao(nullptr);
        state.ResumeTiming();
        for (const DocumentoMultiCte& d : docs) {
            if (multicte::ImportaDocumentoMultiCte(d, 1, "MS", abre, nullptr)) {
                ++gravados;
                continue;
            }
            state.SkipWithError(("CT-e " + d.chave + " não importado: " + Erro(r, d)).c_str());
            return;
        }
        state.PauseTiming();
        // Each CT-e one freight invoice of the carrier of 850,00 (800,00 of weight and 50,00 of
        // toll on the one freight material), its row with no error left.
        const db::Value notas = r.Banco().Scalar(
            "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 20 AND VALOR_TOTAL = 850");
        const db::Value itens = r.Banco().Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 2001 "
                                                 "AND VALOR_TOTAL = 850");
        const db::Value erros = r.Banco().Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_LOG_ERROS IS NOT NULL");
        if (notas.Integer() != quantos || itens.Integer() != quantos || erros.Integer() != 0) {
            state.SkipWithError(("notas " + notas.Text() + ", itens " + itens.Text() + ", erros " + erros.Text()).c_str());
            return;
        }
        state.ResumeTiming();
    }
    state.counters["CT-e/s"] = benchmark::Counter(static_cast<double>(gravados), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MultiCte1000PelaAba)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
