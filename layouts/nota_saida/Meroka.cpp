// Meroka's outgoing invoice on the firm's pre-printed form (the list's form: 72 lines of 170
// columns at 20 cpi): the notes of key 0 in one job after the print dialog, each numbered
// (a reprint too), its products with or without the IPI columns, the promotional discount,
// the remarks, the tax summary by the company's freight settings and the closing lines.
#include "layouts/nota_saida/Meroka.h"

#include <algorithm>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Meroka.sql.h"
#include "layouts/nota_saida/Quintarel.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::meroka {
namespace {

namespace sql = Meroka_sql;

// The list's own form: the layout puts nothing else on the component.
const TGeometria kForma{.linhas = 72, .colunas = 170, .fonte = print::TFonteTamanhoPadrao::S20cpp};
const char* const kResumoMascara = "#,###,##0.00";

std::string RetRecMeroka(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

// Cabecalho walks this table and picks the handling by nome. An entry it does not recognise is
// printed straight from its dado column, so renaming one of the special entries (xx, numero,
// natureza, documento, inscricao, selo, ncm) silently changes how it prints. The entries without
// dado have no column to fall back on.
const std::vector<TCampo> kCabecalhoMeroka{
    {.nome = "xx", .linha = 8, .coluna = 105, .largura = 2},
    {.nome = "numero", .linha = 7, .coluna = 148, .largura = 12},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 14, .coluna = 5, .largura = 40, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 14, .coluna = 48},
    {.nome = "cliente", .dado = "NOME_CLIENTE", .linha = 17, .coluna = 5},
    {.nome = "documento", .linha = 17, .coluna = 115, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 17, .coluna = 150, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 19, .coluna = 5},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 19, .coluna = 85},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 19, .coluna = 128},
    {.nome = "saida", .dado = "DATA_SAIDA", .linha = 19, .coluna = 150, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 21, .coluna = 5},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 21, .coluna = 70},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 21, .coluna = 98},
    {.nome = "inscricao", .linha = 21, .coluna = 120},
    {.nome = "selo", .linha = 24, .coluna = 9},
    {.nome = "ncm", .linha = 26, .coluna = 65, .largura = 3},
};

// The product row from row 28, without or with the IPI columns (0: none).
struct TMapaItemMeroka {
    int primeiraLinha = 28;
    int codigo = 5, descricao = 15, ncm = 60;
    // No defaults here, unlike the four above, because these columns differ between the two maps;
    // a map that leaves one out gets 0, which only ipi treats as "no such column".
    int peso, situacao, unidade, quantidade, unitario, total, icms, ipi, valorIpi;
};
const TMapaItemMeroka kItemSemIpi{
    .peso = 77, .situacao = 92, .unidade = 97, .quantidade = 105, .unitario = 121, .total = 147, .icms = 159, .ipi = 0,
    .valorIpi = 0};
// Everything from the weight on moves left to make room for the two extra columns: the total goes
// from 147 to 127, so the ICMS rate fits at 142, the IPI rate at 148 and its value at 154 to 161.
const TMapaItemMeroka kItemComIpi{
    .peso = 70, .situacao = 86, .unidade = 92, .quantidade = 95, .unitario = 103, .total = 127, .icms = 142, .ipi = 148,
    .valorIpi = 154};

// Serves only the check in Carrega; Itens prints the row on its own, with the same columns from
// the map but its own literal widths. A width or a source column changed in one place must be
// changed in the other, or the check stops describing what is printed.
std::vector<TCampo> CamposItemMeroka(const TMapaItemMeroka& m) {
    const int l = m.primeiraLinha;
    std::vector<TCampo> c{
        {.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 7},
        {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 40},
        {.nome = "ncm", .dado = "CODIGO_NCM", .linha = l, .coluna = m.ncm, .largura = 8},
        {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 12},
        {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
        {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 3},
        {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 7},
        {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 10},
        {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
        {.nome = "icms", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.icms, .largura = 5},
        {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = l, .coluna = m.descricao}};
    // A zero column means the form has no IPI, so neither field is asked of the query; Itens makes
    // the same test before printing them.
    if (m.ipi) {
        c.push_back({.nome = "ipi", .dado = "ALIQUOTA_IPI", .linha = l, .coluna = m.ipi, .largura = 5});
        c.push_back({.nome = "valorIpi", .dado = "VALOR_IPI", .linha = l, .coluna = m.valorIpi, .largura = 8});
    }
    return c;
}

// The promotional discount's four rows: labels, then the amounts.
const int kColunaRotuloDesconto = 121, kColunaValorDesconto = 147;

// Totals (money unjustified): the substitution's and IPI's column moves with the IPI columns.
std::vector<TCampo> TotaisMeroka(bool ipi) {
    // The substitution tax (row 45) and the IPI total (row 47) stand one above the other and share
    // this column.
    const int coluna = ipi ? 116 : 120;
    // Entries with dado and a format come straight from the note. Those without dado (observacoes,
    // baseIcms, icms, frete, seguro) get their text from the callback in Totais, where a name not
    // handled explicitly ends up as "0,00"; that is how seguro is filled.
    return {{.nome = "observacoes", .linha = 43, .coluna = 45},
            {.nome = "baseIcms", .linha = 45, .coluna = 26},
            {.nome = "icms", .linha = 45, .coluna = 60},
            {.nome = "baseSubstituicao", .dado = "BASE_ICMS_SUBSTITUICAO", .linha = 45, .coluna = 85, .formato = kMoeda},
            {.nome = "icmsSubstituicao", .dado = "IMPOSTO_ICMS_SUBSTITUICAO", .linha = 45, .coluna = coluna,
             .formato = kMoeda},
            {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 45, .coluna = 148, .formato = kMoeda},
            {.nome = "frete", .linha = 47, .coluna = 26},
            {.nome = "seguro", .linha = 47, .coluna = 60, .largura = 4},
            {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 47, .coluna = 85, .formato = kMoeda},
            {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 47, .coluna = coluna, .formato = kMoeda},
            {.nome = "total", .dado = "VALOR_TOTAL", .linha = 47, .coluna = 148, .formato = kMoeda}};
}

// Three entries have no dado and depend on the second callback in Totais: placa, especie and
// pesoLiquido. The last is that callback's fallthrough, so another entry added here without dado
// would print the net weight unless it gets its own case there.
const std::vector<TCampo> kTransporteMeroka{
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 50, .coluna = 9},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 50, .coluna = 94},
    {.nome = "placa", .linha = 50, .coluna = 103},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 50, .coluna = 138},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 52, .coluna = 9},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 52, .coluna = 79},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 52, .coluna = 124},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 52, .coluna = 138},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 54, .coluna = 20},
    {.nome = "especie", .linha = 54, .coluna = 34},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 54, .coluna = 130, .formato = "###.000"},
    {.nome = "pesoLiquido", .linha = 54, .coluna = 152},
};
const int kLinhaResumo = 57, kColunaResumo = 10;
// Fixed places at the foot of the form. They do not follow the running row that Fechamento counts,
// so they stay put however long the note is.
const TPos kPedidoEmpresa60{69, 115}, kNumeroRodape{68, 107};
const std::int64_t kEmpresaBaseIcms = 6, kEmpresaPedido = 60;

// Positions count from 1. For type "J" the 14 digits 12345678000195 become 12.345.678/0001-95,
// which fills the 18 columns of the header field; every other type is cut as 11 digits, so
// 12345678909 becomes 123.456.789-09. The column must hold bare digits, since punctuation already
// in it would shift the pieces.
std::string DocumentoMeroka(const TLinha& nota) {
    const std::string d = nota.Texto("CGC_CLIENTE");
    if (nota.Texto("TIPO_PESSOA") == "J")
        return core::Copy(d, 1, 2) + "." + core::Copy(d, 3, 3) + "." + core::Copy(d, 6, 3) + "/" + core::Copy(d, 9, 4) +
               "-" + core::Copy(d, 13, 2);
    return core::Copy(d, 1, 3) + "." + core::Copy(d, 4, 3) + "." + core::Copy(d, 7, 3) + "-" + core::Copy(d, 10, 2);
}

// A remark joined on one line, in up to three pieces of `peca` from the row given.
void ImprimeObservacaoMeroka(print::TRDprint& j, int& linha, const std::string& texto, int peca) {
    const std::string junto = JuntaLinhas(texto);
    // With pieces of 139 the starts are 1, 140 and 279, so text past character 417 is not printed.
    // The row moves only for a piece that has text, and as linha is the caller's own variable the
    // next remark continues right below.
    for (int i = 0; i < 3; ++i) {
        const std::string pedaco = core::Copy(junto, 1 + i * peca, peca);
        if (!pedaco.empty()) j.Imp(linha++, 9, pedaco);
    }
}

std::string ResumoMeroka(double v, int n) { return AlinhaDireita(Mascara(kResumoMascara, v), n); }

// Prints one note and is then thrown away, so nothing carries over from note to note. It keeps
// references to the note, its extra data and the run, which must outlive it; the methods hand
// results to each other through the members, so the order in Imprime matters.
class TNotaMeroka {
public:
    TNotaMeroka(print::TRDprint& j, const TLinha& nota, const TLinha& dados, const TRodada& rodada, std::int64_t numero,
                const std::string& tipoFreteAtual)
        : j_(j), nota_(nota), dados_(dados), rodada_(rodada), numero_(NumeroFormulario(numero)),
          chave_(ChaveDaNota(nota)), tipoFreteAtual_(tipoFreteAtual) {}

    // The parameters and soap_ come first because the header, totals and tax summary read them.
    // Itens must run before Desconto, which uses its sum, and before the freight lookup, which
    // uses the last product's freight type; the lookup must precede Fiscal, which takes its rate.
    void Imprime() {
        // The print settings are those of the session's company, while the line of business below
        // is looked up for the company on the note itself.
        const std::vector<TLinha> p =
            Consulta(sql::ParametrosMeroka, {{"codigo_empresa", db::Value(EmpresaAtual().AsInteger())}});
        parametros_ = p.empty() ? TLinha() : p.front();
        soap_ = RamoAtividadeEmpresa(nota_.Chave("CODIGO_EMPRESA")) == "SOAP";
        Cabecalho();
        const bool ipi = parametros_.Numero("IMPRIME_IPI_NOTA") == 1;
        int linha = Itens(ipi ? kItemComIpi : kItemSemIpi);
        const int n = static_cast<int>(itens_.size());
        if (dados_.Numero("DESCONTO_PROMOCIONAL") > 0) {
            // For 10 products the function gives -1 and the discount starts where the products
            // ended, at row 28 + 10 = 38.
            if (LinhaDesconto(n) > 0) linha = LinhaDesconto(n);
            Desconto(linha);
        }
        // Without a fixed row (10 products) the remarks follow what was printed last: row 38
        // without the discount, row 42 after its four rows.
        if (LinhaObservacoes(n) > 0) linha = LinhaObservacoes(n);
        // The body remark is cut in longer pieces than the others: from column 9, 150 characters
        // reach column 158, still inside the 170 of the form.
        if (!nota_.Nulo("OBSERVACOES_CORPO")) ImprimeObservacaoMeroka(j_, linha, nota_.Texto("OBSERVACOES_CORPO"), 150);
        for (const std::string& o : Observacoes(chave_, rodada_.janela.marchant)) ImprimeObservacaoMeroka(j_, linha, o, 139);
        // With no products there is no freight type to take, so an empty one is passed instead of
        // reading the back of an empty list.
        frete_ = Frete(chave_, itens_.empty() ? "" : itens_.back().Texto("TIPO_FRETE"));
        Totais(ipi);
        int w = Fiscal(linha);
        Fechamento(w);
    }

private:
    // Goes through the table once; the names with a special font, a condition or a computed text
    // are handled here, and the rest go to ImprimeCampos one at a time.
    void Cabecalho() {
        const double tipoNota = parametros_.Numero("IMPRIME_TIPO_NOTA");
        for (const TCampo& c : kCabecalhoMeroka) {
            const std::string nome = c.nome;
            if (nome == "xx") {
                if (tipoNota == 1 || tipoNota == 3) j_.Imp(c.linha, c.coluna, "XX");
            } else if (nome == "numero") {
                j_.ImpF(c.linha, c.coluna, numero_, print::expandido);
            } else if (nome == "natureza") {
                j_.ImpF(c.linha, c.coluna, Corta(nota_.Texto(c.dado), c.largura), print::comp17);
            } else if (nome == "documento") {
                j_.Imp(c.linha, c.coluna, DocumentoMeroka(nota_));
            } else if (nome == "inscricao") {
                // Only a client of type "J" shows a state registration; for any other the column
                // is ignored, even if filled.
                j_.Imp(c.linha, c.coluna, nota_.Texto("TIPO_PESSOA") != "J" ? "ISENTO" : nota_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
            } else if (nome == "selo") {
                if (parametros_.Numero("UTILIZA_SELO_FISCAL") == 1)
                    j_.Imp(c.linha, c.coluna, "ESTA NF ACOMPANHA SELO FISCAL N. " + nota_.Texto("SELO_FISCAL"));
            } else if (nome == "ncm") {
                j_.Imp(c.linha, c.coluna, "NCM");
            } else {
                ImprimeCampos(j_, {c}, nota_);
            }
        }
    }

    // The products from row 28 on, however many; returns the row after the last.
    int Itens(const TMapaItemMeroka& m) {
        // The same query whose columns Carrega checks before printing, so the names read below
        // have already been verified.
        itens_ = Consulta(Quintarel_sql::Q_Item_Nota_MetodoC, {{"sequencial_nota_saida", db::Value(chave_)}});
        int linha = m.primeiraLinha;
        totalProdutos_ = 0;
        for (const TLinha& i : itens_) {
            j_.Imp(linha, m.codigo, RetRecMeroka(CodigoProduto("#######", i.Texto("CODIGO_PRODUTO")), 7));
            j_.Imp(linha, m.descricao, Corta(i.Texto("DESCRICAO"), 40));
            j_.Imp(linha, m.ncm, RetRecMeroka(i.Texto("CODIGO_NCM"), 8));
            j_.Imp(linha, m.peso, RetRecMeroka(Mascara("#,###,###.000", i.Numero("PESO_LIQUIDO")), 12));
            j_.Imp(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j_.Imp(linha, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j_.Imp(linha, m.quantidade, RetRecMeroka(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
            j_.Imp(linha, m.unitario, RetRecMeroka(Dinheiro(i, "VALOR_UNITARIO"), 10));
            j_.Imp(linha, m.total, RetRecMeroka(Dinheiro(i, "TOTAL_ITEM"), 10));
            j_.Imp(linha, m.icms, Mascara("##0.00", i.Numero("ALIQUOTA_ICMS")));
            if (m.ipi) {
                j_.Imp(linha, m.ipi, Mascara("##0.00", i.Numero("ALIQUOTA_IPI")));
                j_.Imp(linha, m.valorIpi, AlinhaDireita(Mascara("##0.00", i.Numero("VALOR_IPI")), 8));
            }
            // The sum is kept from the rows as they are printed, not taken from the note's
            // TOTAL_PRODUTOS, so the discount's subtotal agrees with the products above it.
            totalProdutos_ = core::DecimalValue(totalProdutos_ + i.Numero("TOTAL_ITEM"));
            linha++;
        }
        return linha;
    }

    // The subtotal of the products, the discount at the order's rate and the note's total.
    void Desconto(int& linha) {
        const double taxa = dados_.Numero("DESCONTO_PROMOCIONAL");
        j_.Imp(linha, kColunaRotuloDesconto, "SUBTOTAL.........: ");
        j_.Imp(linha++, kColunaValorDesconto, RetRecMeroka(Mascara(kMoeda, totalProdutos_), 10));
        j_.Imp(linha, kColunaRotuloDesconto, "DESCONTO (" + Mascara("##0.00", taxa) + "%) :");
        j_.Imp(linha++, kColunaValorDesconto, RetRecMeroka(Mascara(kMoeda, core::RoundDecimal(taxa * totalProdutos_ / 100, 2)), 10));
        j_.Imp(linha++, kColunaValorDesconto, "................. ");
        j_.Imp(linha, kColunaRotuloDesconto, "VALOR TOTAL......: ");
        j_.Imp(linha++, kColunaValorDesconto, RetRecMeroka(Dinheiro(nota_, "VALOR_TOTAL"), 10));
    }

    void Totais(bool ipi) {
        // A note under substitution of a company outside the soap line shows no own ICMS.
        const bool substituicao = nota_.Numero("BASE_ICMS_SUBSTITUICAO") > 0 && !soap_;
        const bool serosa = dados_.Numero("CATEGORIA_SEROSA") == 1;
        ImprimeCampos(j_, TotaisMeroka(ipi), nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "observacoes") return nota_.Texto("OBSERVACOES");
            if (nome == "baseIcms") return substituicao ? "0,00" : Dinheiro(nota_, "BASE_ICMS");
            if (nome == "icms") return substituicao ? "0,00" : Dinheiro(nota_, "IMPOSTO_ICMS");
            if (nome == "frete") return serosa ? Dinheiro(nota_, "FRETE") : "0,00";
            return "0,00";
        });
        // The weight from this query wins only when it is above zero; with no row or a zero weight
        // the note's own PESO_LIQUIDO is printed.
        const std::vector<TLinha> peso = Consulta(Quintarel_sql::Q_PesoNota, {{"sequencial_nota_saida", db::Value(chave_)}});
        const double liquido = !peso.empty() && peso.front().Numero("PESO_LIQUIDO") > 0 ? peso.front().Numero("PESO_LIQUIDO")
                                                                                      : nota_.Numero("PESO_LIQUIDO");
        const std::string especie = core::Trim(nota_.Texto("ESPECIE_VOLUMES"));
        ImprimeCampos(j_, kTransporteMeroka, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "placa") {
                // The plate needs its own font, so it is printed here and no text is handed back,
                // which would put it on the form a second time.
                j_.ImpF(c.linha, c.coluna, nota_.Texto("PLACA_VEICULO"), print::comp12);
                return std::nullopt;
            }
            // Trimming serves only to detect a blank value; a filled one is printed as stored.
            if (nome == "especie") return especie.empty() ? "DIVERSOS" : nota_.Texto("ESPECIE_VOLUMES");
            return Mascara("###.000", liquido);
        });
    }

    // The tax summary from row 57; returns the row it ended on.
    int Fiscal(int linha) {
        const double percentual = parametros_.Numero("PERCENTUAL_BASE");
        const bool imprimeFrete = parametros_.Numero("IMPRIME_FRETE_NOTA") == 1;
        const bool serosa = dados_.Numero("CATEGORIA_SEROSA") == 1;
        const double frete = nota_.Numero("FRETE");
        const double aliquota = frete_ ? frete_->Numero("ALIQUOTA_ICMS") : 0;
        // Rates are percentages: 12 on a freight of 200.00 gives 24.00. When no freight row was
        // found the rate is 0, and so is this tax.
        const double icmsFrete = aliquota * frete / 100;
        const int c = kColunaResumo;
        if (percentual > 0 && imprimeFrete) {
            int w = kLinhaResumo;
            j_.Imp(w, c, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
            j_.Imp(++w, c, "VALOR DA PRESTACAO R$        " + ResumoMeroka(frete, 12));
            // The retained tax appears only when the company and the client are in different
            // states. A percentage of 80 on a freight of 200.00 gives a base of 160.00, and a rate
            // of 12 on it gives 19.20.
            if (UfEmpresaDaNota(chave_) != nota_.Texto("UF_CLIENTE")) {
                const double base = percentual * frete / 100;
                j_.Imp(++w, c, "BASE DE CALCULO    R$        " + ResumoMeroka(base, 12));
                j_.Imp(++w, c, "ICMS A SER RETIDO  R$        " + ResumoMeroka(aliquota * base / 100, 12));
            }
            // The freight type here is that of the window's current note, read once by the run and
            // shared by all its notes. For "F" a blank is printed, but the row is still used up.
            j_.Imp(++w, c, tipoFreteAtual_ != "F" ? "RESPONSAVEL PELO ICMS - ZENTARA EXPORT. DE ALIM. E LOGISTICA LTDA" : " ");
            return w;
        }
        // No summary is printed, so row 57 is not imposed: one less than the next free row makes
        // the closing lines start right after the remarks.
        if (percentual != 0) return linha - 1;
        int w = kLinhaResumo;
        j_.Imp(w, c, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
        const bool simples = !imprimeFrete && !serosa;
        for (const TLinha& r : layouts::Resumo(chave_)) {
            w++;
            // The freight's share comes off the products' base and tax, but on a serous category
            // that does not tax the freight.
            const bool inteiro = simples || (dados_.Numero("CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa);
            j_.Imp(w, c, AlinhaDireita(r.Texto("CODIGO_NATUREZA_OPERACAO"), 7));
            // With a base of 1,000.00, a freight of 200.00 and a rate of 12, the freight's share
            // leaves 800.00 here and 120.00 - 24.00 = 96.00 in the tax column.
            j_.Imp(w, 19, ResumoMeroka(r.Numero("BASE_CALCULO") - (inteiro ? 0 : frete), 12));
            j_.Imp(w, 32, AlinhaEsquerda(r.Texto("OBSERVACAO"), 22));
            j_.Imp(w, 57, ResumoMeroka(r.Numero("IMPOSTO_DEBITADO") - (inteiro ? 0 : icmsFrete), 12));
            j_.Imp(w, 74, Mascara("##0.00", r.Numero("ALIQUOTA")));
        }
        if (simples) return w;
        w++;
        j_.Imp(w, c, "Base Cálculo FRETE:");
        j_.Imp(w, 30, AlinhaDireita(Mascara("##,##0.00", frete), 9));
        j_.Imp(w, 42, "Valor ICMS Frete:");
        // Its justifying blanks would wipe the end of its label, which reaches column 58.
        const std::string imposto = Mascara("##,##0.00", icmsFrete);
        // A short amount is moved right instead of padded: 24,00 has five characters, so it starts
        // at 58 + 4 = 62 and ends at 66, just before the rate's label at 67.
        j_.Imp(w, 58 + std::max(0, 9 - core::Length(imposto)), imposto);
        j_.Imp(w, 67, " Aliq:");
        j_.Imp(w, 74, Mascara("##0.00", aliquota));
        return w;
    }

    // Takes the last used row and steps forward before each line, so optional lines leave no gap
    // when absent.
    void Fechamento(int w) {
        const int c = kColunaResumo;
        const std::vector<TLinha> base = Consulta(sql::BaseIcmsEmpresa6, {{"sequencial_nota_saida", db::Value(chave_)}});
        if (!base.empty()) j_.Imp(++w, c, "BASE ICMS(R$ " + Mascara("##,###,##0.00", base.front().Numero("BASE_CALCULO")) + ")");
        if (soap_) {
            j_.Imp(++w, c, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
            j_.Imp(++w, c, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278");
            j_.Imp(++w, c, "DO RICMS.");
        }
        j_.Imp(++w, c, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
        const std::string pedido = "Pedido No. - " + nota_.Texto("NUMERO_PEDIDO");
        // The three parts share a row at fixed columns. The label takes 13 characters from column
        // 10, leaving 23 to 32 for the order number, and the region has two columns before the
        // date's dash at 38; longer values run into the next part.
        j_.Imp(++w, c, pedido);
        j_.Imp(w, 33, " - " + dados_.Texto("SEQUENCIAL_REGIAO_VENDA"));
        j_.Imp(w, 38, " - " + dados_.Texto("DATA_PEDIDO"));
        if (nota_.Chave("CODIGO_EMPRESA") == kEmpresaPedido) j_.Imp(kPedidoEmpresa60.linha, kPedidoEmpresa60.coluna, pedido);
        j_.ImpF(kNumeroRodape.linha, kNumeroRodape.coluna, numero_, print::expandido);
    }

    print::TRDprint& j_;
    const TLinha& nota_;
    const TLinha& dados_;
    const TRodada& rodada_;
    const std::string numero_;
    const std::int64_t chave_;
    const std::string tipoFreteAtual_;
    TLinha parametros_;
    bool soap_ = false;
    std::vector<TLinha> itens_;
    double totalProdutos_ = 0;
    // Empty when the lookup finds no freight; Fiscal then counts a rate of 0.
    std::optional<TLinha> frete_;
};

}  // namespace

// First row of the discount by number of products; -1 tells the caller to keep its running row.
// Under 10 products, the four rows from 35 end at 38, right above the remarks at 39; above 12 they
// run from 37 to 40, above the remarks at 41.
int LinhaDesconto(int itens) {
    if (itens < 10) return 35;
    if (itens == 10) return -1;
    if (itens <= 12) return 36;
    return 37;
}

int LinhaObservacoes(int itens) {
    if (itens == 10) return -1;
    if (itens <= 12) return 39;
    return 41;
}

void Carrega(const std::vector<std::string>& colunasNota, const std::vector<std::string>& colunasDados) {
    const std::string nome = "ImprimeNotaSaidaMeroka";
    std::vector<TCampo> nota = kCabecalhoMeroka;
    // Both layouts of the totals are checked, whichever one the company's settings will select for
    // the run.
    for (const std::vector<TCampo>& t : {TotaisMeroka(false), TotaisMeroka(true), kTransporteMeroka})
        nota.insert(nota.end(), t.begin(), t.end());
    // Columns the code reads by name without a table entry of their own. Row 1, column 1 is only a
    // position that fits the form; nothing is printed from these entries. A new direct read of the
    // note belongs in this list, and one of the extra data in the list below, or a missing column
    // is noticed only while printing.
    for (const char* c : {"CGC_CLIENTE", "TIPO_PESSOA", "INSCRICAO_ESTADUAL_CLIENTE", "SELO_FISCAL", "OBSERVACOES_CORPO",
                          "OBSERVACOES", "BASE_ICMS", "IMPOSTO_ICMS", "FRETE", "PLACA_VEICULO", "ESPECIE_VOLUMES",
                          "PESO_LIQUIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "SERIE_CATEGORIA", "ESPECIE_CATEGORIA"})
        nota.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    VerificaCampos(nome, kForma, nota, colunasNota);
    std::vector<TCampo> dados;
    for (const char* c : {"DESCONTO_PROMOCIONAL", "SEQUENCIAL_REGIAO_VENDA", "DATA_PEDIDO", "CATEGORIA_SEROSA",
                          "CALCULA_ICMS_SOBRE_FRETE"})
        dados.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    VerificaCampos(nome, kForma, dados, colunasDados);
    // Only the column names matter here, so the query is given key 0 rather than a real note.
    const std::vector<std::string> itens =
        ColunasDe(Quintarel_sql::Q_Item_Nota_MetodoC, {{"sequencial_nota_saida", db::Value(std::int64_t{0})}});
    for (const TMapaItemMeroka* m : {&kItemSemIpi, &kItemComIpi}) VerificaCampos(nome, kForma, CamposItemMeroka(*m), itens);
}

// Describes the run to ExecutaRodada as a set of callbacks and lets it drive them. They capture
// the local lists by reference, which works because the run ends before this function returns. The
// job pointer is dereferenced at once, so the window must supply one.
std::int64_t Imprime(const TRodada& rodada) {
    const TJanelaNotas& janela = rodada.janela;
    print::TRDprint& j = *janela.job;
    std::vector<TLinha> notas, dados;
    std::string tipoFreteAtual;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Nenhum;
    r.dialogoImpressao = rodada.dialogo;
    // A job shown in the preview is not printed from it: its notes take no number.
    r.previaSemImprimir = true;
    r.geometria = [](print::TRDprint& job) { AplicaGeometria(job, kForma); };
    // Every note takes a number, one printed before too: a reprint is renumbered.
    r.numeracao = NumeracaoDaJanela(janela, janela.numeroInicial);
    r.documentos = [&] {
        notas = Notas();
        for (const TLinha& n : notas) {
            const std::vector<TLinha> d = Consulta(sql::DadosMeroka, {{"sequencial_nota_saida", db::Value(ChaveDaNota(n))}});
            // A note without extra data still gets an empty row: the two lists are read with the
            // same index, and a skipped entry would pair later notes with the wrong data.
            dados.push_back(d.empty() ? TLinha() : d.front());
        }
        // The columns are taken from the first rows, since every note comes from the same queries.
        // With no notes there is nothing to check and the count returned is 0.
        if (!notas.empty()) Carrega(notas.front().Colunas(), dados.front().Colunas());
        const std::vector<TLinha> atual = Consulta(sql::TipoFreteAtual, {{"sequencial_nota_saida", db::Value(janela.notaAtual)}});
        tipoFreteAtual = atual.empty() ? "" : atual.front().Texto("TIPO_FRETE");
        return static_cast<int>(notas.size());
    };
    r.documento = [&](int i, bool mostrado) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), true, !mostrado};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        const std::size_t k = static_cast<std::size_t>(i);
        TNotaMeroka(j, notas[k], dados[k], rodada, numero, tipoFreteAtual).Imprime();
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        GravaNota(banco, GravacaoDaNota(nota, numero, nota.Texto("SERIE_CATEGORIA")));
    };
    TFimRodada fim;
    ExecutaRodada(j, r, fim);
    return fim.numeroJanela;
}

}  // namespace layouts::meroka

void ImprimeNotaSaidaMeroka(TF_Nota_Faturada*& janela) {
    ui::PrintDialog PrintDialog1(janela);
    // The dialog is only wrapped here; it opens when the run calls the function. It is captured by
    // reference, so it must stay alive until Imprime returns.
    const layouts::meroka::TRodada r{layouts::LeJanela(*janela), [&] { return PrintDialog1.Execute(); }};
    // The window's number changes only when the run returns; if it throws, the old one stays.
    janela->numero_nota_inicial = layouts::meroka::Imprime(r);
}
