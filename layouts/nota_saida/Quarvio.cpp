// The quarvio outgoing invoice on the firm's pre-printed form (86 lines of 160 columns),
// and the forms of its plants in colvera (company 4) and senvara (company 5), 96 lines of
// 150 columns, to which the firm's layouts hand those companies' notes. The run is the
// kit's; each form is its field map and its blocks.
#include "layouts/nota_saida/Quarvio.h"

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_saida/Comum.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalTexto.h"

namespace layouts::quarvio {
namespace {

using print::comp17;
using print::expandido;

// Pieces of 143 from column 11 end at column 153, inside the 160 of the form.
void ImprimeObservacaoQuarvio(TPagina& p, const std::string& texto) { ImprimeObservacaoKit(p, texto, 11, 143); }
// The column repeats kCorpoQuarvio.texto, which CamposCorpo reads; the two have to stay equal.
void ImprimeTextoCorpoQuarvio(TPagina& p, const std::string& texto) { ImprimeTextoCorpoKit(p, texto, 11); }

// The product code in "#######" when it is a number, as stored otherwise.
std::string CodigoQuarvio(const TLinha& item) { return CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")); }

// Positions a form gives the blocks whose shape the three forms share.
struct TMapaCorpo {
    // CorpoQuarvio steps down before printing, so a value of 32 puts the first item on row 33.
    int primeiraLinha;  // the row above the first body row
    // A classificacao of 0 says the form has no such column. It also decides where the quantity of
    // an item billed by the unit is repeated, and whether CamposCorpo lists the field.
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, aliquota;
    int totalDescritiva, texto;
};

// One body routine serves the three forms: m gives the columns and textoCorpo the form's own text
// routine. It sets p.linha and p.linhasCorpo afresh and leaves them at the end of the body for
// ObservacoesFreteGuarda, which must come after it.
void CorpoQuarvio(TNotaImpressa& n, const std::vector<TLinha>& itens, const TMapaCorpo& m,
                  void (*textoCorpo)(TPagina&, const std::string&)) {
    TPagina& p = n.pagina;
    p.linha = m.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        p.linha++;
        p.linhasCorpo++;
        const int l = p.linha;
        // A product code makes a product row. Without one, a null OBSERVACAO_CORPO makes a
        // descriptive row and a filled one a text row.
        if (!item.Nulo("CODIGO_PRODUTO")) {
            // What counts is whether the billing unit is null; its value is not read.
            const bool porUnidade = !item.Nulo("CODIGO_UNIDADE_MEDIDA_FATURAM");
            // Formatted once, ahead of the choices below, because the same text may go in two
            // columns.
            const std::string quantidade = PreencheEsquerdaKit(Mascara("00#.###", item.Numero("QUANTIDADE")), 7);
            p.job.Imp(l, m.codigo, PreencheEsquerdaKit(CodigoQuarvio(item), 7));
            p.job.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO"), 40));
            // A zero quantity is left blank here; the test does not cover the repeat for an item
            // billed by the unit.
            if (item.Numero("QUANTIDADE") != 0) p.job.Imp(l, m.quantidade, quantidade);
            // Column 0 means the form has no place for the classification, so nothing is sent for
            // it.
            if (m.classificacao) p.job.Imp(l, m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 5));
            p.job.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            p.job.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            // An item without a billing unit shows its weight. With one, a form that has the
            // classification column prints the quantity at its quantity column and leaves the
            // weight blank, while a plant form prints it in the weight column: on colvera's, at 68
            // and again at 91.
            if (!porUnidade)
                p.job.Imp(l, m.peso, PreencheEsquerdaKit(Mascara("#####.00", item.Numero("PESO_LIQUIDO")), 7));
            // Billed by the unit: the quantity again, in the column the form gives it.
            else p.job.Imp(l, m.classificacao ? m.quantidade : m.peso, quantidade);
            p.job.Imp(l, m.unitario, PreencheEsquerdaKit(Dinheiro(item, "VALOR_UNITARIO"), 10));
            p.job.Imp(l, m.total, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
            // The rate stays blank on a suframa note.
            if (!n.suframa) p.job.Imp(l, m.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
        } else if (item.Nulo("OBSERVACAO_CORPO")) {
            // Fifty characters from column 11 reach column 60, where the quarvio form's quantity
            // starts; that is free because a descriptive row prints no quantity.
            p.job.Imp(l, m.texto, Corta(item.Texto("DESCRICAO"), 50));
            // Zero and negative totals leave the amount blank.
            if (item.Numero("TOTAL_ITEM") > 0)
                p.job.Imp(l, m.totalDescritiva, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
        } else {
            // The routine is given the page and may move its row, so the discount is placed by
            // p.linha and not by l.
            textoCorpo(p, item.Texto("OBSERVACAO_CORPO"));
            if (item.Numero("DESCONTO_SUFRAMA") != 0)
                p.job.Imp(p.linha, m.totalDescritiva, PreencheEsquerdaKit(Dinheiro(item, "DESCONTO_SUFRAMA"), 10));
        }
    }
}

// ---- the quarvio form --------------------------------------------------------------

const TMapaCabecalho kCabecalhoQuarvio{.xx = {6, 98}, .numero = {4, 98}, .natureza = {12, 1},
                                       .codigoNatureza = {12, 51}, .cliente = {16, 1}, .documento = {16, 96},
                                       .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83},
                                       .cep = {19, 112}, .saida = {19, 140}, .cidade = {21, 1},
                                       .fone = {21, 61}, .uf = {21, 89}, .inscricao = {21, 96},
                                       .hora = {21, 140}, .naturezaComp17 = true};
// Twenty body rows from 33 end at 52, above the totals on 56. The descriptive amount shares column
// 135 with the product total, so the two line up.
const TMapaCorpo kCorpoQuarvio{.primeiraLinha = 32, .codigo = 1, .descricao = 11, .quantidade = 60,
                               .classificacao = 69, .situacao = 76, .unidade = 84, .peso = 97, .unitario = 113,
                               .total = 135, .aliquota = 149, .totalDescritiva = 135, .texto = 11};
// Carrier on row 63, its address on 65, volumes and weights on 68. Layout() reads the same map for
// the checked fields.
const TMapaTransporte kTransporteQuarvio{.linha = 63, .razao = 2, .tipoFrete = 95, .placa = 100, .cgc = 126,
                                         .linhaEndereco = 65, .endereco = 2, .cidade = 90, .uf = 120,
                                         .inscricao = 126, .linhaVolumes = 68, .quantidade = 11, .especie = 20,
                                         .marca = 51, .bruto = 120, .liquido = 146};
const TPos kExtensoQuarvio{.linha = 25, .coluna = 14};  // the instalments start on its last row
// The amount is aligned to 10 characters, so it fills columns 145 to 154.
const TMapaParcela kParcelaQuarvio{.numero = 101, .vencimento = 123, .valor = 145};
// Three pairs of code and price columns stand side by side, with their lines between rows 74 and
// 77; linhaVolta equals the heading's row, from which each further pair starts again.
const TMapaPauta kPautaQuarvio{.linhaRotulo = 72, .colunaRotulo = 2, .linhaCabecalho = 73, .primeiraLinha = 74,
                               .ultimaLinha = 77, .codigo = {2, 26, 50}, .preco = {11, 35, 59}, .linhaVolta = 73,
                               .cabecalhoEmTodas = true};

// The page's row is used twice: first by the amount in words and the instalments, then by the
// body, which resets it. The instalments must therefore be printed before CorpoQuarvio runs.
void NotaQuarvio(TNotaImpressa& n) {
    TPagina& p = n.pagina;
    print::TRDprint& j = p.job;
    const TLinha& nota = n.nota;
    const std::string numero = NumeroFormulario(n.numero);
    ImprimeCabecalho(j, kCabecalhoQuarvio, nota, n.numero);
    // Amount in words; the instalments start on its last row.
    p.linha = kExtensoQuarvio.linha;
    // Stepping down before every piece but the first leaves p.linha on the last piece printed, not
    // below it. Two pieces go on rows 25 and 26 and leave 26; a single one leaves 25.
    bool primeiro = true;
    for (const std::string& pedaco : PedacosExtenso(nota.Numero("VALOR_TOTAL"), n.extenso)) {
        if (!primeiro) p.linha++;
        primeiro = false;
        j.Imp(p.linha, kExtensoQuarvio.coluna, pedaco);
    }
    int parcela = 0;
    for (const TLinha& f : Parcelas(ChaveDaNota(nota), n.numero)) {
        // The form takes five instalments; a sixth ends the loop and is not printed.
        if (++parcela > 5) break;
        // The first instalment shares the row of the last piece of words: with that on row 26,
        // five instalments take rows 26 to 30.
        const int l = p.linha + parcela - 1;
        j.Imp(l, kParcelaQuarvio.numero, f.Texto("NUMERO_TITULO"));
        j.Imp(l, kParcelaQuarvio.vencimento, f.Texto("DATA_VENCIMENTO"));
        j.Imp(l, kParcelaQuarvio.valor, AlinhaDireita(Dinheiro(f, "VALOR"), 10));
    }
    // Body, remarks, freight line and the guard.
    const std::vector<TLinha> itens = Itens(ChaveDaNota(nota));
    // Sets the row back to 32, whatever the words and instalments left in it.
    CorpoQuarvio(n, itens, kCorpoQuarvio, ImprimeTextoCorpoQuarvio);
    // Continues from the row and line count the body left, so it cannot move above that call. The
    // 20 is written again as limiteCorpo in Layout().
    ObservacoesFreteGuarda(n, 11, 20, [&](const std::string& o) { ImprimeObservacaoQuarvio(p, o); });
    // Totals.
    const TLinha parametros = Parametros();
    // This form asks for the substitution figures; the plant forms call the same block with
    // substituicao false.
    ImprimeTotais(j, {.linha1 = 56, .linha2 = 59, .colunas = {19, 50, 85, 115, 145}, .substituicao = true}, nota,
                  FreteTotais(n, parametros, itens));
    // Transport.
    ImprimeTransporte(j, kTransporteQuarvio, nota);
    // Additional data and stub.
    j.Imp(70, 23, "Pedido No. - " + nota.Texto("NUMERO_PEDIDO"));
    // Without a SIF number the whole producer line is left out, label included.
    if (!n.janela.sif.empty())
        j.Imp(71, 2, "MERCADORIA PRODUZIDA POR " + Produtor(n.janela) + " SIF " + n.janela.sif);
    // A suframa note gets its registration, if there is one, in place of the tax summary and the
    // price list. Other notes get those two, provided the client's state is filled.
    if (n.suframa) {
        if (!nota.Nulo("SUFRAMA")) j.Imp(73, 2, "CADASTRO SUFRAMA Nº " + nota.Texto("SUFRAMA"));
    } else if (!nota.Texto("UF_CLIENTE").empty()) {
        // PERCENTUAL_BASE governs the tax summary alone; the price list below is printed whatever
        // its value.
        if (parametros.Numero("PERCENTUAL_BASE") == 0) {
            ImprimeResumo(j, ChaveDaNota(nota),
                          {.linha = 72, .colunas = {81, 90, 103, 128, 145}, .larguraObservacao = 22});
        }
        ImprimePauta(p, ChaveDaNota(nota), itens, kPautaQuarvio);
    }
    // Outside the suframa choice, so every note passes through it.
    ImprimeClassificacoes(p, ChaveDaNota(nota), {77, 78}, {84, 100, 116, 132});
    std::string motorista = Motorista(nota.Chave("SEQUENCIAL_ROMANEIO"));
    // Row 78 also holds classifications from column 84; the cut to 80 ends the driver's text at
    // column 81. An empty text prints nothing.
    if (!motorista.empty()) j.Imp(78, 2, Corta(motorista, 80));
    // The cut counts the label: "Cliente: " takes 9 of the 60, leaving 51 for the name. The text
    // ends at column 95, before the total at 104.
    j.Imp(86, 36, Corta("Cliente: " + nota.Texto("NOME_CLIENTE"), 60));
    j.Imp(86, 104, "Valor Total: " + Dinheiro(nota, "VALOR_TOTAL"));
}

// ---- the plant forms of colvera and senvara ----------------------------------------

struct TPlanta {
    // Read at the end of NotaPlanta, where it decides whether the load's copy is printed below the
    // stub.
    bool colvera;
    TMapaCabecalho cabecalho;  // the nature in the default pitch
    // At most 5, the number of places in the tables NotaPlanta looks up.
    int parcelas;  // instalments the form holds
    TMapaCorpo corpo;
    // The two rows of the totals block; their columns are the same for both plants and stand in
    // NotaPlanta.
    int totais1, totais2;
    // Address and town, like volumes and weights, have separate rows because the plants differ:
    // colvera has address and town both on 50, senvara on 46 and 47.
    int transporte1, endereco1, cidade1, volumes1, pesos1, pedido1;
    int adicionais;  // the producer line's and the tax summary's first row
    TMapaPauta pauta;
    int classificacoes[2];
    int motorista, canhoto;
};

// The body starts on row 22, so its 20 rows end at 41, above the totals on 43. With classificacao
// 0, an item billed by the unit shows its quantity in the weight column.
const TPlanta kColvera{.colvera = true,
                       .cabecalho = {.xx = {3, 87}, .numero = {3, 120}, .natureza = {8, 5},
                                     .codigoNatureza = {8, 48}, .cliente = {11, 5}, .documento = {11, 92},
                                     .emissao = {11, 123}, .endereco = {13, 5}, .bairro = {13, 81},
                                     .cep = {13, 104}, .saida = {13, 123}, .cidade = {15, 5}, .fone = {15, 61},
                                     .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
                                     .naturezaComp17 = false},
                       .parcelas = 5,
                       .corpo = {.primeiraLinha = 21, .codigo = 6, .descricao = 16, .quantidade = 68,
                                 .classificacao = 0, .situacao = 78, .unidade = 82, .peso = 91, .unitario = 104,
                                 .total = 122, .aliquota = 134, .totalDescritiva = 122, .texto = 16},
                       .totais1 = 43, .totais2 = 45, .transporte1 = 48, .endereco1 = 50, .cidade1 = 50,
                       .volumes1 = 52, .pesos1 = 52, .pedido1 = 54, .adicionais = 55,
                       .pauta = {.linhaRotulo = 56, .colunaRotulo = 5, .linhaCabecalho = 57, .primeiraLinha = 58,
                                 .ultimaLinha = 61, .codigo = {5, 32, 59}, .preco = {14, 41, 68},
                                 .linhaVolta = 57, .cabecalhoEmTodas = true},
                       .classificacoes = {62, 63}, .motorista = 63, .canhoto = 66};
// Senvara's list goes back to its heading row after a full list column, as colvera's does.
const TPlanta kSenvara{.colvera = false,
                       .cabecalho = {.xx = {2, 85}, .numero = {2, 120}, .natureza = {7, 5},
                                     .codigoNatureza = {7, 47}, .cliente = {10, 5}, .documento = {11, 88},
                                     .emissao = {11, 123}, .endereco = {12, 5}, .bairro = {13, 81},
                                     .cep = {13, 103}, .saida = {13, 123}, .cidade = {14, 5}, .fone = {15, 61},
                                     .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
                                     .naturezaComp17 = false},
                       .parcelas = 4,
                       .corpo = {.primeiraLinha = 20, .codigo = 6, .descricao = 16, .quantidade = 72,
                                 .classificacao = 0, .situacao = 83, .unidade = 87, .peso = 91, .unitario = 100,
                                 .total = 118, .aliquota = 133, .totalDescritiva = 122, .texto = 16},
                       .totais1 = 39, .totais2 = 41, .transporte1 = 45, .endereco1 = 46, .cidade1 = 47,
                       .volumes1 = 48, .pesos1 = 49, .pedido1 = 50, .adicionais = 51,
                       .pauta = {.linhaRotulo = 59, .colunaRotulo = 5, .linhaCabecalho = 60, .primeiraLinha = 61,
                                 .ultimaLinha = 61, .codigo = {5, 32, 59}, .preco = {14, 41, 68},
                                 .linhaVolta = 60, .cabecalhoEmTodas = true},
                       .classificacoes = {59, 60}, .motorista = 61, .canhoto = 64};

// The plants' routines: text column 16, remark pieces of 122.
void ImprimeObservacaoPlanta(TPagina& p, const std::string& texto) { ImprimeObservacaoKit(p, texto, 16, 122); }
// The 16 repeats corpo.texto of both plants; a plant with another text column would need its own
// routine.
void ImprimeTextoCorpoPlanta(TPagina& p, const std::string& texto) { ImprimeTextoCorpoKit(p, texto, 16); }

// Prints either plant's note: rows come from f, while most columns are written here because the
// two forms share them. A column changed here therefore moves on both.
void NotaPlanta(TNotaImpressa& n, const TPlanta& f) {
    TPagina& p = n.pagina;
    print::TRDprint& j = p.job;
    const TLinha& nota = n.nota;
    // The formatted number goes on the stub and, for colvera, in the load's copy; the header
    // receives the raw number.
    const std::string numero = NumeroFormulario(n.numero);
    ImprimeCabecalho(j, f.cabecalho, nota, n.numero);
    // Instalments in two groups on rows 17 to 19; the fifth, where the form has it, on the right.
    static const int kLinha[] = {17, 17, 18, 18, 19};
    // Read side by side with kLinha by the instalment's index: the first two go left and right on
    // row 17, the next two left and right on 18, and the fifth on the right of 19.
    static const bool kDireita[] = {false, true, false, true, true};
    static constexpr TMapaParcela kEsquerda{.numero = 12, .vencimento = 38, .valor = 57};
    static constexpr TMapaParcela kDireitaParcela{.numero = 79, .vencimento = 104, .valor = 123};
    int parcela = 0;
    for (const TLinha& t : Parcelas(ChaveDaNota(nota), n.numero)) {
        // Tested before the tables are read, so the index stays within their five places. Senvara
        // stops after four and never uses row 19.
        if (parcela >= f.parcelas) break;
        // The row has to be taken before the next line, which advances parcela while choosing the
        // side.
        const int l = kLinha[parcela];
        const TMapaParcela& m = kDireita[parcela++] ? kDireitaParcela : kEsquerda;
        j.Imp(l, m.numero, t.Texto("NUMERO_TITULO"));
        j.Imp(l, m.vencimento, t.Texto("DATA_VENCIMENTO"));
        j.Imp(l, m.valor, AlinhaDireita(Dinheiro(t, "VALOR"), 10));
    }
    const std::vector<TLinha> itens = Itens(ChaveDaNota(nota));
    // Puts the page's row at the plant's own start of body, 21 for colvera and 20 for senvara,
    // with the plants' text routine.
    CorpoQuarvio(n, itens, f.corpo, ImprimeTextoCorpoPlanta);
    // Follows the body because it goes on from the row and count left there; 20 is also the
    // limiteCorpo of both plants' tables.
    ObservacoesFreteGuarda(n, 16, 20, [&](const std::string& o) { ImprimeObservacaoPlanta(p, o); });
    const TLinha parametros = Parametros();
    ImprimeTotais(j,
                  {.linha1 = f.totais1, .linha2 = f.totais2, .colunas = {21, 46, 75, 101, 126}, .substituicao = false},
                  nota, FreteTotais(n, parametros, itens));
    // The carrier's block is printed field by field because its rows vary by plant. The columns 5,
    // 74 and 120 of the name, town and net weight are repeated in CamposPlanta.
    j.Imp(f.transporte1, 5, nota.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    j.Imp(f.transporte1, 89, nota.Texto("TIPO_FRETE"));
    j.Imp(f.transporte1, 92, nota.Texto("PLACA_VEICULO"));
    j.Imp(f.transporte1, 120, nota.Texto("CGC_TRANSPORTADORA"));
    j.Imp(f.endereco1, 5, nota.Texto("ENDERECO_TRANSPORTADORA"));
    j.Imp(f.cidade1, 74, nota.Texto("CIDADE_TRANSPORTADORA"));
    j.Imp(f.cidade1, 102, nota.Texto("UF_TRANSPORTADORA"));
    j.Imp(f.cidade1, 120, nota.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    // A zero count leaves the place blank; kind and brand are sent regardless.
    if (nota.Numero("QUANTIDADE_VOLUMES") != 0) j.Imp(f.volumes1, 11, nota.Texto("QUANTIDADE_VOLUMES"));
    j.Imp(f.volumes1, 32, nota.Texto("ESPECIE_VOLUMES"));
    j.Imp(f.volumes1, 52, nota.Texto("MARCA"));
    j.Imp(f.pesos1, 100, Mascara("###.00", nota.Numero("PESO_BRUTO")));
    j.Imp(f.pesos1, 120, Mascara("###.00", nota.Numero("PESO_LIQUIDO")));
    // Column 30 is also written in CamposPlanta, as the field "pedido".
    j.Imp(f.pedido1, 30, "Pedido No. - " + nota.Texto("NUMERO_PEDIDO"));
    if (!n.janela.sif.empty()) {
        // Joined into one line first, since the pieces below are cut by character position and a
        // line break inside one would upset the print.
        std::string produtor = JuntaLinhas("MERCADORIA PRODUZIDA POR " + Produtor(n.janela) + " SIF " + n.janela.sif);
        int l = f.adicionais;
        // Up to three pieces of 48 characters, from positions 1, 49 and 97; text beyond position
        // 144 is dropped. Each piece ends at column 52, clear of the tax summary, which starts on
        // the same row at column 54.
        for (int de : {1, 49, 97}) {
            std::string pedaco = core::Copy(produtor, de, 48);
            // The row advances with a printed piece only: a text of 60 characters gives pieces of
            // 48 and 12 and takes two rows.
            if (!pedaco.empty()) j.Imp(l++, 5, pedaco);
        }
    }
    if (n.suframa) {
        if (!nota.Nulo("SUFRAMA")) j.Imp(55, 5, "CADASTRO SUFRAMA Nº " + nota.Texto("SUFRAMA"));
    } else if (!nota.Texto("UF_CLIENTE").empty()) {
        // The summary depends on PERCENTUAL_BASE being zero; the price list after it does not.
        if (parametros.Numero("PERCENTUAL_BASE") == 0) {
            ImprimeResumo(j, ChaveDaNota(nota),
                          {.linha = f.adicionais, .colunas = {54, 63, 76, 95, 111}, .larguraObservacao = 18});
        }
        ImprimePauta(p, ChaveDaNota(nota), itens, f.pauta);
    }
    // Printed for suframa and other notes alike, on the plant's two rows.
    ImprimeClassificacoes(p, ChaveDaNota(nota), {f.classificacoes[0], f.classificacoes[1]}, {54, 70, 86, 102});
    std::string motorista = Motorista(nota.Chave("SEQUENCIAL_ROMANEIO"));
    if (!motorista.empty()) j.Imp(f.motorista, 5, Corta(motorista, 100));
    const TMapaCanhotoPlanta& c = kCanhotoPlanta;
    j.Imp(f.canhoto, c.emissao, nota.Texto("DATA_EMISSAO"));
    // The label counts in the cut: 9 of the 52 characters go to "Cliente: ", leaving 43 for the
    // name.
    j.Imp(f.canhoto, c.cliente, Corta("Cliente: " + nota.Texto("NOME_CLIENTE"), 52));
    j.Imp(f.canhoto, c.valor, "Valor Total: " + Dinheiro(nota, "VALOR_TOTAL"));
    // The number on the stub is printed in expanded type, hence ImpF with its style argument.
    j.ImpF(f.canhoto, c.numero, numero, expandido);
    // Senvara's note ends here; what follows belongs to colvera's form.
    if (!f.colvera) return;
    // The load's copy of the product list below the stub.
    const TMapaCopiaCarga& m = kCopiaColvera;
    j.Imp(m.linha, m.cliente, Corta(nota.Texto("NOME_CLIENTE"), 52));
    j.Imp(m.linha, m.numero, Corta(nota.Texto("SEQUENCIAL_ROMANEIO") + "/" + numero, 52));
    j.Imp(m.linha, m.emissao, nota.Texto("DATA_EMISSAO"));
    // One below the copy's heading, and the loop steps down before printing, so the first product
    // lands two rows below the heading.
    p.linha = m.linha + 1;
    for (const TLinha& item : itens) {
        // The row advances before the test, so an item without a product code leaves a blank row.
        // For a product, a text and a product, the second product is on the third row of the list.
        p.linha++;
        if (item.Nulo("CODIGO_PRODUTO")) continue;
        j.Imp(p.linha, m.codigo, PreencheEsquerdaKit(CodigoQuarvio(item), 7));
        // The copy gives the description 70 characters, against 40 in the body.
        j.Imp(p.linha, m.descricao, Corta(item.Texto("DESCRICAO"), 70));
        // The copy shows the weight of each product, including those billed by the unit, for which
        // the body shows the quantity instead.
        j.Imp(p.linha, m.peso, PreencheEsquerdaKit(Mascara("#####.00", item.Numero("PESO_LIQUIDO")), 7));
        j.Imp(p.linha, m.unitario, PreencheEsquerdaKit(Dinheiro(item, "VALOR_UNITARIO"), 10));
        j.Imp(p.linha, m.total, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
    }
}

// The client and total at the foot are printed on row 86, the last this geometry has; fewer lines
// would leave them outside the form.
const TGeometria kQuarvio{.linhas = 86,
                          .colunas = 160,
                          .lpp = print::TTamanhoQteLPP::Oito,
                          .fonte = print::TFonteTamanhoPadrao::S20cpp,
                          .gerenciador = true};
// Shared by both plants: 96 rows at 8 to the inch make a 12-inch form. Colvera's needs the rows
// below its stub on 66 for the load's copy.
const TGeometria kPlantas{.linhas = 96,
                          .colunas = 150,
                          .lpp = print::TTamanhoQteLPP::Oito,
                          .fonte = print::TFonteTamanhoPadrao::S20cpp,
                          .gerenciador = true};

// The body's fields on its first row.
std::vector<TCampo> CamposCorpo(const TMapaCorpo& m) {
    // The row CorpoQuarvio prints first: 33 for quarvio, 22 for colvera, 21 for senvara.
    const int l = m.primeiraLinha + 1;
    // Each entry is name, query column, row, column and width, the widths matching the cuts and
    // paddings in CorpoQuarvio. The billing unit is listed although its value is never printed,
    // because the body tests it for null.
    std::vector<TCampo> c{{"codigo", "CODIGO_PRODUTO", l, m.codigo, 7},
                          {"descricao", "DESCRICAO", l, m.descricao, 40},
                          {"quantidade", "QUANTIDADE", l, m.quantidade, 7},
                          {"situacao", "CODIGO_SITUACAO_TRIBUTARIA", l, m.situacao, 3},
                          {"unidade", "CODIGO_UNIDADE_MEDIDA", l, m.unidade, 3},
                          {"porUnidade", "CODIGO_UNIDADE_MEDIDA_FATURAM", l, m.peso, 7},
                          {"peso", "PESO_LIQUIDO", l, m.peso, 7},
                          {"unitario", "VALOR_UNITARIO", l, m.unitario, 10},
                          {"total", "TOTAL_ITEM", l, m.total, 10},
                          {"aliquota", "ALIQUOTA_ICMS", l, m.aliquota, 4},
                          {"texto", "OBSERVACAO_CORPO", l, m.texto},
                          {"totalDescritiva", "DESCONTO_SUFRAMA", l, m.totalDescritiva, 10}};
    // Added under the same condition by which the body prints it, so a plant's table claims no
    // field at column 0.
    if (m.classificacao) c.push_back({"classificacao", "CODIGO_CLASSIFICACAO", l, m.classificacao, 5});
    return c;
}

// The header's fields come from the plant's map; the others repeat positions written in
// NotaPlanta, so a change there has to be made here too.
std::vector<TCampo> CamposPlanta(const TPlanta& f) {
    std::vector<TCampo> c = CamposCabecalho(f.cabecalho);
    // numeroCanhoto has a null query column because the stub's number comes from the run, in
    // n.numero, and not from the note's row.
    c.insert(c.end(), {{"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", f.transporte1, 5},
                       {"cidadeTransportadora", "CIDADE_TRANSPORTADORA", f.cidade1, 74},
                       {"pesoLiquido", "PESO_LIQUIDO", f.pesos1, 120},
                       {"pedido", "NUMERO_PEDIDO", f.pedido1, 30},
                       {"emissaoCanhoto", "DATA_EMISSAO", f.canhoto, 20, 10},
                       {"numeroCanhoto", nullptr, f.canhoto, 118, 6}});
    return c;
}

}  // namespace

// Gives the kit the table of one form. The plants return inside the switch, and quarvio leaves it
// for the return at the end, so the function has a result for any value passed.
TLayoutNota Layout(Forma forma) {
    switch (forma) {
        case Forma::Colvera:
            // The kit's routine takes the note alone, so the lambda supplies the plant. It
            // captures nothing: kColvera is a constant of the file and outlives the table.
            return {.nome = "ImprimeNotaSaidaQuarvioColvera", .campos = CamposPlanta(kColvera),
                    .camposItem = CamposCorpo(kColvera.corpo), .geometria = kPlantas, .limiteCorpo = 20,
                    .imprime = [](TNotaImpressa& n) { NotaPlanta(n, kColvera); }};
        case Forma::Senvara:
            // Same shape as colvera's, with senvara's map in all three places; mixing the two
            // plants here would check one form and print another.
            return {.nome = "ImprimeNotaSaidaQuarvioSenvara", .campos = CamposPlanta(kSenvara),
                    .camposItem = CamposCorpo(kSenvara.corpo), .geometria = kPlantas, .limiteCorpo = 20,
                    .imprime = [](TNotaImpressa& n) { NotaPlanta(n, kSenvara); }};
        case Forma::Quarvio:
            break;
    }
    // The one table with routes: notes of companies 4 and 5 go to the plants' entry points. The
    // plants' own tables have none, so a note handed over is not handed on again.
    return {.nome = "ImprimeNotaSaidaQuarvio",
            .campos = CamposNota(kCabecalhoQuarvio, kTransporteQuarvio, {{"pedido", "NUMERO_PEDIDO", 70, 23}}),
            .camposItem = CamposCorpo(kCorpoQuarvio),
            .geometria = kQuarvio,
            .limiteCorpo = 20,
            .rotas = {{4, &ImprimeNotaSaidaQuarvioColvera}, {5, &ImprimeNotaSaidaQuarvioSenvara}},
            .imprime = NotaQuarvio};
}

}  // namespace layouts::quarvio

// The entry for the firm's own form, and the one whose table carries the routes to the two below.
void ImprimeNotaSaidaQuarvio(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio));
}

// Reached through the route of company 4 as well as directly, so its signature must stay the one
// the route table takes.
void ImprimeNotaSaidaQuarvioColvera(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::quarvio::Layout(layouts::quarvio::Forma::Colvera));
}

// The target of company 5's route; it starts a run of the kit with senvara's table.
void ImprimeNotaSaidaQuarvioSenvara(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::quarvio::Layout(layouts::quarvio::Forma::Senvara));
}
