// The quarvio return invoices on the forms of its plants (96 lines of 150 columns at 8 lpi
// and 20 cpi): colvera, with the products listed again below the stub, and senvara, which
// prints no ICMS substitution and lists nine referenced invoices around its heading. The
// run is the frame's (Devolucao.h); each form is its field map.
#include "layouts/nota_devolucao/Quarvio.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::quarvio {
namespace {

using print::comp12;
using print::expandido;

// Mask of the item amounts in both forms, applied through Dinheiro for the body and for the lower
// listing alike.
const char* const kMoeda = "###,###,##0.00";
// Mask of an item's weight. The carrier's gross and net weights use another mask, written where
// they are printed.
const char* const kPeso = "#,###,###.000";

// The unit's own routines: remarks at column 16.
std::string EspacosEsquerda(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }
// Passes p.linha to the kit so that a remark of several lines moves the page's row on. The fixed
// 16 equals the description column of both forms; a form with another description column would
// need this changed too.
void ImprimeLinhas(TPaginaDevolucao& p, const std::string& texto) { ImprimeLinhasKit(p.job, texto, p.linha, 16); }

// The product code in "#######" when it is a number, as stored otherwise.
std::string Codigo(const TLinha& item) {
    // The body and the lower listing both call this, so a product shows the same code in the two
    // places.
    return CodigoProduto("#######", item.Texto("CODIGO_PRODUTO"));
}
std::string Dinheiro(const TLinha& l, const char* coluna) { return Mascara(kMoeda, l.Numero(coluna)); }

// A form's field map.
struct TForma {
    // Each TPos is a row and a column, in that order. The document's position also serves
    // tipoPessoa in Campos, since both feed one printed text.
    TPos xx, numero, natureza, codigoNatureza, cliente, documento, emissao, endereco, bairro, cep, entrada, cidade, fone,
        uf, inscricao, hora;
    int primeiraLinha;  // the row above the first body row
    // Columns only; the row comes from the running p.linha. The remarks reuse descricao, and a
    // discount row uses descricao and desconto.
    int codigo, descricao, quantidade, situacao, unidade, peso, unitario, total, aliquota, desconto;
    TMapaTotais totais;
    TPos razao, tipoFrete, placa, cgc, enderecoTransp, cidadeTransp, ufTransp, inscricaoTransp, volumes, especie, bruto,
        liquido;
    // An inclusive range of rows, with the heading's row inside it. The heading takes one row away
    // from the invoices, so the range holds one invoice fewer than it has rows.
    int referenciaDe, referenciaAte, referenciaRotulo;  // rows of the referenced invoices and their heading
    TPos canhoto;
    bool listagemInferior;  // colvera lists the products again below the stub
};

// The body starts on row 22. Twenty counted lines and the empty row reach row 42, directly above
// the totals on 43, so there is no spare row for a remark's further lines on a full page. The
// references run from 55 to 60 with the heading on 55, which leaves rows 56 to 60 for five
// invoices.
const TForma kColvera{.xx = {3, 100}, .numero = {3, 120}, .natureza = {8, 5}, .codigoNatureza = {8, 48},
                      .cliente = {11, 5}, .documento = {11, 92}, .emissao = {11, 123}, .endereco = {13, 5},
                      .bairro = {13, 81}, .cep = {13, 104}, .entrada = {13, 123}, .cidade = {15, 5},
                      .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
                      .primeiraLinha = 21, .codigo = 6, .descricao = 16, .quantidade = 68, .situacao = 78,
                      .unidade = 82, .peso = 91, .unitario = 104, .total = 122, .aliquota = 134, .desconto = 122,
                      .totais = {.linha1 = 43, .linha2 = 45, .colunas = {21, 46, 75, 101, 126},
                                 .substituicao = true},
                      .razao = {48, 5}, .tipoFrete = {48, 89}, .placa = {48, 92}, .cgc = {48, 120},
                      .enderecoTransp = {50, 5}, .cidadeTransp = {50, 74}, .ufTransp = {50, 102},
                      .inscricaoTransp = {50, 120}, .volumes = {52, 11}, .especie = {52, 32}, .bruto = {52, 100},
                      .liquido = {52, 120}, .referenciaDe = 55, .referenciaAte = 60, .referenciaRotulo = 55,
                      .canhoto = {66, 118}, .listagemInferior = true};

// Several neighbours that share a row on colvera sit one row apart here, such as the customer on
// 10 and the document on 11, so positions cannot be copied from one form to the other. The heading
// on 55 splits the references into rows 51 to 54 above and 56 to 60 below.
const TForma kSenvara{.xx = {2, 85}, .numero = {2, 120}, .natureza = {7, 5}, .codigoNatureza = {7, 47},
                      .cliente = {10, 5}, .documento = {11, 88}, .emissao = {11, 123}, .endereco = {12, 5},
                      .bairro = {13, 81}, .cep = {13, 103}, .entrada = {13, 123}, .cidade = {14, 5},
                      .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
                      .primeiraLinha = 20, .codigo = 6, .descricao = 16, .quantidade = 72, .situacao = 83,
                      .unidade = 87, .peso = 91, .unitario = 100, .total = 118, .aliquota = 133, .desconto = 122,
                      .totais = {.linha1 = 39, .linha2 = 41, .colunas = {21, 46, 75, 101, 126},
                                 .substituicao = false},
                      .razao = {44, 5}, .tipoFrete = {45, 89}, .placa = {45, 91}, .cgc = {45, 120},
                      .enderecoTransp = {46, 5}, .cidadeTransp = {47, 74}, .ufTransp = {47, 102},
                      .inscricaoTransp = {47, 120}, .volumes = {48, 11}, .especie = {48, 32}, .bruto = {49, 100},
                      .liquido = {49, 120}, .referenciaDe = 51, .referenciaAte = 60, .referenciaRotulo = 55,
                      .canhoto = {66, 118}, .listagemInferior = false};

// Prints straight from the form's map, so the order of the calls does not affect where a text
// lands. Only the number goes past the helper, because it needs a font.
void Cabecalho(TPaginaDevolucao& p, const TForma& f) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    auto imp = [&](const TPos& pos, const std::string& texto) { j.Imp(pos.linha, pos.coluna, texto); };
    imp(f.xx, "XX");
    j.ImpF(f.numero.linha, f.numero.coluna, NumeroFormulario(p.numero), expandido);
    imp(f.natureza, Corta(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 40));
    imp(f.codigoNatureza, d.Texto("CODIGO_NATUREZA_OPERACAO"));
    imp(f.cliente, d.Texto("RAZAO_SOCIAL_CLIENTE"));
    // The person type goes in along with the number because the document's presentation depends on
    // both.
    imp(f.documento, DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto("CGC_CLIENTE")));
    imp(f.emissao, d.Texto("DATA_EMISSAO"));
    imp(f.endereco, d.Texto("ENDERECO_CLIENTE"));
    imp(f.bairro, d.Texto("BAIRRO_CLIENTE"));
    imp(f.cep, d.Texto("CEP_CLIENTE"));
    imp(f.entrada, d.Texto("DATA_ENTRADA"));
    imp(f.cidade, d.Texto("CIDADE_CLIENTE"));
    imp(f.fone, d.Texto("FONE_CLIENTE"));
    imp(f.uf, d.Texto("UF_CLIENTE"));
    imp(f.inscricao, d.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    imp(f.hora, d.Texto("HORA_ENTRADA"));
}

// The items, one row each (a remark's further lines move the row on but are not counted),
// one empty row, the entry note's remarks in pieces of 122 (counted), then the guard.
void Corpo(TPaginaDevolucao& p, const TForma& f, const std::vector<TLinha>& itens) {
    print::TRDprint& j = p.job;
    // Set again for each return, since the page object carries the row and the count through the
    // body to the guard.
    p.linha = f.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        p.linha++;
        p.linhasCorpo++;
        // Keeps the item's own row; a remark moves p.linha while it prints.
        const int l = p.linha;
        // Null columns decide the kind of row: a code gives a product, no code and no remark gives
        // a discount, and a remark without a code gives free text. The code is tested first, so a
        // remark stored on a product row is not printed.
        if (!item.Nulo("CODIGO_PRODUTO")) {
            j.Imp(l, f.codigo, EspacosEsquerda(Codigo(item), 7));
            j.Imp(l, f.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            j.Imp(l, f.quantidade, EspacosEsquerda(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
            j.Imp(l, f.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(l, f.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j.Imp(l, f.peso, EspacosEsquerda(Mascara(kPeso, item.Numero("PESO")), 7));
            j.Imp(l, f.unitario, EspacosEsquerda(Dinheiro(item, "VALOR_UNITARIO"), 10));
            j.Imp(l, f.total, EspacosEsquerda(Dinheiro(item, "VALOR_TOTAL_PRODUTO"), 10));
            j.Imp(l, f.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
        } else if (item.Nulo("OBSERVACAO")) {
            j.Imp(l, f.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
            // With a discount of zero only the description appears; the amount column stays empty.
            if (item.Numero("VALOR_DESCONTO") > 0)
                j.Imp(l, f.desconto, EspacosEsquerda(Mascara("#,0.00;0", item.Numero("VALOR_DESCONTO")), 10));
        } else {
            ImprimeLinhas(p, item.Texto("OBSERVACAO"));
        }
    }
    // Leaves one empty row that the count does not see. Five one-row items on colvera fill rows 22
    // to 26, row 27 stays empty and the remarks start on 28.
    p.linha++;
    // From column 16 a piece of 122 ends at column 137, inside the form's 150 columns.
    for (const std::string& pedaco : PedacosObservacao(p.devolucao.Texto("OBSERVACOES"), 122)) {
        p.linha++;
        p.linhasCorpo++;
        // Accents are taken out of these remarks piece by piece, after the split; the item texts
        // above go out as they were read.
        j.Imp(p.linha, f.descricao, RemoveAcentos(pedaco));
    }
    // Both forms share the limit of 20 although their bodies start on different rows, so moving a
    // form's totals or first row means checking this number against the space left.
    VerificaCorpo({j, p.linha, p.linhasCorpo}, 20);
}

// Fixed positions again, independent of where the body ended. The plate is the one field here with
// its own font.
void Transporte(print::TRDprint& j, const TForma& f, const TLinha& d) {
    auto imp = [&](const TPos& pos, const std::string& texto) { j.Imp(pos.linha, pos.coluna, texto); };
    imp(f.razao, d.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(f.tipoFrete, d.Texto("TIPO_FRETE"));
    j.ImpF(f.placa.linha, f.placa.coluna, d.Texto("PLACA_VEICULO"), comp12);
    imp(f.cgc, d.Texto("CGC_TRANSPORTADORA"));
    imp(f.enderecoTransp, d.Texto("ENDERECO_TRANSPORTADORA"));
    imp(f.cidadeTransp, d.Texto("CIDADE_TRANSPORTADORA"));
    imp(f.ufTransp, d.Texto("UF_TRANSPORTADORA"));
    imp(f.inscricaoTransp, d.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    imp(f.volumes, d.Texto("QUANTIDADE_VOLUMES"));
    imp(f.especie, d.Texto("ESPECIE_VOLUMES"));
    // Right alignment in nine characters keeps the decimals of the weights in line: 1234.567 fills
    // all nine, while 12.5 takes six and gets three spaces in front.
    imp(f.bruto, AlinhaDireita(Mascara("#,##0.000", d.Numero("PESO_BRUTO")), 9));
    imp(f.liquido, AlinhaDireita(Mascara("#,##0.000", d.Numero("PESO_LIQUIDO")), 9));
}

// The outgoing invoices the return refers to, on the form's rows around the heading row.
void ReferenciasQuarvio(print::TRDprint& j, const TForma& f, std::int64_t devolucao) {
    // The parameter has the same name as the namespace. Before :: the language looks only for
    // namespaces, types and templates, so this still reaches the frame's function.
    const std::vector<TLinha> notas = devolucao::Referencias(devolucao);
    // Without references the heading is left out as well.
    if (notas.empty()) return;
    // Counts invoices apart from rows, because the heading uses up a row without using up an
    // invoice.
    std::size_t proxima = 0;
    // On senvara five invoices print as four on rows 51 to 54, the heading on 55 and the fifth on
    // 56. With three, row 54 stays empty and the heading still prints on 55. Invoices beyond the
    // last row are dropped without a message: a tenth on senvara, a sixth on colvera.
    for (int l = f.referenciaDe; l <= f.referenciaAte; ++l) {
        if (l == f.referenciaRotulo) {
            j.Imp(l, 5, "ENTRADA DEVOLUCAO REFERENTE A:");
        } else if (proxima < notas.size()) {
            const TLinha& n = notas[proxima++];
            j.Imp(l, 5, "NOTA FISCAL Nro. " + n.Texto("NOTA_SAIDA") + " EMITIDA EM: " + n.Texto("DATA_EMISSAO"));
        }
    }
}

void Pagina(TPaginaDevolucao& p, const TForma& f) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    Cabecalho(p, f);
    // Read once and kept, so the body and the lower listing show the same items in the same order.
    const std::vector<TLinha> itens = Itens(chave);
    Corpo(p, f, itens);
    // The freight box shows the amount the form never fills: "0,00".
    ImprimeTotais(j, f.totais, d, "0,00");
    Transporte(j, f, d);
    ReferenciasQuarvio(j, f, chave);
    // The same number as in the header, in the same font, so that the stub can be matched to its
    // page.
    j.ImpF(f.canhoto.linha, f.canhoto.coluna, NumeroFormulario(p.numero), expandido);
    // Senvara's page is complete here; what follows belongs to colvera alone.
    if (!f.listagemInferior) return;
    const TMapaCopiaCarga& m = kCopiaColvera;
    // Together with the step at the top of the loop, this puts the first item two rows below
    // m.linha.
    int l = m.linha + 1;
    for (const TLinha& item : itens) {
        // Steps before the null test, so a discount or remark item leaves an empty row. If the
        // second of three items is a remark, the products print on the first and third rows of the
        // listing.
        l++;
        if (item.Nulo("CODIGO_PRODUTO")) continue;
        j.Imp(l, m.codigo, EspacosEsquerda(Codigo(item), 7));
        j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO_PRODUTO"), 40));
        j.Imp(l, m.peso, EspacosEsquerda(Mascara(kPeso, item.Numero("PESO")), 7));
        j.Imp(l, m.unitario, EspacosEsquerda(Dinheiro(item, "VALOR_UNITARIO"), 10));
        j.Imp(l, m.total, EspacosEsquerda(Dinheiro(item, "VALOR_TOTAL_PRODUTO"), 10));
    }
}

// One geometry for both forms: a change for one plant's paper changes the other's as well.
const TGeometria kPlantas{.linhas = 96,
                          .colunas = 150,
                          .lpp = print::TTamanhoQteLPP::Oito,
                          .fonte = print::TFonteTamanhoPadrao::S20cpp,
                          .gerenciador = true};

}  // namespace

// The header's and the carrier's fields where the form places them.
std::vector<TCampo> Campos(const TForma& f) {
    // Describes the positions for the layout's field list; Pagina prints from TForma and never
    // reads it. A field added to Cabecalho or Transporte therefore needs its own entry here.
    std::vector<TCampo> c;
    auto junta = [&](const char* nome, const char* dado, const TPos& pos, int largura = 1) {
        // Filled by position, so it relies on TCampo keeping the order name, data column, row,
        // column, width.
        c.push_back({nome, dado, pos.linha, pos.coluna, largura});
    };
    // A null data column marks a text that is not read from the return's row: the mark here, and
    // the form number in numero and canhoto.
    junta("xx", nullptr, f.xx, 2);
    junta("numero", nullptr, f.numero, 6);
    junta("natureza", "DESCRICAO_NATUREZA_OPERACAO", f.natureza);
    junta("codigoNatureza", "CODIGO_NATUREZA_OPERACAO", f.codigoNatureza);
    junta("cliente", "RAZAO_SOCIAL_CLIENTE", f.cliente);
    junta("documento", "CGC_CLIENTE", f.documento, 18);
    junta("tipoPessoa", "TIPO_PESSOA", f.documento);
    junta("emissao", "DATA_EMISSAO", f.emissao, 10);
    junta("endereco", "ENDERECO_CLIENTE", f.endereco);
    junta("bairro", "BAIRRO_CLIENTE", f.bairro);
    junta("cep", "CEP_CLIENTE", f.cep);
    junta("entrada", "DATA_ENTRADA", f.entrada, 10);
    junta("cidade", "CIDADE_CLIENTE", f.cidade);
    junta("fone", "FONE_CLIENTE", f.fone);
    junta("uf", "UF_CLIENTE", f.uf, 2);
    junta("inscricao", "INSCRICAO_ESTADUAL_CLIENTE", f.inscricao);
    junta("hora", "HORA_ENTRADA", f.hora, 8);
    junta("razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", f.razao);
    junta("tipoFrete", "TIPO_FRETE", f.tipoFrete);
    junta("placa", "PLACA_VEICULO", f.placa);
    junta("cgcTransportadora", "CGC_TRANSPORTADORA", f.cgc);
    junta("enderecoTransportadora", "ENDERECO_TRANSPORTADORA", f.enderecoTransp);
    junta("cidadeTransportadora", "CIDADE_TRANSPORTADORA", f.cidadeTransp);
    junta("ufTransportadora", "UF_TRANSPORTADORA", f.ufTransp);
    junta("inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", f.inscricaoTransp);
    junta("volumes", "QUANTIDADE_VOLUMES", f.volumes);
    junta("especie", "ESPECIE_VOLUMES", f.especie);
    junta("pesoBruto", "PESO_BRUTO", f.bruto, 9);
    junta("pesoLiquido", "PESO_LIQUIDO", f.liquido, 9);
    junta("canhoto", nullptr, f.canhoto, 6);
    return c;
}

TLayoutDevolucao Layout(Forma forma) {
    // Whatever is not Colvera becomes senvara, here and in the name below. A third form needs both
    // choices extended, or it would print on senvara's map.
    const TForma& f = forma == Forma::Colvera ? kColvera : kSenvara;
    TLayoutDevolucao l;
    l.nome = forma == Forma::Colvera ? "ImprimeNotaDevolucaoQuarvioColvera" : "ImprimeNotaDevolucaoQuarvioSenvara";
    l.campos = Campos(f);
    l.geometria = kPlantas;
    // f refers to one of the two namespace-scope maps, which live as long as the program, so the
    // captured reference stays valid after this function returns. Capturing a local copy by
    // reference would leave it dangling.
    l.imprime = [&f](TPaginaDevolucao& p) { Pagina(p, f); };
    return l;
}

// Company 4 gives colvera; 5, 0 or any other number gives senvara. There is no error for an
// unknown company.
Forma FormaDaEmpresa(std::int64_t empresa) { return empresa == 4 ? Forma::Colvera : Forma::Senvara; }

void ImprimeRoteada(const TJanelaDevolucao& janela, const std::function<std::int64_t(std::int64_t)>& empresa) {
    std::int64_t e = 0;
    // Only the read is inside the try. An error raised while printing is not caught here, so it
    // cannot show up as a return that was not found.
    try {
        e = empresa(janela.devolucaoAtual);
    } catch (const core::EAbort&) {
        // Placed before the general handler so that a deliberate abort reaches the caller silently
        // and does not turn into the message below.
        throw;
    } catch (const std::exception&) {
        // Without the company there is no form to choose: nothing prints.
        ui::Application->MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                                    ui::MB_ICONWARNING);
        return;
    }
    ImprimeDevolucoes(janela, Layout(FormaDaEmpresa(e)));
}

}  // namespace layouts::devolucao::quarvio

void ImprimeNotaDevolucaoQuarvioColvera(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), quarvio::Layout(quarvio::Forma::Colvera));
}

void ImprimeNotaDevolucaoQuarvioSenvara(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), quarvio::Layout(quarvio::Forma::Senvara));
}

// Hands over the statement that reads the company as a function, which is how another source of
// the company can be put in its place.
void ImprimeNotaDevolucaoQuarvioContinuo(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    quarvio::ImprimeRoteada(LeJanela(AOwner, RDprint), &EmpresaDaDevolucao);
}
