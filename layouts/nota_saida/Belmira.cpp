// The belmira group's outgoing invoices on continuous forms of 66 lines at 6 lpi and 20 cpi,
// a job per note under its stored number: belmira's and belmirast's forms on the printer
// port of the note's billing type, tessaro's wider one (company 6) after the print dialog.
// A body longer than a form is carried over with its running total, the forms that go on
// starred in their totals and carrier boxes and counted "Folha nn / nn - Continua...". The
// run and the carry-over are the kit's; each form is its field map.
#include "layouts/nota_saida/Belmira.h"

#include <map>
#include <optional>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Transporte.h"
#include "layouts/nota_saida/Belmira.sql.h"
#include "layouts/nota_saida/Comum.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::belmira {
namespace {

namespace sql = Belmira_sql;

// Regra puts it among the marks of a form that goes on, and TNotaBelmira::Imprime prints it on the
// last form when there is more than one. A note that fits one form therefore carries it nowhere,
// and neither does a form whose two places are row 0.
const std::string kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
// Compared with the whole DESCRICAO of an item row, dots and blanks included. A row that differs
// by one character is counted and printed like any other.
const std::string kLacreVazio = "NUMERO DO LACRE..........:  .";

// The body's columns; a text row takes the description's and its own total's.
struct TCorpoBelmira {
    // The counter stands one row above the body, so 19 puts the first item on row 20. Regra uses
    // the same row for further forms, and Carrega checks the columns at this row plus one.
    int primeiraLinha;  // the row above the first body row
    int codigo, descricao, descricaoTexto, peso, classificacao, situacao, unidade, quantidade, unitario, total,
        totalTexto, aliquota;
    const char* mascaraAliquota;
    int aliquotaIpi, valorIpi;  // 0: the form has no IPI columns
    int textoCorpo;
};

// The footer a form that goes on and the last form both print.
struct TRodapeBelmira {
    // An absent delivery place leaves its line out. The other three parts are printed on each form
    // the footer closes.
    TPos cliente;
    int larguraCliente;  // of "Cliente: " and the name
    TPos valor, local, numero;
    const char* rotuloValor;
};

// The lower block: the ICMS summary and the guideline prices of a customer at home, the
// export block of one abroad.
struct TInferiorBelmira {
    TPos cabecalhoResumo;
    int colunasResumo[5];
    // Pauta chooses between the two by the row the ICMS summary ended on, so the heading does not
    // land on the summary's last line.
    int cabecalhoPauta, cabecalhoPautaDepois;  // the list's heading row, the other when the row is the one before it
    int limitePauta, limitePautaPaginas;       // the rows the list stays above (one page, more)
    int linhaFimResumo;                        // the row after the ICMS branch
    TPos contrato;
    int linhaObservacaoPedido, pecasObservacaoPedido;
    TPos cotacao;
    int linhaFimExportacao;
};

// A form is pure data: TNotaBelmira has one set of methods and takes each position from here. Row
// 0 in a TPos means the form lacks the element, because the Imp helper and the callers test the
// row. A new field needs a value in FormaBelmira, which the other two forms start from.
struct TFormaBelmira {
    const char* nome;
    TGeometria geometria;
    TMapaCabecalho cabecalho;
    TPos selo;  // row 0: none
    int porPagina;
    bool pulaLacreVazio;  // a seal row without a number is neither counted nor printed
    TCorpoBelmira corpo;
    int colunaObservacao;
    // Lengths and columns of the three pieces a remark is cut into. They are used by index, so the
    // two arrays go together.
    int pecasObservacao[3], colunasObservacao[3];
    // The row serves only as a switch. The line itself goes to the row below the one the body
    // stopped at, and just the column is taken from here.
    TPos ncm;  // row 0: no NCM line after the body
    int linhaObservacoes, linhaObservacaoCorpo;
    bool observacoesSempre;  // the tax-group remarks also when the products are the ICMS base
    TPos autorizacao, autorizacaoContinua;  // row 0: none
    TPos observacoesNota;
    TMapaTotais totais;
    TMapaTransporte transporte;
    TPos pedido;
    std::vector<TMarcaTransporte> marcas;
    TPos folhaContinua;
    TRodapeBelmira rodapeContinuo, rodape;
    TInferiorBelmira inferior;
    // The last form's page line: at a fixed place, or (row 0) at the row the lower block left.
    TPos folha;
    // Used only when folha has row 0; the row is then the one Exportacao or Inferior left in the
    // counter.
    int colunaFolha;
    int linhaClassificacoes;  // 0: the row after the page line's
    int colunasClassificacoes[4];
    TPos vencimentos;  // row 0: no due dates
    bool tessaro;      // its own tax-group remarks (the special regime) and a longer body remark
    bool novoCadastro;  // a shipment of category 99 announces the company's new registration
};

// Builds 22 marks: six stars in five boxes on each of the two totals rows, then four marks on each
// of the three carrier rows. The array references fix the number of columns, so a list of the
// wrong length does not compile.
std::vector<TMarcaTransporte> Marcas(int l1, int l2, const int (&c1)[5], int l3, int l4, int l5, const int (&c3)[4],
                                     const int (&c4)[4], const int (&c5)[4]) {
    const std::string s6(6, '*'), s16(16, '*'), s8(8, '*'), s9(9, '*'), s7(7, '*');
    std::vector<TMarcaTransporte> m;
    for (int l : {l1, l2})
        for (int c : c1) m.push_back({l, c, s6});
    m.insert(m.end(), {{l3, c3[0], s16}, {l3, c3[1], "**"}, {l3, c3[2], s8}, {l3, c3[3], s8},
                       {l4, c4[0], s16}, {l4, c4[1], s16}, {l4, c4[2], "***"}, {l4, c4[3], s9},
                       {l5, c5[0], "***"}, {l5, c5[1], "*****"}, {l5, c5[2], s7}, {l5, c5[3], s7}});
    return m;
}

// The same columns as totais.colunas in FormaBelmira. The two must move together, or the stars of
// a form that goes on would miss the boxes where the last form prints its totals.
constexpr int kTotais[5] = {12, 44, 80, 110, 138};

const TGeometria kGeometria{.linhas = 66,
                            .colunas = 166,
                            .lpp = print::TTamanhoQteLPP::Seis,
                            .fonte = print::TFonteTamanhoPadrao::S20cpp,
                            .gerenciador = false};

// The base of all three forms: FormaBelmirast and FormaTessaro copy the result and override what
// differs. A position changed here also moves on those two unless they set it themselves.
TFormaBelmira FormaBelmira() {
    TFormaBelmira f{
        .nome = "ImprimeNotaSaidaBelmira",
        .geometria = kGeometria,
        .cabecalho = {.xx = {4, 106}, .numero = {4, 144}, .natureza = {9, 2}, .codigoNatureza = {9, 49},
                      .cliente = {12, 2}, .documento = {12, 104}, .emissao = {12, 148}, .endereco = {14, 4},
                      .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148}, .cidade = {16, 4}, .fone = {16, 66},
                      .uf = {16, 95}, .inscricao = {16, 106}, .naturezaComp17 = true},
        .selo = {17, 10},
        .porPagina = 14,
        .pulaLacreVazio = false,
        .corpo = {.primeiraLinha = 19, .codigo = 2, .descricao = 12, .descricaoTexto = 12, .peso = 58,
                  .classificacao = 70, .situacao = 75, .unidade = 81, .quantidade = 87, .unitario = 100,
                  .total = 120, .totalTexto = 120, .aliquota = 136, .mascaraAliquota = "#0.0", .aliquotaIpi = 0,
                  .valorIpi = 0, .textoCorpo = 2},
        .colunaObservacao = 2,
        .pecasObservacao = {143, 143, 143},
        .colunasObservacao = {2, 2, 2},
        .ncm = {1, 2},
        .linhaObservacoes = 34,
        .linhaObservacaoCorpo = 36,
        .observacoesSempre = false,
        .autorizacao = {36, 88},
        .autorizacaoContinua = {36, 12},
        .observacoesNota = {38, 40},
        .totais = {.linha1 = 39, .linha2 = 41, .colunas = {12, 44, 80, 110, 138}, .substituicao = false},
        .transporte = {.linha = 44, .razao = 2, .tipoFrete = 99, .placa = 102, .cgc = 128, .linhaEndereco = 46,
                       .endereco = 2, .cidade = 82, .uf = 120, .inscricao = 128, .linhaVolumes = 48,
                       .quantidade = 12, .especie = 20, .marca = 50, .bruto = 116, .liquido = 142},
        .pedido = {49, 30},
        .marcas = Marcas(39, 41, kTotais, 44, 46, 48, {2, 98, 102, 128}, {2, 82, 120, 128}, {12, 20, 116, 142}),
        .folhaContinua = {56, 2},
        .rodapeContinuo = {.cliente = {61, 30}, .larguraCliente = 60, .valor = {61, 95}, .local = {62, 30},
                           .numero = {62, 144}, .rotuloValor = "Valor Total: "},
        .rodape = {.cliente = {61, 30}, .larguraCliente = 60, .valor = {61, 95}, .local = {62, 30},
                   .numero = {62, 144}, .rotuloValor = "Valor Total: "},
        .inferior = {.cabecalhoResumo = {50, 2}, .colunasResumo = {2, 11, 24, 49, 66}, .cabecalhoPauta = 52,
                     .cabecalhoPautaDepois = 53, .limitePauta = 56, .limitePautaPaginas = 55, .linhaFimResumo = 56,
                     .contrato = {49, 60}, .linhaObservacaoPedido = 50, .pecasObservacaoPedido = 3,
                     .cotacao = {53, 2}, .linhaFimExportacao = 58},
        .folha = {0, 0},
        .colunaFolha = 2,
        .linhaClassificacoes = 0,
        .colunasClassificacoes = {2, 18, 34, 50},
        .vencimentos = {0, 0},
        .tessaro = false,
        .novoCadastro = false};
    return f;
}

TFormaBelmira FormaBelmirast() {
    TFormaBelmira f = FormaBelmira();
    f.nome = "ImprimeNotaSaidaBelmirast";
    f.geometria.gerenciador = true;
    // Assigning a whole map replaces it: a field left out here would fall back to its default, not
    // to Belmira's value. That is why even unchanged places such as the number's are repeated,
    // while corpo and transporte are adjusted field by field.
    f.cabecalho = {.xx = {8, 102}, .numero = {4, 144}, .natureza = {14, 2}, .codigoNatureza = {14, 49},
                   .cliente = {17, 2}, .documento = {17, 104}, .emissao = {17, 148}, .endereco = {19, 4},
                   .bairro = {19, 79}, .cep = {19, 124}, .saida = {19, 148}, .cidade = {21, 4}, .fone = {21, 66},
                   .uf = {21, 95}, .inscricao = {21, 106}, .naturezaComp17 = true};
    f.selo = {22, 10};
    f.porPagina = 13;
    f.corpo.primeiraLinha = 24;
    f.corpo.peso = 72;
    f.corpo.classificacao = 83;
    f.corpo.situacao = 88;
    f.corpo.unidade = 94;
    f.corpo.quantidade = 99;
    f.corpo.unitario = 119;
    f.corpo.total = 145;
    f.corpo.aliquota = 156;
    f.corpo.textoCorpo = 3;
    f.colunaObservacao = 3;
    f.colunasObservacao[0] = f.colunasObservacao[1] = f.colunasObservacao[2] = 3;
    f.linhaObservacoes = 37;
    f.linhaObservacaoCorpo = 39;
    f.autorizacao = {39, 88};
    f.autorizacaoContinua = {39, 12};
    f.totais.linha1 = 42;
    f.totais.linha2 = 44;
    f.transporte.linha = 47;
    f.transporte.linhaEndereco = 49;
    f.transporte.linhaVolumes = 51;
    f.pedido = {52, 30};
    // The marks hold their own copies of the rows, so they are built again once the totals (42,
    // 44) and carrier (47, 49, 51) rows have moved. Belmira's marks would star rows 39 to 48 of
    // this form.
    f.marcas = Marcas(42, 44, kTotais, 47, 49, 51, {2, 98, 102, 128}, {2, 82, 120, 128}, {12, 20, 116, 142});
    f.folhaContinua = {52, 2};
    f.rodapeContinuo = {.cliente = {63, 63}, .larguraCliente = 50, .valor = {63, 115}, .local = {64, 30},
                        .numero = {63, 144}, .rotuloValor = "Valor Total: "};
    // Taken after the continued footer is set, so both share their places and only the label
    // before the total differs.
    f.rodape = f.rodapeContinuo;
    f.rodape.rotuloValor = "Total: ";
    f.inferior = {.cabecalhoResumo = {53, 2}, .colunasResumo = {2, 11, 24, 49, 66}, .cabecalhoPauta = 55,
                  .cabecalhoPautaDepois = 56, .limitePauta = 60, .limitePautaPaginas = 59, .linhaFimResumo = 60,
                  .contrato = {52, 60}, .linhaObservacaoPedido = 53, .pecasObservacaoPedido = 7,
                  .cotacao = {55, 2}, .linhaFimExportacao = 60};
    f.folha = {52, 2};
    f.linhaClassificacoes = 60;
    f.novoCadastro = true;
    return f;
}

// Tessaro's wider form: 15 item rows with the IPI, no seal line, the due dates below the
// ICMS summary.
TFormaBelmira FormaTessaro() {
    TFormaBelmira f = FormaBelmira();
    f.nome = "ImprimeNotaSaidaBelmiraTessaro";
    f.geometria.gerenciador = true;
    f.cabecalho = {.xx = {4, 108}, .numero = {4, 144}, .natureza = {9, 5}, .codigoNatureza = {9, 50},
                   .cliente = {12, 5}, .documento = {12, 105}, .emissao = {12, 148}, .endereco = {14, 5},
                   .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148}, .cidade = {16, 5}, .fone = {16, 66},
                   .uf = {16, 96}, .inscricao = {16, 106}, .naturezaComp17 = true};
    // Row 0 turns the seal line off in Cabecalho, and Presentes drops the field from the column
    // check in Carrega.
    f.selo = {0, 0};
    // Fifteen rows from row 20 end on row 34, the NCM line takes row 35 and the tax-group remarks
    // start on row 36. One more row would push the NCM line onto the remarks.
    f.porPagina = 15;
    f.pulaLacreVazio = true;
    // peso is 0, so Produto prints no net weight, while the two IPI columns are set and switch on
    // the rate and the amount. The whole body is replaced, so each column is given again.
    f.corpo = {.primeiraLinha = 19, .codigo = 6, .descricao = 22, .descricaoTexto = 12, .peso = 0,
               .classificacao = 63, .situacao = 67, .unidade = 75, .quantidade = 82, .unitario = 97, .total = 112,
               .totalTexto = 120, .aliquota = 135, .mascaraAliquota = "#0", .aliquotaIpi = 142, .valorIpi = 150,
               .textoCorpo = 3};
    f.colunaObservacao = 3;
    f.pecasObservacao[0] = 150;
    f.pecasObservacao[1] = 145;
    f.pecasObservacao[2] = 150;
    f.colunasObservacao[0] = f.colunasObservacao[1] = 3;
    f.colunasObservacao[2] = 6;
    f.linhaObservacoes = 36;
    f.linhaObservacaoCorpo = 37;
    f.observacoesSempre = true;
    f.autorizacao = {0, 0};
    f.autorizacaoContinua = {0, 0};
    f.transporte = {.linha = 44, .razao = 4, .tipoFrete = 100, .placa = 104, .cgc = 128, .linhaEndereco = 46,
                    .endereco = 4, .cidade = 84, .uf = 122, .inscricao = 128, .linhaVolumes = 48, .quantidade = 12,
                    .especie = 22, .marca = 52, .bruto = 118, .liquido = 144};
    f.pedido = {50, 30};
    f.marcas = Marcas(39, 41, kTotais, 44, 46, 48, {4, 100, 104, 128}, {4, 84, 122, 128}, {12, 22, 118, 144});
    f.folhaContinua = {56, 3};
    f.rodapeContinuo = {.cliente = {61, 31}, .larguraCliente = 60, .valor = {61, 96}, .local = {62, 31},
                        .numero = {62, 142}, .rotuloValor = "Valor Total: "};
    f.rodape = f.rodapeContinuo;
    f.inferior = {.cabecalhoResumo = {51, 3}, .colunasResumo = {2, 11, 24, 49, 66}, .cabecalhoPauta = 52,
                  .cabecalhoPautaDepois = 53, .limitePauta = 56, .limitePautaPaginas = 55, .linhaFimResumo = 56,
                  .contrato = {50, 60}, .linhaObservacaoPedido = 51, .pecasObservacaoPedido = 2,
                  .cotacao = {53, 2}, .linhaFimExportacao = 56};
    f.folha = {56, 45};
    f.linhaClassificacoes = 57;
    f.colunasClassificacoes[0] = 3;
    f.vencimentos = {56, 5};
    f.tessaro = true;
    return f;
}

// Built once at start-up, in this order after kGeometria and kTotais, and constant from then on.
// FormaDe hands out references to them, so a note or a callback may keep one for the whole run.
const TFormaBelmira kBelmira = FormaBelmira();
const TFormaBelmira kBelmirast = FormaBelmirast();
const TFormaBelmira kTessaro = FormaTessaro();

// Any value other than Belmirast and Tessaro gets Belmira's form, so a new Forma needs its own
// case here.
const TFormaBelmira& FormaDe(Forma f) {
    return f == Forma::Belmirast ? kBelmirast : f == Forma::Tessaro ? kTessaro : kBelmira;
}

std::string CodigoBelmira(const TLinha& item) {
    return PreencheEsquerdaKit(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7);
}

// The carry-over: a form's item rows (one less after the amount brought), the amounts at
// columns 28 and 10.
TRegraTransporte Regra(const TFormaBelmira& f) {
    TRegraTransporte r;
    r.porPagina = f.porPagina;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", kMoeda};
    // Further forms start their body on the same row as the first, though their header has no seal
    // line.
    r.linhaContinuacao = f.corpo.primeiraLinha;
    r.marcas = f.marcas;
    // Inserted into the rule's own copy of the marks, so the form's list stays as it was. The
    // column is not tested, only the row.
    if (f.autorizacaoContinua.linha)
        r.marcas.insert(r.marcas.begin(), {f.autorizacaoContinua.linha, f.autorizacaoContinua.coluna, kAutorizacao});
    return r;
}

// One note on its forms.
class TNotaBelmira {
public:
    // Keeps references to everything but the flag, so the row vectors behind nota and dados must
    // not change while the object lives. The run builds it as a temporary for one note and calls
    // Imprime once.
    TNotaBelmira(print::TRDprint& j, const TFormaBelmira& f, const TLinha& nota, const TLinha& dados,
                 const TLinha& parametros, bool marchant)
        : j_(j), f_(f), nota_(nota), dados_(dados), parametros_(parametros), marchant_(marchant), p_{j},
          regra_(Regra(f)) {}

    void Imprime();

private:
    print::TRDprint& j_;
    const TFormaBelmira& f_;
    const TLinha& nota_;
    const TLinha& dados_;  // the note's kind and delivery place
    const TLinha& parametros_;
    const bool marchant_;  // the load is sold through a marchant or distributed
    // Its linha is the row counter the methods share. Itens, Observacoes and the lower block each
    // set it before they print and leave it where they stopped, and the steps after them read it,
    // so their order in Imprime matters.
    TPagina p_;
    TRegraTransporte regra_;
    // Empty until Imprime has filtered the item rows, because it is built with their final count.
    // Itens dereferences it without a test and so must not run earlier.
    std::optional<TTransportador> transporte_;

    void Imp(const TPos& pos, const std::string& texto) {
        if (pos.linha) j_.Imp(pos.linha, pos.coluna, texto);
    }
    std::string Numero() const { return NumeroFormulario(nota_.Chave("NOTA_SAIDA")); }

    void Cabecalho(bool primeira) {
        ImprimeCabecalho(j_, f_.cabecalho, nota_, nota_.Chave("NOTA_SAIDA"));
        // Three conditions must hold: the first form of the note, a form with a seal place, and
        // the company using the seal. Further forms get the header with primeira false and so
        // never repeat it.
        if (primeira && f_.selo.linha && parametros_.Numero("UTILIZA_SELO_FISCAL") == 1)
            Imp(f_.selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + nota_.Texto("SELO_FISCAL"));
    }

    void Rodape(const TRodapeBelmira& r) {
        Imp(r.cliente, Corta("Cliente: " + nota_.Texto("NOME_CLIENTE"), r.larguraCliente));
        Imp(r.valor, r.rotuloValor + Dinheiro(nota_, "VALOR_TOTAL"));
        if (!dados_.Nulo("FILIAL_LOCAL_ENTREGA"))
            Imp(r.local, Corta(RemoveAcentos("Local de Entrega: " + dados_.Texto("FILIAL_LOCAL_ENTREGA")), 70));
        j_.ImpF(r.numero.linha, r.numero.coluna, Numero(), print::expandido);
    }

    // The text is joined into one line, cut into up to three pieces, and whatever is beyond them
    // is not printed. Tessaro's 150, 145 and 150 take characters 1-150, 151-295 and 296-445. Each
    // printed piece moves the shared row down, so the next remark follows below it.
    void ImprimeObservacao(const std::string& texto) {
        const std::string junto = JuntaLinhas(texto);
        int de = 1;
        for (int i = 0; i < 3; ++i) {
            const std::string pedaco = core::Copy(junto, de, f_.pecasObservacao[i]);
            // The start moves on by the piece's full length before the empty test, so the
            // positions do not depend on what was printed.
            de += f_.pecasObservacao[i];
            if (pedaco.empty()) continue;
            j_.Imp(p_.linha, f_.colunasObservacao[i], RemoveAcentos(pedaco));
            p_.linha++;
        }
    }

    void Produto(const TLinha& i) {
        const TCorpoBelmira& m = f_.corpo;
        const int l = p_.linha;
        j_.Imp(l, m.codigo, CodigoBelmira(i));
        j_.Imp(l, m.descricao, Corta(i.Texto("DESCRICAO"), 40));
        if (m.peso) j_.Imp(l, m.peso, PreencheEsquerdaKit(Mascara("#####.00", i.Numero("PESO_LIQUIDO")), 7));
        j_.Imp(l, m.classificacao, Corta(i.Texto("CODIGO_CLASSIFICACAO"), 4));
        j_.Imp(l, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j_.Imp(l, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        // A zero quantity leaves its box blank, unlike the unit price and total, which are printed
        // whatever they are.
        if (i.Numero("QUANTIDADE") != 0)
            j_.Imp(l, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
        j_.Imp(l, m.unitario, PreencheEsquerdaKit(Dinheiro(i, "VALOR_UNITARIO"), 10));
        j_.Imp(l, m.total, PreencheEsquerdaKit(Dinheiro(i, "TOTAL_ITEM"), 10));
        j_.Imp(l, m.aliquota, Mascara(m.mascaraAliquota, i.Numero("ALIQUOTA_ICMS")));
        if (m.aliquotaIpi) {
            j_.Imp(l, m.aliquotaIpi, Mascara("#0", i.Numero("ALIQUOTA_IPI")));
            j_.Imp(l, m.valorIpi, Dinheiro(i, "VALOR_IPI"));
        }
    }

    // A row is of the first kind that fits: a product when it has a code, else a body remark, else
    // a description with an optional amount. The order matters, since a product row that also held
    // a remark is printed as a product only.
    void Itens(const std::vector<TLinha>& itens) {
        const TCorpoBelmira& m = f_.corpo;
        // Belmira's 14 rows stay on one form and a 15th makes the note long. It is taken from the
        // same filtered list whose size transporte_ was built with, so both agree on whether the
        // note goes on.
        const bool longo = static_cast<int>(itens.size()) > f_.porPagina;
        p_.linha = m.primeiraLinha;
        for (const TLinha& item : itens) {
            // The loop never advances p_.linha itself; the carrier gets it here for the row about
            // to be printed, and again when it tests for a full form.
            transporte_->AbreLinha(p_.linha);
            if (!item.Nulo("CODIGO_PRODUTO")) {
                Produto(item);
            } else if (!item.Nulo("OBSERVACAO_CORPO")) {
                ImprimeTextoCorpoKit(p_, item.Texto("OBSERVACAO_CORPO"), m.textoCorpo);
            } else {
                j_.Imp(p_.linha, m.descricaoTexto, Corta(item.Texto("DESCRICAO"), 40));
                // A text row without an amount shows none, yet its TOTAL_ITEM is still passed to
                // Conta below, like a product's.
                if (item.Numero("TOTAL_ITEM") > 0)
                    j_.Imp(p_.linha, m.totalTexto, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
            }
            // Each item row counts as one line of the form, whichever kind it was. The count comes
            // after printing and before the test for a full form, so the carried total includes
            // the row just printed.
            transporte_->Conta(1, item.Numero("TOTAL_ITEM"));
            // The callback closes the form and opens the next. The page line and footer have to
            // come before Novapagina, or they would land on the new form, and the header after it.
            transporte_->FechaSeCheia(p_.linha, longo, [&](int pagina, int paginas) {
                Imp(f_.folhaContinua, "Folha " + Mascara("00", pagina) + " / " + Mascara("00", paginas) +
                                          " - Continua...");
                Rodape(f_.rodapeContinuo);
                j_.Novapagina();
                Cabecalho(false);
            });
        }
    }

    std::vector<TLinha> Classificacoes() const {
        return Consulta(sql::Classificacoes, {{"SEQ_NOTA", db::Value(ChaveDaNota(nota_))}});
    }

    void Observacoes() {
        const std::int64_t chave = ChaveDaNota(nota_);
        p_.linha = f_.linhaObservacoes;
        // Tessaro reads its own remarks and skips the comparison below. Elsewhere, equal totals
        // mean no remark: products of 1,000.00 on a base of 1,000.00 print none, on a base of
        // 800.00 they do.
        if (f_.tessaro) {
            for (const TLinha& o : Consulta(sql::ObservacaoRegime, {{"sequencial_nota_saida", db::Value(chave)},
                                                                   {"pelo_pedido", db::Value(std::int64_t{marchant_})}}))
                ImprimeObservacao(o.Texto("OBSERVACAO"));
        } else if (f_.observacoesSempre || nota_.Numero("TOTAL_PRODUTOS") != nota_.Numero("BASE_ICMS")) {
            for (const std::string& o : layouts::Observacoes(chave, marchant_)) ImprimeObservacao(o);
        }
        std::vector<TLinha> corpo;
        try {
            corpo = Consulta(f_.tessaro ? sql::ObservacaoCorpoTessaro : sql::ObservacaoCorpo,
                             {{"Sequencial_Nota_Saida", db::Value(chave)}});
        } catch (const core::EAbort&) {
            // Handlers are tried in order, so an abort goes on to the caller before the next
            // handler could take it for a failed read.
            throw;
        } catch (const core::Exception&) {
            // The order's body remark is an extra: a failure to read it prints the note without.
        }
        if (!corpo.empty()) {
            // The body remark has its own fixed row and does not follow the tax-group remarks.
            // Without a remark the counter stays where those ended.
            p_.linha = f_.linhaObservacaoCorpo;
            for (const TLinha& o : corpo) ImprimeObservacao(o.Texto("OBSERVACAO"));
        }
    }

    void Transporte() {
        const TMapaTransporte& m = f_.transporte;
        const TLinha& l = nota_;
        j_.Imp(m.linha, m.razao, l.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        j_.Imp(m.linha, m.tipoFrete, l.Texto("TIPO_FRETE"));
        j_.ImpF(m.linha, m.placa, l.Texto("PLACA_VEICULO"), print::comp12);
        j_.Imp(m.linha, m.cgc, l.Texto("CGC_TRANSPORTADORA"));
        j_.Imp(m.linhaEndereco, m.endereco, l.Texto("ENDERECO_TRANSPORTADORA"));
        j_.Imp(m.linhaEndereco, m.cidade, l.Texto("CIDADE_TRANSPORTADORA"));
        j_.Imp(m.linhaEndereco, m.uf, l.Texto("UF_TRANSPORTADORA"));
        j_.Imp(m.linhaEndereco, m.inscricao, l.Texto("INSCRICAO_ESTADUAL_TRANSP"));
        // No volumes leaves the box blank instead of printing a zero.
        if (l.Numero("QUANTIDADE_VOLUMES") != 0) j_.Imp(m.linhaVolumes, m.quantidade, l.Texto("QUANTIDADE_VOLUMES"));
        j_.Imp(m.linhaVolumes, m.especie, l.Texto("ESPECIE_VOLUMES"));
        // No brand on a shipment or a sample, nor under their categories.
        const std::string especie = dados_.Texto("ESPECIE");
        const std::string categoria = l.Texto("CATEGORIA_PEDIDO_NOTA");
        if (especie != "NS" && especie != "NA" && categoria != "99" && categoria != "150")
            j_.Imp(m.linhaVolumes, m.marca, l.Texto("MARCA"));
        j_.Imp(m.linhaVolumes, m.bruto, Mascara("###.00", l.Numero("PESO_BRUTO")));
        j_.Imp(m.linhaVolumes, m.liquido, Mascara("###.00", l.Numero("PESO_LIQUIDO")));
    }

    // The guideline prices above the note's: the ICMS on the difference, less the tax
    // group's reduction.
    void Pauta(const std::vector<TLinha>& itens, int paginas) {
        const TInferiorBelmira& m = f_.inferior;
        // In Belmira the heading normally goes on row 52, but on row 53 when the summary ended on
        // row 52. Only that one row is tested, and the counter must still hold the summary's end
        // when this runs.
        const int cabecalho = p_.linha == m.cabecalhoPautaDepois - 1 ? m.cabecalhoPautaDepois : m.cabecalhoPauta;
        p_.linha = cabecalho;
        const auto precos = PrecosPauta(ChaveDaNota(nota_), TabelaPauta());
        // The last price may stand on the limit row itself, as the test comes before the step
        // down. Belmira with its heading on row 52 lists rows 53 to 56, four products; with more
        // forms the limit of 55 leaves three and keeps row 56 for the page line.
        const int limite = paginas <= 1 ? m.limitePauta : m.limitePautaPaginas;
        for (const TLinha& item : itens) {
            // Text and remark rows have no product and therefore no guideline price.
            if (item.Nulo("SEQUENCIAL_PRODUTO")) continue;
            const auto achado = precos.find(item.Chave("SEQUENCIAL_PRODUTO"));
            const std::optional<double> preco = achado == precos.end() ? std::nullopt : achado->second;
            // Tested before the row is advanced, so a skipped product leaves no gap. A price equal
            // to the note's is skipped as well, and once the list is full the remaining products
            // are passed over.
            if (!preco || !(*preco > item.Numero("VALOR_UNITARIO")) || p_.linha >= limite) continue;
            p_.linha++;
            // Worked through: 100 of weight at a guideline price of 12.00 is 1,200.00; less an
            // item total of 1,000.00 leaves 200.00. A reduction of 30 takes off 60.00, so the base
            // is 140.00, and a rate of 18 gives an ICMS of 25.20.
            const double diferenca = item.Numero("PESO_LIQUIDO") * *preco - item.Numero("TOTAL_ITEM");
            double reducao = 0, aliquota = 0;
            const std::vector<TLinha> r =
                Consulta(sql::Q_VerificaReducao, {{"sequencial_produto", db::Value(item.Chave("SEQUENCIAL_PRODUTO"))},
                                                  {"sequencial_pedido", db::Value(nota_.Chave("SEQUENCIAL_PEDIDO"))}});
            // Both values must be there. With either one missing both stay 0, so the row shows the
            // whole difference as its base and an ICMS of zero.
            if (!r.empty() && !r[0].Nulo("ALIQUOTA") && !r[0].Nulo("REDUCAO")) {
                reducao = r[0].Numero("REDUCAO") / 100;
                aliquota = r[0].Numero("ALIQUOTA") / 100;
            }
            const double base = diferenca - diferenca * reducao;
            const double icms = base * aliquota;
            // The heading is printed together with the first price, so a note with no product
            // above its guideline price gets no heading either.
            if (p_.linha == cabecalho + 1) j_.Imp(cabecalho, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
            j_.Imp(p_.linha, 16, AlinhaDireita(item.Texto("CODIGO_PRODUTO"), 7));
            j_.Imp(p_.linha, 28, AlinhaDireita(Mascara("#,###,##0.00", base), 12));
            // Right-aligned in 12 from column 35, under the heading's "ICMS": its leading blanks
            // would wipe the base's last digits.
            const std::string valor = Mascara("#,###,##0.00", icms);
            // The text ends in column 46 whatever its length: "25,20" has five characters and
            // starts in column 42, clear of the base in columns 28 to 39.
            j_.Imp(p_.linha, 35 + 12 - core::Length(valor), valor);
        }
    }

    void Exportacao() {
        const TInferiorBelmira& m = f_.inferior;
        const std::vector<TLinha> contrato =
            Consulta(sql::NumeroContrato, {{"seq_nota_saida", db::Value(ChaveDaNota(nota_))}});
        if (!contrato.empty()) Imp(m.contrato, contrato.front().Texto("NUMERO_CONTRATO"));
        const std::vector<TLinha> pedido =
            Consulta(sql::ObservacaoPedido, {{"sequencial", db::Value(nota_.Chave("SEQUENCIAL_PEDIDO"))}});
        if (!pedido.empty()) {
            // The statement takes the carriage returns out; the line feeds go here.
            const std::string texto = RemoveAcentos(SubstituiTexto(pedido.front().Texto("OBSERVACAO"), "\n", ""));
            // Pieces of 73 characters, one a row, and the rest is cut off. Belmira's three take
            // characters 1-73, 74-146 and 147-219 on rows 50 to 52, just above the quotation on
            // row 53. An empty piece means the text has ended.
            for (int i = 0; i < m.pecasObservacaoPedido; ++i) {
                const std::string pedaco = core::Copy(texto, 1 + i * 73, 73);
                if (pedaco.empty()) break;
                j_.Imp(m.linhaObservacaoPedido + i, 2, pedaco);
            }
        }
        const std::vector<TLinha> cotacao =
            Consulta(sql::Cotacao, {{"sequencial_pedido", db::Value(nota_.Chave("SEQUENCIAL_PEDIDO"))}});
        if (!cotacao.empty())
            Imp(m.cotacao, cotacao.front().Texto("DESC_COTACAO") +
                               Mascara("###,###,##0.000", cotacao.front().Numero("VALOR_COTACAO")));
        // A fixed end, whatever was found above, because Belmira's page line and classification
        // list hang on this row: 58 for the page line, 59 and 60 for the list.
        p_.linha = m.linhaFimExportacao;
    }

    // "0,00" unless the company prints the freight or the last item row's freight type is 1.
    std::string Frete(const TLinha& parametros, const std::vector<TLinha>& itens) const {
        // The empty test protects back(), which needs at least one row. Without rows the type
        // passed on is an empty text.
        const std::string tipo = itens.empty() ? "" : itens.back().Texto("TIPO_FRETE");
        // Qualified because this method hides the kit's function of the same name; Itens and
        // Observacoes are called that way for the same reason.
        const std::optional<TLinha> f = layouts::Frete(ChaveDaNota(nota_), tipo);
        if (parametros.Numero("IMPRIME_FRETE_NOTA") == 0 && !(f && f->Texto("TIPO_FRETE") == "1")) return "0,00";
        return Dinheiro(nota_, "FRETE");
    }

    // An empty state marks a customer abroad, who gets the export block and nothing else. At home
    // the ICMS summary comes first, then either the registration notice or the guideline prices
    // with the due dates. Every path ends by setting the row counter, which Imprime reads next.
    void Inferior(const std::vector<TLinha>& itens, int paginas, const TLinha& parametros) {
        const TInferiorBelmira& m = f_.inferior;
        if (nota_.Texto("UF_CLIENTE").empty()) {
            Exportacao();
            return;
        }
        if (parametros.Numero("PERCENTUAL_BASE") == 0) {
            Imp(m.cabecalhoResumo, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
            // The counter is left at the summary's end, as given by ImprimeResumo from the heading
            // row on. Pauta places its heading by it, and the registration lines continue from it.
            // When the summary is skipped, it still holds the row the remarks left.
            p_.linha = m.cabecalhoResumo.linha +
                       ImprimeResumo(j_, ChaveDaNota(nota_),
                                     {.linha = m.cabecalhoResumo.linha + 1,
                                      .colunas = {m.colunasResumo[0], m.colunasResumo[1], m.colunasResumo[2],
                                                  m.colunasResumo[3], m.colunasResumo[4]},
                                      .larguraObservacao = 22});
        }
        // Only Belmirast's form sets novoCadastro. Species and category must both match, and the
        // early return leaves out the prices.
        if (f_.novoCadastro && dados_.Texto("ESPECIE") == "NS" && nota_.Texto("CATEGORIA_PEDIDO_NOTA") == "99") {
            // A shipment announces the company's new registration and address instead of the
            // guideline prices.
            const std::vector<TLinha> e =
                Consulta(sql::NovoCadastro, {{"empresa", db::Value(nota_.Chave("CODIGO_EMPRESA"))}});
            if (!e.empty())
                for (const char* c : {"LINHA1", "LINHA2", "LINHA3"})
                    j_.Imp(++p_.linha, 2, RemoveAcentos(e[0].Texto(c)));
            p_.linha = m.linhaFimResumo;
            return;
        }
        Pauta(itens, paginas);
        // Printed at its own place and not at the counter, so the number of prices listed above
        // does not move it.
        if (f_.vencimentos.linha) Imp(f_.vencimentos, Corta(Vencimentos(), 60));
        p_.linha = m.linhaFimResumo;
    }

    // "Data Vencimento: " and the titles' due dates, each once in date order; only the first
    // when the first date's last title is the note's first.
    std::string Vencimentos() const {
        const std::vector<TLinha> titulos =
            Consulta(sql::Vencimentos, {{"codigo_empresa", db::Value(nota_.Chave("CODIGO_EMPRESA"))},
                                        {"sequencial_nota_saida", db::Value(ChaveDaNota(nota_))}});
        // Keyed by ORDEM, the map sorts the dates and keeps each one once. A repeated date
        // overwrites its entry, so the position kept is that of its last title, counted from 1.
        std::map<std::string, std::pair<std::string, int>> datas;  // by date: its text and last title
        for (std::size_t i = 0; i < titulos.size(); ++i)
            datas[titulos[i].Texto("ORDEM")] = {titulos[i].Texto("DATA_VENCIMENTO"), static_cast<int>(i) + 1};
        std::string texto = "Data Vencimento: ";
        if (datas.empty()) return texto;
        // Date A in title 1 and date B in title 2 give A position 1, and only A is printed. With A
        // in titles 1 and 2 and B in title 3, A has position 2 and both dates are listed.
        if (datas.begin()->second.second <= 1) return texto + datas.begin()->second.first;
        for (const auto& [ordem, data] : datas) texto += " / " + data.first;
        return texto;
    }
};

// The order follows the paper and the shared row counter. Further forms are ejected inside Itens,
// so everything after it, from the NCM line to the footer, is printed on the last form alone.
void TNotaBelmira::Imprime() {
    const std::int64_t chave = ChaveDaNota(nota_);
    Cabecalho(true);
    const std::vector<TLinha> classificacoes = Classificacoes();
    std::vector<TLinha> itens = layouts::Itens(chave);
    if (f_.pulaLacreVazio) {
        // A seal row without a number after another row is neither counted nor printed.
        std::vector<TLinha> contados;
        // The first row is kept even if it is an empty seal row. Filtering has to be finished
        // before the carrier is built: a row counted but not printed could announce a further form
        // that has nothing on it.
        for (std::size_t i = 0; i < itens.size(); ++i)
            if (i == 0 || itens[i].Texto("DESCRICAO") != kLacreVazio) contados.push_back(itens[i]);
        itens = std::move(contados);
    }
    transporte_.emplace(regra_, static_cast<int>(itens.size()), &j_);
    Itens(itens);
    const int paginas = transporte_->Paginas();
    // Printed even when the note has no classification, then as the bare label.
    if (f_.ncm.linha) {
        std::string ncm = "NCM: ";
        for (std::size_t i = 0; i < classificacoes.size(); ++i)
            ncm += (i ? " / " : "") + classificacoes[i].Texto("CLASSIFICACAO_FISCAL");
        j_.Imp(++p_.linha, f_.ncm.coluna, ncm);
    }
    Observacoes();
    // The forms before this one carried the same text among their marks.
    if (paginas > 1) Imp(f_.autorizacao, kAutorizacao);
    const TLinha parametros = Parametros();
    if (!nota_.Nulo("OBSERVACOES")) Imp(f_.observacoesNota, nota_.Texto("OBSERVACOES"));
    ImprimeTotais(j_, f_.totais, nota_, Frete(parametros, itens));
    Transporte();
    Imp(f_.pedido, "Pedido No. - " + nota_.Texto("NUMERO_PEDIDO"));
    // Must come before the page line and the classification list, which take their rows from the
    // counter it leaves.
    Inferior(itens, paginas, parametros);
    if (paginas > 1) {
        // Only the last form gets here, so its number is the number of forms: "Folha 03 / 03" for
        // a note on three. The earlier ones were counted in the callback in Itens.
        const std::string folha = "Folha " + Mascara("00", paginas) + " / " + Mascara("00", paginas);
        if (f_.folha.linha) Imp(f_.folha, folha);
        else j_.Imp(p_.linha, f_.colunaFolha, folha);
    }
    // Belmira has no fixed row: after a customer at home the counter is 56, so the list takes rows
    // 57 and 58. Belmirast always uses 60 and 61, Tessaro 57 and 58.
    const int linha = f_.linhaClassificacoes ? f_.linhaClassificacoes : p_.linha + 1;
    std::vector<std::string> entradas;
    for (const TLinha& c : classificacoes)
        entradas.push_back(c.Texto("CODIGO_CLASSIFICACAO") + "-" + c.Texto("CLASSIFICACAO_FISCAL"));
    const int* cc = f_.colunasClassificacoes;
    ImprimeLista(j_, entradas, {linha, linha + 1}, {cc[0], cc[1], cc[2], cc[3]});
    Rodape(f_.rodape);
}

}  // namespace

// Species and category have to match as a pair: "NS" with a category other than "99" is 3, like an
// ordinary sale. The result selects the printer port in Imprime.
int TipoFaturamento(const std::string& especie, const std::string& categoria) {
    if (especie == "NS" && categoria == "99") return 4;
    if (especie == "NA" && categoria == "150") return 5;
    return 3;
}

namespace {

// The fields the form has (a place of row or column 0 is none).
std::vector<TCampo> Presentes(std::vector<TCampo> campos) {
    // Drops what a form lacks before the check, such as Tessaro's seal and weight or Belmira's IPI
    // columns, whose zeros are no real place on the paper.
    std::erase_if(campos, [](const TCampo& c) { return c.linha == 0 || c.coluna == 0; });
    return campos;
}

}  // namespace

// Checks the form's fields in two passes: header, carrier and footer against the columns passed
// in, then the body against those of the item query. Imprime calls it once per run, before a note
// is printed.
void Carrega(Forma forma, const std::vector<std::string>& colunas) {
    const TFormaBelmira& f = FormaDe(forma);
    // The billing category is never printed by this form; its place 1, 1 only keeps Presentes from
    // dropping it, so that its column is checked too.
    VerificaCampos(f.nome, f.geometria,
                   Presentes(CamposNota(f.cabecalho, f.transporte,
                              {{"pedido", "NUMERO_PEDIDO", f.pedido.linha, f.pedido.coluna},
                               {"selo", "SELO_FISCAL", f.selo.linha, f.selo.coluna, 40},
                               {"observacoes", "OBSERVACOES", f.observacoesNota.linha, f.observacoesNota.coluna},
                               {"tipoFaturamento", "CATEGORIA_PEDIDO_NOTA", 1, 1},
                               {"rodapeCliente", "NOME_CLIENTE", f.rodape.cliente.linha, f.rodape.cliente.coluna,
                                f.rodape.larguraCliente},
                               {"rodapeNumero", "NOTA_SAIDA", f.rodape.numero.linha, f.rodape.numero.coluna, 6}})),
                   colunas);
    const TCorpoBelmira& m = f.corpo;
    const int l = m.primeiraLinha + 1;
    VerificaCampos(f.nome, f.geometria,
                   Presentes({{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 7},
                    {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 40},
                    {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 7},
                    {.nome = "classificacao", .dado = "CODIGO_CLASSIFICACAO", .linha = l, .coluna = m.classificacao,
                     .largura = 4},
                    {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao,
                     .largura = 3},
                    {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 3},
                    {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 7},
                    {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 10},
                    {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
                    {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 4},
                    {.nome = "textoCorpo", .dado = "OBSERVACAO_CORPO", .linha = l, .coluna = m.textoCorpo},
                    {.nome = "aliquotaIpi", .dado = "ALIQUOTA_IPI", .linha = l, .coluna = m.aliquotaIpi, .largura = 2},
                    {.nome = "valorIpi", .dado = "VALOR_IPI", .linha = l, .coluna = m.valorIpi, .largura = 10}}),
                   ColunasItens());
}

// Fills in the kit's run with callbacks and executes it. They capture this function's locals by
// reference, which holds because ExecutaRodada is called before the function returns. Data passes
// between them through notas, dados and series, all indexed by the note's position in the run.
std::int64_t Imprime(Forma forma, const TJanelaNotas& janela, const std::function<bool()>& dialogo) {
    // Belmira's entry also serves Tessaro's notes: it runs the other form and then aborts. The
    // abort leaves by exception, so no number comes back and ImprimeJanelaBelmira does not assign
    // one. The inner call asks for Tessaro and cannot enter this branch again.
    if (forma == Forma::Belmira && janela.notaAtual && EmpresaDaNota(janela.notaAtual) == kEmpresaTessaro) {
        Imprime(Forma::Tessaro, janela, dialogo);
        core::Abort();
    }
    const TFormaBelmira& f = FormaDe(forma);
    std::vector<TLinha> notas, dados;
    std::map<int, std::string> series;
    TLinha parametros;
    TRodadaImpressao r;
    r.jobs = TJobs::PorDocumento;
    r.setup = forma == Forma::Belmirast ? TSetup::Abertura : TSetup::Nenhum;
    if (forma == Forma::Tessaro) r.dialogoImpressao = dialogo;
    r.geometria = [&f](print::TRDprint& j) { AplicaGeometria(j, f.geometria); };
    // Each note under its stored number; the window's number is the last note's.
    r.numeracao.inicial = janela.numeroInicial;
    // Has to run before the other callbacks, as it fills the vectors they index. It returns the
    // number of notes, and with none the field check is skipped, since there is no first row to
    // take the columns from.
    r.documentos = [&] {
        parametros = Parametros();
        notas = Notas();
        if (!notas.empty()) Carrega(forma, notas.front().Colunas());
        for (const TLinha& n : notas) {
            const std::vector<TLinha> d = Consulta(sql::DadosNota, {{"sequencial_nota_saida", db::Value(ChaveDaNota(n))}});
            // A note without data still gets an empty row, or the rows of later notes would slip
            // by one against notas.
            dados.push_back(d.empty() ? TLinha() : d.front());
        }
        return static_cast<int>(notas.size());
    };
    // Tessaro leaves the port unset, because its printer is chosen in the dialog set above.
    if (forma != Forma::Tessaro)
        r.porta = [&](int i) {
            const TLinha& nota = notas[static_cast<std::size_t>(i)];
            const int tipo = TipoFaturamento(dados[static_cast<std::size_t>(i)].Texto("ESPECIE"),
                                             nota.Texto("CATEGORIA_PEDIDO_NOTA"));
            const std::vector<TLinha> porta = Consulta(sql::PortaImpressora, {{"tipo_faturamento", db::Value(tipo)}});
            // Without a registered port the run is aborted with a message; front() below relies on
            // at least one row.
            if (porta.empty())
                core::ShowAndAbort("Não há cadastro de porta para impressão para o tipo de faturamento.",
                                   core::MsgKind::Warning);
            return porta.front().Texto("PORTA_IMPRESSORA");
        };
    // The third value is the one Vastrel's Documento fills with Sorteia; false here keeps the
    // note's stored number instead of drawing a new one.
    r.documento = [&](int i, bool) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), false, true};
    };
    r.imprime = [&](int i, std::int64_t) {
        const std::size_t k = static_cast<std::size_t>(i);
        const TLinha& nota = notas[k];
        // The number handed in by the run is ignored: header and footer read NOTA_SAIDA from the
        // note's own row.
        TNotaBelmira(*janela.job, f, nota, dados[k], parametros, janela.marchant).Imprime();
        // Laid out, the note needs its company's series before it may be recorded.
        const std::int64_t empresa = nota.Chave("CODIGO_EMPRESA");
        const std::vector<TLinha> serie = Consulta(sql::Serie, {{"empresa", db::Value(empresa)}});
        // A missing row and a null series are treated alike: the run stops here, so series gets no
        // entry for this note.
        if (serie.empty() || serie.front().Nulo("SERIE"))
            core::ShowAndAbort("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                               "Faturamento, para a empresa " + std::to_string(empresa) + ".",
                               core::MsgKind::Warning);
        series[i] = serie.front().Texto("SERIE");
    };
    // Note and order are updated in one transaction, so that one is not recorded without the
    // other. It relies on the print callback having stored series[i]: the map would otherwise
    // create an empty text for the index and write that.
    r.grava = [&](db::Database& banco, int i, std::int64_t) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        db::Transaction t(banco);
        ExecutaNoBanco(banco, sql::GravaNota,
                       {{"serie", db::Value(series[i])}, {"sequencial_nota_saida", db::Value(ChaveDaNota(nota))}});
        ExecutaNoBanco(banco, sql::GravaPedido, {{"sequencial_pedido", db::Value(nota.Chave("SEQUENCIAL_PEDIDO"))}});
        t.Commit();
    };
    TFimRodada fim;
    ExecutaRodada(*janela.job, r, fim);
    return fim.numeroJanela;
}

}  // namespace layouts::belmira

namespace {

void ImprimeJanelaBelmira(TF_Nota_Faturada*& janela, layouts::belmira::Forma forma) {
    // Created for each form, but only Tessaro's run gets to open it. The lambda refers to this
    // local, which outlives the call to Imprime.
    ui::PrintDialog PrintDialog1(janela);
    // Assigned only when Imprime returns normally; an abort on the way leaves the window's number
    // as it was. The window is dereferenced without a test and must exist.
    janela->numero_nota_inicial =
        layouts::belmira::Imprime(forma, layouts::LeJanela(*janela), [&] { return PrintDialog1.Execute(); });
}

}  // namespace

// A current note of Tessaro's company is switched to Tessaro's form inside Imprime, so callers
// need not tell the two apart here.
void ImprimeNotaSaidaBelmira(TF_Nota_Faturada*& F_Nota_Faturada) {
    ImprimeJanelaBelmira(F_Nota_Faturada, layouts::belmira::Forma::Belmira);
}

void ImprimeNotaSaidaBelmirast(TF_Nota_Faturada*& F_Nota_Faturada) {
    ImprimeJanelaBelmira(F_Nota_Faturada, layouts::belmira::Forma::Belmirast);
}

void ImprimeNotaSaidaBelmiraTessaro(TF_Nota_Faturada*& F_Nota_Faturada) {
    ImprimeJanelaBelmira(F_Nota_Faturada, layouts::belmira::Forma::Tessaro);
}
