// The tobrina return invoice (96 lines of 175 columns at 8 lpi and 20 cpi, every text in the
// default pitch): the frame's run (Devolucao.h) in the preview with the printer set-up,
// under the entry note's number, recorded while the entry note is neither printed nor
// cancelled. Its body (the items, the invoices' discounts worth their value, a row for a
// valid SUFRAMA registration) holds 15 rows a form: the 15th with more to come carries the
// running amount over; the next form brings it before its first row once it is above zero.
#include "layouts/nota_devolucao/Tobrina.h"

#include <algorithm>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao::tobrina {
namespace {

// Used by the closing totals, the item amounts and the brought line. The carried line has a mask
// of its own.
const char* const kMoedaTobrina = "###,###,##0.00";
// Counts body rows only. The lines carried and brought come on top of the 15, so the number of
// forms depends on the row count alone.
constexpr int kLinhasTobrina = 15;          // item rows a form holds
// The counter advances before a row prints, so the first form uses rows 32 to 46 and carries at
// 47. A form that opens with the amount brought has it at 32, its rows at 33 to 47 and the carried
// line at 48, still above the references at 50.
constexpr int kPrimeiraLinhaTobrina = 31;   // the row counter before a form's first row

// CabecalhoTobrina looks entries up by nome; xx and numero have no column and are filled there.
// The operation's description is cut to 40 by the table itself, through corta.
const std::vector<TCampo> kCabecalhoTobrina{
    {.nome = "xx", .linha = 4, .coluna = 125, .largura = 2},
    {.nome = "numero", .linha = 4, .coluna = 155, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 11, .coluna = 2, .largura = 40, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 11, .coluna = 62},
    {.nome = "cliente", .dado = "RAZAO_SOCIAL_CLIENTE", .linha = 15, .coluna = 2},
    {.nome = "documento", .dado = "CGC_CLIENTE", .linha = 15, .coluna = 110, .largura = 18},
    {.nome = "tipoPessoa", .dado = "TIPO_PESSOA", .linha = 15, .coluna = 110},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 15, .coluna = 151, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 17, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 17, .coluna = 90},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 17, .coluna = 130},
    {.nome = "entrada", .dado = "DATA_ENTRADA", .linha = 17, .coluna = 151, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 20, .coluna = 2},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 20, .coluna = 75},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 20, .coluna = 103},
    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 20, .coluna = 115},
};
// The last form's totals (right-aligned in 10), carrier and volumes.
const std::vector<TCampo> kFechamentoTobrina{
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 60, .coluna = 3, .largura = 10, .formato = kMoedaTobrina, .direita = true},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 60, .coluna = 40, .largura = 10, .formato = kMoedaTobrina, .direita = true},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 60, .coluna = 145, .largura = 10, .formato = kMoedaTobrina,
     .direita = true},
    {.nome = "frete", .dado = "FRETE", .linha = 63, .coluna = 3, .largura = 10, .formato = kMoedaTobrina, .direita = true},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 63, .coluna = 40, .largura = 10, .formato = kMoedaTobrina,
     .direita = true},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 63, .coluna = 110, .largura = 10, .formato = kMoedaTobrina,
     .direita = true},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 63, .coluna = 145, .largura = 10, .formato = kMoedaTobrina,
     .direita = true},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 67, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 67, .coluna = 89},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 67, .coluna = 105},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 67, .coluna = 135, .largura = 18},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 69, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 69, .coluna = 75},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 69, .coluna = 124},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 69, .coluna = 135},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 72, .coluna = 6},
    {.nome = "especie", .dado = "ESPECIE_VOLUMES", .linha = 72, .coluna = 30},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 72, .coluna = 90, .largura = 10, .formato = "###.00",
     .direita = true},
    {.nome = "pesoLiquido", .dado = "PESO_LIQUIDO", .linha = 72, .coluna = 150, .largura = 10, .formato = "###.00",
     .direita = true},
};

// The carried and brought lines: the text at column 8, the amount right-aligned at its own
// column; a form that goes on stars its boxes.
TRegraTransporte RegraTobrina() {
    TRegraTransporte r;
    // The rule keeps only the pointers from c_str(), so both texts are static: ordinary locals
    // would be gone once the function returns. Each is 13 letters and blanks plus 43 dots, 56
    // characters from column 8 to 63.
    static const std::string aTransportar = "A TRANSPORTAR" + std::string(43, '.');
    static const std::string deTransporte = "DE TRANSPORTE" + std::string(43, '.');
    // A width of 9 at column 66 and one of 10 at column 65 both end at column 74, so the two
    // amounts share their right edge.
    r.aTransportar = {.coluna = 8, .texto = aTransportar.c_str(), .mascara = "##,###,##0.00", .colunaValor = 66, .largura = 9};
    r.deTransporte = {.coluna = 8, .texto = deTransporte.c_str(), .mascara = kMoedaTobrina, .colunaValor = 65, .largura = 10};
    const std::string dez(10, '*'), vinte(20, '*');
    // Two rows of five starred boxes where the last form has its totals; the carrier's and the
    // volumes' boxes follow.
    for (int linha : {60, 63})
        for (int c : {3, 40, 77, 115, 145}) r.marcas.push_back({linha, c, dez});
    r.marcas.insert(r.marcas.end(), {{67, 3, vinte}, {67, 89, "**"}, {67, 105, dez}, {67, 124, "**"}, {67, 135, dez},
                                     {69, 3, vinte}, {69, 75, vinte}, {69, 124, "**"}, {69, 135, dez}, {72, 3, "**"}});
    for (int c : {30, 45, 75, 105, 150}) r.marcas.push_back({72, c, dez});
    return r;
}
// Read in two ways: the carrier takes its carried and brought lines from it, while PaginaTobrina
// prints the marks itself at each break.
const TRegraTransporte kTransporteTobrina = RegraTobrina();

const TGeometria kGeometriaTobrina{.linhas = 96,
                                   .colunas = 175,
                                   .lpp = print::TTamanhoQteLPP::Oito,
                                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                   .gerenciador = true};

std::string PreencheEsquerdaTobrina(const std::string& texto, int n) { return EspacosEsquerdaKit(texto, n); }

// Decides three things on the form: a document of zeros, "ISENTO" as the state registration, and
// whether the gross weight is printed.
bool Estrangeiro(const TLinha& d) { return d.Texto("TIPO_PESSOA") == "E"; }

// Printed alike on the first form and after each break.
void CabecalhoTobrina(TPaginaDevolucao& p) {
    const TLinha& d = p.devolucao;
    print::TRDprint& j = p.job;
    // True means the field is done, false leaves it to the table. tipoPessoa is claimed without
    // printing because it shares the document's cell; the registration is taken over only for a
    // foreign customer.
    ImprimeTabela(j, kCabecalhoTobrina, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "xx") j.Imp(c.linha, c.coluna, "XX");
        else if (nome == "numero") j.Imp(c.linha, c.coluna, NumeroFormulario(p.numero));
        else if (nome == "codigoNatureza") j.Imp(c.linha, c.coluna, NaturezaTobrina(d.Texto(c.dado)));
        else if (nome == "documento")
            j.Imp(c.linha, c.coluna, Estrangeiro(d) ? "00.000.000/0000-00"
                                                    : DocumentoDevolucao(d.Texto("TIPO_PESSOA"), d.Texto(c.dado)));
        else if (nome == "inscricao" && Estrangeiro(d)) j.Imp(c.linha, c.coluna, "ISENTO");
        else return nome == "tipoPessoa";
        return true;
    });
}

// semSuframa is true when the customer has no SUFRAMA registration. Only then does the ICMS rate
// appear at column 160.
void ItemTobrina(print::TRDprint& j, int l, const TLinha& item, bool semSuframa) {
    // Rows without a product code have just a text, cut at 50 instead of 27 as no weight follows
    // it, and an amount if one is present. A null amount leaves the column blank rather than
    // printing zero.
    if (item.Nulo("CODIGO_PRODUTO")) {
        j.Imp(l, 11, Corta(item.Texto("DESCRICAO_PRODUTO"), 50));
        if (!item.Nulo("VALOR_TOTAL_PRODUTO"))
            j.Imp(l, 145, PreencheEsquerdaTobrina(Mascara(kMoedaTobrina, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
        return;
    }
    j.Imp(l, 1, PreencheEsquerdaTobrina(CodigoProduto("#####", item.Texto("CODIGO_PRODUTO")), 5));
    j.Imp(l, 11, Corta(item.Texto("DESCRICAO_PRODUTO"), 27));
    j.Imp(l, 69, PreencheEsquerdaTobrina(Mascara("##,###.000", item.Numero("PESO")), 12));
    // The cuts keep neighbours apart: four characters from column 87 end at 90, before the tax
    // situation at 93, and two of the unit from column 100 end just before the quantity at 103.
    j.Imp(l, 87, Corta(item.Texto("CLASSIFICACAO_FISCAL"), 4));
    j.Imp(l, 93, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    j.Imp(l, 100, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 2));
    j.Imp(l, 103, PreencheEsquerdaTobrina(Mascara("##,###.000", item.Numero("QUANTIDADE")), 12));
    j.Imp(l, 122, PreencheEsquerdaTobrina(Mascara(kMoedaTobrina, item.Numero("VALOR_UNITARIO")), 9));
    j.Imp(l, 145, PreencheEsquerdaTobrina(Mascara(kMoedaTobrina, item.Numero("VALOR_TOTAL_PRODUTO")), 10));
    if (semSuframa) j.Imp(l, 160, Mascara("#0", item.Numero("ALIQUOTA_ICMS")));
}

// Gives "01 / 03" for the first of three forms.
std::string MarcaTobrina(int pagina, int paginas) { return Mascara("00", pagina) + " / " + Mascara("00", paginas); }

void PaginaTobrina(TPaginaDevolucao& p) {
    print::TRDprint& j = p.job;
    const TLinha& d = p.devolucao;
    const std::int64_t chave = d.Chave("ID_DEVOLUCAO_CLIENTE");
    const std::string numero = NumeroFormulario(p.numero);
    // Trimmed first, so a field holding only blanks counts as no registration.
    const bool semSuframa = core::Trim(d.Texto("SUFRAMA")).empty();
    CabecalhoTobrina(p);
    const std::vector<TLinha> itens = ItensDoPedido(chave);
    const int n = static_cast<int>(itens.size());
    // Has to agree with the breaks made in the loop: 30 rows take two forms and 31 take three. It
    // is needed early because the first form's mark already shows the total.
    const int paginas = PaginasTransporte(n, kLinhasTobrina);
    TTransportador transporte(kTransporteTobrina, n, &j);
    p.linha = kPrimeiraLinhaTobrina;
    // naPagina counts the rows on the current form, pagina the forms already closed.
    int naPagina = 0, pagina = 0;
    bool pendente = false;
    for (int i = 0; i < n; ++i) {
        const TLinha& item = itens[static_cast<std::size_t>(i)];
        p.linha++;
        // The amount brought waits for a row that finds it above zero.
        if (pendente && transporte.Total() > 0) {
            // The amount brought takes the row meant for the item, which then moves one down.
            // naPagina is not raised, so the form still holds its 15 rows.
            transporte.Traz(p.linha);
            pendente = false;
            p.linha++;
        }
        naPagina++;
        ItemTobrina(j, p.linha, item, semSuframa);
        // Counted after the test for the amount brought, which therefore covers earlier rows only,
        // and before the break, so the amount carried includes this row.
        transporte.Conta(1, item.Numero("VALOR_TOTAL_PRODUTO"));
        // A form is closed only if another row follows: exactly 15 rows stay on one form, with no
        // carried line and no empty second form.
        if (naPagina == kLinhasTobrina && i + 1 < n) {
            pendente = true;
            // Goes on the row right below the last item. From here to Novapagina everything still
            // belongs to the form being closed: stars, page mark and number.
            transporte.Carrega(++p.linha);
            pagina++;
            for (const TMarcaTransporte& m : kTransporteTobrina.marcas) j.Imp(m.linha, m.coluna, m.texto);
            j.Imp(89, 153, MarcaTobrina(pagina, paginas));
            j.Imp(90, 151, numero);
            j.Novapagina();
            CabecalhoTobrina(p);
            // Both counters start again with the new form. The transport total does not, since it
            // runs through the whole return.
            p.linha = kPrimeiraLinhaTobrina;
            naPagina = 0;
        }
    }
    ImprimeTabela(j, kFechamentoTobrina, d, [&](const TCampo& c) {
        const std::string nome = c.nome;
        if (nome == "cgcTransportadora") {
            // A carrier's document without a digit, "." included, prints as stored; any other
            // takes the CNPJ mask.
            std::string cgc = d.Texto(c.dado);
            const bool digitos = std::any_of(cgc.begin(), cgc.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
            j.Imp(c.linha, c.coluna, cgc == "." || !digitos ? cgc : FormataCNPJ(cgc));
        } else if (nome == "pesoBruto") {
            return !Estrangeiro(d);  // a foreign customer's alone
        } else {
            return false;
        }
        return true;
    });
    // The loop marks only the forms it closes, so the last one gets its mark here. A single form
    // has none.
    if (paginas > 1) j.Imp(89, 153, MarcaTobrina(paginas, paginas));
    const std::vector<TLinha> notas = Referencias(chave);
    if (!notas.empty()) {
        int l = 50;
        j.Imp(l, 2, "ENTRADA DEVOLUCAO REFERENTE A:");
        for (const TLinha& nota : notas) {
            // The row advances before the test, so at most six invoices print, on rows 51 to 56,
            // which keeps them clear of the totals at row 60.
            if (++l >= 57) break;
            j.Imp(l, 2, "NOTA FISCAL Nro. " + nota.Texto("NOTA_SAIDA") + " EMITIDA EM: " + nota.Texto("DATA_EMISSAO"));
        }
    }
    // The number at the foot of the last form; the others received theirs before their page break.
    j.Imp(90, 151, numero);
}

// Recorded while its entry note is neither printed nor cancelled.
TDocumento DocumentoTobrina(const TLinha& d) {
    const std::string nota = d.Texto("SITUACAO");
    // The key is the company and the entry note's number. The last value is false when the status
    // is "I" or "C", and the return is then left unrecorded.
    return TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), false, nota != "I" && nota != "C"};
}

}  // namespace

std::string NaturezaTobrina(const std::string& codigo) {
    // Trimmed before the split, otherwise a leading blank would end up in front of the dot.
    const std::string c = core::Trim(codigo);
    // A blank code stays empty instead of printing a lone dot.
    if (c.empty()) return c;
    // The dot goes after the first character: "1202" becomes "1.202". At most 15 further
    // characters are kept.
    return core::Copy(c, 1, 1) + "." + core::Copy(c, 2, 15);
}

TLayoutDevolucao Layout() {
    TLayoutDevolucao l;
    l.nome = "ImprimeNotaDevolucaoTobrina";
    l.campos = kCabecalhoTobrina;
    // Header and closing fields form one list for the frame, while PaginaTobrina prints them as
    // two tables, the second on the last form only.
    l.campos.insert(l.campos.end(), kFechamentoTobrina.begin(), kFechamentoTobrina.end());
    l.geometria = kGeometriaTobrina;
    l.previa = true;
    // The two functions the frame calls: the first gives the number and the recording choice, the
    // second prints all the forms of one return.
    l.documento = DocumentoTobrina;
    l.imprime = PaginaTobrina;
    return l;
}

}  // namespace layouts::devolucao::tobrina

// The list window and the printer are read into one structure, and the frame then runs the returns
// with this layout.
void ImprimeNotaDevolucaoTobrina(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::devolucao;
    ImprimeDevolucoes(LeJanela(AOwner, RDprint), tobrina::Layout());
}
