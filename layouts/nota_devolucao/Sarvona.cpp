// The sarvona return invoice (66 lines of 160 columns at 6 lpi and 20 cpi): the frame's run
// (Devolucao.h) after the list's print dialog, without set-up, under the entry note's
// number. A body of more than 17 rows goes on over further forms: "A TRANSPORTAR" and the
// starred boxes, "Folha nn / NN - Continua...", the next form's header and "DE TRANSPORTE"
// once the amount is above zero. The last form lists four referenced invoices; every form
// has the stub line.
#include "layouts/nota_devolucao/Sarvona.h"

#include <algorithm>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::sarvona {
namespace {

// One mask serves the money columns of the closing table, the unit price and total of an item row,
// and the stub, so a change here moves all of them together.
const char* const kMoedaSarvona = "###,###,##0.00";
// The break rule, the sheet count and the printing loop all read this number. Counted from row 18,
// a full form fills rows 19 to 35 and stays clear of the remark at row 37.
constexpr int kLinhasSarvona = 17;  // body rows of a form (16 once it opens with the amount brought)

// CabecalhoSarvona picks entries out by nome, so a renamed entry loses its special printing. Those
// without a dado have no column to read and get their text there. tipoPessoa shares the cell of
// documento and is never printed.
const std::vector<TCampo> kCabecalhoSarvona{
    {.nome = "xx", .linha = 3, .coluna = 119, .largura = 2},
    {.nome = "numero", .linha = 3, .coluna = 144, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 8, .coluna = 1, .largura = 40},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 8, .coluna = 56},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 11, .coluna = 1},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 11, .coluna = 104, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 11, .coluna = 104},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 11, .coluna = 146, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 13, .coluna = 1},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 13, .coluna = 80},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 13, .coluna = 124},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 13, .coluna = 146, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 15, .coluna = 1},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 15, .coluna = 66},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 15, .coluna = 97},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 15, .coluna = 106},
};
constexpr int kEmissaoContinuacaoSarvona = 148;  // a further form's issue date

// The last form's boxes: totals from their columns (the freight box "0,00"), the carrier,
// the volumes.
const std::vector<TCampo> kFechamentoSarvona{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 42, .coluna = 12, .formato = kMoedaSarvona},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 42, .coluna = 44, .formato = kMoedaSarvona},
    {.nome = "baseSubstituicao", .linha = 42, .coluna = 80, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 42, .coluna = 110, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 42, .coluna = 138, .formato = kMoedaSarvona},
    {.nome = "frete", .linha = 44, .coluna = 12, .largura = 4},
    {.nome = "seguro", .linha = 44, .coluna = 44, .largura = 4},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 44, .coluna = 80, .formato = kMoedaSarvona},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 44, .coluna = 110, .formato = kMoedaSarvona},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 44, .coluna = 138, .formato = kMoedaSarvona},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 47, .coluna = 1},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 47, .coluna = 94},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 47, .coluna = 102},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 47, .coluna = 128, .largura = 18},
    {.nome = "tipoTransportadora", .dado = "TIPO_PESSOA_TRANSP", .linha = 47, .coluna = 128},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 49, .coluna = 1},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 49, .coluna = 82},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 49, .coluna = 120},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 49, .coluna = 128},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 51, .coluna = 5},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 51, .coluna = 20},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 51, .coluna = 116, .formato = "###.00"},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 51, .coluna = 142, .formato = "###.00"},
};

// Rows and columns of what the form prints outside its two field tables, read by the item,
// reference and page functions and by the break rule.
struct TCorpoSarvona {
    int primeiraLinha;  // the row above a form's first body row
    // Columns of an item row. pesoKg and quantidade overlap once padded (91 to 102 against 94 to
    // 100), so a row may print only one of them.
    int codigo, descricao, peso, situacao, unidade, pesoKg, quantidade, unitario, total, aliquota;
    int observacao, observacaoLargura;  // the return's remark: rows 37 to 39
    // The label's row, the last row an invoice may take and their common column: 54 for the label
    // leaves 55 to 58 for four invoices, just above the sheet line at 59.
    int referenciaRotulo, referenciaAte, referenciaColuna;
    int folha;  // the sheet line's row, at column 2
};
const TCorpoSarvona kCorpoSarvona{.primeiraLinha = 18, .codigo = 2, .descricao = 14, .peso = 55, .situacao = 77,
                                  .unidade = 85, .pesoKg = 91, .quantidade = 94, .unitario = 106, .total = 126,
                                  .aliquota = 140, .observacao = 37, .observacaoLargura = 152,
                                  .referenciaRotulo = 54, .referenciaAte = 58, .referenciaColuna = 23, .folha = 59};

// 17 rows a form, the amount brought on the row after a break once it is above zero; a
// form that goes on stars its boxes under the authorisation line.
TRegraTransporte RegraSarvona() {
    TRegraTransporte r;
    r.porPagina = kLinhasSarvona;
    // No break is left undone: the sheets are counted by the plan (FolhasSarvona).
    r.paginasPor = 1;
    // Column, text and mask, in that order; the amount's own column and width keep their defaults.
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", "###,##0.00"};
    // A further form restarts the row counter where the first one began, so both share the same
    // body rows.
    r.linhaContinuacao = kCorpoSarvona.primeiraLinha;
    // Row 39 is also the third remark row. The two cannot meet: this line belongs to a form that
    // goes on, the remark to the last one.
    r.marcas.push_back({39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"});
    const std::string seis(6, '*');
    // Ten marks, on the rows and columns where kFechamentoSarvona prints the totals on the last
    // form. A box moved in that table has to be moved here too.
    for (int linha : {42, 44})
        for (int c : {12, 44, 80, 110, 138}) r.marcas.push_back({linha, c, seis});
    // The carrier's and the volumes' boxes, likewise paired with the closing table, except that
    // the carrier's name and address are starred from column 2 and printed from column 1.
    r.marcas.insert(r.marcas.end(), {{47, 2, std::string(16, '*')}, {47, 94, "**"}, {47, 102, std::string(8, '*')},
                                     {47, 128, std::string(8, '*')}, {49, 2, std::string(16, '*')},
                                     {49, 82, std::string(16, '*')}, {49, 120, "***"}, {49, 128, std::string(9, '*')},
                                     {51, 5, "***"}, {51, 20, "*****"}, {51, 116, std::string(7, '*')},
                                     {51, 142, std::string(7, '*')}});
    return r;
}
// Shared by the plan in FolhasSarvona and the printing in PaginaSarvona: with two different rules
// the announced number of sheets could differ from the forms printed.
const TRegraTransporte kTransporteSarvona = RegraSarvona();

// 66 lines at 6 to the inch make an 11 inch form, and 160 columns at 20 to the inch take 8 inches.
// Every row used in this layout, down to the stub at 63, has to stay within the 66.
const TGeometria kGeometriaSarvona{.linhas = 66,
                                   .colunas = 160,
                                   .lpp = print::TTamanhoQteLPP::Seis,
                                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                   .gerenciador = true};

// Padding on the left lines numbers up at their right edge: an amount padded to 10 at column 126
// ends at 135.
std::string EspacosEsquerdaSarvona(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }

// The sheets a return takes: its breaks planned on the rows' values, plus one.
int FolhasSarvona(const std::vector<TLinha>& itens) {
    // Dividing the rows by 17 would not do, since the amount brought takes a body row. With
    // amounts above zero, 34 rows fill 17, then 16, then 1: three sheets, not two.
    const int n = static_cast<int>(itens.size());
    // Built without a print job, this carrier only records its steps, which are read back below.
    TTransportador plano(kTransporteSarvona, n);
    // The count starts at one because the last form ends without a break.
    int linha = kCorpoSarvona.primeiraLinha, folhas = 1;
    for (const TLinha& item : itens) {
        // The steps pile up over the whole run, so only those added by this call are looked at;
        // otherwise earlier breaks would be counted again for each row.
        const std::size_t antes = plano.Passos().size();
        plano.FechaSeCheia(linha, n > kLinhasSarvona, nullptr);
        for (std::size_t i = antes; i < plano.Passos().size(); ++i)
            if (plano.Passos()[i].tipo == TPassoTransporte::Tipo::Quebra) folhas++;
        // Close, open, count: the same order and the same values as in PaginaSarvona. Whether an
        // amount is brought, and so takes a row, depends on the total reached before this item.
        plano.AbreLinha(linha);
        plano.Conta(1, item.Numero("VALOR_TOTAL_PRODUTO"));
    }
    return folhas;
}

// Runs once for the first form and again after each break. The continuacao flag changes nothing
// but the column of the issue date.
void CabecalhoSarvona(TPaginaDevolucao& p, bool continuacao) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // The callback answers true for a field it has dealt with and false to leave the field to the
    // table's own printing.
    ImprimeTabela(j, kCabecalhoSarvona, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        // In this chain the operation's description is cut to 40 characters, which keeps it short
        // of its code at column 56, and the issue date is taken over only on a further form.
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "numero") j.ImpF(c.linha, c.coluna, NumeroFormulario(p.numero), print::expandido);
        else if (nome == "natureza") j.ImpF(c.linha, c.coluna, Corta(d.Texto(c.dado), c.largura), print::comp17);
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else if (nome == "emissao" && continuacao) j.Imp(c.linha, kEmissaoContinuacaoSarvona, d.Texto(c.dado));
        else return nome == "tipoPessoa";
        return true;
    });
}

// Printed at the foot of each form, always with the whole return's total and not the amount
// carried so far.
void CanhotoSarvona(TPaginaDevolucao& p) {
    const TLinha& d = p.devolucao;
    // The cut to 60 includes the 9 characters of the label, so 51 of the name remain and the text
    // ends at column 99, ahead of the total at 105.
    p.job.Imp(63, 40, Corta("Cliente: " + d.Texto("RAZAO_SOCIAL_CLIENTE"), 60));
    p.job.Imp(63, 105, "Valor Total: " + Mascara(kMoedaSarvona, d.Numero("VALOR_TOTAL")));
    p.job.ImpF(63, 144, NumeroFormulario(p.numero), print::expandido);
}

void ItemSarvona(print::TRDprint& j, int l, const TLinha& item) {
    const TCorpoSarvona& m = kCorpoSarvona;
    // A row without a product code is an invoice's discount: description and amount only, and no
    // amount unless it is above zero.
    if (item.Nulo("CODIGO_PRODUTO")) {
        j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
        if (item.Numero("VALOR_DESCONTO") > 0)
            j.Imp(l, m.total, EspacosEsquerdaSarvona(Mascara("#,0.00;0", item.Numero("VALOR_DESCONTO")), 10));
        return;
    }
    // For an item in KG the weight takes the place of the quantity, and the quantity moves behind
    // the description. The test reads the full unit, not the three characters printed.
    const bool kg = item.Texto("CODIGO_UNIDADE_MEDIDA") == "KG";
    const std::string peso = EspacosEsquerdaSarvona(Mascara("#,###,###.000", item.Numero("PESO")), 12);
    // Left unpadded because it may follow the description; the padding to 7 is added only where it
    // goes into its own column.
    const std::string quantidade = Mascara("00#.###", item.Numero("QUANTIDADE"));
    j.Imp(l, m.codigo, EspacosEsquerdaSarvona(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7));
    j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40) + (kg ? " - " + quantidade : ""));
    j.Imp(l, m.peso, peso);
    j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    // Either the weight or the quantity, never both. A zero quantity in another unit leaves the
    // column blank.
    if (kg) j.Imp(l, m.pesoKg, peso);
    else if (item.Numero("QUANTIDADE") != 0) j.Imp(l, m.quantidade, EspacosEsquerdaSarvona(quantidade, 7));
    j.Imp(l, m.unitario, EspacosEsquerdaSarvona(Mascara(kMoedaSarvona, item.Numero("VALOR_UNITARIO")), 10));
    j.Imp(l, m.total, EspacosEsquerdaSarvona(Mascara(kMoedaSarvona, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
    j.Imp(l, m.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
}

void ReferenciasSarvona(print::TRDprint& j, std::int64_t devolucao) {
    const TCorpoSarvona& m = kCorpoSarvona;
    const std::vector<TLinha> notas = Referencias(devolucao);
    // Without referenced invoices the heading is left out as well.
    if (notas.empty()) return;
    j.Imp(m.referenciaRotulo, m.referenciaColuna, "ENTRADA DEVOLUCAO REFERENTE A:");
    int l = m.referenciaRotulo;
    for (const TLinha& n : notas) {
        // The row advances before the test, so the invoices take rows 55 to 58. A fifth would
        // reach 59, the sheet line's row, and ends the list.
        if (++l > m.referenciaAte) break;
        j.Imp(l, m.referenciaColuna,
              "NOTA FISCAL Nro. " + n.Texto("NOTA_SAIDA") + " EMITIDA EM: " + n.Texto("DATA_EMISSAO"));
    }
}

void PaginaSarvona(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const TCorpoSarvona& m = kCorpoSarvona;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    CabecalhoSarvona(p, false);
    // The products and the invoices' discounts; the form prints no remark rows.
    std::vector<TLinha> itens = Itens(chave);
    // Taken out before anything is counted, so that the row count, the sheet plan and the printing
    // loop work on the same rows.
    std::erase_if(itens, [](const TLinha& i) { return i.Nulo("CODIGO_PRODUTO") && !i.Nulo("OBSERVACAO"); });
    const int n = static_cast<int>(itens.size());
    // Needed before the first row prints, because the first form's sheet line already names the
    // total.
    const int folhas = FolhasSarvona(itens);
    TTransportador transporte(kTransporteSarvona, n, &j);
    p.linha = m.primeiraLinha;
    for (const TLinha& item : itens) {
        // The flag is true only when the rows exceed one form: 17 rows print without a break, 18
        // need one. The callback finishes the old form with its sheet line and stub, and only then
        // starts the new page and its header.
        transporte.FechaSeCheia(p.linha, n > kLinhasSarvona, [&](int pagina, int) {
            j.Imp(m.folha, 2, TextoFolha(pagina, folhas, true));
            CanhotoSarvona(p);
            j.Novapagina();
            CabecalhoSarvona(p, true);
        });
        // Moves p.linha to the row to print and brings the amount first where one is due. It has
        // to come before Conta, or the amount brought would already include this item.
        transporte.AbreLinha(p.linha);
        transporte.Conta(1, item.Numero("VALOR_TOTAL_PRODUTO"));
        ItemSarvona(j, p.linha, item);
    }
    // The remark is joined into one text and cut again at the form's width: 200 characters give a
    // row of 152 and one of 48, and the third stays empty. Anything beyond 456 characters is not
    // printed.
    const std::string observacao = JuntaLinhas(d.Texto("OBSERVACAO"));
    for (int i = 0; i < 3; ++i) {
        const std::string pedaco = core::Copy(observacao, 1 + m.observacaoLargura * i, m.observacaoLargura);
        if (!pedaco.empty()) j.Imp(m.observacao + i, 1, pedaco);
    }
    // The four boxes without a dado print "0,00". tipoTransportadora is claimed without printing,
    // since it shares the cell of the carrier's document.
    ImprimeTabela(j, kFechamentoSarvona, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "placa") j.ImpF(c.linha, c.coluna, d.Texto(c.dado), print::comp12);
        else if (nome == "cgcTransportadora")
            j.Imp(c.linha, c.coluna, DocumentoTransportadora(d.Texto("TIPO_PESSOA_TRANSP"), d.Texto(c.dado)));
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return nome == "tipoTransportadora";
        return true;
    });
    ReferenciasSarvona(j, chave);
    // The loop writes the sheet line only at a break, so the last form gets its own here, without
    // the continuation text. A return on a single form has none.
    if (folhas > 1) j.Imp(m.folha, 2, TextoFolha(folhas, folhas, false));
    CanhotoSarvona(p);
}

// Recorded unless printed already, and only while its entry note is neither printed nor
// cancelled: a reprint never sets the company's series back.
TDocumento DocumentoSarvona(const TLinha& d) {
    // SITUACAO is the entry note's status and SITUACAO_DEVOLUCAO the return's own. Either one at
    // "I" is enough to stop the recording.
    const std::string nota = d.Texto("SITUACAO");
    const bool grava = d.Texto("SITUACAO_DEVOLUCAO") != "I" && nota != "I" && nota != "C";
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), false, grava};
}

}  // namespace

std::string DocumentoTransportadora(const std::string& tipo, const std::string& cgc) {
    std::string texto = cgc;
    const bool digitos = std::any_of(cgc.begin(), cgc.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    // Without a digit there is nothing to mask: an empty text or a word such as "ISENTO" comes
    // back as it was passed.
    if (cgc == "." || !digitos) return cgc;
    if (tipo == "J") return FormataCNPJ(texto);
    if (tipo == "F") return FormataCPF(texto);
    return cgc;
}

TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoSarvona";
    l.campos = kCabecalhoSarvona;
    // The frame receives one list of fields, the header's followed by the closing's, though the
    // page function prints the two tables at different moments.
    l.campos.insert(l.campos.end(), kFechamentoSarvona.begin(), kFechamentoSarvona.end());
    l.geometria = kGeometriaSarvona;
    l.setup = false;
    l.confirma = true;
    // The frame works through these two functions: one says under which company and number the
    // return goes and whether it is recorded, the other prints all its forms.
    l.documento = DocumentoSarvona;
    l.imprime = PaginaSarvona;
    return l;
}

}  // namespace layouts::devolucao::sarvona

// Reads the list window and the printer into one structure and hands it to the frame along with
// this layout; nothing is printed here directly.
void ImprimeNotaDevolucaoSarvona(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), sarvona::Layout());
}
