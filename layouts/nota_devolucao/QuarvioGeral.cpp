// The quarvio return invoice (86 lines of 160 columns at 8 lpi and 20 cpi): the frame's run
// (Devolucao.h) with the printer set-up and the entry note's number, one page per return
// with a body guard of 20 lines, the referenced invoices below the volumes. Its fields are
// tables; the body and the router are the unit's.
#include "layouts/nota_devolucao/QuarvioGeral.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_devolucao/Quarvio.h"
#include "platform/core/Exceptions.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::quarvio_geral {
namespace {

// Used by the item rows and by the closing table's formato; changing it changes both.
const char* const kMoedaQuarvio = "###,###,##0.00";

// xx and numero have no data column, and CabecalhoQuarvio prints them by name. A new entry without
// a column needs a branch there too.
const std::vector<TCampo> kCabecalhoQuarvio{
    {.nome = "xx", .linha = 6, .coluna = 116, .largura = 2},
    {.nome = "numero", .linha = 4, .coluna = 117, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 12, .coluna = 1, .largura = 40},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 12, .coluna = 51},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 16, .coluna = 1},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 16, .coluna = 96, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 16, .coluna = 96},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 16, .coluna = 140, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 19, .coluna = 1},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 19, .coluna = 83},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 19, .coluna = 112},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 19, .coluna = 140, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 21, .coluna = 1},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 21, .coluna = 61},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 21, .coluna = 89},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 21, .coluna = 96},
    {.nome = "hora", .dado = "HORA_ENTRADA", .linha = 21, .coluna = 140, .largura = 8},
};
// The totals from their columns (the freight box "0,00"), the carrier and the volumes.
const std::vector<TCampo> kFechamentoQuarvio{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 56, .coluna = 19, .formato = kMoedaQuarvio},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 56, .coluna = 50, .formato = kMoedaQuarvio},
    {.nome = "baseSubstituicao", .dado = "BASE_ICMS_SUBSTITUICAO", .linha = 56, .coluna = 85, .formato = kMoedaQuarvio},
    {.nome = "icmsSubstituicao", .dado = "IMPOSTO_ICMS_SUBSTITUICAO", .linha = 56, .coluna = 115,
     .formato = kMoedaQuarvio},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 56, .coluna = 145, .formato = kMoedaQuarvio},
    {.nome = "frete", .linha = 59, .coluna = 19, .largura = 4},
    {.nome = "seguro", .linha = 59, .coluna = 50, .largura = 4},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 59, .coluna = 85, .formato = kMoedaQuarvio},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 59, .coluna = 115, .formato = kMoedaQuarvio},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 59, .coluna = 145, .formato = kMoedaQuarvio},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 63, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 63, .coluna = 95},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 63, .coluna = 100},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 63, .coluna = 126},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 65, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 65, .coluna = 90},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 65, .coluna = 120},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 65, .coluna = 126},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 68, .coluna = 11},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 68, .coluna = 20},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 68, .coluna = 120, .largura = 9, .formato = "#,##0.000",
     .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 68, .coluna = 146, .largura = 9, .formato = "#,##0.000",
     .direita = true},
};

struct TCorpoQuarvio {
    int primeiraLinha;  // the row above the first body row
    // Columns of a product row; each cell has to stop before the next. A description cut to 40
    // from column 11 ends at 50, and the quantity starts at 60.
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, aliquota;
    // A discount row takes its text column from descricao above and only its amount from here; the
    // two remark columns belong to item remarks and to the entry note's remarks.
    int desconto, observacaoItem, observacao;
    int referenciaRotulo, referenciaAte, referenciaColuna;  // the heading's row, the last invoice's row
};
// The first item prints on row 33. Twenty counted lines and the empty row end at 53, two free rows
// before the totals on 56. The references on 72 to 78 start below the volumes on 68 and end inside
// the 86 lines of the page.
const TCorpoQuarvio kCorpoQuarvio{.primeiraLinha = 32, .codigo = 1, .descricao = 11, .quantidade = 60,
                                  .classificacao = 69, .situacao = 76, .unidade = 84, .peso = 97, .unitario = 113,
                                  .total = 135, .aliquota = 148, .desconto = 135, .observacaoItem = 8,
                                  .observacao = 11, .referenciaRotulo = 72, .referenciaAte = 78,
                                  .referenciaColuna = 2};
// Measured against linhasCorpo, which leaves out the empty row and the further lines of a remark.
constexpr int kLinhasCorpoQuarvio = 20;

const TGeometria kGeometriaQuarvio{.linhas = 86,
                                   .colunas = 160,
                                   .lpp = print::TTamanhoQteLPP::Oito,
                                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                   .gerenciador = true};

std::string EspacosEsquerdaQuarvio(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }

// Walks the header table and steps in only for the fields that need a font, a fixed text or two
// columns at once.
void CabecalhoQuarvio(TPaginaDevolucao& p) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // True means the field is finished, false hands it to the table's default printing. tipoPessoa
    // is finished without output, since it lies on the document's position, row 16 and column 96,
    // and its value has already gone into the document.
    ImprimeTabela(j, kCabecalhoQuarvio, d, [&](const TCampo& c) {
        // Turned into a std::string so that the comparisons look at the characters and not at
        // pointers.
        const std::string nome = c.nome;
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "numero") j.ImpF(c.linha, c.coluna, NumeroFormulario(p.numero), print::expandido);
        else if (nome == "natureza") j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), c.largura), print::comp17);
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else return nome == "tipoPessoa";
        return true;
    });
}

// The items one row each (a remark's further lines move the row on, uncounted), one empty
// row, the entry note's remarks in pieces of 141 (counted), then the guard.
void CorpoQuarvio(TPaginaDevolucao& p, const std::vector<TLinha>& itens) {
    print::TRDprint& j = p.job;
    const TCorpoQuarvio& m = kCorpoQuarvio;
    // The page object keeps the row and the count for the guard, so each return has to start them
    // afresh.
    p.linha = m.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        p.linha++;
        p.linhasCorpo++;
        // The item's starting row, held apart because a remark moves p.linha as it prints.
        const int l = p.linha;
        // The first column that is not null decides: a product code, then a remark, and with
        // neither the row is a discount. A product row never prints its remark.
        if (!item.Nulo("CODIGO_PRODUTO")) {
            j.Imp(l, m.codigo, EspacosEsquerdaQuarvio(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7));
            j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            j.Imp(l, m.quantidade, EspacosEsquerdaQuarvio(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
            j.Imp(l, m.classificacao, Corta(item.Texto("CLASSIFICACAO_FISCAL"), 5));
            j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j.Imp(l, m.peso, EspacosEsquerdaQuarvio(Mascara("#,###,###.000", item.Numero("PESO")), 7));
            j.Imp(l, m.unitario, EspacosEsquerdaQuarvio(Mascara(kMoedaQuarvio, item.Numero("VALOR_UNITARIO")), 10));
            j.Imp(l, m.total, EspacosEsquerdaQuarvio(Mascara(kMoedaQuarvio, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
            j.Imp(l, m.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
        } else if (item.Nulo("OBSERVACAO")) {
            j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            // Zero prints no amount, only the description on the row.
            if (item.Numero("VALOR_DESCONTO") > 0)
                j.Imp(l, m.desconto, EspacosEsquerdaQuarvio(Mascara("#,0.00;0", item.Numero("VALOR_DESCONTO")), 10));
        } else {
            // p.linha is handed to the kit directly so that it ends on the remark's last line. The
            // count rose by one above, however many lines the text needs.
            ImprimeLinhasKit(j, item.Texto("OBSERVACAO"), p.linha, m.observacaoItem);
        }
    }
    // The gap before the remarks, not counted: after four one-row items on rows 33 to 36, row 37
    // stays empty and the first remark goes on 38.
    p.linha++;
    // 141 characters from column 11 reach column 151 of 160. No pieces means no further rows, but
    // the empty row has already been stepped over.
    for (const std::string& pedaco : PedacosObservacao(p.devolucao.Texto("OBSERVACOES"), 141)) {
        p.linha++;
        p.linhasCorpo++;
        j.Imp(p.linha, m.observacao, pedaco);
    }
    // Checks after printing, with the final row and count; the totals, carrier and references
    // print only once it returns.
    VerificaCorpo({j, p.linha, p.linhasCorpo}, kLinhasCorpoQuarvio);
}

// The outgoing invoices the return refers to: the heading, then at most six.
void ReferenciasQuarvioGeral(print::TRDprint& j, std::int64_t devolucao) {
    const TCorpoQuarvio& m = kCorpoQuarvio;
    const std::vector<TLinha> notas = Referencias(devolucao);
    // Leaves the area blank, heading included, when the return refers to no invoice.
    if (notas.empty()) return;
    j.Imp(m.referenciaRotulo, m.referenciaColuna, "ENTRADA DEVOLUCAO REFERENTE A:");
    int l = m.referenciaRotulo;
    for (const TLinha& n : notas) {
        // Steps before testing, so invoices use rows 73 to 78. With eight references the seventh
        // takes the row to 79, the loop ends, and the last two are left out without a message.
        if (++l > m.referenciaAte) break;
        j.Imp(l, m.referenciaColuna,
              "NOTA FISCAL Nro. " + n.Texto("NOTA_SAIDA") + " EMITIDA EM: " + n.Texto("DATA_EMISSAO"));
    }
}

// The header goes to the job before the items are read, so a failed read leaves a started page.
// The closing table and the references have fixed rows and do not depend on where the body
// stopped.
void PaginaQuarvio(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    const std::int64_t chave = p.devolucao.Chave("ID_DEVOLUCAO_CLIENTE");
    CabecalhoQuarvio(p);
    CorpoQuarvio(p, Itens(chave));
    ImprimeTabela(j, kFechamentoQuarvio, p.devolucao, [&](const TCampo& c) {
        // The plate needs its test first because it has a data column and only its font differs.
        // The entries without a column, frete and seguro, then print "0,00", four characters like
        // their width in the table.
        if (std::string(c.nome) == "placa") j.ImpF(c.linha, c.coluna, p.devolucao.Texto(c.dado), print::comp12);
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return false;
        return true;
    });
    ReferenciasQuarvioGeral(j, chave);
}

}  // namespace

// Copies the tables into a new layout on each call. They are filled at program start, so static
// initialisers in other source files must not rely on them being ready.
TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoQuarvio";
    l.campos = kCabecalhoQuarvio;
    // Appended after the header fields, so campos lists the form from top to bottom in two blocks;
    // printing still goes through the tables.
    l.campos.insert(l.campos.end(), kFechamentoQuarvio.begin(), kFechamentoQuarvio.end());
    l.geometria = kGeometriaQuarvio;
    l.imprime = PaginaQuarvio;
    return l;
}

// Shares its name with the router in the quarvio namespace but behaves differently: a failed read
// is not caught here and goes to the caller without a message, and companies other than 4 and 5
// get this unit's own form.
void ImprimeRoteada(const TJanelaDevolucao& janela, const std::function<std::int64_t(std::int64_t)>& empresa) {
    // One company decides for the whole run, even when the selection holds returns of several.
    const std::int64_t e = empresa(janela.devolucaoAtual);
    // The test for 4 and 5 has to come before FormaDaEmpresa, which would send any company but 4
    // to senvara. So 4 prints on colvera, 5 on senvara, and 7, for example, falls through to the
    // form of this unit.
    if (e == 4 || e == 5) {
        // The plant's form prints the whole selection; the firm's run ends there.
        ImprimeDevolucoes(janela, quarvio::Layout(quarvio::FormaDaEmpresa(e)));
        // Must not come back to this point: if control went on, the line after the block would
        // print the same selection a second time on the other form.
        core::Abort();
    }
    ImprimeDevolucoes(janela, Layout());
}

}  // namespace layouts::devolucao::quarvio_geral

// The router is named with its namespace because quarvio has one with the same name and
// parameters; calling that one would never reach this unit's own form.
void ImprimeNotaDevolucaoQuarvio(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    quarvio_geral::ImprimeRoteada(LeJanela(AOwner, RDprint), &EmpresaDaDevolucao);
}
