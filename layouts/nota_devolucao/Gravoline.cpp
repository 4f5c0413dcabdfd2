// Gravoline's return invoice (66 lines of 140 columns at 6 lpi and 12 cpi): the frame's run
// (Devolucao.h) without print dialog or set-up, the returns in entry-number order, each under
// its entry note's number whatever the form control says, marked printed (and nothing else)
// unless its entry note is cancelled. The products run from row 21, an item's tax remark on
// the row below it; a form holds 18 lines, a further one 17 after the amount brought, and
// breaks on the lines it really printed, so no line runs into the totals.
#include "layouts/nota_devolucao/Gravoline.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/nota_devolucao/DevolucaoGravoline.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::gravoline {
namespace {

// Prints each return over 66-row forms and gives the frame what it needs to run them. Layout ties
// the parts together: the query of the returns, Documento for the number and the decision to
// record, Pagina for the printing and Grava for the mark. Pagina draws the header, counts the body
// lines, lets a TTransportador open lines and break forms, then closes the last form with the
// totals and the referenced invoices. Pagina and the transporter share the row counter p.linha, so
// a line printed by either must move it.
const char* const kMoedaGravoline = "###,###,##0.00";
constexpr int kPrimeiraLinha = 20;  // the row counter before a form's first line
constexpr int kLinhasForma = 18;    // lines of the first form (a further one: one less)

// A box without dado has no column of the return behind it, so Cabecalho composes it by name; a
// box renamed here must be renamed there too. The tipoPessoa entry sits on the same spot as
// documento and is not printed.
const std::vector<TCampo> kCabecalhoGravoline{
    {.nome = "x", .linha = 2, .coluna = 109},
    {.nome = "numero", .linha = 3, .coluna = 124, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 7, .coluna = 2, .largura = 25, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 7, .coluna = 47},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 10, .coluna = 2},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 10, .coluna = 90, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 10, .coluna = 90},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 10, .coluna = 125, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 12, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 12, .coluna = 65},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 12, .coluna = 104, .largura = 9},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 12, .coluna = 125, .largura = 10, .corta = true},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 14, .coluna = 2},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 14, .coluna = 84},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 14, .coluna = 90},
    {.nome = "hora", .dado = "HORA_IMPRESSAO", .linha = 14, .coluna = 126, .largura = 8},
};

// The last form's totals, carrier, volumes and the number at its foot.
const std::vector<TCampo> kFechamentoGravoline{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 42, .coluna = 10, .largura = 15, .formato = kMoedaGravoline, .direita = true},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 42, .coluna = 35, .largura = 15, .formato = kMoedaGravoline, .direita = true},
    {.nome = "baseSubstituicao", .linha = 42, .coluna = 72, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 42, .coluna = 99, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 42, .coluna = 114, .largura = 21, .formato = kMoedaGravoline, .direita = true},
    {.nome = "frete", .dado = "FRETE", .linha = 44, .coluna = 10, .largura = 15, .formato = kMoedaGravoline, .direita = true},
    {.nome = "seguro", .linha = 44, .coluna = 72, .largura = 4},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 44, .coluna = 91, .largura = 15, .formato = kMoedaGravoline, .direita = true},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 44, .coluna = 114, .largura = 21, .formato = kMoedaGravoline, .direita = true},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 47, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 47, .coluna = 81},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 47, .coluna = 85},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 47, .coluna = 107},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 49, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 49, .coluna = 64},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 49, .coluna = 101},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 49, .coluna = 107},
    {.nome = "volumes", .dado = "VOLUMES", .linha = 51, .coluna = 4},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 51, .coluna = 21},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 51, .coluna = 103, .largura = 9, .formato = "#,##0.000", .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 51, .coluna = 126, .largura = 9, .formato = "#,##0.000", .direita = true},
    {.nome = "numeroRodape", .linha = 62, .coluna = 124, .largura = 6},
};

// Columns of an item line. The first nine share the item's row; observacao is where the remark
// starts on the row below.
struct TCorpoGravoline {
    int codigo, descricao, classificacao, situacao, unidade, quantidade, unitario, total, aliquota, observacao;
};
// The widths that go with these columns are in Item. The description starts at 10 and is cut to 50
// characters, so it ends at 59, before the classification at 62; check the neighbour's width
// before moving a column.
const TCorpoGravoline kCorpo{.codigo = 1, .descricao = 10, .classificacao = 62, .situacao = 67, .unidade = 74,
                             .quantidade = 84, .unitario = 95, .total = 115, .aliquota = 132, .observacao = 15};

TRegraTransporte RegraGravoline() {
    TRegraTransporte r;
    r.porPagina = kLinhasForma;
    // The forms are counted by a further form's lines, so the count never runs out before
    // the lines do (the form prints no sheet count).
    r.paginasPor = kLinhasForma - 1;
    // Column, text and value mask of the line that closes a full form, then of the one that opens
    // the next.
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", "###,###,##0.00"};
    // The break handler in Pagina leaves the row counter alone, so this is what sends it back to
    // 20 for a further form.
    r.linhaContinuacao = kPrimeiraLinha;
    // Each pair is a column and a number of stars: {6, 16} on row 47 gives sixteen stars in
    // columns 6 to 21.
    auto estrelas = [&](int linha, std::initializer_list<std::pair<int, int>> caixas) {
        for (auto [coluna, n] : caixas) r.marcas.push_back({linha, coluna, std::string(static_cast<std::size_t>(n), '*')});
    };
    // These five rows are the ones the closing table fills with totals, transport company and
    // volumes on the last form. A box moved in kFechamentoGravoline needs its stars moved here as
    // well.
    estrelas(42, {{14, 6}, {40, 6}, {63, 6}, {93, 6}, {123, 6}});
    estrelas(44, {{14, 6}, {40, 6}, {63, 6}, {93, 6}, {123, 6}});
    estrelas(47, {{6, 16}, {82, 3}, {87, 8}, {102, 3}, {114, 8}});
    estrelas(49, {{6, 16}, {65, 16}, {102, 3}, {114, 9}});
    estrelas(51, {{6, 3}, {28, 5}, {103, 7}, {127, 7}});
    return r;
}
// One rule serves all returns; the running count and amount belong to the TTransportador that
// Pagina makes for each return.
const TRegraTransporte kTransporte = RegraGravoline();

const TGeometria kGeometriaGravoline{.linhas = 66,
                                     .colunas = 140,
                                     .lpp = print::TTamanhoQteLPP::Seis,
                                     .fonte = print::TFonteTamanhoPadrao::S12cpp,
                                     .gerenciador = true};

// A further form prints the postcode as 5-3 and the entry's own time instead of the hour
// the return printed.
void Cabecalho(TPaginaDevolucao& p, bool continuacao) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // The handler prints a box itself and returns true, or returns false to leave it to the table.
    // For tipoPessoa it returns true without printing, which keeps the person type from landing on
    // the document at row 10, column 90.
    ImprimeTabela(j, kCabecalhoGravoline, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "x") j.Imp(c.linha, c.coluna, "X");
        else if (nome == "numero") j.Imp(c.linha, c.coluna, TextoNumero(p.numero));
        else if (nome == "documento") j.Imp(c.linha, c.coluna, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else if (nome == "cep" && continuacao) {
            // Positions count from 1, so 12345678 comes out as 12345-678. The hour in the next
            // branch starts at character 12 of DATA_ENTRADA, past a ten-character date and a
            // space.
            const std::string cep = d.Texto(c.dado);
            j.Imp(c.linha, c.coluna, core::Copy(cep, 1, 5) + "-" + core::Copy(cep, 6, 3));
        } else if (nome == "hora" && continuacao) j.Imp(c.linha, c.coluna, core::Copy(d.Texto("DATA_ENTRADA"), 12, 8));
        else return nome == "tipoPessoa";
        return true;
    });
}

// "0%" for a rate, "%" for none.
std::string TextoAliquota(const TLinha& item) {
    // Null and zero differ: a rate of zero still goes through the mask and prints its digit, while
    // a null one leaves the bare sign.
    return item.Nulo("ALIQUOTA_ICMS") ? "%" : Mascara("0%", item.Numero("ALIQUOTA_ICMS"));
}

// Uses row l alone. The remark below it is left to Pagina, which has to move the row counter and
// count the extra line.
void Item(print::TRDprint& j, int l, const TLinha& item) {
    const TCorpoGravoline& m = kCorpo;
    j.Imp(l, m.codigo, AlinhaDireita(item.Texto("CODIGO_PRODUTO"), 8));
    j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 50));
    j.Imp(l, m.classificacao, item.Texto("CODIGO_CLASSIFICACAO"));
    j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, m.unidade, item.Texto("CODIGO_UNIDADE_MEDIDA"));
    // Numbers are padded on the left so that their last digits line up: a quantity starts at 84
    // with width 10 and ends at 93.
    j.Imp(l, m.quantidade, AlinhaDireita(Mascara("##0.000#", item.Numero("QUANTIDADE")), 10));
    j.Imp(l, m.unitario, AlinhaDireita(Mascara(kMoedaGravoline, item.Numero("VALOR_UNITARIO")), 10));
    j.Imp(l, m.total, AlinhaDireita(Mascara(kMoedaGravoline, item.Numero("VALOR_TOTAL_PRODUTO")), 11));
    j.Imp(l, m.aliquota, AlinhaDireita(TextoAliquota(item), 5));
}

// No value of the return is passed, so the answer does not depend on which one is printing. No row
// and a count of zero both mean no.
bool HaClassificacao() {
    const std::vector<TLinha> l = Consulta(DevolucaoGravoline_sql::Q_HaClassificacao, {});
    return !l.empty() && l.front().Chave("QUANTIDADE") > 0;
}

// The number is read from p alone, so the header, the foot of each form and the closing table show
// the same one.
void Pagina(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    Cabecalho(p, false);
    const std::vector<TLinha> itens =
        Consulta(DevolucaoGravoline_sql::Q_ItensGravoline, {{"id_devolucao_cliente", db::Value(chave)}});
    int linhas = 0;  // an item and its tax remark: a line each
    // The total must be known before the first line prints, because the transporter takes it when
    // it is made. Ten items, four of them with a remark, count as 14 lines.
    for (const TLinha& item : itens) linhas += item.Nulo("OBSERVACAO") ? 1 : 2;
    TTransportador transporte(kTransporte, linhas, &j);
    // AbreLinha steps the counter on before an item prints, so the first one lands on row 21; the
    // loop itself adds only the remark's row.
    p.linha = kPrimeiraLinha;
    for (const TLinha& item : itens) {
        transporte.AbreLinha(p.linha);
        Item(j, p.linha, item);
        int unidades = 1;
        // The break test comes after the remark, so an item is not parted from it. An item on row
        // 38, the first form's 18th line, can put its remark on 39, still above the totals on 42.
        if (!item.Nulo("OBSERVACAO")) {
            p.linha++;
            unidades++;
            j.Imp(p.linha, kCorpo.observacao, Corta(JuntaLinhas(item.Texto("OBSERVACAO")), 80));
        }
        // One or two lines, but the amount just once. Counting before the break test puts the item
        // that filled the form into the amount carried.
        transporte.Conta(unidades, item.Numero("VALOR_TOTAL_PRODUTO"));
        // The foot number has to go out before Novapagina, since whatever prints after it lands on
        // the next form, which then needs its own header. The two values handed in are ignored.
        transporte.FechaSeCheia(p.linha, linhas > kLinhasForma - 1, [&](int, int) {
            j.Imp(63, 124, TextoNumero(p.numero));
            j.Novapagina();
            Cabecalho(p, true);
        });
    }
    const std::string observacao = JuntaLinhas(d.Texto("OBSERVACAO"));
    for (int i = 0; i < 3; ++i) {
        // A remark of 200 characters gives pieces of 80, 80 and 40 on rows 36, 37 and 38; text
        // past 240 characters is not printed.
        const std::string pedaco = core::Copy(observacao, 1 + 80 * i, 80);
        if (!pedaco.empty()) j.Imp(36 + i, 30, pedaco);
    }
    ImprimeTabela(j, kFechamentoGravoline, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        // Tested first because numeroRodape has no dado either and would otherwise print as 0,00,
        // the text meant for the two substitution boxes and the insurance.
        if (nome == "numeroRodape") j.Imp(c.linha, c.coluna, TextoNumero(p.numero));
        else if (!c.dado) j.Imp(c.linha, c.coluna, "0,00");
        else return false;
        return true;
    });
    const std::vector<TLinha> notas = Referencias(chave);
    // Nothing else follows the references, so returning here skips only them. HaClassificacao runs
    // its query only when there is an invoice to list.
    if (notas.empty() || !HaClassificacao()) return;
    int l = 53;
    j.Imp(l, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
    for (const TLinha& nota : notas) {
        // The row is stepped before printing: with the caption on 53, invoices take rows 54 to 57
        // and a fifth ends the loop.
        if (++l > 57) break;
        j.Imp(l, 23, "NOTA FISCAL Nro. " + nota.Texto("NOTA_SAIDA") + " EMITIDA EM: " + nota.Texto("DATA_EMISSAO"));
    }
}

// Its entry note's number in either form-control mode (with control on the form would
// print 0); marked printed unless the entry note is cancelled.
TDocumento Documento(const TLinha& d) {
    // The false asks for no new number from a sequence. An entry note already printed (I) does not
    // hold back the mark; only C does.
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), false, d.Texto("SITUACAO") != "C"};
}

// The unnamed last argument is not used: the statement gets the return's key and nothing else.
// Commit is reached only when ExecSQL has not thrown.
void Grava(db::Database& banco, const TLinha& d, std::int64_t) {
    db::Transaction t(banco);
    TComando q(DevolucaoGravoline_sql::GravaGravoline, &banco);
    AtribuiBinds(*q, {{"id_devolucao_cliente", db::Value(d.Chave("ID_DEVOLUCAO_CLIENTE"))}});
    q->ExecSQL();
    t.Commit();
}

}  // namespace

std::string TextoNumero(std::int64_t numero) {
    const std::string digitos = std::to_string(numero);
    // 1234567 prints as 234567, which fits the six columns of the box; a shorter number is not
    // padded, so 42 stays 42.
    return digitos.size() > 6 ? digitos.substr(digitos.size() - 6) : digitos;
}

TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoGravoline";
    l.campos = kCabecalhoGravoline;
    // Both tables go in, header first. Cabecalho and Pagina print from the tables themselves, so a
    // new box belongs in its table and not here.
    l.campos.insert(l.campos.end(), kFechamentoGravoline.begin(), kFechamentoGravoline.end());
    l.geometria = kGeometriaGravoline;
    l.setup = false;
    l.devolucoes = [](std::int64_t propriedade) {
        return Consulta(DevolucaoGravoline_sql::Q_DevolucoesGravoline, {{"propriedade", db::Value(propriedade)}});
    };
    l.documento = Documento;
    l.imprime = Pagina;
    l.grava = Grava;
    return l;
}

}  // namespace layouts::devolucao::gravoline

void ImprimeNotaDevolucaoGravoline(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), gravoline::Layout());
}
