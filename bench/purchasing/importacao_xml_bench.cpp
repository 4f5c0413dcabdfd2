// Supplier XML in bulk on the import tests' register (company 1, the packaging supplier, the
// carrier, the learned codes of category 5):
// - 1,000 NF-e 4.00 of 30 items each read and checked before anything is written;
// - the grid rows of one 300-item NF-e looked up (codes learned, units, factors, the rules);
// - 1,000 CT-e 3.00 loaded and saved unseen one after another, each its own invoice;
// - the stored XML of 1,000 purchase invoices listed and exported into the company's tree;
// - one CT-e found by its key among 1,000 files of a folder, read, and moved to the backup.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Text.h"
#include "purchasing/received/ExportaXml.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/FonteXml.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using namespace xmlimport;

class Registro : public xmlimport_teste::BaseImportacao {
public:
    Registro() { Cadastros(); }
    testing_db::TestDatabase& Banco() { return t; }
};

struct Documento {
    std::string xml, chave;
};

std::vector<Documento> NFes(int quantas, int itens) {
    std::vector<Documento> docs;
    for (int n = 1; n <= quantas; ++n) {
        const xmlimport_teste::NFeGerada nota = xmlimport_teste::NFeDeItens(50000 + n, itens);
        docs.push_back({xmlimport_teste::GeraNFe(nota), xmlimport_teste::ChaveNFe(nota)});
    }
    return docs;
}

ContextoLinhas Contexto(const DocumentoFornecedor& doc, std::int64_t fornecedor) {
    ContextoLinhas c;
    c.empresa = 1;
    c.categoria = 5;
    c.ufEmpresa = c.ufDestinatario = "MS";
    c.dataEntrada = core::EncodeDate(2024, 3, 18);
    c.emitente = BuscaEmitente(fornecedor, doc.emitente.cnpj);
    c.cnpjEmitente = doc.emitente.cnpj;
    return c;
}

void BM_Confere1000NFe30Itens(benchmark::State& state) {
    Registro r;
    const std::vector<Documento> docs = NFes(1000, 30);
    std::size_t itens = 0;
    for (auto _ : state) {
        for (const Documento& d : docs) itens += ConfereDocumentoFornecedor(d.xml, Especie::NFe, 1, d.chave).itens.size();
    }
    benchmark::DoNotOptimize(itens);
    state.counters["itens/s"] = benchmark::Counter(static_cast<double>(itens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Confere1000NFe30Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Grade300Itens(benchmark::State& state) {
    Registro r;
    const Documento d = NFes(1, 300).front();
    const DocumentoFornecedor doc = ConfereDocumentoFornecedor(d.xml, Especie::NFe, 1, d.chave);
    const ContextoLinhas c = Contexto(doc, 10);
    std::size_t linhas = 0;
    for (auto _ : state) {
        GradeImportacao g;
        BuscaDeParaCategoria(g, doc, c);
        linhas += g.linhas.size();
    }
    benchmark::DoNotOptimize(linhas);
}
BENCHMARK(BM_Grade300Itens)->Unit(benchmark::kMillisecond)->Iterations(10);

// The CT-e fixture under another number and key: the carrier's next documents.
std::vector<Documento> CTes(int quantos) {
    const std::string base = xmlimport_teste::Fixture("cte300_tres_componentes.xml");
    const std::string chaveBase = "50240301543298000149570010000045671135792460";
    std::vector<Documento> docs;
    for (int n = 1; n <= quantos; ++n) {
        const std::int64_t numero = 60000 + n;
        const std::string chave = xmlimport_teste::Chave("50", "01543298000149", "57", 1, numero, "13579246");
        std::string x = core::StringReplace(base, chaveBase, chave, core::rfReplaceAll);
        x = core::StringReplace(x, "<nCT>4567</nCT>", "<nCT>" + std::to_string(numero) + "</nCT>", core::rfReplaceAll);
        x = core::StringReplace(x, "<cDV>0</cDV>", "<cDV>" + chave.substr(43) + "</cDV>", core::rfReplaceAll);
        docs.push_back({x, chave});
    }
    return docs;
}

void BM_Grava1000CTe(benchmark::State& state) {
    const std::vector<Documento> docs = CTes(1000);
    std::size_t gravados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Registro r;
        for (auto [codigo, nome, ibge] : {std::tuple{1, "DOURADOS", 5003702}, {2, "CAMPO GRANDE", 5002704},
                                          {3, "CORUMBA", 5003207}})
            r.Banco().Insert("KORVA_FIN.CIDADE",
                             {{"CODIGO_CIDADE", codigo}, {"NOME", nome}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", ibge}});
        state.ResumeTiming();
        for (const Documento& doc : docs) {
            // As the list's batch hands each one to the import: loaded, mapped, saved unseen.
            DadosImportacao d;
            d.xml = doc.xml;
            d.chaveAberta = doc.chave;
            d.especie = Especie::CTe;
            d.empresa = 1;
            d.ufEmpresa = "MS";
            d.categoria = 6;
            d.silenciosa = true;
            d.dataEntrada = core::EncodeDate(2024, 3, 18);
            d.dataEmissao = core::EncodeDate(2024, 3, 15);
            const DocumentoFornecedor lido = ConfereDocumentoFornecedor(d.xml, d.especie, 1, d.chaveAberta);
            d.emitente = BuscaEmitente(0, lido.emitente.cnpj);
            ContextoLinhas c = Contexto(lido, 0);
            c.categoria = 6;
            GradeImportacao g;
            BuscaDeParaCategoria(g, lido, c);
            d.linhas = g.linhas;
            for (LinhaImportacao& l : d.linhas) {
                l.produtoPara = "2001";
                AplicaMaterial(l, 1);
                l.quantidadeConvertida = 1;
                l.cfopPara = "1352";
                l.icmsPara = "000";
                l.ipiPara = "53";
                l.cofinsPara = "70";
            }
            TitulosImportacao tt;
            GeraParcelas(tt, lido, d.emitente.codigoFornecedor, d.emitente.nome, std::nullopt);
            d.titulos = tt.linhas;
            GravaImportacao(d);
            ++gravados;
        }
    }
    state.counters["CT-e/s"] = benchmark::Counter(static_cast<double>(gravados), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Grava1000CTe)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Exporta1000Xml(benchmark::State& state) {
    namespace fs = std::filesystem;
    Registro r;
    const fs::path base = fs::temp_directory_path() / ("korva_exporta_bench_" + std::to_string(::getpid()));
    r.Banco().Insert("KORVA_FIS.PARAMETRO_LIVROS", {{"CODIGO_EMPRESA", 1}, {"CAMINHO_BASE", base.string()}});
    const std::vector<Documento> docs = NFes(1000, 30);
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const auto chave = static_cast<std::int64_t>(i + 1);
        r.Banco().Insert("KORVA_MAT.NOTA_ENTRADA",
                         {{"SEQUENCIAL_NOTA_ENTRADA", chave}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 50000 + chave},
                          {"CODIGO_FORNECEDOR", 10}, {"SITUACAO", "F"}, {"ORIGEM", "M"}, {"CHAVE_ACESSO_NFE", docs[i].chave},
                          {"DATA_ENTRADA", core::EncodeDate(2024, 3, 1 + static_cast<int>(i % 28))}});
        r.Banco().Insert("KORVA_FIS.MDE_XMLNFE",
                         {{"ID_MDE_XMLNFE", chave}, {"CHAVE", docs[i].chave}, {"ARQUIVO_XML", docs[i].xml}});
    }
    double bytes = 0;
    for (const Documento& d : docs) bytes += static_cast<double>(d.xml.size());
    state.counters["KB/arquivo"] = bytes / 1024.0 / static_cast<double>(docs.size());
    int arquivos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(base);
        state.ResumeTiming();
        const recebidos::EmpresaExportacao empresa = recebidos::LeEmpresaExportacao(1);
        std::vector<recebidos::NotaExportavel> notas =
            recebidos::ListaNotasExportaveis(1, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31));
        for (auto& n : notas) n.check = 1;
        arquivos += recebidos::ExportaNotas(notas, empresa);
    }
    fs::remove_all(base);
    state.counters["arquivos"] = benchmark::Counter(static_cast<double>(arquivos) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Exporta1000Xml)->Unit(benchmark::kMillisecond)->Iterations(3);

// The clerk's folder of the day: 1,000 CT-e files of ~2.5 KB named after their keys; the one
// typed is found, read and moved to the backup folder (put back between iterations).
void BM_ProcuraChave1000Arquivos(benchmark::State& state) {
    const std::filesystem::path raiz =
        std::filesystem::temp_directory_path() / ("procura_chave_" + std::to_string(::getpid()));
    std::filesystem::remove_all(raiz);
    std::filesystem::create_directories(raiz / "entrada");
    const std::string texto = xmlimport_teste::Fixture("cte200_duas_nfe.xml");
    std::string procurada;
    for (int n = 1; n <= 1000; ++n) {
        const std::string chave = xmlimport_teste::Chave("50", "01543298000149", "57", 1, 10000 + n);
        if (n == 617) procurada = chave;
        core::WriteWholeFile((raiz / "entrada" / ("CTe" + chave + ".xml")).string(), texto);
    }
    for (auto _ : state) {
        const auto achado = ProcuraXmlNaPasta(raiz / "entrada", raiz / "backup", procurada);
        if (!achado) state.SkipWithError("key not found");
        MoveXml(*achado);
        state.PauseTiming();
        std::filesystem::rename(raiz / "backup" / achado->nome, raiz / "entrada" / achado->nome);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(raiz);
}
BENCHMARK(BM_ProcuraChave1000Arquivos)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
