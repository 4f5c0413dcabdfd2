// Gravolin's standalone invoices (Gravolin.h): the kit's run with its own invoice query and
// recording, the body on the kit's carry-over. Statements in AvulsaGravolin.sql.
#include "layouts/nota_avulsa/Gravolin.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/AvulsaGravolin.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::avulsa::gravolin {
namespace {

// Prints one firm's standalone invoices in a single job, with its own query, layout and recording.
// The entry point fills a TRodadaImpressao with callbacks and ExecutaRodada drives them:
// documentos loads the invoices and the series flag, which the others then use by index. For an
// invoice, Imprime writes header, titles, body and closing blocks in that order. Corpo may pass to
// further forms through TTransportador, repeating the header; the totals and carrier data come
// from Fecho, on the form where the body ended.
const char* const kMoeda = "###,###,##0.00";
constexpr int kPorPagina = 14;
// The number stands at the head and the foot of a form. The foot is written by the page break in
// Corpo for a form left behind and by Fecho for the last one.
constexpr TPos kNumero{3, 124}, kNumeroRodape{63, 124};

const TGeometria kGeometria{.linhas = 66,
                            .colunas = 140,
                            .lpp = print::TTamanhoQteLPP::Seis,
                            .fonte = print::TFonteTamanhoPadrao::S17cpp,
                            .gerenciador = true};

// The number as its text, its last six characters when longer.
std::string NumeroGravolin(std::int64_t numero) {
    // 1234567 gives 234567; 42 stays 42, with no padding.
    const std::string t = std::to_string(numero);
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

TRegraTransporte Regra() {
    TRegraTransporte r;
    r.porPagina = kPorPagina;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", kMoeda};
    // One row above the first item row, 21, where Corpo starts.
    r.linhaContinuacao = 20;
    const std::string seis(6, '*');
    // Two rows by five columns: ten marks of six asterisks over the totals boxes; the list below
    // does the same for the carrier's rows 47 to 51. They lie near the places Fecho prints to and
    // have to follow them if the form changes.
    for (int l : {42, 44})
        for (int c : {14, 40, 63, 93, 123}) r.marcas.push_back({l, c, seis});
    r.marcas.insert(r.marcas.end(), {{47, 6, std::string(16, '*')}, {47, 82, "***"}, {47, 87, std::string(8, '*')},
                                     {47, 102, "***"}, {47, 114, std::string(8, '*')}, {49, 6, std::string(16, '*')},
                                     {49, 65, std::string(16, '*')}, {49, 102, "***"}, {49, 114, std::string(9, '*')},
                                     {51, 6, "***"}, {51, 28, "*****"}, {51, 103, std::string(7, '*')},
                                     {51, 127, std::string(7, '*')}});
    return r;
}
const TRegraTransporte kRegra = Regra();

// Serves the first form and the continuations. The flag changes just the room for the operation's
// description, 25 or 30 characters. Titles are printed apart, so a continuation form does not
// repeat them.
void Cabecalho(TPaginaAvulsa& p, bool continuacao) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    j.Imp(2, 90, "X");
    j.Imp(kNumero.linha, kNumero.coluna, NumeroGravolin(p.numero));
    j.Imp(7, 2, core::Copy(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, continuacao ? 30 : 25));
    j.Imp(7, 47, n.Texto("CODIGO_NATUREZA_OPERACAO"));
    j.Imp(10, 2, n.Texto("RAZAO_SOCIAL_CLIENTE"));
    // A company's mask or a person's; a customer abroad has no literal of its own here.
    j.Imp(10, 90, DocumentoCliente(n.Texto("TIPO_PESSOA") == "J" ? "J" : "F", n.Texto("CGC_CLIENTE")));
    j.Imp(10, 125, n.Texto("DATA_EMISSAO"));
    j.Imp(12, 2, n.Texto("ENDERECO_CLIENTE"));
    j.Imp(12, 65, n.Texto("BAIRRO_CLIENTE"));
    j.Imp(12, 104, n.Texto("CEP_CLIENTE"));
    j.Imp(12, 125, core::Copy(n.Texto("DATA_SAIDA"), 1, 10));
    j.Imp(14, 2, n.Texto("CIDADE_CLIENTE"));
    j.Imp(14, 84, n.Texto("UF_CLIENTE"));
    j.Imp(14, 90, n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    // The hour comes from the clock at printing, not from the invoice, and is read anew for each
    // form.
    j.Imp(14, 126, core::FormatDateTime("hh:nn:ss", core::Now()));
}

// Two to a row from row 17, every title.
void Titulos(TPaginaAvulsa& p) {
    // An even k goes left and an odd k right, and the row moves on after a right-hand title:
    // titles 0 and 1 share row 17, title 2 opens row 18.
    int linha = 17, k = 0;
    for (const TLinha& t : Consulta(AvulsaGravolin_sql::Q_Titulos_Gravolin,
                                    {{"SEQUENCIAL_NOTA_SAIDA", db::Value(p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}})) {
        const bool segundo = k % 2 == 1;
        p.job.Imp(linha, segundo ? 70 : 2, t.Texto("NUMERO_TITULO"));
        p.job.Imp(linha, segundo ? 89 : 24, t.Texto("VENCIMENTO"));
        p.job.Imp(linha, segundo ? 108 : 44, AlinhaDireita(Mascara(kMoeda, t.Numero("VALOR_PARCELA")), 21));
        if (segundo) ++linha;
        ++k;
    }
}

void Corpo(TPaginaAvulsa& p) {
    print::TRDprint& j = p.job;
    const std::vector<TLinha> linhas = Consulta(AvulsaGravolin_sql::Q_Itens_Gravolin,
                                                {{"sequencial_nota", db::Value(p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
    int conta = 0;  // the rows the body takes; one more for each continuation printed
    // A line with a null OBSERVACAO is an item and counts 1; a remark counts 1 up to 55 characters
    // and 2 beyond. Two items and a remark of 60 characters give 4.
    for (const TLinha& l : linhas) conta += l.Nulo("OBSERVACAO") || core::Length(l.Texto("OBSERVACAO")) <= 55 ? 1 : 2;
    TTransportador tr(kRegra, conta, &j);
    // A reference, so that the rows taken here and by the carry-over both stay in the page object.
    int& linha = p.linha;
    // A full page's carry line one row down; on the next page the amount brought on row 20.
    auto transporte = [&] {
        // The second argument tells whether the body exceeds one form: false at 14 rows, true at
        // 15. The callback writes the foot number before Novapagina, because afterwards the job is
        // on the next form, and then the header of the new one.
        tr.FechaSeCheia(linha, conta > kPorPagina, [&](int, int) {
            j.Imp(kNumeroRodape.linha, kNumeroRodape.coluna, NumeroGravolin(p.numero));
            j.Novapagina();
            Cabecalho(p, true);
        });
        // The amount brought, where due, on the row as it stands.
        linha--;
        // Callers print on `linha` as soon as this lambda returns, so the step back above and this
        // call belong together.
        tr.AbreLinha(linha);
    };
    // Fourteen rows from 21 end on row 34, above the remarks that Fecho prints from row 36.
    linha = 21;
    for (const TLinha& l : linhas) {
        // Conta takes rows first and an amount second. The row is counted here, for items and
        // remarks alike; an item's amount follows once it has been printed.
        tr.Conta(1, 0);
        if (l.Nulo("OBSERVACAO")) {
            j.Imp(linha, 1, AlinhaDireita(l.Texto("CODIGO_PRODUTO"), 8));
            j.Imp(linha, 62, l.Texto("CODIGO_CLASSIFICACAO"));
            j.Imp(linha, 67, l.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(linha, 74, l.Texto("CODIGO_UNIDADE_MEDIDA"));
            j.Imp(linha, 84, AlinhaDireita(Mascara(",0.00", l.Numero("QUANTIDADE")), 6));
            j.Imp(linha, 95, AlinhaDireita(Mascara("#,##0.00####", l.Numero("VALOR_UNITARIO")), 12));
            j.Imp(linha, 115, AlinhaDireita(Mascara(kMoeda, l.Numero("VALOR_TOTAL_PRODUTO")), 14));
            // The mask 0 forces a digit, so a stored rate of 0 prints as 0%; the mask ## for a
            // null rate forces none.
            const std::string icms = Mascara(l.Nulo("ALIQUOTA_ICMS") ? "##" : "0", l.Numero("ALIQUOTA_ICMS")) + "%";
            j.Imp(linha, 132, AlinhaDireita(icms, 5));
            // Added before the description's further rows: if one of them causes the page break,
            // the amount carried already includes this item, whose value stands on the form being
            // closed.
            tr.Conta(0, l.Numero("VALOR_TOTAL_PRODUTO"));
            const std::string d = JuntaLinhas(RemoveAcentos(l.Texto("NOME_PRODUTO")));
            j.Imp(linha, 10, core::Copy(d, 1, 50));
            // A name of 120 characters prints 1 to 50 beside the item, then 51 to 100 and 101 to
            // 120 below. Anything beyond 200 is not printed.
            for (int k = 1; k <= 3 && core::Length(d) > 50 * k; ++k) {
                ++linha;
                tr.Conta(1, 0);
                ++conta;
                // Called after the row is counted and before it is printed, so a row that no
                // longer fits goes to the next form.
                transporte();
                j.Imp(linha, 10, core::Copy(d, 50 * k + 1, 50));
            }
            ++linha;
        } else {
            // A remark after an empty row, in 55 and then 100 characters.
            const std::string o = l.Texto("OBSERVACAO");
            ++linha;
            // The count at the top of the loop stands for the empty row, this one for the remark's
            // first row.
            tr.Conta(1, 0);
            transporte();
            j.ImpF(linha, 7, core::Copy(o, 1, 55), print::comp17);
            ++linha;
            if (core::Length(o) > 55) {
                tr.Conta(1, 0);
                transporte();
                // Characters 56 to 155; the rest of a longer remark is not printed.
                j.ImpF(linha, 7, core::Copy(o, 56, 100), print::comp17);
                ++linha;
            }
        }
        // Here `linha` is already the next free row, so a full form is closed before the next line
        // prints anything.
        transporte();
    }
}

// Prints at fixed rows of the current form, so it has to follow Corpo: called earlier, it would
// fill the totals of a form that might still be carried over.
void Fecho(TPaginaAvulsa& p) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::string corpo = JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    if (core::Length(corpo) <= 90) {
        j.Imp(36, 7, corpo);
    } else {
        // Up to four rows of 90: a text of 200 characters takes rows 36, 37 and 38. The limit ends
        // the remarks on row 39 at the latest, clear of the totals on row 42.
        for (int k = 0; k < 4 && core::Length(corpo) > 90 * k; ++k) j.Imp(36 + k, 7, core::Copy(corpo, 90 * k + 1, 90));
    }
    // Right-aligns an amount to a width: the ICMS base, at column 10 with width 15, ends in column
    // 24.
    auto valor = [&](const char* coluna, int largura) { return AlinhaDireita(Mascara(kMoeda, n.Numero(coluna)), largura); };
    j.Imp(42, 10, valor("BASE_ICMS", 15));
    j.Imp(42, 35, valor("IMPOSTO_ICMS", 15));
    j.Imp(42, 72, "0,00");
    j.Imp(42, 99, "0,00");
    j.Imp(42, 114, valor("TOTAL_PRODUTOS", 21));
    j.Imp(44, 10, valor("FRETE", 15));
    j.Imp(44, 72, "0,00");
    j.Imp(44, 91, valor("VALOR_IPI", 12));
    j.Imp(44, 114, valor("VALOR_TOTAL", 21));
    j.Imp(47, 2, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    j.Imp(47, 81, n.Texto("TIPO_FRETE"));
    j.Imp(47, 85, n.Texto("PLACA_VEICULO"));
    j.Imp(47, 107, n.Texto("CGC_TRANSPORTADORA"));
    j.Imp(49, 2, n.Texto("ENDERECO_TRANSPORTADORA"));
    j.Imp(49, 64, n.Texto("CIDADE_TRANSPORTADORA"));
    j.Imp(49, 101, n.Texto("UF_TRANSPORTADORA"));
    j.Imp(49, 107, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    j.Imp(51, 4, n.Texto("QUANTIDADE_VOLUMES"));
    j.Imp(51, 21, n.Texto("ESPECIE_VOLUMES"));
    j.Imp(51, 103, AlinhaDireita(Mascara("#,##0.000", n.Numero("PESO_BRUTO")), 9));
    j.Imp(51, 126, AlinhaDireita(Mascara("#,##0.000", n.Numero("PESO_LIQUIDO")), 9));
    j.Imp(kNumeroRodape.linha, kNumeroRodape.coluna, NumeroGravolin(p.numero));
}

void Imprime(TPaginaAvulsa& p) {
    Cabecalho(p, false);
    Titulos(p);
    Corpo(p);
    Fecho(p);
}

}  // namespace

TGeometria Geometria() { return kGeometria; }

std::vector<TCampo> Campos() {
    // Name, query column, row and column of the fields checked before printing. The places are
    // typed here a second time, so a field moved in Cabecalho or Fecho has to be moved here as
    // well.
    const char* colunas[][4] = {{"natureza", "DESCRICAO_NATUREZA_OPERACAO", "7", "2"},
                                {"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", "7", "47"},
                                {"cliente", "RAZAO_SOCIAL_CLIENTE", "10", "2"},
                                {"documento", "CGC_CLIENTE", "10", "90"},
                                {"emissao", "DATA_EMISSAO", "10", "125"},
                                {"endereco", "ENDERECO_CLIENTE", "12", "2"},
                                {"bairro", "BAIRRO_CLIENTE", "12", "65"},
                                {"cep", "CEP_CLIENTE", "12", "104"},
                                {"saida", "DATA_SAIDA", "12", "125"},
                                {"cidade", "CIDADE_CLIENTE", "14", "2"},
                                {"uf", "UF_CLIENTE", "14", "84"},
                                {"inscricao", "INSCRICAO_ESTADUAL_CLIENTE", "14", "90"},
                                {"observacoesCorpo", "OBSERVACOES_CORPO", "36", "7"},
                                {"baseIcms", "BASE_ICMS", "42", "10"},
                                {"icms", "IMPOSTO_ICMS", "42", "35"},
                                {"produtos", "TOTAL_PRODUTOS", "42", "114"},
                                {"frete", "FRETE", "44", "10"},
                                {"ipi", "VALOR_IPI", "44", "91"},
                                {"total", "VALOR_TOTAL", "44", "114"},
                                {"transportadora", "RAZAO_SOCIAL_TRANSPORTADORA", "47", "2"},
                                {"tipoFrete", "TIPO_FRETE", "47", "81"},
                                {"placa", "PLACA_VEICULO", "47", "85"},
                                {"cgcTransportadora", "CGC_TRANSPORTADORA", "47", "107"},
                                {"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", "49", "2"},
                                {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", "49", "64"},
                                {"ufTransportadora", "UF_TRANSPORTADORA", "49", "101"},
                                {"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", "49", "107"},
                                {"volumes", "QUANTIDADE_VOLUMES", "51", "4"},
                                {"especie", "ESPECIE_VOLUMES", "51", "21"},
                                {"pesoBruto", "PESO_BRUTO", "51", "103"},
                                {"pesoLiquido", "PESO_LIQUIDO", "51", "126"},
                                {"numero", "NOTA_SAIDA", "63", "124"}};
    std::vector<TCampo> c;
    // The table holds text throughout, so the places are converted here; std::stoi throws on an
    // entry that is not a number.
    for (const auto& k : colunas) c.push_back({k[0], k[1], std::stoi(k[2]), std::stoi(k[3])});
    return c;
}

}  // namespace layouts::avulsa::gravolin

void ImprimeNotaAvulsaGravolin(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts;
    using namespace layouts::avulsa;
    const TJanelaAvulsa janela = LeJanela(AOwner, RDprint, false);
    print::TRDprint& job = *janela.job;
    // This list and the flag are locals captured by reference in the callbacks, which works
    // because ExecutaRodada runs them before this function returns.
    std::vector<TLinha> notas;
    bool serieU = false;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Nenhum;
    r.geometria = [](print::TRDprint& j) { AplicaGeometria(j, gravolin::Geometria()); };
    r.documentos = [&] {
        // Null (or no settings row) is not 0: form control is on.
        const Variant controla = LeConfiguracao("controla_formulario");
        // The order of the tests matters: AsFloat is reached only with a value present. A setting
        // of 0 gives false; null, empty or 1 gives true.
        serieU = controla.IsNull() || controla.IsEmpty() || controla.AsFloat() != 0;
        notas = Consulta(AvulsaGravolin_sql::Q_Nota_Gravolin, {});
        // The field check needs the columns of a fetched row, so an empty result skips it.
        if (!notas.empty())
            VerificaCampos("ImprimeNotaAvulsaGravolin", gravolin::Geometria(), gravolin::Campos(), notas.front().Colunas());
        // This count bounds the index i with which the other callbacks read the list.
        return static_cast<int>(notas.size());
    };
    // Each under its stored number; every printed invoice is marked, printed before or not.
    r.documento = [&](int i, bool) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        return TDocumento{n.Chave("CODIGO_EMPRESA"), n.Chave("NOTA_SAIDA"), false, true};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        // A new page object for each invoice, so no row position passes from one to the next.
        TPaginaAvulsa p{job, notas[static_cast<std::size_t>(i)], numero};
        gravolin::Imprime(p);
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t) {
        // One transaction per invoice: a failure here leaves the invoices committed before it
        // recorded.
        db::Transaction t(banco);
        ExecutaNoBanco(banco, AvulsaGravolin_sql::GravaNotaGravolin,
                       {{"serie_u", db::Value(std::int64_t(serieU ? 1 : 0))},
                        {"sequencial_nota_saida", db::Value(notas[static_cast<std::size_t>(i)].Chave("SEQUENCIAL_NOTA_SAIDA"))}});
        t.Commit();
    };
    TFimRodada fim;
    // Comes last, since the callbacks and settings in r must be complete before the run starts.
    ExecutaRodada(job, r, fim);
}
